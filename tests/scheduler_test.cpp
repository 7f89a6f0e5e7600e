/*
 * Checks when and in what order coroutine routines resume, and when their frames are freed.
 * Sequencer routines write to a global trace with the frame number attached, so one list of
 * strings shows both order and timing. Starting a routine runs it at once up to its first wait;
 * later ticks resume whichever routines are due. The first tests drive a whole engine, which must
 * be booted first, in steps of 1/60 s, and the last ones drive a bare Scheduler with times and
 * frame numbers passed in by hand.
 */
#include "platform/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"

namespace plonky {
namespace {

// Shared by the tests, so the fixture and the table cases clear it before they start anything.
std::vector<std::string> g_trace;

// The scheduler keys routines by their behaviour.
const void* key(const Behaviour& b) { return &b; }

// Sets its flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
  bool* freed;
  ~FrameGuard() { *freed = true; }
};

class Sequencer : public BehaviourOf<Sequencer> {
 public:
  static constexpr const char* kTypeName = "Sequencer";
  static void describe(Describe<Sequencer>& d) {
    // Only these two can be started by name. The others are called directly, and the Routine they
    // return is handed to start_routine().
    d.field("tag", &Sequencer::tag).routine("Blink", &Sequencer::Blink).routine("Hold", &Sequencer::Hold);
  }
  explicit Sequencer(std::string t = {}) : tag(std::move(t)) {}

  std::string tag;
  // Has to be set before Hold or SelfDestruct starts: both pass it to a FrameGuard, which writes
  // through it without a null check.
  bool* guard_flag = nullptr;

  void note(const std::string& what) {
    // An entry such as "s.end@18" means that the routine of s reached its end on frame 18.
    g_trace.push_back(tag + "." + what + "@" + std::to_string(scene().frame()));
  }

  // Logs, waits `s` seconds (negative: one next_frame), logs again.
  Routine WaitOnce(double s) {
    note("begin");
    if (s < 0) co_await next_frame();
    else co_await seconds(s);
    note("end");
  }
  Routine Blink() {
    note("blink");
    co_await next_frame();
    note("blink");
  }
  Routine Hold() {
    // A local of a coroutine lives in its frame, so the destructor also runs when the frame is
    // destroyed at a wait. As the loop below has no exit, that is how this guard goes.
    FrameGuard guard{guard_flag};
    note("hold");
    for (;;) {
      co_await next_frame();
      note("held");
    }
  }
  // Destroys its own object in the middle of a run, then carries on to its next wait.
  Routine SelfDestruct() {
    FrameGuard guard{guard_flag};
    co_await next_frame();
    note("destroying");
    scene().destroy(&object());
    // Still reached, because a frame cannot be freed while its own code is executing. The routine
    // goes on to the next wait and stays there.
    note("still running");
    co_await next_frame();
    note("resumed after destroy");
  }
  // Stops the sequences of `victim` when resumed.
  Routine Stopper(Sequencer* victim, bool self_too) {
    co_await next_frame();
    note("stopping");
    victim->stop_routines();
    // Stopping its own behaviour does not leave this function: control carries on to the wait
    // below and does not come back from it.
    if (self_too) stop_routines();
    co_await next_frame();
    note("resumed after stop");
  }
};

class SchedulerTest : public ::testing::Test {
 protected:
  SchedulerTest() {
    services_.log = &log_;
    g_trace.clear();
  }
  void boot() { engine_.boot(); }
  Sequencer& make(const std::string& tag) {
    return engine_.scene().create(tag).add<Sequencer>(tag);
  }
  void run_frames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame(1.0 / 60);
  }
  Scheduler& scheduler() { return engine_.scene().scheduler(); }

  // Declared before the engine so that the log and the services are destroyed after it.
  Log log_;
  Services services_;
  Engine engine_{services_, [](Scene&) {}};
};

