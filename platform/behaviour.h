#pragma once
// A behaviour is the code attached to a scene object. Every game controller is one.
//
// Hooks, in the order the engine calls them (see docs/architecture.md):
//   on_register()   registration phase: claim singleton slots, set up own state.
//                   Must not call other controllers.
//   on_start()      start phase: the first cross-controller calls. Runs once,
//                   before the first update of an enabled behaviour on a shown object.
//   fixed_update()  every physics step (0.02 s), zero or more times a frame.
//   update()        once a frame.
//   late_update()   once a frame, after the timed sequences have run.
//   on_pointer_down/up, contact and trigger events: delivered by the engine
//                   between steps, never from inside a physics callback.
//   on_destroy()    when the object is freed, at the end of the frame.
//
// Ownership: the scene owns behaviours through their object. A behaviour never
// deletes anything itself; it asks the scene to destroy objects.
#include <memory>
#include <string>
#include <string_view>

#include "platform/reflect.h"
#include "platform/routine.h"
#include "platform/scheduler.h"

namespace plonky {

class Scene;
class SceneObject;
struct Services;

// What a collision-begin event carries.
struct Contact {
  SceneObject* other = nullptr;
  float relative_velocity_x = 0;
  float relative_velocity_y = 0;
};

class Behaviour {
 public:
  virtual ~Behaviour() = default;

  virtual const TypeInfo& type() const = 0;
  virtual std::unique_ptr<Behaviour> clone() const = 0;

  virtual void on_register() {}
  virtual void on_start() {}
  virtual void fixed_update(float /*dt*/) {}
  virtual void update(float /*dt*/) {}
  virtual void late_update(float /*dt*/) {}
  virtual void on_pointer_down() {}
  virtual void on_pointer_up() {}
  virtual void on_collision_enter(const Contact& /*contact*/) {}
  virtual void on_trigger_enter(SceneObject& /*other*/) {}
  virtual void on_trigger_stay(SceneObject& /*other*/) {}
  virtual void on_trigger_exit(SceneObject& /*other*/) {}
  virtual void on_destroy() {}

  bool enabled = true;

  SceneObject& object() const { return *object_; }
  Scene& scene() const;
  Services& services() const;

  // Timed sequences owned by this behaviour; stopped when its object is destroyed.
  RoutineId start_routine(Routine routine, std::string name = {});
  // Starts a routine declared in the type table; false (and a log line) when unknown.
  bool start_routine(std::string_view name);
  void stop_routines();

  // True when the behaviour takes part in the frame: enabled, on a shown object.
  bool is_live() const;
  // True once on_start has run. The frame's walks skip behaviours that have not
  // started yet: one created or shown during a frame joins the next one.
  bool started() const { return started_; }

 private:
  friend class Scene;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  bool registered_ = false;
  bool started_ = false;
};

// Base for concrete behaviours: supplies type() and clone() from T's describe().
template <class T>
class BehaviourOf : public Behaviour {
 public:
  const TypeInfo& type() const override { return type_info_of<T>(); }
  std::unique_ptr<Behaviour> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace plonky
