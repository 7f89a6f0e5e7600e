// The physics layer: bodies follow their objects, contact and trigger events
// reach the behaviours only after the step, destroying or hiding an object
// takes its body out, constraints, one-way solids, and the Engine's frame.
#include "platform/Physics2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"

namespace plonky {
namespace {

// Writes every contact and trigger hook as "who hook other"; `on_hit` runs on a
// collision, `on_enter` on a trigger enter.
class Hooks : public BehaviourOf<Hooks> {
 public:
  static constexpr const char* kTypeName = "PhysicsHooks";
  static void describe(Describe<Hooks>& d) { d.field("who", &Hooks::who); }

  std::string who;
  std::vector<std::string>* out = nullptr;
  std::vector<Contact>* contacts = nullptr;
  std::function<void(Hooks&, const Contact&)> on_hit;
  std::function<void(Hooks&, SceneObject&)> on_enter;

  void on_collision_enter(const Contact& c) override {
    write("hit", *c.other);
    if (contacts) contacts->push_back(c);
    // Runs last, since the callback may destroy the other object or hide this one; the line and
    // the contact copy are stored by then.
    if (on_hit) on_hit(*this, c);
  }
  void on_trigger_enter(SceneObject& o) override {
    write("enter", o);
    if (on_enter) on_enter(*this, o);
  }
  void on_trigger_stay(SceneObject& o) override { write("stay", o); }
  void on_trigger_exit(SceneObject& o) override { write("exit", o); }
  void update(float) override {
    if (out) out->push_back(who + " update");
  }

 private:
  void write(const char* hook, const SceneObject& o) {
    if (out) out->push_back(who + " " + hook + " " + o.name);
  }
};

// A scene and world for one row of a table, so no row meets another's bodies;
// the world's log lines go to a log of its own.
struct OwnWorld {
  OwnWorld() : world(scene) {}
  explicit OwnWorld(Vec2 gravity) : world(scene, gravity) {}
  static Services logging_to(Log& log) {
    Services s;
    s.log = &log;
    return s;
  }
  // Declaration order matters: services points at log, scene is built from services and world from
  // scene, and they are torn down in reverse.
  Log log;
  Services services = logging_to(log);
  Scene scene{services};
  Physics2D world;
};

class PhysicsWorld : public ::testing::Test {
 protected:
  PhysicsWorld() { services_.log = &log_; }

  // A fixed collider (no Rigidbody2D).
  SceneObject& fixed(const std::string& name, Vec2 at, Collider2D shape) {
    SceneObject& o = scene_.create(name);
    o.position = {at.x, at.y, 0};
    o.add<Collider2D>(shape);
    return o;
  }
  // A moving body.
  SceneObject& moving(const std::string& name, Vec2 at, Collider2D shape, float gravity_scale = 1) {
    SceneObject& o = fixed(name, at, shape);
    o.add<Rigidbody2D>().gravity_scale = gravity_scale;
    return o;
  }
  Hooks& hooks(SceneObject& o) {
    Hooks& h = o.add<Hooks>();
    h.who = o.name;
    h.out = &events_;
    return h;
  }
  static Rigidbody2D& rb(SceneObject& o) { return *o.get<Rigidbody2D>(); }

  void begin() { scene_.begin(); }
  // One round is step, delivery, then start_pending(), in that order: hooks run during delivery
  // and may create objects, whose behaviours can then be started before the next step. kFixedStep
  // is 0.02 s, so run(50) covers one second.
  void run(int steps) {
    for (int i = 0; i < steps; ++i) {
      world_.step(Physics2D::kFixedStep);
      world_.deliver_events();
      scene_.start_pending();
    }
  }
  std::vector<std::string> of(const std::string& who) const {
    std::vector<std::string> mine;
    // rfind with position 0 can only match at the front, so this is a prefix test. The added space
    // keeps a who of ball from taking the lines of a name such as ball2.
    for (const std::string& e : events_)
      if (e.rfind(who + " ", 0) == 0) mine.push_back(e);
    return mine;
  }

