/*
 * Mirrors scene objects that carry a Rigidbody2D or Collider2D into a Box2D world and reports
 * their contacts back. Behaviours attach as they register, which only marks their object's record
 * dirty. Each step() then pushes the scene in (sync_in builds or moves bodies), lets Box2D solve,
 * and copies the result out (sync_out). Contacts met while solving are queued, and
 * deliver_events() hands them to the behaviours later, when the Box2D world is unlocked and a hook
 * may destroy objects. The busy_ flag keeps stepping and delivering from nesting.
 */
#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/scene_object.h"

namespace plonky {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kMinExtent = 0.01f;     // half a box side or a radius never goes below this (m)
constexpr float kWallMassFactor = 1e6f;  // a body frozen in x and y weighs this many times its own mass
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// NaN, infinity, zero and negative sizes all end at the minimum, because Box2D cannot work with a
// degenerate shape. A box 0.01 wide has a half side of 0.005, so it is built 0.02 wide.
float extent(float v) { return std::isfinite(v) && v > kMinExtent ? v : kMinExtent; }
float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Lets a behaviour find the world of its scene without holding a pointer to it. The map is built
// on first use, so static initialisation order does not matter.
std::unordered_map<const Scene*, Physics2D*>& registry() {
  static std::unordered_map<const Scene*, Physics2D*> worlds;
  return worlds;
}

}  // namespace

// ---------------------------------------------------------------- the behaviours

void Rigidbody2D::describe(Describe<Rigidbody2D>& d) {
  d.field("simulated", &Rigidbody2D::simulated)
      .field("gravity_scale", &Rigidbody2D::gravity_scale)
      .field("constraints", &Rigidbody2D::constraints)
      .field("density", &Rigidbody2D::density)
      .field("angular_velocity", &Rigidbody2D::angular_velocity);
}

void Rigidbody2D::on_register() {
  // With no world for the scene yet this does nothing; the Physics2D constructor picks up such
  // behaviours if the scene has already begun.
  if (Physics2D* w = Physics2D::of(scene())) w->attach(*this);
}

void Rigidbody2D::on_destroy() {
  if (Physics2D* w = Physics2D::of(scene())) w->detach(*this);
}

void Collider2D::describe(Describe<Collider2D>& d) {
  d.field("is_trigger", &Collider2D::is_trigger)
      .field("one_way", &Collider2D::one_way)
      .field("radius", &Collider2D::radius)
      .field("friction", &Collider2D::friction)
      .field("bounciness", &Collider2D::bounciness);
}

Collider2D Collider2D::box(float width, float height, Vec2 offset, bool trigger) {
  Collider2D c;
  c.shape = Shape::Box;
  c.size = {width, height};
  c.offset = offset;
  c.is_trigger = trigger;
  return c;
}

Collider2D Collider2D::circle(float r, Vec2 offset, bool trigger) {
  Collider2D c;
  c.shape = Shape::Circle;
  c.radius = r;
  c.offset = offset;
  c.is_trigger = trigger;
  return c;
}

void Collider2D::on_register() {
  if (Physics2D* w = Physics2D::of(scene())) w->attach(*this);
}

void Collider2D::on_destroy() {
  if (Physics2D* w = Physics2D::of(scene())) w->detach(*this);
}

// ---------------------------------------------------------------- world records

struct Physics2D::FixtureInfo {
  // Unique for each fixture built, so two objects that touch through several colliders have a
  // separate overlap for each pair of fixtures.
  std::uint64_t serial = 0;
  SceneObject::Id object = 0;
  // Filter compares it by address only, to keep an object's own fixtures from touching each other.
  const SceneObject* owner = nullptr;
  bool trigger = false;
  bool one_way = false;
};

// What a collider looked like when its fixture was made; a change rebuilds the object.
struct ColliderShape {
  const Collider2D* collider = nullptr;
  bool enabled = true;
  Collider2D::Shape shape = Collider2D::Shape::Box;
  Vec2 size, offset;
  float radius = 0, friction = 0, bounciness = 0;
  bool trigger = false, one_way = false;

