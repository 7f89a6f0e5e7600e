#include "platform/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/log.h"

namespace plonky {
namespace {

// Every hook lands here as "who.hook".
std::vector<std::string> g_log;

// Logs each hook; `once[hook]` runs one time right after that hook is logged.
class Recorder : public BehaviourOf<Recorder> {
 public:
  static constexpr const char* kTypeName = "Recorder";
  static void describe(Describe<Recorder>& d) { d.field("who", &Recorder::who); }
  explicit Recorder(std::string w = {}, bool ticks = false) : who(std::move(w)), ticker(ticks) {}

  std::string who;
  bool ticker = false;  // runs a sequence that logs "who.seq" every frame from on_start
  // Keyed by the short name given to hook(), such as late or seq, not by the method's name.
  std::map<std::string, std::function<void(Recorder&)>> once;

  void on_register() override { hook("register"); }
  // start_routine runs the sequence up to its first co_await at once, which is why A.seq follows
  // A.start directly, ahead of B.start. In later frames it resumes between update and late update.
  void on_start() override {
    hook("start");
    if (ticker) start_routine(Tick(), "pulse");
  }
  void fixed_update(float dt) override {
    EXPECT_EQ(dt, Engine::kFixedStep);
    hook("fixed");
  }
  void update(float) override { hook("update"); }
  void late_update(float) override { hook("late"); }
  void on_pointer_down() override { hook("down"); }
  void on_pointer_up() override { hook("up"); }
  void on_destroy() override { hook("destroy"); }

  Routine Tick() {
    for (;;) {
      hook("seq");
      co_await next_frame();
    }
  }

 private:
  // Logs first, so whatever the action causes comes after its hook in the list. The action is
  // moved out and its entry erased before the call, so it runs once even if it leads back to the
  // same hook, and it may set a new action for that hook.
  void hook(const std::string& h) {
    g_log.push_back(who + "." + h);
    auto it = once.find(h);
    if (it == once.end()) return;
    auto fn = std::move(it->second);
    once.erase(it);
    fn(*this);
  }
};

// Logs the two halves of the physics step apart, so the list shows that both come after all fixed
// updates of a step. Tests that do not install it have no physics entries.
class LoggedPhysics : public PhysicsStep {
 public:
  void step(float dt) override {
    EXPECT_EQ(dt, Engine::kFixedStep);
    g_log.push_back("physics.step");
  }
  void deliver_events() override { g_log.push_back("physics.events"); }
};

Recorder& spawn(Scene& s, const std::string& who, bool ticks = false) {
  return s.create(who).add<Recorder>(who, ticks);
}

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    services_.log = &log_;
    g_log.clear();
    engine_.on_reload = [] { g_log.push_back("on_reload"); };
  }

  Recorder& rec(const std::string& who) {
    SceneObject* o = engine_.scene().find("/" + who);
    EXPECT_NE(o, nullptr) << who;
    return *o->get<Recorder>();
  }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(g_log);
    return out;
  }

  Log log_;
  Services services_;
  std::function<void(Scene&)> build_ = [](Scene& s) {
    g_log.push_back("build");
    spawn(s, "A", true);
    spawn(s, "B");
  };
  // The lambda looks up build_ when the engine builds, so a test may replace build_ before boot()
  // or a reload. engine_ is declared last because it is given services_ and is then destroyed
  // ahead of it.
  Engine engine_{services_, [this](Scene& s) { build_(s); }};
};

using Events = std::vector<std::string>;

