/*
 * Exercises the reflection layer that lets buttons and the console reach a behaviour by text:
 * looking up fields and operations, converting arguments, printing values and visiting object
 * references. A small behaviour registers its members in a table, and the fixture puts one on a
 * panel in a bare scene. The tests then go through that table, first directly and later through
 * run_action, which also has to find the target object and the behaviour on it. Refusals are
 * checked twice over: for their exact message and for having left the object untouched. The last
 * test needs no behaviour and covers object paths, quoting and number text.
 */
#include "platform/reflect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/action.h"
#include "platform/scene.h"

namespace plonky {
namespace {

// Has a field for each supported value type and an operation that sets each single value, so a
// conversion can be checked by calling an operation and printing the field.
class Gadget : public BehaviourOf<Gadget> {
 public:
  static constexpr const char* kTypeName = "Gadget";
  // The strings are the names that lookups use, and the order of the fields is the order in which
  // a walk over the table meets them. Adding an entry changes the counts that
  // TheTableListsFieldsOperationsAndRoutines expects.
  static void describe(Describe<Gadget>& d) {
    d.field("count", &Gadget::count)
        .field("big", &Gadget::big)
        .field("ratio", &Gadget::ratio)
        .field("precise", &Gadget::precise)
        .field("on", &Gadget::on)
        .field("label", &Gadget::label)
        .field("target", &Gadget::target)
        .field("nums", &Gadget::nums)
        .field("levels", &Gadget::levels)
        .field("words", &Gadget::words)
        .field("crowd", &Gadget::crowd)
        .op("Ping", &Gadget::Ping)
        .op("SetCount", &Gadget::SetCount)
        .op("SetBig", &Gadget::SetBig)
        .op("SetRatio", &Gadget::SetRatio)
        .op("SetPrecise", &Gadget::SetPrecise)
        .op("SetOn", &Gadget::SetOn)
        .op("SetLabel", &Gadget::SetLabel)
        .op("Aim", &Gadget::Aim)
        .op("Mix", &Gadget::Mix)
        .routine("Idle", &Gadget::Idle);
  }

  // The refusal tests compare against these defaults to prove that nothing ran, so a different
  // default here would break them.
  int count = 0;
  long long big = 0;
  float ratio = 0;
  double precise = 0;
  bool on = false;
  std::string label;
  SceneObject* target = nullptr;
  std::vector<int> nums;
  std::vector<float> levels;
  std::vector<std::string> words;
  std::vector<SceneObject*> crowd;
  // Left out of describe() on purpose of the count: the table holds 11 fields without it. Tests
  // read it directly to see whether Ping really ran.
  int pings = 0;

  void Ping() { ++pings; }
  void SetCount(int v) { count = v; }
  void SetBig(long long v) { big = v; }
  void SetRatio(float v) { ratio = v; }
  void SetPrecise(double v) { precise = v; }
  void SetOn(bool v) { on = v; }
  void SetLabel(std::string v) { label = std::move(v); }
  void Aim(SceneObject* o) { target = o; }
  // Takes one argument of each kind, so a bad one late in the list shows whether the earlier ones
  // were already applied.
  void Mix(int c, float r, bool o, std::string l, SceneObject* t) {
    count = c;
    ratio = r;
    on = o;
    label = std::move(l);
    target = t;
  }
  // A coroutine that waits one frame. The tests only look it up by name and never start it.
  Routine Idle() { co_await next_frame(); }
};

// Builds /Canvas/Panel with a Gadget on the panel; the expected paths and messages in the tests
// spell out these names.
class ReflectTest : public ::testing::Test {
 protected:
  ReflectTest()
      : canvas_(scene_.create("Canvas")),
        panel_(scene_.create("Panel", &canvas_)),
        gadget_(panel_.add<Gadget>()) {}

  // A gadget with every value at its default, on an object of its own.
  Gadget& fresh() { return scene_.create("Spare").add<Gadget>(); }