  static ColliderShape of(const Collider2D& c) {
    return {&c, c.enabled, c.shape, c.size, c.offset, c.radius, c.friction, c.bounciness, c.is_trigger, c.one_way};
  }
  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// Everything the world keeps for one scene object. With a Rigidbody2D all its fixtures ride on
// main and sensors stays null; without one, either body exists only if an enabled collider needs
// it.
struct Physics2D::Record {
  SceneObject* object = nullptr;
  Rigidbody2D* rigid = nullptr;
  std::vector<Collider2D*> colliders;
  // The Rigidbody2D's body, or the fixed solids' static body; for a fixed object
  // its triggers ride a body of their own that never moves by itself.
  b2Body* main = nullptr;
  b2Body* sensors = nullptr;
  std::vector<std::unique_ptr<FixtureInfo>> fixtures;
  std::vector<ColliderShape> built;
  float built_density = 0;
  bool dirty = true;
  bool enabled = true;
  // All bits set stands for "nothing applied yet", so the first sync_in after a rebuild applies
  // the real constraints.
  unsigned applied_constraints = ~0u;
  Vec3 written;               // the world position last read from or written to the object
  float written_angle = 0;
  bool placed = false;
  b2Vec2 before{0, 0};        // body position before the step (frozen axes go back to it)
};

class Physics2D::Listener : public b2ContactListener {
 public:
  explicit Listener(Physics2D& w) : w_(w) {}
  void BeginContact(b2Contact* c) override {
    b2Body* ba = c->GetFixtureA()->GetBody();
    b2Body* bb = c->GetFixtureB()->GetBody();
    b2Vec2 va = ba->GetLinearVelocity();
    b2Vec2 vb = bb->GetLinearVelocity();
    // With a contact point, the velocities are taken there and so include the spin of each body.
    // Sensor contacts have no manifold points and keep the plain linear velocities.
    if (c->GetManifold()->pointCount > 0) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      va = ba->GetLinearVelocityFromWorldPoint(wm.points[0]);
      vb = bb->GetLinearVelocityFromWorldPoint(wm.points[0]);
    }
    w_.begin_contact(c->GetFixtureA(), c->GetFixtureB(), {va.x, va.y}, {vb.x, vb.y}, c);
  }
  void EndContact(b2Contact* c) override { w_.end_contact(c->GetFixtureA(), c->GetFixtureB(), c); }
  void PreSolve(b2Contact* c, const b2Manifold*) override {
    // Box2D enables a contact again at every step, so a passing one has to be disabled each time
    // and not just when it begins.
    if (w_.passing(c)) c->SetEnabled(false);
  }

 private:
  Physics2D& w_;
};

// Takes the place of Box2D's default filter, so category and mask bits play no part: fixtures of
// two different objects may touch, those of one object may not.
class Physics2D::Filter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    auto* ia = reinterpret_cast<const FixtureInfo*>(a->GetUserData().pointer);
    auto* ib = reinterpret_cast<const FixtureInfo*>(b->GetUserData().pointer);
    return ia && ib && ia->owner != ib->owner;
  }
};

// ---------------------------------------------------------------- the world

Physics2D::Physics2D(Scene& scene, Vec2 gravity)
    : scene_(scene), gravity_(gravity), world_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))) {
  listener_ = std::make_unique<Listener>(*this);
  filter_ = std::make_unique<Filter>();
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  // Fixed colliders and trigger carriers never move by themselves; a sleeping
  // body would stop noticing them.
  world_->SetAllowSleeping(false);
  registry()[&scene_] = this;
  // Behaviours that registered before this world existed found nothing to attach to, so they are
  // gathered here.
  if (scene_.begun())
    for (Behaviour* b : scene_.behaviours()) {
      if (b->object().destroyed() || scene_.in_library(b->object())) continue;
      if (dynamic_cast<Rigidbody2D*>(b) || dynamic_cast<Collider2D*>(b)) attach(*b);
    }
}

Physics2D::~Physics2D() {
  auto it = registry().find(&scene_);
  // Another world may have taken over this scene's entry since; only our own entry is erased.
  if (it != registry().end() && it->second == this) registry().erase(it);
  // The bodies go with the Box2D world; nothing is called back.
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
  world_.reset();
}

Physics2D* Physics2D::of(const Scene& scene) {
  auto it = registry().find(&scene);
  return it == registry().end() ? nullptr : it->second;
}

void Physics2D::set_gravity(Vec2 g) {
  gravity_ = g;
  world_->SetGravity(b2Vec2(g.x, g.y));
}

Physics2D::Record* Physics2D::record_of(const SceneObject& o) const {
  auto it = records_.find(&o);
  return it == records_.end() ? nullptr : it->second.get();
}