TEST_F(EngineTest, FrameRunsItsStepsInOrder) {
  LoggedPhysics physics;
  engine_.set_physics(&physics);
  engine_.boot();
  EXPECT_EQ(take(), (Events{"build", "A.register", "B.register", "A.start", "A.seq", "B.start"}));

  const Events fixed_step = {"A.fixed", "B.fixed", "physics.step", "physics.events"};
  Events five_steps;
  for (int i = 0; i < 5; ++i) five_steps.insert(five_steps.end(), fixed_step.begin(), fixed_step.end());

  // Time carries over between the rows. With a step of 0.02, the first 0.025 runs one and leaves
  // 0.005; adding 1/60 gives about 0.0217, one more; 0.5 would be 25 steps but is cut to five; the
  // last 1/60 is less than a step and runs none.
  const struct {
    const char* what;
    double dt;
    std::function<void()> before;
    Events expected;
  } frames[] = {
      {"input, one fixed step; A spawns C and destroys B in its update", 0.025,
       [&] {
         engine_.pointer_down(engine_.scene().find("/A"));
         engine_.pointer_up(engine_.scene().find("/A"));
         // C is registered at once but gets no other hook this frame, not even late update. B
         // loses its update because A runs first, yet its destroy hook waits for the end of the
         // frame.
         rec("A").once["update"] = [](Recorder& r) {
           spawn(r.scene(), "C");
           r.scene().destroy(r.scene().find("/B"));
         };
       },
       {"A.down", "A.up", "A.fixed", "B.fixed", "physics.step", "physics.events", "A.update", "C.register",
        "A.seq", "A.late", "B.destroy"}},
      {"C joins, starting first; A asks for a reload in its late update", 1.0 / 60,
       [&] { rec("A").once["late"] = [](Recorder& r) { r.scene().request_reload(); }; },
       {"C.start", "A.fixed", "C.fixed", "physics.step", "physics.events", "A.update", "C.update", "A.seq",
        "A.late", "C.late", "A.destroy", "C.destroy", "on_reload", "build", "A.register", "B.register", "A.start",
        "A.seq", "B.start"}},
      {"a long frame runs five fixed steps", 0.5, [] {}, [&] {
         Events e = five_steps;
         e.insert(e.end(), {"A.update", "B.update", "A.seq", "A.late", "B.late"});
         return e;
       }()},
      {"the backlog of the long frame is dropped", 1.0 / 60, [] {},
       {"A.update", "B.update", "A.seq", "A.late", "B.late"}},
  };
  for (const auto& f : frames) {
    f.before();
    engine_.frame(f.dt);
    EXPECT_EQ(take(), f.expected) << f.what;
  }
  EXPECT_EQ(engine_.reloads(), 1u);
  EXPECT_EQ(engine_.frame_number(), 4u);
}

TEST_F(EngineTest, FixedStepsFollowAccumulatedTime) {
  // Each row gets its own engine, so no time leaks between rows. A frame of 0.1 fits the cap of
  // five exactly, so the next 0.02 adds a sixth step. Negative frames count as zero: were -1 added
  // three times, the 0.02 after it could not yield a step.
  const struct {
    const char* what;
    std::vector<std::pair<double, int>> runs;  // (dt, frames)
    int steps;
  } cases[] = {
      {"60 fps for a second", {{1.0 / 60, 60}}, 50},
      {"60 fps for ten seconds", {{1.0 / 60, 600}}, 500},
      {"exactly one step a frame", {{0.02, 10}}, 10},
      {"30 fps for a second", {{1.0 / 30, 30}}, 50},
      {"short frames add up", {{0.005, 4}}, 1},
      {"one frame of half a second is capped", {{0.5, 1}}, 5},
      {"the dropped backlog does not come back", {{0.5, 1}, {1.0 / 60, 1}}, 5},
      {"exactly five steps keep the remainder", {{0.1, 1}, {0.02, 1}}, 6},
      {"a frame just under a step runs none", {{0.019, 1}}, 0},
      {"time never runs backwards", {{-1.0, 3}, {0.02, 1}}, 1},
  };
  for (const auto& c : cases) {
    Services services;
    Engine engine(services, [](Scene& s) { spawn(s, "F"); });
    engine.boot();
    g_log.clear();
    for (auto [dt, n] : c.runs)
      for (int i = 0; i < n; ++i) engine.frame(dt);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "F.fixed"), c.steps) << c.what;
  }
}

TEST_F(EngineTest, ClockAdvancesTheSceneEachFrame) {
  engine_.boot();
  EXPECT_EQ(engine_.scene().frame(), 0u);
  EXPECT_EQ(engine_.scene().time(), 0.0);
  // 0.25 and 0.5 are exact in binary, so the sum can be compared for equality. The 0.5 counts in
  // full on the clock, although fixed steps in such a frame are capped.
  engine_.frame(0.25);
  engine_.frame(0.5);
  EXPECT_EQ(engine_.scene().frame(), 2u);
  EXPECT_EQ(engine_.scene().time(), 0.75);
  EXPECT_EQ(engine_.scene().delta_time(), 0.5f);
  engine_.frame(-3);
  EXPECT_EQ(engine_.scene().time(), 0.75);
  EXPECT_EQ(engine_.scene().delta_time(), 0.0f);
  EXPECT_EQ(engine_.time(), 0.75);
}