  // Calls an operation by name as a button or the console does.
  static bool call(Gadget& g, const std::string& op, std::vector<Arg> args, std::string& error) {
    // The lookup gives null for an unknown name. EXPECT only records that, so the early return is
    // needed before info is used.
    const OpInfo* info = g.type().op(op);
    EXPECT_NE(info, nullptr) << op;
    if (!info) return false;
    return info->call(g, args, error);
  }
  bool call(const std::string& op, std::vector<Arg> args, std::string& error) {
    return call(gadget_, op, std::move(args), error);
  }
  // Prints through the table as the console would, not by reading the member. An unknown field
  // fails the test and yields "".
  static std::string print(const Gadget& g, const std::string& field) {
    const FieldInfo* f = g.type().field(field);
    EXPECT_NE(f, nullptr) << field;
    return f ? f->print(g) : "";
  }
  std::string print(const std::string& field) { return print(gadget_, field); }

  // Members are built in the order they are declared, whatever the initialiser list says. The
  // scene needs the services, and the three references need the scene, so this order must stay.
  Services services_;
  Scene scene_{services_};
  SceneObject& canvas_;
  SceneObject& panel_;
  Gadget& gadget_;
};

TEST_F(ReflectTest, TheTableListsFieldsOperationsAndRoutines) {
  const TypeInfo& t = gadget_.type();
  // Compares addresses, not contents: the object and the type must share a single table.
  EXPECT_EQ(&t, &type_info_of<Gadget>());  // built once
  EXPECT_EQ(t.name, "Gadget");
  EXPECT_EQ(t.fields.size(), 11u);
  EXPECT_EQ(t.ops.size(), 9u);
  EXPECT_EQ(t.op("Ping")->arity, 0u);
  EXPECT_EQ(t.op("Mix")->arity, 5u);
  // The kind each argument takes, in order.
  EXPECT_TRUE(t.op("Ping")->params.empty());
  // One kind for each parameter of Mix, so a caller can tell what to pass before calling.
  EXPECT_EQ(t.op("Mix")->params, (std::vector<Arg::Kind>{Arg::Kind::Int, Arg::Kind::Float, Arg::Kind::Bool,
                                                         Arg::Kind::Text, Arg::Kind::Object}));
  // A long long parameter has the same kind as an int. The kind does not tell the two apart; only
  // the range check during the call does.
  EXPECT_EQ(t.op("SetBig")->params, std::vector<Arg::Kind>{Arg::Kind::Int});
  EXPECT_NE(t.routine("Idle"), nullptr);
  EXPECT_EQ(t.field("nope"), nullptr);
  EXPECT_EQ(t.op("nope"), nullptr);
  EXPECT_EQ(t.routine("nope"), nullptr);
  EXPECT_EQ(t.op("count"), nullptr);  // fields and operations are separate
  // Only text prints raw; only object fields have references to visit.
  for (const FieldInfo& f : t.fields) {
    EXPECT_EQ(f.is_text, f.name == "label") << f.name;
    EXPECT_EQ(static_cast<bool>(f.visit_refs), f.name == "target" || f.name == "crowd") << f.name;
  }
}

TEST_F(ReflectTest, OperationsConvertTheirArguments) {
  // Each row calls one operation and reads the result back as text. The rows include the ends of
  // the integer ranges, which must still be accepted: the largest int for SetCount and the
  // smallest 64-bit value for SetBig.
  const struct {
    const char* op;
    std::vector<Arg> args;
    std::string printed_field;
    std::string printed;
  } cases[] = {
      {"SetCount", {Arg::of_int(-42)}, "count", "-42"},
      {"SetCount", {Arg::of_int(std::numeric_limits<int>::max())}, "count", "2147483647"},
      {"SetBig", {Arg::of_int(std::numeric_limits<std::int64_t>::min())}, "big", "-9223372036854775808"},
      {"SetRatio", {Arg::of_float(0.25)}, "ratio", "0.25"},
      {"SetRatio", {Arg::of_int(3)}, "ratio", "3"},  // an integer is a number too
      {"SetPrecise", {Arg::of_float(0.1)}, "precise", "0.1"},
      {"SetOn", {Arg::of_bool(true)}, "on", "true"},
      {"SetLabel", {Arg::of_text("Ünïcode ✓")}, "label", "Ünïcode ✓"},
      {"SetLabel", {Arg::of_text("")}, "label", ""},
      {"Aim", {Arg::of_object(&canvas_)}, "target", "/Canvas"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_TRUE(call(c.op, c.args, error)) << c.op << ": " << error;
    EXPECT_EQ(error, "") << c.op;
    EXPECT_EQ(print(c.printed_field), c.printed) << c.op;
  }
  std::string error;
  // Ping has no field in the table to print, so its effect is read from the member.
  ASSERT_TRUE(call("Ping", {}, error));
  EXPECT_EQ(gadget_.pings, 1);
  ASSERT_TRUE(call("Mix", {Arg::of_int(9), Arg::of_float(1.5), Arg::of_bool(true), Arg::of_text("x"),
                           Arg::of_object(&panel_)},
                   error))
      << error;
  EXPECT_EQ(gadget_.count, 9);
  // 1.5 is exact in binary, so it survives the step from double to float and can be compared with
  // ==.
  EXPECT_EQ(gadget_.ratio, 1.5f);
  EXPECT_TRUE(gadget_.on);
  EXPECT_EQ(gadget_.label, "x");
  EXPECT_EQ(gadget_.target, &panel_);
}

TEST_F(ReflectTest, ArgumentsThatDoNotFitAreRefusedAndNothingRuns) {
  // An ordinary finite double, but far above the largest float of about 3.4e38. It has to be
  // refused rather than turned into infinity.
  const double too_big_for_float = 1e300;
  // Apart from an integer given for a number, kinds are not converted: 1.0 is no integer, 1 is no
  // bool and "1" is only text. The count is checked as well, with its own message. The lower limit
  // is widened to 64 bits before 1 is subtracted, because the subtraction would overflow in int.
  const struct {
    const char* op;
    std::vector<Arg> args;
    std::string error;
  } cases[] = {
      {"Ping", {Arg::of_int(1)}, "Ping takes 0 argument(s), got 1"},
      {"SetCount", {}, "SetCount takes 1 argument(s), got 0"},
      {"SetCount", {Arg::of_int(1), Arg::of_int(2)}, "SetCount takes 1 argument(s), got 2"},
      {"Mix", {Arg::of_int(1)}, "Mix takes 5 argument(s), got 1"},
      {"SetCount", {Arg::of_float(1.0)}, "expected an integer"},
      {"SetCount", {Arg::of_bool(true)}, "expected an integer"},
      {"SetCount", {Arg::of_text("1")}, "expected an integer"},
      {"SetCount", {Arg::of_int(std::int64_t{1} << 40)}, "integer out of range"},
      {"SetCount", {Arg::of_int(std::int64_t{std::numeric_limits<int>::min()} - 1)}, "integer out of range"},
      {"SetRatio", {Arg::of_text("0.5")}, "expected a number"},
      {"SetRatio", {Arg::of_bool(false)}, "expected a number"},
      {"SetRatio", {Arg::of_float(too_big_for_float)}, "number out of range"},
      {"SetRatio", {Arg::of_float(-too_big_for_float)}, "number out of range"},
      {"SetOn", {Arg::of_int(1)}, "expected true or false"},
      {"SetOn", {Arg::of_text("true")}, "expected true or false"},
      {"SetLabel", {Arg::of_int(5)}, "expected a \"text\""},
      {"Aim", {Arg::of_object(nullptr)}, "expected an object path"},
      {"Aim", {Arg::of_text("/Canvas")}, "expected an object path"},
      // The fourth argument is wrong: the first three must not have been applied.
      {"Mix",
       {Arg::of_int(7), Arg::of_float(2), Arg::of_bool(true), Arg::of_int(0), Arg::of_object(&panel_)},
       "expected a \"text\""},
  };
  for (const auto& c : cases) {
    // A new gadget for every row, so a value set by one case cannot hide or cause a failure in the
    // next.
    Gadget& g = fresh();
    std::string error;
    EXPECT_FALSE(call(g, c.op, c.args, error)) << c.op;
    EXPECT_EQ(error, c.error) << c.op;
    EXPECT_EQ(g.count, 0) << c.op;
    EXPECT_EQ(g.ratio, 0) << c.op;
    EXPECT_FALSE(g.on) << c.op;
    EXPECT_EQ(g.target, nullptr) << c.op;
    EXPECT_EQ(g.pings, 0) << c.op;
  }
}

TEST_F(ReflectTest, FieldsPrintInTheirConsoleForm) {
  SceneObject& deep = scene_.create("Deep", &panel_);
  gadget_.count = -3;
  // 2 to the 40th is 1099511627776, too large for 32 bits, so a field printed through an int would
  // show.
  gadget_.big = 1LL << 40;
  gadget_.ratio = 0.1f;
  gadget_.precise = 1.0 / 3;
  gadget_.on = true;
  gadget_.label = "say \"hi\"\nnow";
  gadget_.target = &deep;
  gadget_.nums = {1, -2, 3};
  // The same third prints as 0.33333334 here and as 0.3333333333333333 for the double: each type
  // gets just the digits it needs to read back as the same value.
  gadget_.levels = {0.5f, 1.0f / 3, 100.0f};
  // Inside a list, texts are quoted and escaped so that the list stays valid JSON, while the
  // single label is printed raw.
  gadget_.words = {"a", "b\"c", "line\nbreak"};
  gadget_.crowd = {&panel_, nullptr};
  const struct {
    const char* field;
    std::string printed;
  } cases[] = {
      {"count", "-3"},
      {"big", "1099511627776"},
      {"ratio", "0.1"},  // the shortest text that reads back, not 0.100000001
      {"precise", "0.3333333333333333"},
      {"on", "true"},
      {"label", "say \"hi\"\nnow"},  // text as it is
      {"target", "/Canvas/Panel/Deep"},
      {"nums", "[1,-2,3]"},
      {"levels", "[0.5,0.33333334,100]"},
      {"words", R"(["a","b\"c","line\nbreak"])"},
      {"crowd", R"(["/Canvas/Panel",null])"},
  };
  for (const auto& c : cases) EXPECT_EQ(print(c.field), c.printed) << c.field;

  // Taken from a fresh object because gadget_ has been filled above. An unset object prints as
  // null, but an empty list prints as [] and an empty text as nothing.
  const Gadget& blank = fresh();
  const struct {
    const char* field;
    std::string printed;
  } empty[] = {
      {"count", "0"}, {"ratio", "0"},  {"on", "false"},  {"label", ""},
      {"target", "null"}, {"nums", "[]"}, {"words", "[]"}, {"crowd", "[]"},
  };
  for (const auto& c : empty) EXPECT_EQ(print(blank, c.field), c.printed) << c.field;

  gadget_.ratio = std::numeric_limits<float>::infinity();
  EXPECT_EQ(print("ratio"), "0");  // JSON has no infinity
  gadget_.ratio = -2.5f;
  EXPECT_EQ(print("ratio"), "-2.5");
}

TEST_F(ReflectTest, ObjectFieldsAreVisitedForRemapping) {
  gadget_.target = &panel_;
  gadget_.crowd = {&canvas_, nullptr, &panel_};
  std::vector<SceneObject*> seen;
  // Target is registered before crowd, so it is visited first. Fields without references have an
  // empty visit_refs, which must be tested before it is called.
  for (const FieldInfo& f : gadget_.type().fields)
    if (f.visit_refs)
      f.visit_refs(gadget_, [&](SceneObject*& p) {
        // The pointer comes by reference, so assigning to it rewrites the gadget's own field or
        // list entry. The old value is recorded first, which is why seen still holds the panel.
        seen.push_back(p);
        if (p == &panel_) p = &canvas_;
      });
  // One visit for target and three for crowd. The null entry is passed along too, so a callback
  // has to cope with null.
  EXPECT_EQ(seen, (std::vector<SceneObject*>{&panel_, &canvas_, nullptr, &panel_}));
  EXPECT_EQ(gadget_.target, &canvas_);
  EXPECT_EQ(gadget_.crowd, (std::vector<SceneObject*>{&canvas_, nullptr, &canvas_}));
}

TEST_F(ReflectTest, RunActionRefusesWhatIsMissing) {
  SceneObject& bare = scene_.create("Bare", &canvas_);
  SceneObject& doomed = scene_.create("Doomed");
  SceneObject& gone_arg = scene_.create("GoneArg");
  // Both are destroyed before the actions below are made. One serves as a target and the other as
  // an argument, and each has its own message.
  scene_.destroy(&doomed);
  scene_.destroy(&gone_arg);
  // The rows follow the steps of an action: find the target, the behaviour on it, the operation,
  // then check the arguments. A null object and a destroyed one give the same message at both
  // places.
  const struct {
    const char* what;
    Action action;
    std::string error;
  } cases[] = {
      {"no target", make_action(nullptr, "Gadget", "Ping"), "the action's target is gone"},
      {"destroyed target", make_action(&doomed, "Gadget", "Ping"), "the action's target is gone"},
      {"no such behaviour", make_action(&bare, "Gadget", "Ping"), "no Gadget on /Canvas/Bare"},
      {"behaviour of another name", make_action(&panel_, "Widget", "Ping"), "no Widget on /Canvas/Panel"},
      {"no such operation", make_action(&panel_, "Gadget", "Pong"), "Gadget has no operation Pong"},
      {"a field is not an operation", make_action(&panel_, "Gadget", "count"), "Gadget has no operation count"},
      {"object argument destroyed", make_action(&panel_, "Gadget", "Aim", {Arg::of_object(&gone_arg)}),
       "an object argument of Aim is gone"},
      {"object argument null", make_action(&panel_, "Gadget", "Aim", {Arg::of_object(nullptr)}),
       "an object argument of Aim is gone"},
      {"arguments that do not fit", make_action(&panel_, "Gadget", "SetCount", {Arg::of_text("x")}),
       "expected an integer"},
      {"wrong count", make_action(&panel_, "Gadget", "Ping", {Arg::of_int(1)}), "Ping takes 0 argument(s), got 1"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(run_action(c.action, error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
  // Several refused rows name Ping or Aim on this very gadget, so these two values show that none
  // of them got through.
  EXPECT_EQ(gadget_.pings, 0);
  EXPECT_EQ(gadget_.target, nullptr);

  std::string error;
  // The same kind of action with a living argument succeeds, so the refusals above were not caused
  // by the setup.
  EXPECT_TRUE(run_action(make_action(&panel_, "Gadget", "Aim", {Arg::of_object(&bare)}), error)) << error;
  EXPECT_EQ(gadget_.target, &bare);
  EXPECT_TRUE(run_action(make_action(&panel_, "Gadget", "Ping"), error));
  EXPECT_EQ(gadget_.pings, 1);
}

TEST(ConsoleForm, ObjectPathsAndQuoting) {
  // Services must be declared before the scene that is built on it, and so outlives it.
  Services services;
  Scene scene(services);
  SceneObject& a = scene.create("a");
  SceneObject& b = scene.create("b c", &a);
  EXPECT_EQ(object_path(nullptr), "null");
  EXPECT_EQ(object_path(&scene.root()), "/");
  EXPECT_EQ(object_path(&a), "/a");
  // A path is the chain of names below the root, which itself is just "/". Spaces stay as they
  // are, and only json_form adds the quotes.
  EXPECT_EQ(object_path(&b), "/a/b c");
  EXPECT_EQ(json_form(static_cast<const SceneObject*>(&b)), "\"/a/b c\"");
  EXPECT_EQ(json_quote("tab\there \\ \x01 \"q\" \r\n"), R"("tab\there \\ \u0001 \"q\" \r\n")");
  EXPECT_EQ(json_quote("日本"), "\"日本\"");
  EXPECT_EQ(shortest_double(1e21), "1e+21");
  // The sign of negative zero is kept, so the text reads back as the same double.
  EXPECT_EQ(shortest_double(-0.0), "-0");
  EXPECT_EQ(shortest_float(16777216.0f), "16777216");
}

}  // namespace
}  // namespace plonky