bool Physics2D::has_body(const SceneObject& object) const {
  const Record* r = record_of(object);
  return r && (r->main || r->sensors);
}

bool Physics2D::body_enabled(const SceneObject& object) const {
  const Record* r = record_of(object);
  return r && (r->main || r->sensors) && r->enabled;
}

// Builds nothing itself: the next sync_in does, once all of the object's behaviours are attached.
// Attaching the same collider twice adds it once.
void Physics2D::attach(Behaviour& b) {
  SceneObject& o = b.object();
  if (o.destroyed() || scene_.in_library(o)) return;
  auto& slot = records_[&o];
  if (!slot) {
    slot = std::make_unique<Record>();
    slot->object = &o;
    // records_ owns the record and order_ points to it. The record sits on the heap, so that
    // pointer stays valid while the map grows.
    order_.push_back(slot.get());
  }
  Record& r = *slot;
  if (auto* rb = dynamic_cast<Rigidbody2D*>(&b)) {
    if (!r.rigid) r.rigid = rb;  // one body an object; a second Rigidbody2D is ignored
  } else if (auto* c = dynamic_cast<Collider2D*>(&b)) {
    if (std::find(r.colliders.begin(), r.colliders.end(), c) == r.colliders.end()) r.colliders.push_back(c);
  }
  r.dirty = true;
}

void Physics2D::detach(Behaviour& b) {
  Record* r = record_of(b.object());
  if (!r) return;
  if (r->rigid == &b) r->rigid = nullptr;
  // Removing the last behaviour drops the whole record. Otherwise the bodies go at once and the
  // next sync_in rebuilds them from the colliders that are left.
  r->colliders.erase(std::remove(r->colliders.begin(), r->colliders.end(), &b), r->colliders.end());
  if (!r->rigid && r->colliders.empty()) remove_record(r->object);
  else {
    // Its fixtures must not outlive the collider they describe.
    destroy_bodies(*r);
    r->dirty = true;
  }
}

void Physics2D::destroy_bodies(Record& r) {
  // Destroying a body makes Box2D end its contacts. While quiet_ is set, end_contact still clears
  // overlaps_ and passing_ but queues no Exit event, so a rebuild does not look like the object
  // leaving.
  quiet_ = true;
  if (r.main) world_->DestroyBody(r.main);
  if (r.sensors) world_->DestroyBody(r.sensors);
  quiet_ = false;
  r.main = nullptr;
  r.sensors = nullptr;
  // Only after the bodies are gone: end_contact reads these records through the fixtures' user
  // data while the bodies are being destroyed.
  r.fixtures.clear();
  r.built.clear();
  r.placed = false;
}

void Physics2D::remove_record(SceneObject* o) {
  auto it = records_.find(o);
  if (it == records_.end()) return;
  destroy_bodies(*it->second);
  // Before the map entry is erased, since that frees the record order_ points to.
  order_.erase(std::remove(order_.begin(), order_.end(), it->second.get()), order_.end());
  records_.erase(it);
}