TEST_F(EngineTest, ObjectsCreatedDuringAWalkJoinTheNextFrame) {
  const Events next_frame = {"N.start", "N.fixed", "N.update", "N.late"};
  for (bool from_template : {false, true})
    for (const char* step : {"down", "fixed", "update", "seq", "late"}) {
      const std::string what = std::string(from_template ? "instantiated" : "created") + " in " + step;
      Services services;
      Engine engine(services, [](Scene& s) {
        spawn(s, "A", true);
        // The template sits in the library and has a Recorder named N itself. It must stay silent:
        // a hook reaching it would show up among the N events and break the exact comparisons.
        s.create("T", &s.library()).add<Recorder>("N");
      });
      engine.boot();
      Recorder& a = *engine.scene().find("/A")->get<Recorder>();
      a.once[step] = [from_template](Recorder& r) {
        Scene& s = r.scene();
        if (from_template) s.instantiate(*s.library().find_child("T"), nullptr);
        else spawn(s, "N");
      };
      // Queued ahead of the frame so that the down case has an event to act on; in the other cases
      // it only logs A.down, which the N filter drops.
      engine.pointer_down(&a.object());
      g_log.clear();

      engine.frame(0.02);
      Events first;
      for (const std::string& e : g_log)
        if (e.rfind("N.", 0) == 0) first.push_back(e);
      EXPECT_EQ(first, Events{"N.register"}) << what;  // registered at once, nothing more this frame

      g_log.clear();
      engine.frame(0.02);
      Events second;
      for (const std::string& e : g_log)
        if (e.rfind("N.", 0) == 0) second.push_back(e);
      EXPECT_EQ(second, next_frame) << what;
    }
}

TEST_F(EngineTest, DestroyedObjectsGetNoFurtherHooks) {
  engine_.boot();
  // A destroys B in its fixed step: B misses the rest of the frame and every later one.
  rec("A").once["fixed"] = [](Recorder& r) { r.scene().destroy(r.scene().find("/B")); };
  SceneObject* b = engine_.scene().find("/B");
  engine_.pointer_down(b);  // queued before it goes
  take();
  // B.down still arrives because pointer events go out before the fixed steps, and B is destroyed
  // only in the first of those.
  engine_.frame(0.04);  // two fixed steps
  EXPECT_EQ(take(), (Events{"B.down", "A.fixed", "A.fixed", "A.update", "A.seq", "A.late", "B.destroy"}));
  engine_.frame(0.02);
  EXPECT_EQ(take(), (Events{"A.fixed", "A.update", "A.seq", "A.late"}));

  // Pointer events for an object that is gone by the next frame are dropped.
  Recorder& c = spawn(engine_.scene(), "C");
  engine_.pointer_down(&c.object());
  engine_.scene().destroy(&c.object());
  engine_.frame(0.02);
  EXPECT_EQ(take(), (Events{"C.register", "A.fixed", "A.update", "A.seq", "A.late", "C.destroy"}));
}

TEST_F(EngineTest, HiddenAndDisabledBehavioursSkipTheFrame) {
  build_ = [](Scene& s) {
    spawn(s, "A");
    Recorder& h = spawn(s, "H");
    // Hiding comes after spawn has added the behaviour, so H is still registered and only its
    // start waits. D, disabled, likewise registers without starting.
    h.object().set_active(false);
    spawn(s, "D").enabled = false;
  };
  engine_.boot();
  EXPECT_EQ(take(), (Events{"A.register", "H.register", "D.register", "A.start"}));
  engine_.pointer_down(engine_.scene().find("/H"));
  engine_.frame(0.02);
  EXPECT_EQ(take(), (Events{"A.fixed", "A.update", "A.late"}));

  // Shown during an update: it starts on the next frame, before anything else of its own.
  rec("A").once["update"] = [](Recorder& r) { r.scene().find("/H")->set_active(true); };
  engine_.frame(0.02);
  EXPECT_EQ(take(), (Events{"A.fixed", "A.update", "A.late"}));
  engine_.frame(0.02);
  EXPECT_EQ(take(), (Events{"H.start", "A.fixed", "H.fixed", "A.update", "H.update", "A.late", "H.late"}));
}

