// The back key and the go-ahead key as the game's own operations
// (WindowManager.Back, WindowManager.Confirm): what each does on the screens
// where it does something, and that it leaves a screen alone where it has
// nothing to press. The window's keys and pad reach the same operations.
#include "menu/NavigationKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/WindowManager.h"
#include "tests/support/HeadlessGame.h"

namespace plonky {
namespace {

// Drives a fresh headless game through one table row per test: console lines bring up a screen,
// one key operation is called, and the text printed by further console lines is compared with the
// expected text. The rows hold only data and a single parameterised test body runs them all, so a
// new screen is covered by adding a row. No state passes from one row to the next, because each
// test starts its own game.
struct KeyCase {
  const char* name;
  std::vector<std::string> setup;  // console lines up to the screen
  const char* key;                 // "Back" or "Confirm"
  std::vector<std::string> check;  // console lines printing the outcome
  // The outputs of the check lines joined in order, each with its own newline, so two checks need
  // two lines here, such as "false\ntrue\n".
  const char* expected;
};

// Must stay above kKeyCases: both are built at program start in the order they are written, and
// the table's rows copy these lines through named().
const std::vector<std::string> kNamed = {"type @AutManager.IF \"Mirra\"", "tap @AutManager.savebtn"};

// Puts the naming lines ahead of the row's own, so named({}) gives two lines and a row with two
// taps gives four.
std::vector<std::string> named(std::vector<std::string> more) {
  std::vector<std::string> lines = kNamed;
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

const KeyCase kKeyCases[] = {
    {"ShopGoesHome", named({"tap @MajorSc.mainmenupan/Buttons/ShopButton"}), "Back",
     {"shown @MajorSc.shoppan", "shown @MajorSc.mainmenupan"}, "false\ntrue\n"},
    {"SkinShopGoesBackToTheShop",
     named({"tap @MajorSc.mainmenupan/Buttons/ShopButton", "tap @MajorSc.shoppan/SkinsButton"}), "Back",
     {"shown @WindowManager.skinspan", "shown @MajorSc.shoppan"}, "false\ntrue\n"},
    {"RightMenuFoldsAway", named({"call MajorSc.rightmenuonoff", "wait 1"}), "Back", {"field MajorSc.right"},
     "false\n"},
    {"ModeChooserCloses", named({"call MajorSc.OpenModeChoose", "wait 0.5"}), "Back",
     {"shown /Canvas/ModeChooser", "shown @MajorSc.mainmenupan"}, "false\ntrue\n"},
    {"MenuWithNothingOpenStays", named({}), "Back", {"shown @MajorSc.mainmenupan", "field MajorSc.right"},
     "true\nfalse\n"},
    {"MatchPauses", named({"call MajorSc.ChooseMode 0", "wait 0.5", "tap @MiniGameManager.Jump_Btn", "wait 0.5"}),
     "Back", {"field MiniGameManager.paused", "field MiniGameManager.playing"}, "true\ntrue\n"},
    {"PauseCardGoesBackIntoTheMatch",
     named({"call MajorSc.ChooseMode 0", "wait 0.5", "tap @MiniGameManager.Jump_Btn", "wait 0.5",
            "call MiniGameManager.Pause"}),
     "Back", {"field MiniGameManager.paused"}, "false\n"},
    {"ConfirmResumesFromThePauseCard",
     named({"call MajorSc.ChooseMode 0", "wait 0.5", "tap @MiniGameManager.Jump_Btn", "wait 0.5",
            "call MiniGameManager.Pause"}),
     "Confirm", {"field MiniGameManager.paused"}, "false\n"},
    {"ConfirmStartsTheReadyGame", named({"call MajorSc.ChooseMode 0", "wait 0.5"}), "Confirm",
     {"shown @MiniGameManager.Jump_Btn"}, "false\n"},
    {"ConfirmOnTheMenuPlays", named({}), "Confirm", {"shown @MajorSc.mainmenupan", "field MiniGameManager.playing"},
     "false\ntrue\n"},
    {"ConfirmOnTheShopPressesNothing", named({"tap @MajorSc.mainmenupan/Buttons/ShopButton"}), "Confirm",
     {"shown @MajorSc.shoppan", "shown /Canvas/ModeChooser"}, "true\nfalse\n"},
};

class NavigationKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NavigationKeysTest, DoesWhatTheScreenOffers) {
  const KeyCase& c = GetParam();
  testing_support::HeadlessGame game;
  std::string error;
  ASSERT_TRUE(game.start(error)) << error;
  game.past_sign_in();
  // A setup line that fails ends the test here, so the key is never judged on the wrong screen.
  for (const std::string& line : c.setup)
    ASSERT_EQ(game.run(line), Console::Status::Ok) << line << ": " << game.err();
  ASSERT_EQ(game.run(std::string("call WindowManager.") + c.key), Console::Status::Ok) << game.err();
  // The outcome is read 60 frames after the key, which leaves time for a change that is spread
  // over several frames.
  game.frames(60);
  std::string printed;
  for (const std::string& line : c.check) printed += game.console({line});
  EXPECT_EQ(printed, c.expected);
}

// The row's name becomes part of the test's name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, NavigationKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace plonky