void Physics2D::rebuild(Record& r) {
  destroy_bodies(r);
  r.dirty = false;
  r.enabled = true;
  r.applied_constraints = ~0u;
  r.built_density = r.rigid ? r.rigid->density : 0;
  // Disabled colliders are recorded too, so built and colliders match index by index when sync_in
  // compares them, and enabling one later counts as a change.
  for (const Collider2D* c : r.colliders) r.built.push_back(ColliderShape::of(*c));

  const Vec3 at = r.object->world_position();
  auto make_body = [&](b2BodyType type) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(finite_or(at.x, 0), finite_or(at.y, 0));
    def.angle = finite_or(r.object->rotation.z, 0) * kDegToRad;
    def.allowSleep = false;
    // Box2D makes contacts only where at least one body is dynamic. The carrier is therefore
    // dynamic, or a fixed trigger would miss fixed solids.
    if (type == b2_dynamicBody && !r.rigid) {  // a trigger carrier: still, weightless
      def.gravityScale = 0;
      def.fixedRotation = true;
    }
    return world_->CreateBody(&def);
  };
  if (r.rigid) r.main = make_body(b2_dynamicBody);

  for (const Collider2D* c : r.colliders) {
    if (!c->enabled) continue;
    b2Body* body = r.main;
    if (!r.rigid) {
      // A reference to the record's pointer: the first collider of each kind creates the body and
      // the following ones share it.
      b2Body*& own = c->is_trigger ? r.sensors : r.main;
      if (!own) own = make_body(c->is_trigger ? b2_dynamicBody : b2_staticBody);
      body = own;
    }
    // Both shapes live outside the branches because def.shape points at one of them until
    // CreateFixture has made its own copy.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    const b2Vec2 centre(finite_or(c->offset.x, 0), finite_or(c->offset.y, 0));
    if (c->shape == Collider2D::Shape::Circle) {
      circle.m_radius = extent(c->radius);
      circle.m_p = centre;
      def.shape = &circle;
    } else {
      // SetAsBox takes half sides: a collider 2 wide and 0.5 high passes 1 and 0.25.
      box.SetAsBox(extent(c->size.x * 0.5f), extent(c->size.y * 0.5f), centre, 0);
      def.shape = &box;
    }
    def.isSensor = c->is_trigger;
    // Only solid colliders of a Rigidbody2D add mass; a trigger on the same body must not change
    // how it moves.
    def.density = (r.rigid && !c->is_trigger) ? std::max(0.0f, finite_or(r.rigid->density, 1)) : 0;
    def.friction = std::max(0.0f, finite_or(c->friction, 0));
    def.restitution = std::clamp(finite_or(c->bounciness, 0), 0.0f, 1.0f);
    auto info = std::make_unique<FixtureInfo>();
    info->serial = next_serial_++;
    info->object = r.object->id();
    info->owner = r.object;
    info->trigger = c->is_trigger;
    info->one_way = c->one_way && !c->is_trigger;
    // The fixture keeps a raw pointer. Moving the unique_ptr into r.fixtures leaves the address
    // unchanged, and the record holds it until the bodies are destroyed.
    def.userData.pointer = reinterpret_cast<uintptr_t>(info.get());
    body->CreateFixture(&def);
    r.fixtures.push_back(std::move(info));
  }
  r.written = at;
  r.written_angle = r.object->rotation.z;
  r.placed = true;
}

void Physics2D::sync_in() {
  for (std::size_t i = 0; i < order_.size();) {
    Record& r = *order_[i];
    if (r.object->destroyed()) {
      // The index is not advanced here: removal shifts the next record into place i.
      remove_record(r.object);
      continue;
    }
    ++i;
    if (!r.dirty) {
      if (r.built.size() != r.colliders.size()) r.dirty = true;
      else
        for (std::size_t k = 0; k < r.colliders.size() && !r.dirty; ++k)
          if (!(ColliderShape::of(*r.colliders[k]) == r.built[k])) r.dirty = true;
      if (r.rigid && r.rigid->density != r.built_density) r.dirty = true;
    }
    if (r.dirty) rebuild(r);
    if (!r.main && !r.sensors) continue;

    // Hiding the object or any parent takes its bodies out of the simulation, and so does clearing
    // simulated, which is how MiniGameManager freezes a player.
    const bool live = r.object->active_in_hierarchy() && (!r.rigid || r.rigid->simulated);
    if (live != r.enabled) {
      // Disabling a body also ends its contacts; as in destroy_bodies, no Exit is reported for
      // that.
      quiet_ = true;
      if (r.main) r.main->SetEnabled(live);
      if (r.sensors) r.sensors->SetEnabled(live);
      quiet_ = false;
      r.enabled = live;
    }
    // written keeps its old value meanwhile, so a move made while the object was out of the
    // simulation is noticed when it comes back.
    if (!live) continue;

    // Moved by the game since the last step: put the bodies there. A place
    // that is not a number is no place: the body stays where it was.
    const Vec3 at = r.object->world_position();
    const float angle = r.object->rotation.z;
    const bool finite = std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(angle);
    // Exact comparison works because sync_out stores the very values it reads back from the
    // object; a difference means something else moved it.
    if (finite && (!r.placed || at.x != r.written.x || at.y != r.written.y || angle != r.written_angle)) {
      const b2Vec2 p(at.x, at.y);
      if (r.main) r.main->SetTransform(p, angle * kDegToRad);
      if (r.sensors) r.sensors->SetTransform(p, angle * kDegToRad);
      r.written = at;
      r.written_angle = angle;
      r.placed = true;
    }
    if (r.sensors) {
      r.sensors->SetLinearVelocity(b2Vec2(0, 0));
      r.sensors->SetAngularVelocity(0);
    }
    if (!r.rigid || !r.main) continue;

    Rigidbody2D& rb = *r.rigid;
    b2Body& body = *r.main;
    const unsigned c = rb.constraints;
    // Mass is touched only when the constraints change. ResetMassData computes it from the
    // fixtures again, so the factor never piles up: a body of mass 2 frozen in x and y weighs
    // 2,000,000, and 2 again once released.
    if (c != r.applied_constraints) {
      body.SetFixedRotation((c & Rigidbody2D::kFreezeRotation) != 0);
      body.ResetMassData();  // the wall weight of an earlier freeze goes
      if (rb.frozen(Rigidbody2D::kFreezePosition)) {
        b2MassData m;
        body.GetMassData(&m);
        m.mass *= kWallMassFactor;
        m.I *= kWallMassFactor;
        body.SetMassData(&m);
      }
      r.applied_constraints = c;
    }
    body.SetGravityScale(rb.frozen(Rigidbody2D::kFreezeY) ? 0 : finite_or(rb.gravity_scale, 1));
    // The behaviour's velocity is pushed in at every step, so what game code assigns between steps
    // takes effect, and a frozen axis starts the solve at zero.
    b2Vec2 v(finite_or(rb.velocity.x, 0), finite_or(rb.velocity.y, 0));
    if (rb.frozen(Rigidbody2D::kFreezeX)) v.x = 0;
    if (rb.frozen(Rigidbody2D::kFreezeY)) v.y = 0;
    body.SetLinearVelocity(v);
    body.SetAngularVelocity(rb.frozen(Rigidbody2D::kFreezeRotation) ? 0 : finite_or(rb.angular_velocity, 0) * kDegToRad);
    r.before = body.GetPosition();
  }
}

