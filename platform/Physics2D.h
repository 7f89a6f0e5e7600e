#pragma once
// 2D rigid-body physics for scene objects, on Box2D.
//
// Two behaviours put an object into the physics world:
//   Rigidbody2D  makes it a moving body: velocity, gravity scale, the simulated
//                switch and position constraints (freeze x, y, rotation).
//   Collider2D   gives it a shape (box or circle) that is either solid or a
//                trigger. An object may carry several colliders; they all belong
//                to the object's Rigidbody2D when it has one. A collider on an
//                object without a Rigidbody2D is fixed: it follows its object
//                wherever the game puts it and is never moved by the physics.
// The colliders' tag and name are their object's.
//
// Physics2D is the world. It implements PhysicsStep, so the Engine steps it
// (Engine::set_physics) every 0.02 s; it knows nothing of the game.
//
// Units: world units are metres, velocities metres per second, gravity metres
// per second squared (default (0, -9.81)). A body's position is its object's
// world x and y; its angle is the object's own rotation z in degrees (parents
// are taken as unrotated). Shapes are not scaled by the object's scale, so a
// player that mirrors itself by a negative scale keeps its shape.
//
// Ownership: the scene owns the behaviours; the world owns the Box2D bodies it
// makes for them. The behaviours are plain data the world reads before every
// step and writes after it (velocity, position, rotation); they hold no pointer
// into the world. A world must outlive nothing: destroying it first, or the
// scene first, is safe. One world serves one scene (Physics2D::of).
//
// Mapping to the scene, read before every step:
//   - an object destroyed, or freed (Scene::destroy, end of frame), loses its bodies;
//   - an object hidden (not shown in the hierarchy), or with `simulated` off,
//     keeps its bodies but they take no part until it is shown / switched on;
//   - an object moved by the game (its world position or rotation changed since
//     the last step) is put there, keeping its velocity;
//   - a disabled Collider2D counts as absent (a Rigidbody2D is switched with
//     `simulated`, not with its enabled flag);
//   - a collider whose shape, size or kind changed is made anew: its touches
//     begin again.
// A body removed or switched off ends its contacts silently: no exit events.
//
// Which colliders meet:
//   - a trigger meets every other collider it overlaps, solid or trigger,
//     moving or fixed;
//   - two solid colliders meet when at least one of them is on a Rigidbody2D;
//   - colliders of the same object never meet each other.
// A Rigidbody2D frozen in both x and y is as heavy as a wall to the others.
// A `one_way` solid holds only bodies that come down onto it (moving down
// relative to it when the touch begins); a body that meets it moving up passes
// through for the whole of that touch. Its collision-begin event is reported
// either way.
//
// Events: Box2D callbacks only record. deliver_events(), which the Engine calls
// right after each step, hands them to the Behaviour hooks of both objects, in
// the order Box2D reported them:
//   on_collision_enter(Contact)  two solids began to touch; `relative_velocity`
//                                is the other's velocity minus this one's;
//   on_trigger_enter(other)      a trigger and another collider began to overlap;
//   on_trigger_exit(other)       they stopped overlapping;
// then on_trigger_stay(other) for every trigger overlap that began before this
// step and goes on. A hook runs only on a started behaviour that is live, and
// only while both objects exist. Hooks may do anything: destroy, hide, move or
// instantiate objects, change velocities, switch bodies. The one thing that may
// not be called from a hook is step() or deliver_events() itself (refused: it
// does nothing). Nothing of the game ever runs while Box2D iterates.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/math_types.h"
#include "platform/reflect.h"
#include "platform/scene.h"

class b2World;
class b2Body;
class b2Fixture;

namespace plonky {

// A moving body. Its fields are the body's state: the game reads and writes
// them at any time, the world takes them up before the next step.
class Rigidbody2D : public BehaviourOf<Rigidbody2D> {
 public:
  static constexpr const char* kTypeName = "Rigidbody2D";
  static void describe(Describe<Rigidbody2D>& d);

  // Position constraints, combined with |.
  static constexpr unsigned kFreezeNone = 0;
  static constexpr unsigned kFreezeX = 1;
  static constexpr unsigned kFreezeY = 2;
  static constexpr unsigned kFreezeRotation = 4;
  static constexpr unsigned kFreezePosition = kFreezeX | kFreezeY;
  static constexpr unsigned kFreezeAll = kFreezeX | kFreezeY | kFreezeRotation;