TEST_F(SchedulerTest, AWaitEndsOnTheFirstFrameAtOrAfterItsTime) {
  const struct {
    const char* what;
    double wait;  // negative: next_frame()
    std::string resumed;
  } cases[] = {
      {"next frame", -1, "s.end@1"},
      {"zero seconds still waits a frame", 0, "s.end@1"},
      {"one frame's worth", 1.0 / 60, "s.end@1"},
      {"a bit more than one frame", 0.02, "s.end@2"},
      {"0.3 s: frame 18, not 17", 0.3, "s.end@18"},
      {"half a second", 0.5, "s.end@30"},
      {"a second", 1.0, "s.end@60"},
      {"two seconds", 2.0, "s.end@120"},
  };
  for (const auto& c : cases) {
    Services services;
    Engine engine(services, [](Scene&) {});
    engine.boot();
    Sequencer& s = engine.scene().create("s").add<Sequencer>("s");
    g_trace.clear();
    s.start_routine(s.WaitOnce(c.wait));
    ASSERT_EQ(g_trace, (std::vector<std::string>{"s.begin@0"})) << c.what;  // ran at once up to its wait
    // Runs past the longest wait, which ends on frame 120, so a routine resumed a second time
    // would have a chance to show.
    for (int i = 0; i < 130; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"s.begin@0", c.resumed})) << c.what;
  }
}

TEST_F(SchedulerTest, AWaitStartedInTheMiddleOfTheGameCountsFromThen) {
  boot();
  // Counted from zero instead of from here, c's 0.1 s would be over on frame 6 and not on 11.
  run_frames(5);
  Sequencer& a = make("a");
  Sequencer& b = make("b");
  Sequencer& c = make("c");
  a.start_routine(a.WaitOnce(-1));
  b.start_routine(b.WaitOnce(0));
  c.start_routine(c.WaitOnce(0.1));  // from t = 5/60: ends at 11/60
  run_frames(10);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.begin@5", "b.begin@5", "c.begin@5", "a.end@6", "b.end@6",
                                               "c.end@11"}));
}

TEST_F(SchedulerTest, RoutinesDueTogetherResumeInStartOrder) {
  boot();
  Sequencer& a = make("a");
  Sequencer& b = make("b");
  Sequencer& c = make("c");
  // Created a, b, c; started c, a, b; all due on frame 30.
  c.start_routine(c.WaitOnce(0.5));
  a.start_routine(a.WaitOnce(0.5));
  b.start_routine(b.WaitOnce(0.5));
  run_frames(30);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"c.begin@0", "a.begin@0", "b.begin@0", "c.end@30", "a.end@30",
                                               "b.end@30"}));
  EXPECT_EQ(scheduler().running(), 0u);
}

TEST_F(SchedulerTest, ARoutineStartedDuringTheTickWaitsForTheNextOne) {
  boot();
  Sequencer& a = make("a");
  Sequencer& b = make("b");
  // The objects are passed as parameters and not captured: parameters are copied into the
  // coroutine frame, while captures would live in the lambda object, which is gone before the
  // first resume.
  a.start_routine([](Sequencer* self, Sequencer* other) -> Routine {
    co_await next_frame();
    self->note("starts b");
    other->start_routine(other->WaitOnce(0));  // runs at once up to its wait
    co_await next_frame();
  }(&a, &b));
  // b's zero wait is already over by the clock, yet it must not resume in the tick that started
  // it.
  run_frames(1);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.starts b@1", "b.begin@1"}));
  run_frames(1);
  EXPECT_EQ(g_trace.back(), "b.end@2");
}