void Physics2D::sync_out() {
  for (Record* rp : order_) {
    Record& r = *rp;
    if (!r.enabled || !r.rigid || !r.main) continue;
    Rigidbody2D& rb = *r.rigid;
    b2Body& body = *r.main;
    b2Vec2 p = body.GetPosition();
    b2Vec2 v = body.GetLinearVelocity();
    bool moved_back = false;
    if (rb.frozen(Rigidbody2D::kFreezeX)) {
      // The solver can still push a body along a frozen axis. If x was 2 before the step and comes
      // out as 2.03, it goes back to 2, and the transform is set again only in such a case.
      moved_back = moved_back || p.x != r.before.x;
      p.x = r.before.x;
      v.x = 0;
    }
    if (rb.frozen(Rigidbody2D::kFreezeY)) {
      moved_back = moved_back || p.y != r.before.y;
      p.y = r.before.y;
      v.y = 0;
    }
    const float angle = body.GetAngle();
    if (moved_back) body.SetTransform(p, angle);
    body.SetLinearVelocity(v);
    rb.velocity = {v.x, v.y};
    rb.angular_velocity = body.GetAngularVelocity() * kRadToDeg;

    const Vec3 at = r.object->world_position();
    // Box2D knows no depth, so the object keeps its own z.
    r.object->set_world_position({p.x, p.y, at.z});
    if (!rb.frozen(Rigidbody2D::kFreezeRotation)) r.object->rotation.z = angle * kRadToDeg;
    // Read back from the object instead of taken from p, so that whatever it really stored
    // compares equal in the next sync_in.
    r.written = r.object->world_position();
    r.written_angle = r.object->rotation.z;
  }
}

void Physics2D::step(float dt) {
  // Refuses to run from inside a step or from a hook that deliver_events is calling. A zero,
  // negative or non-finite dt is skipped as well.
  if (busy_ || world_->IsLocked()) return;
  if (!std::isfinite(dt) || dt <= 0) return;
  busy_ = true;
  sync_in();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  sync_out();
  ++steps_;
  busy_ = false;
}

// ---------------------------------------------------------------- contacts

void Physics2D::begin_contact(b2Fixture* fa, b2Fixture* fb, Vec2 va, Vec2 vb, void* contact) {
  auto* ia = reinterpret_cast<const FixtureInfo*>(fa->GetUserData().pointer);
  auto* ib = reinterpret_cast<const FixtureInfo*>(fb->GetUserData().pointer);
  if (!ia || !ib) return;
  if (ia->trigger || ib->trigger) {
    // minmax makes the key independent of the order of the fixtures: serials 7 and 3 give (3, 7)
    // both here and in end_contact. The entry starts as fresh, which holds back its first Stay.
    overlaps_[std::minmax(ia->serial, ib->serial)] = Pair{ia->object, ib->object, true};
    if (!quiet_) events_.push_back({Event::Kind::Enter, ia->object, ib->object, va, vb});
    return;
  }
  if (ia->one_way || ib->one_way) {
    // The other body's velocity relative to the one-way surface; up means from below.
    const float up = ia->one_way ? vb.y - va.y : va.y - vb.y;
    if (up > 0) passing_.push_back(contact);
  }
  // Queued for passing contacts too; a receiver can tell the direction from the relative velocity.
  if (!quiet_) events_.push_back({Event::Kind::Collision, ia->object, ib->object, va, vb});
}