// The destructor reports that the coroutine frame holding the guard was destroyed. The routine
// using it loops forever, so it cannot set the flag by finishing.
struct FrameGuard {
  bool* freed;
  ~FrameGuard() { *freed = true; }
};

TEST_F(EngineTest, ReloadRebuildsAndRestartsTheScene) {
  bool old_routine_freed = false;
  int builds = 0;
  build_ = [&](Scene& s) {
    ++builds;
    g_log.push_back("build");
    spawn(s, "A");
    spawn(s, "B");
  };
  engine_.boot();
  Recorder& a = rec("A");
  // The pointer is a parameter and not a capture because a coroutine copies its parameters into
  // its frame, while captures would stay in the lambda object, a temporary gone after this
  // statement.
  a.start_routine([](bool* freed) -> Routine {
    FrameGuard guard{freed};
    for (;;) co_await next_frame();
  }(&old_routine_freed));
  // The id is kept because the reference a dangles after the reload. The old id must then look up
  // as null, even though a new A exists.
  const SceneObject::Id old_a = a.object().id();
  const std::size_t objects = engine_.scene().object_count();
  take();

  // Asked between frames: it waits for the end of the next frame.
  engine_.request_reload();
  engine_.request_reload();
  EXPECT_EQ(engine_.reloads(), 0u);
  engine_.frame(0.02);
  EXPECT_EQ(take(), (Events{"A.fixed", "B.fixed", "A.update", "B.update", "A.late", "B.late", "A.destroy",
                            "B.destroy", "on_reload", "build", "A.register", "B.register", "A.start", "B.start"}));
  EXPECT_EQ(engine_.reloads(), 1u);  // asked twice, reloaded once
  EXPECT_EQ(builds, 2);
  EXPECT_TRUE(old_routine_freed);
  EXPECT_EQ(engine_.scene().scheduler().running(), 0u);
  EXPECT_EQ(engine_.scene().get(old_a), nullptr);
  EXPECT_NE(engine_.scene().find("/A"), nullptr);
  EXPECT_EQ(engine_.scene().object_count(), objects);
  EXPECT_TRUE(engine_.scene().begun());

  engine_.frame(0.02);
  EXPECT_EQ(take(), (Events{"A.fixed", "B.fixed", "A.update", "B.update", "A.late", "B.late"}));

  // At once, between frames.
  engine_.reload_now();
  EXPECT_EQ(take(), (Events{"A.destroy", "B.destroy", "on_reload", "build", "A.register", "B.register", "A.start",
                            "B.start"}));
  EXPECT_EQ(engine_.reloads(), 2u);
  engine_.frame(0.02);
  EXPECT_EQ(engine_.reloads(), 2u);
}

}  // namespace
}  // namespace plonky

namespace plonky {
namespace {

// A label changed as late as late update is laid out in the same frame, before
// anything is drawn; a frame with nothing changed lays nothing out.
class Counter : public BehaviourOf<Counter> {
 public:
  static constexpr const char* kTypeName = "Counter";
  static void describe(Describe<Counter>&) {}
  int n = 0;
  void late_update(float) override { object().set_text(std::to_string(++n)); }
};

TEST(EngineLayout, LaysOutAfterLateUpdateInTheSameFrame) {
  Services services;
  Engine engine(services, [](Scene& s) {
    SceneObject& label = s.create("Label");
    label.anchors = Anchors{};
    label.anchors->size = {300, 80};
    label.add<Counter>();
    s.create("Still").anchors = Anchors{};
  });
  engine.boot();
  SceneObject* label = engine.scene().find("/Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->rect->size, (Vec2{300, 80})) << "laid out before the first frame";
  engine.frame(0.016);
  // Had layout run before late update, it would lag a frame behind the text and not yet hold 1.
  EXPECT_EQ(label->text->fitted.text, "1");
  EXPECT_EQ(label->text->fitted.box, (Vec2{300, 80}));
  engine.frame(0.016);
  EXPECT_EQ(label->text->fitted.text, "2");
  EXPECT_EQ(engine.lay_out(), 0u) << "nothing changed since the frame's own layout step";
}

}  // namespace
}  // namespace plonky