TEST_F(SchedulerTest, RoutinesStartByNameThroughTheTypeTable) {
  boot();
  Sequencer& a = make("a");
  // This form looks the name up in the table filled by describe(), and the name is kept so that
  // names() can report it.
  EXPECT_TRUE(a.start_routine(std::string_view("Blink")));
  EXPECT_EQ(scheduler().names(key(a)), (std::vector<std::string>{"Blink"}));
  run_frames(1);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.blink@0", "a.blink@1"}));
  EXPECT_EQ(scheduler().running(key(a)), 0u);

  // Empties the log, so that the next call returns only what the failed start adds.
  log_.take_new();
  EXPECT_FALSE(a.start_routine(std::string_view("Nope")));
  EXPECT_EQ(log_.take_new(), (std::vector<std::string>{"no timed sequence 'Nope' on Sequencer"}));
  EXPECT_EQ(scheduler().running(), 0u);

  // Without a log the refusal is quiet.
  Services quiet;
  Engine other(quiet, [](Scene&) {});
  other.boot();
  Sequencer& q = other.scene().create("q").add<Sequencer>("q");
  EXPECT_FALSE(q.start_routine(std::string_view("Nope")));
}

TEST_F(SchedulerTest, DestroyingAnObjectStopsItsRoutinesAndFreesTheirFrames) {
  boot();
  bool parent_freed = false, child_freed = false, other_freed = false;
  Sequencer& parent = make("p");
  Sequencer& child = engine_.scene().create("c", &parent.object()).add<Sequencer>("c");
  Sequencer& other = make("o");
  parent.guard_flag = &parent_freed;
  child.guard_flag = &child_freed;
  other.guard_flag = &other_freed;
  parent.start_routine(std::string_view("Hold"));
  child.start_routine(std::string_view("Hold"));
  other.start_routine(std::string_view("Hold"));
  run_frames(1);
  EXPECT_EQ(scheduler().running(), 3u);

  // Only the parent is destroyed here; the child's routine has to stop because its object lies
  // below it.
  engine_.scene().destroy(&parent.object());
  EXPECT_EQ(scheduler().running(key(parent)), 0u);
  EXPECT_EQ(scheduler().running(key(child)), 0u);
  EXPECT_TRUE(parent_freed);  // between frames nothing runs, so the frames go at once
  EXPECT_TRUE(child_freed);
  // A destroyed object starts nothing new.
  EXPECT_EQ(child.start_routine(child.Blink()), 0u);
  child.start_routine(std::string_view("Hold"));
  EXPECT_EQ(scheduler().running(key(child)), 0u);

  g_trace.clear();
  run_frames(2);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"o.held@2", "o.held@3"}));
  EXPECT_FALSE(other_freed);
}

TEST_F(SchedulerTest, ARoutineThatDestroysItsOwnObjectIsNotResumed) {
  boot();
  bool freed = false;
  Sequencer& a = make("a");
  a.guard_flag = &freed;
  a.start_routine(a.SelfDestruct());
  Sequencer& b = make("b");
  // Started after a, so it resumes after a in the shared tick and shows that the tick carries on
  // past the destroyed object.
  b.start_routine(b.WaitOnce(-1));  // due in the same tick, after it
  run_frames(1);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"b.begin@0", "a.destroying@1", "a.still running@1", "b.end@1"}));
  EXPECT_TRUE(freed);  // freed after the tick, once it was no longer running
  EXPECT_EQ(engine_.scene().find("/a"), nullptr);
  run_frames(3);
  // The trace has not grown in three more frames, so the note after SelfDestruct's last wait was
  // never reached.
  EXPECT_EQ(g_trace.size(), 4u);
  EXPECT_EQ(scheduler().running(), 0u);
}

