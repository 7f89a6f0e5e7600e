/*
 * Feeds whole command lines to a headless game's console and checks the status, error text and
 * output that come back. The fixture starts a game for each test, and a helper reduces a failing
 * run to its error message. The tests pin the wording of refusals, compare the help output with
 * the command table, and check where a line stops after a failure or a quit.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Console.h"
#include "tests/support/HeadlessGame.h"

namespace plonky {
namespace {

using testing_support::HeadlessGame;

class ConsoleCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a game that
    // did not start.
    ASSERT_TRUE(game_.start(error)) << error;
    game_.past_sign_in();
  }
  // Runs a line that must fail; the one error line it printed.
  std::string refusal(const std::string& line) {
    game_.clear_output();
    // EXPECT rather than ASSERT, because gtest's fatal checks need a function that returns void.
    EXPECT_EQ(game_.run(line), Console::Status::Failed) << line;
    std::string e = game_.err();
    // Drops one line break only, so a second error line would still show up in the comparison.
    if (!e.empty() && e.back() == '\n') e.pop_back();
    return e;
  }
  HeadlessGame game_;
};

// Wrong argument counts and bad values get the same refusals as they always did.
TEST_F(ConsoleCommands, RefusesBadUseWithItsUsage) {
  // The rows run in order against one game, so a refused line must leave the console fit for the
  // next one. Limits sit just past the edge where there is one: 2147483648 is one more than a
  // 32-bit integer holds.
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"wait", "error: usage: wait SECONDS"},
      {"wait -1", "error: wait needs a number of seconds"},
      {"frames 1 2", "error: usage: frames N"},
      {"frames 1.5", "error: frames needs a whole number"},
      {"repeat 3", "error: usage: repeat N COMMAND ..."},
      {"repeat x log", "error: usage: repeat N COMMAND ..."},
      {"call", "error: usage: call [PATH:]Class.Operation ARGS"},
      {"call MajorSc", "error: expected Class.Operation, got MajorSc"},
      {"call Nobody.Op", "error: no controller Nobody"},
      {"call MajorSc.NoSuchOp", "error: MajorSc has no operation NoSuchOp"},
      {"call MajorSc.MoneyAdd word", "error: cannot read argument word (text goes in double quotes)"},
      {"field", "error: usage: field [PATH:]Class.name"},
      {"field MajorSc", "error: expected Class.name, got MajorSc"},
      {"field MajorSc.nosuch", "error: MajorSc has no field nosuch"},
      {"field MajorSc.moneytxt extra", "error: usage: field [PATH:]Class.name"},
      {"tap", "error: usage: tap PATH"},
      {"tap Canvas", "error: an object path starts with / or @: Canvas"},
      {"tap /nowhere", "error: no object at /nowhere"},
      {"type @AutManager.IF Mirra", "error: the text to type goes in double quotes"},
      {"type @AutManager.IF", "error: usage: type PATH \"TEXT\""},
      {"text", "error: usage: text PATH"},
      {"shown a b", "error: usage: shown PATH"},
      {"count", "error: usage: count PATH"},
      {"pos", "error: usage: pos PATH"},
      {"roster", "error: usage: roster ID"},
      {"roster 9999", "error: no Tovaker 9999"},
      {"get", "error: usage: get KEY"},
      {"set K", "error: usage: set KEY INT"},
      {"set K 2147483648", "error: set needs a 32-bit integer"},
      {"sets K v", "error: the text goes in double quotes"},
      {"sets K", "error: usage: sets KEY \"TEXT\""},
      {"del", "error: usage: del KEY"},
      {"network maybe", "error: usage: network on|off"},
      {"network", "error: usage: network on|off"},
      {"tilt", "error: usage: tilt X"},
      {"tilt left", "error: tilt needs a number (g)"},
      {"hold", "error: usage: hold on|off"},
      {"hold up", "error: usage: hold on|off"},
      {"ad", "error: usage: ad complete|skip|fail"},
      {"ad maybe", "error: usage: ad complete|skip|fail"},
      {"ad skip", "error: no advertisement is waiting for an answer"},  // no ad on screen; a load cannot be skipped
      {"screenshot", "error: usage: screenshot FILE.png"},
      {"screenshot a.png", "error: screenshot needs the window (run without --headless)"},
      {"dance", "error: unknown command dance"},
      {"\"unclosed", "error: unclosed quote"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.line), c.error) << c.line;
}

// `help` prints one line for every command of the table, each name once.
TEST_F(ConsoleCommands, HelpListsEveryCommandOnce) {
  game_.clear_output();
  ASSERT_EQ(game_.run("help"), Console::Status::Ok);
  std::istringstream lines(game_.out());
  std::set<std::string> names;
  std::string line;
  std::size_t count = 0;
  while (std::getline(lines, line)) {
    ++count;
    // A line without a space gives npos, and substr then takes the whole line as the name.
    names.insert(line.substr(0, line.find(' ')));
  }
  EXPECT_EQ(count, Console::commands().size());
  // The set drops repeats, so its size matches the line count only when no name was printed twice.
  EXPECT_EQ(names.size(), count);
  for (const Console::Command& c : Console::commands()) {
    EXPECT_TRUE(names.count(c.name)) << c.name;
    // Compares addresses: the lookup has to return the table's own entry, not an equal copy.
    EXPECT_EQ(Console::find_command(c.name), &c);
  }
  EXPECT_EQ(Console::find_command("dance"), nullptr);
}

// A failure inside `repeat` or after `;` stops the line there.
TEST_F(ConsoleCommands, AFailureStopsTheRestOfTheLine) {
  game_.clear_output();
  EXPECT_EQ(game_.run("sets A \"1\" ; dance ; sets B \"2\""), Console::Status::Failed);
  // What ran before the failure stays done: A keeps its value, while B was never set.
  EXPECT_EQ(game_.console({"get A", "get B"}), "1\n<absent>\n");
  game_.clear_output();
  // The body of `repeat` runs to the end of the line, `;` included. Round one prints 1 and then
  // fails at dance, so there is one 1 in the output and not three.
  EXPECT_EQ(game_.run("repeat 3 get A ; dance"), Console::Status::Failed);
  EXPECT_EQ(game_.out(), "1\n");
  // The status is Quit, not the Ok that a successful `sets` after it would give.
  EXPECT_EQ(game_.run("quit ; sets C \"3\""), Console::Status::Quit);
}

}  // namespace
}  // namespace plonky