void Physics2D::end_contact(b2Fixture* fa, b2Fixture* fb, void* contact) {
  // Comes before the early return, since solid contacts use this list. Box2D may reuse the address
  // for a later contact, which would then pass through by mistake.
  passing_.erase(std::remove(passing_.begin(), passing_.end(), contact), passing_.end());
  auto* ia = reinterpret_cast<const FixtureInfo*>(fa->GetUserData().pointer);
  auto* ib = reinterpret_cast<const FixtureInfo*>(fb->GetUserData().pointer);
  if (!ia || !ib || !(ia->trigger || ib->trigger)) return;
  overlaps_.erase(std::minmax(ia->serial, ib->serial));
  if (!quiet_) events_.push_back({Event::Kind::Exit, ia->object, ib->object, {}, {}});
}

bool Physics2D::passing(void* contact) const {
  return std::find(passing_.begin(), passing_.end(), contact) != passing_.end();
}

// hook: 0 collision, 1 enter, 2 stay, 3 exit
void Physics2D::deliver(SceneObject::Id to_id, SceneObject::Id other_id, const Event* e, bool vs_a, int hook) {
  // Events carry ids, not pointers, because an earlier hook may have destroyed either object since
  // the contact.
  SceneObject* to = scene_.get(to_id);
  SceneObject* other = scene_.get(other_id);
  if (!to || !other || !to->active_in_hierarchy()) return;
  // A copy, so that a hook which changes the object's list of behaviours does not upset the loop.
  std::vector<Behaviour*> targets;
  targets.reserve(to->behaviours().size());
  for (const auto& b : to->behaviours()) targets.push_back(b.get());
  Contact contact;
  if (hook == 0 && e) {
    contact.other = other;
    const Vec2 self = vs_a ? e->va : e->vb;
    const Vec2 them = vs_a ? e->vb : e->va;
    // The other's velocity as seen from the receiver. When a player falling at -5 meets a still
    // platform, the platform is told -5 and the player +5.
    contact.relative_velocity_x = them.x - self.x;
    contact.relative_velocity_y = them.y - self.y;
  }
  for (Behaviour* b : targets) {
    // Checked before each behaviour, as the previous one's hook may have destroyed either object.
    if (to->destroyed() || !scene_.get(other_id)) return;
    if (!b->started() || !b->is_live()) continue;
    switch (hook) {
      case 0: b->on_collision_enter(contact); break;
      case 1: b->on_trigger_enter(*other); break;
      case 2: b->on_trigger_stay(*other); break;
      default: b->on_trigger_exit(*other); break;
    }
  }
}

void Physics2D::deliver_events() {
  if (busy_) return;
  busy_ = true;
  std::vector<Event> events;
  // The queue is taken whole and left empty, so nothing is delivered twice.
  events.swap(events_);
  for (const Event& e : events) {
    const int hook = e.kind == Event::Kind::Collision ? 0 : e.kind == Event::Kind::Enter ? 1 : 3;
    // Both sides hear of each event; the flag says whether the receiver is a, and so which
    // velocity is its own.
    deliver(e.a, e.b, &e, true, hook);
    deliver(e.b, e.a, &e, false, hook);
  }
  // Overlaps that began before this step and go on.
  std::vector<std::pair<SceneObject::Id, SceneObject::Id>> stays;
  for (auto& [key, pair] : overlaps_) {
    (void)key;
    // Collected before any hook runs: a hook that removes a collider erases entries from
    // overlaps_, which would break this loop. An overlap gets Enter in the first delivery after it
    // begins and Stay from the second one on.
    if (!pair.fresh) stays.emplace_back(pair.a, pair.b);
    pair.fresh = false;
  }
  for (const auto& [a, b] : stays) {
    deliver(a, b, nullptr, true, 2);
    deliver(b, a, nullptr, false, 2);
  }
  busy_ = false;
}

}  // namespace plonky
