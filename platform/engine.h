#pragma once
// The frame loop. One call of frame(dt) runs, in this order:
//   1. clock       scene time += dt, frame number + 1
//   2. start       on_start for behaviours that became live
//   3. input       queued pointer presses and releases
//   4. fixed steps fixed_update + physics step + contact/trigger events,
//                  every 0.02 s of accumulated time, at most kMaxFixedSteps a frame
//   5. update      update(dt) on every live behaviour
//   6. sequences   timed sequences whose wait is over are resumed
//   7. late update late_update(dt) on every live behaviour
//   8. layout      the dirty subtrees are laid out again (platform/layout.h)
//   9. end         destroyed objects are freed; a requested scene reload happens
// The front end draws between frames; the console acts between frames too.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/layout.h"
#include "platform/scene.h"

namespace plonky {

// The physics world the engine steps (the mini-games provide one).
class PhysicsStep {
 public:
  virtual ~PhysicsStep() = default;
  virtual void step(float dt) = 0;
  // Delivers the contact and trigger events recorded during step(); called after it.
  virtual void deliver_events() = 0;
};

class Engine {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr int kMaxFixedSteps = 5;

  // `build` fills an empty scene: objects, components, behaviours, resources.
  using SceneBuilder = std::function<void(Scene&)>;
  Engine(Services& services, SceneBuilder build);

  // Builds the scene and runs its registration and start phases.
  void boot();
  void frame(double dt);

  // The scene reloads at the end of the current frame (or at once between frames
  // when `now` is true): every object destroyed, `on_reload` run (the game clears
  // its singleton slots there), the scene built and begun again.
  void request_reload() { reload_requested_ = true; }
  void reload_now();
  std::function<void()> on_reload;
  // Run first, while the old scene still stands (the game lets its store
  // answer what that scene is waiting for).
  std::function<void()> before_reload;

  void set_physics(PhysicsStep* physics) { physics_ = physics; }

  // Pointer events for an object (the front end's hit test or the console decides which).
  void pointer_down(SceneObject* object);
  void pointer_up(SceneObject* object);

  // The layout pass of step 8; the front end sets its safe area. The console
  // runs it between frames before it reads a rectangle.
  LayoutPass& layout() { return layout_; }
  std::size_t lay_out();

  Scene& scene() { return scene_; }
  double time() const { return time_; }
  std::uint64_t frame_number() const { return frame_; }
  std::uint64_t reloads() const { return reloads_; }

 private:
  void for_each_live(const std::function<void(Behaviour&)>& fn);
  void deliver_pointer_events();

  Scene scene_;
  LayoutPass layout_;
  SceneBuilder build_;
  PhysicsStep* physics_ = nullptr;
  double time_ = 0;
  double accumulator_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t reloads_ = 0;
  bool reload_requested_ = false;
  struct PointerEvent {
    SceneObject::Id object;
    bool down;
  };
  std::vector<PointerEvent> pointer_events_;
  std::vector<Behaviour*> walk_;  // reused snapshot of the behaviours for one walk
};

}  // namespace plonky