TEST_F(SchedulerTest, StoppingAnOwnerDuringTheTick) {
  const struct {
    const char* what;
    bool stop_self;
    std::vector<std::string> trace;
  } cases[] = {
      {"the victim, due later in the same tick, is skipped", false,
       {"v.begin@0", "k.stopping@1", "k.resumed after stop@2"}},
      {"stopping itself too: it runs to its next wait and no further", true, {"v.begin@0", "k.stopping@1"}},
  };
  for (const auto& c : cases) {
    Services services;
    Engine engine(services, [](Scene&) {});
    engine.boot();
    Sequencer& killer = engine.scene().create("k").add<Sequencer>("k");
    Sequencer& victim = engine.scene().create("v").add<Sequencer>("v");
    g_trace.clear();
    // Start order decides who resumes first, so the killer gets to stop the victim before the
    // victim's turn in the same tick.
    killer.start_routine(killer.Stopper(&victim, c.stop_self));
    victim.start_routine(victim.WaitOnce(-1));
    for (int i = 0; i < 4; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(g_trace, c.trace) << c.what;
    EXPECT_EQ(engine.scene().scheduler().running(), 0u) << c.what;
  }
}

// ---- the scheduler on its own ----

Routine count_ticks(int* ticks, bool* freed) {
  FrameGuard guard{freed};
  for (;;) {
    // The first increment happens inside start(), so the count is one higher than the number of
    // times the routine was resumed.
    ++*ticks;
    co_await next_frame();
  }
}

// co_return makes this a coroutine although it never waits, so it has finished by the time start()
// returns.
Routine finish_at_once(int* ran) {
  ++*ran;
  co_return;
}

TEST(SchedulerAlone, StartStopAndCounts) {
  Scheduler s;
  // The scheduler uses an owner's address as its key, so plain integers will do.
  int owner_a = 0, owner_b = 0;
  int ticks1 = 0, ticks2 = 0, ticks3 = 0, ran = 0;
  bool freed1 = false, freed2 = false, freed3 = false;

  EXPECT_EQ(s.start(Routine{}, &owner_a, "empty", 0, 0), 0u);  // nothing to run
  EXPECT_NE(s.start(finish_at_once(&ran), &owner_a, "quick", 0, 0), 0u);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(s.running(), 0u);  // ended during start

  RoutineId r1 = s.start(count_ticks(&ticks1, &freed1), &owner_a, "one", 0, 0);
  s.start(count_ticks(&ticks2, &freed2), &owner_a, "two", 0, 0);
  s.start(count_ticks(&ticks3, &freed3), &owner_b, "three", 0, 0);
  EXPECT_NE(r1, 0u);
  EXPECT_EQ(s.running(), 3u);
  EXPECT_EQ(s.running(&owner_a), 2u);
  EXPECT_EQ(s.names(&owner_a), (std::vector<std::string>{"one", "two"}));

  // next_frame() goes by the frame number and not by time: 0.1 has passed, but the frame is still
  // the one the routines started on.
  s.tick(0.1, 0);  // the same frame: nothing is due yet
  EXPECT_EQ(ticks1, 1);
  s.tick(0.2, 1);
  EXPECT_EQ(ticks1, 2);
  EXPECT_EQ(ticks3, 2);

  s.stop(r1);
  EXPECT_TRUE(freed1);
  EXPECT_EQ(s.names(&owner_a), (std::vector<std::string>{"two"}));
  s.stop_owner(&owner_b);
  EXPECT_TRUE(freed3);
  s.tick(0.3, 2);
  // Only "two" is left to resume, so its count moves to 3 while the stopped ones stay at 2.
  EXPECT_EQ(ticks1, 2);
  EXPECT_EQ(ticks2, 3);
  EXPECT_EQ(ticks3, 2);

  s.stop_all();
  EXPECT_TRUE(freed2);
  EXPECT_EQ(s.running(), 0u);
  s.stop(999);  // unknown: nothing happens
}

TEST(SchedulerAlone, FramesStillRunningAreFreedWithTheScheduler) {
  bool freed = false;
  int ticks = 0;
  {
    // The inner scope ends the scheduler's life while the flag can still be read. No stop is
    // called, so its destructor has to free the waiting frame.
    Scheduler s;
    int owner = 0;
    s.start(count_ticks(&ticks, &freed), &owner, "", 0, 0);
    EXPECT_FALSE(freed);
  }
  EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace plonky