  Vec2 velocity;             // m/s
  float angular_velocity = 0;  // degrees per second
  float gravity_scale = 1;
  bool simulated = true;     // off: the body hangs where it is, meets nothing
  unsigned constraints = kFreezeNone;
  float density = 1;         // kg/m², spread over the object's solid colliders

  bool frozen(unsigned axes) const { return (constraints & axes) == axes; }

  void on_register() override;
  void on_destroy() override;
};

// A shape of an object: solid, or a trigger area.
class Collider2D : public BehaviourOf<Collider2D> {
 public:
  static constexpr const char* kTypeName = "Collider2D";
  static void describe(Describe<Collider2D>& d);

  enum class Shape { Box, Circle };

  Collider2D() = default;
  static Collider2D box(float width, float height, Vec2 offset = {}, bool trigger = false);
  static Collider2D circle(float radius, Vec2 offset = {}, bool trigger = false);

  Shape shape = Shape::Box;
  Vec2 size{1, 1};   // box: full width and height, m
  float radius = 0.5f;  // circle, m
  Vec2 offset;       // centre relative to the object's position, m
  bool is_trigger = false;
  bool one_way = false;  // solid only for bodies coming down onto it
  float friction = 0;
  float bounciness = 0;  // 0: no bounce, 1: elastic

  void on_register() override;
  void on_destroy() override;
};

class Physics2D final : public PhysicsStep {
 public:
  static constexpr float kFixedStep = Engine::kFixedStep;

  // The world of `scene`. When the scene has begun already, the physics
  // behaviours in it join at once; later ones join as they register.
  explicit Physics2D(Scene& scene, Vec2 gravity = {0, -9.81f});
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // The world serving this scene, or null.
  static Physics2D* of(const Scene& scene);

  // One step of dt seconds (the Engine passes kFixedStep). Events are recorded,
  // not delivered.
  void step(float dt) override;
  // Hands the recorded events to the behaviours (see above).
  void deliver_events() override;

  Vec2 gravity() const { return gravity_; }
  void set_gravity(Vec2 g);

  // What the world holds for an object (tests, the console).
  bool has_body(const SceneObject& object) const;
  bool body_enabled(const SceneObject& object) const;  // false when it has none
  std::size_t object_count() const { return records_.size(); }
  std::uint64_t steps() const { return steps_; }

  // Called by the behaviours as they register and go. Safe to call twice.
  void attach(Behaviour& b);
  void detach(Behaviour& b);

 private:
  struct FixtureInfo;
  struct Record;
  class Listener;
  class Filter;

  struct Event {
    enum class Kind { Collision, Enter, Exit } kind;
    SceneObject::Id a = 0, b = 0;
    Vec2 va, vb;  // velocities of a's and b's bodies when the touch began
  };
  struct Pair {
    SceneObject::Id a = 0, b = 0;
    bool fresh = true;  // began in the last step: no stay yet
  };

  Record* record_of(const SceneObject& o) const;
  void remove_record(SceneObject* o);
  void rebuild(Record& r);
  void destroy_bodies(Record& r);
  void sync_in();
  void sync_out();
  void deliver(SceneObject::Id to, SceneObject::Id other, const Event* e, bool vs_a, int hook);

  // Box2D callbacks.
  void begin_contact(b2Fixture* fa, b2Fixture* fb, Vec2 va, Vec2 vb, void* contact);
  void end_contact(b2Fixture* fa, b2Fixture* fb, void* contact);
  bool passing(void* contact) const;

  Scene& scene_;
  Vec2 gravity_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  std::unordered_map<const SceneObject*, std::unique_ptr<Record>> records_;
  std::vector<Record*> order_;  // records in the order their objects joined
  std::vector<Event> events_;
  std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> overlaps_;  // trigger touches by fixture serials
  std::vector<void*> passing_;  // one-way contacts met from below
  std::uint64_t next_serial_ = 1;
  std::uint64_t steps_ = 0;
  bool quiet_ = false;      // bodies going away: their contacts end without events
  bool busy_ = false;       // inside step() or deliver_events()
};

}  // namespace plonky