  Log log_;
  Services services_;
  Scene scene_{services_};
  Physics2D world_{scene_};
  std::vector<std::string> events_;
};

TEST_F(PhysicsWorld, EventsReachTheBehavioursOnlyAfterTheStep) {
  hooks(fixed("ground", {0, 0}, Collider2D::box(4, 1)));
  hooks(moving("ball", {0, 2}, Collider2D::circle(0.5f)));
  begin();
  bool delivered = false;
  // The ball's underside starts at 2 - 0.5 = 1.5 and the ground's top is at 0.5, so it has 1 to
  // fall. 200 steps are 4 s, and the loop ends at the first step that delivers something.
  for (int i = 0; i < 200 && !delivered; ++i) {
    const std::size_t before = events_.size();
    world_.step(Physics2D::kFixedStep);
    ASSERT_EQ(events_.size(), before) << "a hook ran inside the step";
    world_.deliver_events();
    delivered = events_.size() > before;
  }
  ASSERT_TRUE(delivered);
  std::sort(events_.begin(), events_.end());
  EXPECT_EQ(events_, (std::vector<std::string>{"ball hit ground", "ground hit ball"}));
}

TEST_F(PhysicsWorld, HooksMayDestroyHideAndCreateBodies) {
  // Kept under library(), where objects take no part in the world; only the instantiated copy gets
  // a body there.
  SceneObject& tmpl = scene_.create("crate", &scene_.library());
  tmpl.add<Collider2D>(Collider2D::box(0.5f, 0.5f));
  tmpl.add<Rigidbody2D>();
  SceneObject& ground = fixed("ground", {0, 0}, Collider2D::box(4, 1));
  SceneObject& ball = moving("ball", {0, 2}, Collider2D::circle(0.5f));
  SceneObject* spawned = nullptr;
  // One hook does everything that could disturb delivery: it destroys the other party, hides its
  // own object and adds a new body. The lambda holds spawned and tmpl by reference, which works
  // because both outlive the run() calls.
  hooks(ground).on_hit = [&](Hooks& h, const Contact& c) {
    h.scene().destroy(c.other);
    h.object().set_active(false);
    spawned = &h.scene().instantiate(tmpl, nullptr, Vec3{5, 5, 0});
  };
  hooks(ball);
  begin();
  run(120);
  ASSERT_NE(spawned, nullptr);
  EXPECT_TRUE(ball.destroyed());
  EXPECT_FALSE(world_.has_body(ball));
  EXPECT_FALSE(world_.body_enabled(ground));
  EXPECT_TRUE(world_.body_enabled(*spawned));
  EXPECT_LT(spawned->position.y, 5.0f) << "the new body falls";
  EXPECT_LE(of("ball").size(), 1u) << "nothing reaches the ball once it is gone";
  // Drops the destroyed ball for good, then steps on to show the world keeps no trace of it; ball
  // must not be used after this.
  scene_.flush();
  run(2);
}

TEST_F(PhysicsWorld, ContactCarriesTheOthersVelocityRelativeToOwn) {
  struct Case {
    const char* name;
    Vec2 ball_velocity;
    bool target_moves;
    Vec2 target_velocity;
  };
  const Case cases[] = {
      {"falling onto a fixed box", {0, -5}, false, {}},
      {"sliding down at a slant", {2, -3}, false, {}},
      {"two bodies meeting head on", {0, -2}, true, {0, 3}},
      {"a faster one catching up from above", {0, -6}, true, {0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without gravity the speeds stay as set until the touch, so the expected numbers hold to
    // within 1e-3.
    OwnWorld own({0, 0});
    Scene& scene = own.scene;
    Physics2D& world = own.world;
    std::vector<Contact> ball_side, target_side;
    SceneObject& target = scene.create("target");
    target.add<Collider2D>(Collider2D::box(4, 1));
    if (c.target_moves) target.add<Rigidbody2D>().velocity = c.target_velocity;
    target.add<Hooks>().contacts = &target_side;
    SceneObject& ball = scene.create("ball");
    ball.position = {0, 2, 0};
    ball.add<Collider2D>(Collider2D::circle(0.5f));
    ball.add<Rigidbody2D>().velocity = c.ball_velocity;
    ball.add<Hooks>().contacts = &ball_side;
    scene.begin();
    // The edges are 1 apart. The slant case closes at 3 per second and takes about 0.33 s, the
    // others close at 5 and take 0.2 s; 100 steps allow 2 s.
    for (int i = 0; i < 100 && ball_side.empty(); ++i) {
      world.step(Physics2D::kFixedStep);
      world.deliver_events();
    }
    ASSERT_EQ(ball_side.size(), 1u);
    ASSERT_EQ(target_side.size(), 1u);
    // The ball's velocity as the target sees it. Head on, (0, -2) minus (0, 3) gives (0, -5) for
    // the target's contact and (0, 5) for the ball's. A fixed target counts as velocity zero.
    const Vec2 rel{c.ball_velocity.x - c.target_velocity.x, c.ball_velocity.y - c.target_velocity.y};
    EXPECT_EQ(target_side[0].other, &ball);
    EXPECT_NEAR(target_side[0].relative_velocity_x, rel.x, 1e-3);
    EXPECT_NEAR(target_side[0].relative_velocity_y, rel.y, 1e-3);
    EXPECT_EQ(ball_side[0].other, &target);
    EXPECT_NEAR(ball_side[0].relative_velocity_x, -rel.x, 1e-3);
    EXPECT_NEAR(ball_side[0].relative_velocity_y, -rel.y, 1e-3);
  }
}

TEST_F(PhysicsWorld, TriggerReportsEnterThenStaysThenExitToBothSides) {
  // Whatever crosses the area, moving or fixed, solid or trigger itself.
  struct Case {
    const char* name;
    bool mover_has_body;   // false: a fixed collider the game moves
    bool mover_is_trigger;
    bool zone_is_trigger;
    bool zone_has_body;
  };
  const Case cases[] = {
      {"a body through a fixed area", true, false, true, false},
      {"a fixed collider moved through a fixed area", false, false, true, false},
      {"a fixed area through a fixed area", false, true, true, false},
      {"a body's own area past a fixed solid", true, true, false, false},
      {"a body through an area on a still body", true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnWorld own({0, 0});
    Scene& scene = own.scene;
    Physics2D& world = own.world;
    std::vector<std::string> out;
    SceneObject& zone = scene.create("zone");
    zone.add<Collider2D>(Collider2D::box(1, 1, {}, c.zone_is_trigger));
    if (c.zone_has_body) zone.add<Rigidbody2D>().gravity_scale = 0;
    Hooks& zh = zone.add<Hooks>();
    zh.who = "zone";
    zh.out = &out;
    SceneObject& mover = scene.create("mover");
    mover.position = {0, 2, 0};
    mover.add<Collider2D>(Collider2D::box(0.5f, 0.5f, {}, c.mover_is_trigger));
    if (c.mover_has_body) mover.add<Rigidbody2D>().velocity = {0, -2};
    Hooks& mh = mover.add<Hooks>();
    mh.who = "mover";
    mh.out = &out;
    scene.begin();
    std::vector<std::vector<std::string>> steps;  // what each step delivered
    // The half heights add up to 0.5 + 0.25 = 0.75, so the two overlap while the mover is between
    // y 0.75 and -0.75. At 0.04 a step from y 2 it enters after about 31 steps and leaves after
    // about 69; 150 steps carry it well past.
    for (int i = 0; i < 150; ++i) {
      // Without a body nothing else moves the object, so the test does, at the same 2 per second
      // as the rows with a body and before the step that should notice it.
      if (!c.mover_has_body) mover.position.y -= 2 * Physics2D::kFixedStep;
      out.clear();
      world.step(Physics2D::kFixedStep);
      world.deliver_events();
      if (!out.empty()) steps.push_back(out);
    }
    for (const char* side : {"zone", "mover"}) {
      SCOPED_TRACE(side);
      const std::string me = std::string(side) + " ";
      const std::string other = std::string(side) == "zone" ? "mover" : "zone";
      std::vector<std::string> seen;  // one line a step: what this side got
      for (const auto& batch : steps) {
        // Joins what this side got in one step. An enter and a stay in the same step would give
        // "enter mover, stay mover" and fail the exact comparisons below.
        std::string line;
        for (const std::string& e : batch)
          if (e.rfind(me, 0) == 0) line += (line.empty() ? "" : ", ") + e.substr(me.size());
        if (!line.empty()) seen.push_back(line);
      }
      ASSERT_GE(seen.size(), 3u);
      EXPECT_EQ(seen.front(), "enter " + other) << "no stay in the step it entered";
      EXPECT_EQ(seen.back(), "exit " + other) << "no stay in the step it left";
      for (std::size_t k = 1; k + 1 < seen.size(); ++k) EXPECT_EQ(seen[k], "stay " + other) << "step " << k;
    }
    if (c.mover_has_body) {
      EXPECT_FLOAT_EQ(mover.get<Rigidbody2D>()->velocity.y, -2) << "an area is not solid";
    }
  }
}

TEST_F(PhysicsWorld, DestroyedHiddenOrSwitchedOffBodiesLeaveWithoutEvents) {
  enum class Off { Destroy, Hide, HideParent, SimulatedOff, ColliderOff };
  struct Case {
    const char* name;
    Off how;
  };
  const Case cases[] = {
      {"destroyed", Off::Destroy},
      {"hidden", Off::Hide},
      {"its parent hidden", Off::HideParent},
      {"simulation switched off", Off::SimulatedOff},
      {"its collider disabled", Off::ColliderOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnWorld own;
    Scene& scene = own.scene;
    Physics2D& world = own.world;
    std::vector<std::string> out;
    SceneObject& zone = scene.create("zone");
    // The area spans y -5 to 5 and the ball starts at 3, so it is inside from the first step and
    // still inside after the falls below.
    zone.add<Collider2D>(Collider2D::box(10, 10, {}, true));
    Hooks& zh = zone.add<Hooks>();
    zh.who = "zone";
    zh.out = &out;
    SceneObject& holder = scene.create("holder");
    SceneObject& ball = scene.create("ball", &holder);
    ball.position = {0, 3, 0};
    ball.add<Collider2D>(Collider2D::circle(0.25f));
    ball.add<Rigidbody2D>();
    scene.begin();
    // Hides the fixture's run(), which would step the fixture's own world rather than this row's.
    auto run = [&](int n) {
      for (int i = 0; i < n; ++i) {
        world.step(Physics2D::kFixedStep);
        world.deliver_events();
      }
    };
    run(5);
    ASSERT_TRUE(world.body_enabled(ball));
    ASSERT_EQ(out.front(), "zone enter ball");
    switch (c.how) {
      case Off::Destroy: scene.destroy(&ball); break;
      case Off::Hide: ball.set_active(false); break;
      case Off::HideParent: holder.set_active(false); break;
      case Off::SimulatedOff: ball.get<Rigidbody2D>()->simulated = false; break;
      case Off::ColliderOff: ball.get<Collider2D>()->enabled = false; break;
    }
    const float y = ball.position.y;
    out.clear();
    run(20);
    EXPECT_TRUE(out.empty()) << "no exit, no stay once it is out: " << (out.empty() ? "" : out.front());
    // Only the collider is gone here, so the body stays enabled and keeps falling. The checks
    // after this block expect a body that is out, hence the continue.
    if (c.how == Off::ColliderOff) {
      EXPECT_LT(ball.position.y, y) << "the body itself goes on falling";
      ball.get<Collider2D>()->enabled = true;
      run(1);
      ASSERT_FALSE(out.empty());
      EXPECT_EQ(out.front(), "zone enter ball");
      continue;
    }
    EXPECT_FALSE(world.body_enabled(ball));
    if (c.how == Off::Destroy) {
      EXPECT_FALSE(world.has_body(ball));
      EXPECT_EQ(world.object_count(), 1u);
      scene.flush();
      run(2);
      continue;
    }
    EXPECT_TRUE(world.has_body(ball));
    EXPECT_EQ(ball.position.y, y) << "it hangs where it was";
    // Back on: it takes part again from where it is.
    ball.set_active(true);
    holder.set_active(true);
    ball.get<Rigidbody2D>()->simulated = true;
    run(3);
    EXPECT_TRUE(world.body_enabled(ball));
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), "zone enter ball");
    EXPECT_LT(ball.position.y, y);
  }
}

TEST_F(PhysicsWorld, FreedObjectsLeaveTheWorldAtTheEndOfTheFrame) {
  SceneObject& a = moving("a", {0, 0}, Collider2D::circle(0.5f));
  SceneObject& b = fixed("b", {3, 0}, Collider2D::box(1, 1));
  begin();
  run(1);
  EXPECT_EQ(world_.object_count(), 2u);
  EXPECT_TRUE(world_.has_body(a));
  scene_.destroy(&a);
  scene_.flush();  // a's behaviours go: so does its body, before any step
  EXPECT_EQ(world_.object_count(), 1u);
  EXPECT_TRUE(world_.has_body(b));
  run(2);
}

TEST_F(PhysicsWorld, ConstraintsHoldTheFrozenAxes) {
  struct Case {
    const char* name;
    unsigned constraints;
    Vec2 velocity;
    bool x_moves, y_moves;
  };
  const Case cases[] = {
      {"free", Rigidbody2D::kFreezeNone, {3, 0}, true, true},
      {"x frozen", Rigidbody2D::kFreezeX, {3, 0}, false, true},
      {"y frozen: no fall", Rigidbody2D::kFreezeY, {3, 0}, true, false},
      {"both frozen", Rigidbody2D::kFreezePosition, {3, 3}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnWorld own;
    Scene& scene = own.scene;
    Physics2D& world = own.world;
    SceneObject& o = scene.create("o");
    o.add<Collider2D>(Collider2D::box(1, 1));
    Rigidbody2D& body = o.add<Rigidbody2D>();
    body.constraints = c.constraints;
    body.velocity = c.velocity;
    scene.begin();
    for (int i = 0; i < 25; ++i) world.step(Physics2D::kFixedStep);
    // The object starts at (0, 0), so any value other than exactly 0 means the axis moved. x moves
    // by the set velocity and y by gravity, which is why the free row expects y to move although
    // its y velocity starts at 0.
    EXPECT_EQ(o.position.x != 0, c.x_moves);
    EXPECT_EQ(o.position.y != 0, c.y_moves);
    if (!c.x_moves) {
      EXPECT_EQ(body.velocity.x, 0);
    }
    if (!c.y_moves) {
      EXPECT_EQ(body.velocity.y, 0);
    }
  }
}

TEST_F(PhysicsWorld, ABodyFrozenInPlaceHoldsWhatLandsOnIt) {
  SceneObject& shelf = moving("shelf", {0, 0}, Collider2D::box(3, 0.5f));
  rb(shelf).constraints = Rigidbody2D::kFreezeAll;
  SceneObject& ball = moving("ball", {0, 2}, Collider2D::circle(0.5f));
  begin();
  run(150);
  EXPECT_EQ(shelf.position.x, 0);
  EXPECT_EQ(shelf.position.y, 0);
  // Half the shelf's height plus the ball's radius: 0.25 + 0.5 = 0.75. The 150 steps, 3 s, leave
  // time to settle.
  EXPECT_NEAR(ball.position.y, 0.75f, 0.05f);
  // Let go of y: it drops, the ball with it.
  rb(shelf).constraints = Rigidbody2D::kFreezeX;
  run(30);
  EXPECT_LT(shelf.position.y, -0.5f);
  EXPECT_EQ(shelf.position.x, 0);
}

TEST_F(PhysicsWorld, OneWaySolidLetsBodiesUpThroughAndHoldsThemOnTheWayDown) {
  SceneObject& shelf = fixed("shelf", {0, 2}, Collider2D::box(3, 0.25f));
  shelf.get<Collider2D>()->one_way = true;
  Hooks& h = hooks(shelf);
  std::vector<Contact> contacts;
  // Recorded on the shelf's side, so the relative velocity in each contact is the ball's: above 0
  // on the way up, below 0 on the way down.
  h.contacts = &contacts;
  SceneObject& ball = moving("ball", {0, 0}, Collider2D::circle(0.3f));
  rb(ball).velocity = {0, 9};  // rises about 4 m: well through the shelf
  begin();
  float highest = 0;
  for (int i = 0; i < 200; ++i) {
    run(1);
    highest = std::max(highest, ball.position.y);
  }
  EXPECT_GT(highest, 3.5f) << "it went up through";
  // The shelf's top is 2 + 0.25 / 2 = 2.125, and the ball's centre rests its radius of 0.3 above
  // that, at 2.425.
  EXPECT_NEAR(ball.position.y, 2.125f + 0.3f, 0.05f) << "and came to rest on top";
  ASSERT_EQ(contacts.size(), 2u) << "one touch each way";
  EXPECT_GT(contacts[0].relative_velocity_y, 0);
  EXPECT_LT(contacts[1].relative_velocity_y, 0);
}

TEST_F(PhysicsWorld, MovingAnObjectMovesItsBodyAndKeepsItsVelocity) {
  SceneObject& ball = moving("ball", {0, 0}, Collider2D::circle(0.3f), 0);
  rb(ball).velocity = {1, 0};
  begin();
  run(10);
  // 10 steps at speed 1 are 10 * 0.02 = 0.2; after the jump the same 10 steps lead from -5 to
  // -4.8. Gravity scale 0 keeps y out of it.
  EXPECT_NEAR(ball.position.x, 0.2f, 1e-4);
  ball.position = {-5, 7, 3};
  run(10);
  EXPECT_NEAR(ball.position.x, -4.8f, 1e-4);
  EXPECT_FLOAT_EQ(ball.position.y, 7);
  EXPECT_FLOAT_EQ(ball.position.z, 3) << "z is the object's own";
  EXPECT_FLOAT_EQ(rb(ball).velocity.x, 1);
}

TEST_F(PhysicsWorld, ABodyUnderAMovedParentFollowsIt) {
  SceneObject& carrier = scene_.create("carrier");
  // The zone starts at the origin with its carrier, and post sits at y 10. Only the carrier moves
  // later, so the zone's own position does not change and the world has to notice its new place
  // through the parent.
  SceneObject& zone = scene_.create("zone", &carrier);
  zone.add<Collider2D>(Collider2D::box(1, 1, {}, true));
  hooks(zone);
  hooks(fixed("post", {0, 10}, Collider2D::box(0.5f, 0.5f)));
  begin();
  run(2);
  EXPECT_TRUE(of("zone").empty());
  carrier.position.y = 10;
  run(1);
  EXPECT_EQ(of("zone"), (std::vector<std::string>{"zone enter post"}));
}

TEST_F(PhysicsWorld, CollidersOfOneObjectNeverMeet) {
  // In each object a solid and a larger area overlap. The objects stay apart: o reaches x 1.5 and
  // b starts at 5 - 0.75 = 4.25, with gravity scale 0 so it does not move. An event could only
  // come from a pair within one object.
  SceneObject& o = fixed("o", {0, 0}, Collider2D::box(2, 2));
  o.add<Collider2D>(Collider2D::box(3, 3, {}, true));
  SceneObject& b = moving("b", {5, 0}, Collider2D::box(1, 1), 0);
  b.add<Collider2D>(Collider2D::box(1.5f, 1.5f, {}, true));
  hooks(o);
  hooks(b);
  begin();
  run(20);
  EXPECT_TRUE(events_.empty());
}

TEST_F(PhysicsWorld, HooksSkipDisabledBehaviours) {
  // The ball has 1.2 - 0.5 - 0.5 = 0.2 to fall, well within 30 steps. The next test has the same
  // layout and does get its hit, so the empty list here comes from the disabled behaviour.
  fixed("ground", {0, 0}, Collider2D::box(4, 1));
  SceneObject& ball = moving("ball", {0, 1.2f}, Collider2D::circle(0.5f));
  hooks(ball).enabled = false;
  begin();
  run(30);
  EXPECT_TRUE(events_.empty());
}

TEST_F(PhysicsWorld, SteppingFromAHookIsRefused) {
  SceneObject& ground = fixed("ground", {0, 0}, Collider2D::box(4, 1));
  moving("ball", {0, 1.2f}, Collider2D::circle(0.5f));
  std::uint64_t inside = 0;
  hooks(ground).on_hit = [&](Hooks&, const Contact&) {
    const std::uint64_t before = world_.steps();
    world_.step(Physics2D::kFixedStep);
    world_.deliver_events();
    inside = world_.steps() - before;
  };
  begin();
  run(30);
  // Exactly one line also proves the hook ran; otherwise inside would be 0 without having tested
  // anything.
  EXPECT_EQ(of("ground").size(), 1u);
  EXPECT_EQ(inside, 0u);
}

TEST_F(PhysicsWorld, AWorldMadeAfterTheSceneBeganTakesItsBodies) {
  Services services;
  Scene scene(services);
  SceneObject& ball = scene.create("ball");
  ball.add<Collider2D>(Collider2D::circle(0.5f));
  ball.add<Rigidbody2D>();
  SceneObject& tmpl = scene.create("template", &scene.library());
  tmpl.add<Collider2D>(Collider2D::circle(0.5f));
  scene.begin();
  // Made after begin(), so it cannot rely on being there when objects start and has to pick up
  // what the scene already holds.
  Physics2D world(scene);
  EXPECT_EQ(Physics2D::of(scene), &world);
  world.step(Physics2D::kFixedStep);
  EXPECT_TRUE(world.has_body(ball));
  EXPECT_FALSE(world.has_body(tmpl)) << "templates never take part";
  EXPECT_LT(ball.position.y, 0);
}

TEST_F(PhysicsWorld, DegenerateShapesAndValuesStayHarmless) {
  // Zero and negative sizes come first, then NaN and infinity in fields set before the first step;
  // the second half puts them into the position and rotation of bodies already running. Non-finite
  // input must not reach the values checked at the end.
  SceneObject& flat = moving("flat", {0, 0}, Collider2D::box(0, -1));
  SceneObject& dot = moving("dot", {3, 0}, Collider2D::circle(0));
  rb(dot).velocity = {NAN, INFINITY};
  rb(flat).gravity_scale = NAN;
  begin();
  run(10);
  dot.position.x = NAN;
  flat.rotation.z = INFINITY;
  run(10);
  EXPECT_TRUE(std::isfinite(dot.position.x)) << "the body stayed where it was and wrote that back";
  EXPECT_TRUE(std::isfinite(dot.position.y));
  EXPECT_TRUE(std::isfinite(flat.position.y));
  EXPECT_TRUE(std::isfinite(rb(dot).velocity.y));
}

// In the frame: fixed step, then its events, then the frame's update.
TEST(PhysicsInTheFrame, EventsComeRightAfterTheirStepBeforeTheUpdate) {
  Log log;
  Services services;
  services.log = &log;
  std::vector<std::string> out;
  Engine engine(services, [&out](Scene& s) {
    SceneObject& ground = s.create("ground");
    ground.add<Collider2D>(Collider2D::box(4, 1));
    SceneObject& ball = s.create("ball");
    // Radius 0.5 plus the ground's top at 0.5 makes 1, so at 0.9 the two overlap from the start
    // and the hit comes early.
    ball.position = {0, 0.9f, 0};
    ball.add<Collider2D>(Collider2D::circle(0.5f));
    ball.add<Rigidbody2D>();
    Hooks& h = ball.add<Hooks>();
    h.who = "ball";
    h.out = &out;
  });
  Physics2D world(engine.scene());
  engine.set_physics(&world);
  engine.boot();
  // 30 frames of 1/60 s are 0.5 s, or about 25 fixed steps of 0.02 s; the check for more than 20
  // leaves room for rounding.
  for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);
  const auto hit = std::find(out.begin(), out.end(), "ball hit ground");
  ASSERT_NE(hit, out.end());
  ASSERT_NE(hit + 1, out.end());
  EXPECT_EQ(*(hit + 1), "ball update");
  EXPECT_GT(world.steps(), 20u);
  // world was declared after engine and is destroyed before it, so the pointer is taken out first.
  engine.set_physics(nullptr);
}

}  // namespace
}  // namespace plonky
