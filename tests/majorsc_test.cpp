// The main menu controller, driven through the whole game on a headless clock:
// count-ups, toasts, the mode chooser and match start, the right-hand menu and
// chat, the rating prompt and its addresses, the account reset and the
// developer actions.
#include "menu/MajorSc.h"
#include "minigames/MiniGameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Console.h"
#include "app/GameApp.h"
#include "core/SavingLoading.h"
#include "menu/Languages.h"
#include "menu/WindowManager.h"
#include "roster/MainShop.h"
#include "tracks/roadtotrophy.h"
#include "tests/support/ConsoleRows.h"
#include "tests/support/SpinningModel.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Toasts.h"

namespace plonky {
namespace {

using testing_support::toasts;

namespace fs = std::filesystem;

// One game on its own data folder, past the 1.5 s sign-in.
class MenuGame : public ::testing::Test {
 protected:
  // Runs the plain start before each test. A fixture that overrides this with an empty body has to
  // call launch itself before it touches menu(), shop() or store().
  void SetUp() override { launch(); }

  // `settings`: a settings file laid over the installation's (empty: none).
  void launch(const std::string& settings = {}) {
    // A new HeadlessGame::Setup keeps its defaults except for the settings text, so a test that
    // passes nothing runs on the installation's own settings.
    testing_support::HeadlessGame::Setup setup;
    setup.settings = settings;
    std::string error;
    // A fatal assertion leaves only launch, not its caller. When launch runs from SetUp, gtest
    // then skips the test body, so no test there goes on with a null app_.
    ASSERT_TRUE(game_.start(setup, error)) << error;
    app_ = game_.get();
    game_.past_sign_in();
    // Drops the lines logged during start-up and sign-in, so that logged() answers for what the
    // test itself caused.
    app_->log().take_new();
  }

  // Looked up through slots() on every call and not kept, because several tests reload the scene.
  // Call menu() or shop() again after a reload instead of holding on to a reference taken before
  // it.
  MajorSc& menu() { return *slots().mainMenu.get(); }
  MainShop& shop() { return *slots().knifeshop.get(); }
  ProfileStore& store() { return app_->store(); }
  // The headless clock moves only when a test asks, at 60 frames a second: frames(6) is 0.1 s and
  // frames(300) is 5 s.
  void frames(long long n) { app_->advance_frames(n); }
  std::string coins_label() { return label_of(menu().moneytxt); }

  std::vector<std::string> log_lines() { return app_->log().take_new(); }
  // Takes every new line off the log, matching or not. A second call sees only what was logged
  // since the first, so to look for two texts from the same stretch, take log_lines() once and
  // search that.
  bool logged(const std::string& part) {
    for (const std::string& l : log_lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  // The selected-Tovaker area with a spinning model at child 2.
  Behaviour& spinning_model() { return testing_support::spinning_model(app_->scene(), shop().PersMenuContent); }

  testing_support::HeadlessGame game_;
  // Borrowed from game_, and null until launch has succeeded.
  GameApp* app_ = nullptr;
};

// ---------------------------------------------------------------- count-ups

struct CountUpCase {
  const char* name;
  const char* key;            // "Coins" or "Crystals"
  int before;                 // balance before the change
  int delta;
  // Frames count from the start of the routine, not from the entry before, and must rise, since
  // the test advances by the difference. An entry at frame 0 checks the label set at the moment
  // the routine starts.
  std::vector<std::pair<int, std::string>> seen;  // frames since the start -> label
};

// gtest finds this by argument type, so it has to stay in the namespace of CountUpCase. Failures
// then name the case instead of printing its bytes.
void PrintTo(const CountUpCase& c, std::ostream* os) { *os << c.name; }

class CountUp : public MenuGame, public ::testing::WithParamInterface<CountUpCase> {};

// Puts the old balance straight into the store, lets MoneyAdd or GmesAdd apply the change, then
// runs the matching label routine and reads the label at chosen frames.
TEST_P(CountUp, ShowsEachStepAtItsFrame) {
  const CountUpCase& c = GetParam();
  store().set_int(c.key, c.before);
  const bool coins = std::string(c.key) == "Coins";
  if (coins) menu().MoneyAdd(c.delta);
  else menu().GmesAdd(c.delta);
  ASSERT_TRUE(menu().start_routine(coins ? "coinsanim" : "gemsanim"));
  int at = 0;
  for (const auto& [frame, text] : c.seen) {
    // Goes on from the frame last checked: for entries at 3, 6 and 69 this advances 3, 3 and then
    // 63 frames.
    frames(frame - at);
    at = frame;
    EXPECT_EQ(label_of(coins ? menu().moneytxt : menu().crystalstxt), text) << "after " << frame << " frames";
  }
}

// The length of a run follows from the size of the change. 24 units at three frames each finish at
// frame 72, so frame 71 still shows 23, while 500 units at one frame each finish at frame 500. The
// pairs 24 and 25, 500 and 501 lie on either side of the two limits where the pace changes, so
// moving a limit has to move its pair. The last argument turns the case name into the test name,
// so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Menu, CountUp,
    ::testing::Values(
        // Below 25 a step is 0.05 s: three frames at 60 a second.
        CountUpCase{"Gain24", "Coins", 0, 24, {{0, "0"}, {2, "0"}, {3, "1"}, {6, "2"}, {69, "23"}, {71, "23"}, {72, "24"}}},
        // From 25 on a step is 0.01 s, which every frame exceeds: one unit a frame.
        CountUpCase{"Gain25", "Coins", 0, 25, {{0, "0"}, {1, "1"}, {24, "24"}, {25, "25"}}},
        CountUpCase{"Gain500", "Coins", 10, 500, {{0, "10"}, {499, "509"}, {500, "510"}}},
        // Above 500 it jumps at once.
        CountUpCase{"Gain501", "Coins", 0, 501, {{0, "501"}, {1, "501"}}},
        // A debit counts down from the old balance, then shows the stored one.
        CountUpCase{"Debit30From100", "Coins", 100, -30, {{0, "100"}, {1, "99"}, {29, "71"}, {30, "70"}}},
        // A debit below zero never shows a negative step; the end shows the store.
        CountUpCase{"DebitPastZero", "Coins", 2, -5, {{0, "2"}, {3, "1"}, {6, "0"}, {9, "0"}, {15, "-3"}}},
        CountUpCase{"NoChange", "Coins", 7, 0, {{0, "7"}}},
        CountUpCase{"Gems24", "Crystals", 5, 24, {{0, "5"}, {3, "6"}, {72, "29"}}}),
    [](const auto& row) { return std::string(row.param.name); });

// The second MoneyAdd replaces the remembered change and doesn't add to it. The balance is 130 and
// the last change 30, so the label starts at 130 - 30 = 100 and, at one unit a frame, arrives
// after 30 frames.
TEST_F(MenuGame, CountUpShowsOnlyTheLastDelta) {
  store().set_int("Coins", 0);
  menu().MoneyAdd(100);
  menu().MoneyAdd(30);  // the count-up now runs from 100 to 130
  menu().start_coinsanim();
  EXPECT_EQ(coins_label(), "100");
  frames(30);
  EXPECT_EQ(coins_label(), "130");
  EXPECT_EQ(store().get_int("Coins"), 130);
}

// Balances are held to the signed 32-bit range. One below the maximum plus 10 stops at the
// maximum, and one above the minimum less 10 stops at the minimum; neither sum wraps round to the
// other sign.
TEST_F(MenuGame, CurrencySumsSaturate) {
  store().set_int("Coins", std::numeric_limits<std::int32_t>::max() - 1);
  menu().MoneyAdd(10);
  EXPECT_EQ(store().get_int("Coins"), std::numeric_limits<std::int32_t>::max());
  store().set_int("Crystals", std::numeric_limits<std::int32_t>::min() + 1);
  menu().GmesAdd(-10);
  EXPECT_EQ(store().get_int("Crystals"), std::numeric_limits<std::int32_t>::min());
}

// ---------------------------------------------------------------- toasts

TEST_F(MenuGame, SeveralToastsEachLiveFiveSeconds) {
  // The toasts start at frames 0, 60 and 120, and five seconds are 300 frames. They therefore
  // leave at frames 300, 360 and 420, each on its own timer, with the oldest first in the list.
  menu().NotificationStart("one");
  frames(60);
  menu().NotificationStart("two");
  frames(60);
  menu().NotificationStart("three");
  EXPECT_EQ(toasts(), (std::vector<std::string>{"one", "two", "three"}));
  frames(179);  // 4.98 s after the first
  EXPECT_EQ(toasts().size(), 3u);
  frames(1);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"two", "three"}));
  frames(60);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"three"}));
  frames(60);
  EXPECT_TRUE(toasts().empty());
}

// Toasts belong to no window: neither going to the shop nor coming home again may remove one that
// is still running. No frames pass here, so its time can't run out.
TEST_F(MenuGame, ToastsStayUpAcrossWindows) {
  menu().NotificationStart("You don't have enough coins!");
  slots().windowManager->GotoWindow(menu().shoppan);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"You don't have enough coins!"}));
  slots().windowManager->GoHome();
  EXPECT_EQ(toasts().size(), 1u);
}

// ---------------------------------------------------------------- modes and match start

// The play counter beside the mode button belongs to it: it goes while the
// chooser covers the button and comes back with it (it used to stay on top).
TEST_F(MenuGame, TheModeButtonsPlayCounterGoesAndComesWithIt) {
  SceneObject* mode_button = menu().mainmenupan->find("Buttons/ModeButton");
  ASSERT_NE(mode_button, nullptr);
  ASSERT_TRUE(shown(menu().howmuchplastxt));
  menu().OpenModeChoose();
  EXPECT_FALSE(shown(mode_button));
  EXPECT_FALSE(shown(menu().howmuchplastxt));
  menu().CloseModeChoose();
  EXPECT_TRUE(shown(mode_button));
  EXPECT_TRUE(shown(menu().howmuchplastxt));
}

TEST_F(MenuGame, ChoosingAModeWithTheChooserOpenClosesItAndStartsAMatch) {
  menu().OpenModeChoose();
  // With the chooser open, the PlayModeOn objects are up and the PlayModeOff ones are down.
  // Choosing a mode has to swap them back even though the match then covers the menu.
  ASSERT_TRUE(shown(menu().PlayModeOn[0]));
  ASSERT_FALSE(shown(menu().PlayModeOff[0]));
  menu().ChooseMode(1);
  EXPECT_FALSE(shown(menu().PlayModeOn[0]));
  EXPECT_TRUE(menu().PlayModeOff[0]->active_self());  // back on, inside what the match hides
  EXPECT_EQ(store().get_int("PlayMode"), 1);
  EXPECT_EQ(label_of(menu().modename), "SHOWDOWN");
  EXPECT_EQ(menu().logomodemenu->image->picture, "ModeFly");
  EXPECT_EQ(menu().logomodesim->image->picture, "ModeFly");
  for (SceneObject* o : menu().simulationOff) EXPECT_FALSE(shown(o)) << o->name;
  EXPECT_TRUE(shown(menu().mainmenupan));  // the menu goes 0.1 s later
  // Five frames are 0.083 s, still inside the 0.1 s delay; the sixth reaches it, and the menu
  // gives way to the match screen.
  frames(5);
  EXPECT_TRUE(shown(menu().mainmenupan));
  frames(1);
  EXPECT_FALSE(shown(menu().mainmenupan));
  EXPECT_TRUE(shown(menu().Resultssimpan));
  // The flying game is prepared on the match screen.
  auto* games = slots().miniGameManager.get();
  ASSERT_NE(games, nullptr);
  // Mode 1 prepares the bird panel and must leave the jump panel hidden, so that only one game is
  // on the match screen.
  EXPECT_TRUE(shown(games->Bird_Pan));
  EXPECT_FALSE(shown(games->Jump_Pan));
}

// A mode that is no game starts nothing and leaves the player on the menu:
// an empty match screen used to be a dead end with no button.
TEST_F(MenuGame, AnUnknownModeStartsNoGameAndKeepsTheMenu) {
  // Writes the bad mode straight into the store, past the check in ChooseMode, to show that
  // SimulationStart checks the stored value for itself. Six frames are as long as a real start
  // takes to hide the menu.
  store().set_int("PlayMode", 7);
  menu().SimulationStart();
  frames(6);
  EXPECT_TRUE(shown(menu().mainmenupan));
  EXPECT_FALSE(shown(menu().Resultssimpan));
  EXPECT_TRUE(logged("there is no mode 7; the menu stays"));

  // A valid mode is stored first, so that a refused ChooseMode(2) can be told from one that
  // overwrites the stored choice.
  store().set_int("PlayMode", 1);
  menu().ChooseMode(2);
  frames(6);
  EXPECT_EQ(store().get_int("PlayMode"), 1) << "refused";
  EXPECT_TRUE(shown(menu().mainmenupan));
}

TEST_F(MenuGame, OpeningTheChooserClosesTheChatAndTheRightMenu) {
  menu().rightmenuonoff();
  menu().chatshow();
  menu().OpenModeChoose();
  EXPECT_FALSE(menu().right);
  // The right-hand menu is sent away by its sliding clip, so the test looks at the animator state
  // and not at whether the object is still shown.
  EXPECT_EQ(menu().rmenu->animator->state, "rightmenuoff");
  EXPECT_FALSE(shown(menu().chatpan));
}

TEST_F(MenuGame, CheckActiveModeSetsTheDefaultNameWhenNoModeIsStored) {
  struct Row { const char* language; const char* expected; };
  const Row rows[] = {{"Russian", "ВЕВ АЗИЗ"}, {"Korean", "VEV AZIZ"}, {"Klingon", "unchanged"}};
  for (const Row& r : rows) {
    // The key goes away before each row, because CheckActiveMode stores 0 and the next row would
    // otherwise find a mode already there. A language without a default name leaves the label as
    // it was.
    store().delete_key("PlayMode");
    store().set_string("Language", r.language);
    set_label(menu().modename, "unchanged");
    menu().CheckActiveMode();
    EXPECT_EQ(label_of(menu().modename), r.expected) << r.language;
    EXPECT_EQ(store().get_int("PlayMode"), 0);
    // Shows that the 0 was really written and is not just the value read for a missing key.
    EXPECT_TRUE(store().has_key("PlayMode"));
  }
}

// Both 5 and -1 lie outside the mode buttons, one past each end. The label is set to a marker text
// first, so any write to it would show.
TEST_F(MenuGame, CheckActiveModeWithAModeThatHasNoButtonChangesNothing) {
  store().set_int("PlayMode", 5);
  set_label(menu().modename, "before");
  menu().CheckActiveMode();
  EXPECT_EQ(label_of(menu().modename), "before");
  EXPECT_TRUE(logged("no mode button 5"));
  store().set_int("PlayMode", -1);
  menu().CheckActiveMode();
  EXPECT_EQ(label_of(menu().modename), "before");
}

// ---------------------------------------------------------------- right-hand menu and chat

TEST_F(MenuGame, RightMenuOpensAndSlidesAwayButStaysShown) {
  menu().rightmenuonoff();
  EXPECT_TRUE(menu().right);
  EXPECT_TRUE(shown(menu().rightmenu));
  EXPECT_EQ(menu().rmenu->animator->state, "rightmenu");
  // Switched off by hand to prove that closing turns the animator on again; without that the clip
  // for sliding away could not play.
  menu().rmenu->animator->enabled = false;
  menu().rightmenuonoff();
  EXPECT_FALSE(menu().right);
  // Still shown straight after closing, because the clip needs a visible object to slide.
  EXPECT_TRUE(shown(menu().rightmenu));
  EXPECT_TRUE(menu().rmenu->animator->enabled);
  EXPECT_EQ(menu().rmenu->animator->state, "rightmenuoff");
}

// Both are modal cards: left shown once slid away they would dim the menu and
// take its touches for good. Reopened before the clip ends, they stay.
TEST_F(MenuGame, RightMenuAndChatAreHiddenOnceSlidAway) {
  menu().rightmenuonoff();
  menu().rightmenuonoff();
  frames(10);  // mid-clip: still sliding
  EXPECT_TRUE(shown(menu().rightmenu));
  frames(20);
  EXPECT_FALSE(shown(menu().rightmenu));

  // Open, close, open with no frames between them. The hide scheduled by the close must not fire
  // on the reopened menu, and 30 frames are enough for it to have done so, as the part above
  // shows.
  menu().rightmenuonoff();
  menu().rightmenuonoff();
  menu().rightmenuonoff();  // opened again before the clip ends
  frames(30);
  EXPECT_TRUE(shown(menu().rightmenu));
  EXPECT_TRUE(menu().right);

  // The chat follows the same two rules: hidden once its closing clip is over, kept when it is
  // opened again before that.
  menu().chatshow();
  menu().ChatClosed();
  frames(30);
  EXPECT_FALSE(shown(menu().chatpan));
  menu().chatshow();
  menu().ChatClosed();
  menu().chatshow();
  frames(30);
  EXPECT_TRUE(shown(menu().chatpan));
}

// chatshow disables the spinning behaviour on the selected model and ChatClosed enables it again,
// so the pause has to end with the chat.
TEST_F(MenuGame, ChatPausesTheModelSpinWhileOpen) {
  Behaviour& spin = spinning_model();
  menu().chatshow();
  EXPECT_TRUE(shown(menu().chatpan));
  EXPECT_EQ(menu().chatanim->animation->played.back(), "chatopen");
  EXPECT_FALSE(spin.enabled);
  menu().ChatClosed();
  EXPECT_TRUE(spin.enabled);
  EXPECT_EQ(menu().chatanim->animation->played.back(), "chatclose");
}

// The area gets a plain child and no spinning model. Opening and closing must get by without one
// and still play both clips, in that order.
TEST_F(MenuGame, ChatWithoutAModelOnlyOpensAndCloses) {
  SceneObject* area = shop().PersMenuContent;
  app_->scene().create("Shadow", area);
  menu().chatshow();
  menu().ChatClosed();
  EXPECT_EQ(menu().chatanim->animation->played, (std::vector<std::string>{"chatopen", "chatclose"}));
}

// ---------------------------------------------------------------- rating prompt

struct LikeCase {
  const char* name;
  int stored_like;  // -1: absent
  bool ocenka;
  // With 1 the player asked for the prompt, and it appears whatever is stored. With 2 the game
  // offers it, which depends on ocenka and on the stored answer.
  int who;
  // Tells hiding from leaving alone: a refused offer takes down a prompt that was up, while a call
  // with nothing to offer leaves it up.
  bool shown_before;
  bool shown_after;
};

void PrintTo(const LikeCase& c, std::ostream* os) { *os << c.name; }

class RatingPrompt : public MenuGame, public ::testing::WithParamInterface<LikeCase> {};

TEST_P(RatingPrompt, LikeCheck) {
  const LikeCase& c = GetParam();
  // A negative value writes nothing, so the key stays absent as it is for a new player.
  if (c.stored_like >= 0) store().set_int("Like", c.stored_like);
  menu().ocenka = c.ocenka;
  set_shown(menu().likepan, c.shown_before);
  menu().LikeCheck(c.who);
  EXPECT_EQ(shown(menu().likepan), c.shown_after);
  // The offer is used up by either kind of call and whatever the outcome, so a later offer needs
  // ocenka set again.
  EXPECT_FALSE(menu().ocenka);
}

// For an offer, only the stored answers 1 (rated) and 2 (never) hold it back; an absent key or
// another value such as 5 lets it through.
INSTANTIATE_TEST_SUITE_P(
    Menu, RatingPrompt,
    ::testing::Values(LikeCase{"AskedForAfterNever", 2, false, 1, false, true},
                      LikeCase{"AskedForAfterRated", 1, false, 1, false, true},
                      LikeCase{"OfferedToNewPlayer", -1, true, 2, false, true},
                      LikeCase{"OfferedWithOtherValue", 5, true, 2, false, true},
                      LikeCase{"NotOfferedAfterNever", 2, true, 2, true, false},
                      LikeCase{"NotOfferedAfterRated", 1, true, 2, true, false},
                      LikeCase{"NothingToOffer", 0, false, 2, false, false},
                      LikeCase{"NothingToOfferLeavesItUp", 0, false, 2, true, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MenuGame, NeverThenAskingShowsThePromptAgain) {
  menu().LikeCheck(1);
  menu().NikogdaOcenka();
  EXPECT_FALSE(shown(menu().likepan));
  EXPECT_EQ(store().get_int("Like"), 2);
  menu().LikeCheck(1);
  EXPECT_TRUE(shown(menu().likepan));
  // Putting it off only closes the panel. The earlier answer, 2, stays stored and is not cleared.
  menu().PozheOcenka();
  EXPECT_FALSE(shown(menu().likepan));
  EXPECT_EQ(store().get_int("Like"), 2);
}

TEST_F(MenuGame, RateOpensTheStorePage) {
  menu().LikeCheck(1);
  menu().Like();
  EXPECT_EQ(app_->device().opened_urls(),
            (std::vector<std::string>{"market://details?id=com.plonkyworks.plonkystars"}));
  EXPECT_EQ(store().get_int("Like"), 1);
  EXPECT_FALSE(shown(menu().likepan));
  EXPECT_TRUE(toasts().empty());
  // updatever opens a page as well, so the list of opened addresses grows from one to two.
  menu().updatever();
  EXPECT_EQ(app_->device().opened_urls().size(), 2u);
}

// The installation's settings give no privacy address. The call must then open nothing, write the
// reason to the log and tell the player with a toast.
TEST_F(MenuGame, PrivacyWithoutAnAddressIsLoggedAndToldNeverOpened) {
  menu().PolicyOn();
  EXPECT_TRUE(shown(menu().policy));
  menu().Privacy();
  EXPECT_TRUE(app_->device().opened_urls().empty());
  EXPECT_TRUE(logged("Could not open the privacy policy: no address is set"));
  EXPECT_EQ(toasts(), (std::vector<std::string>{"The page could not be opened"}));
  menu().PolicyOff();
  EXPECT_FALSE(shown(menu().policy));
}

TEST_F(MenuGame, FailedOpenToastFollowsTheLanguage) {
  store().set_string("Language", "Russian");
  menu().Privacy();
  EXPECT_EQ(toasts(), (std::vector<std::string>{"Не удалось открыть страницу"}));
  // The language is read from the store at each call. No frames pass between the two calls, so the
  // one toast counted below is still the Russian one.
  store().set_string("Language", "Elvish");
  menu().Privacy();
  EXPECT_EQ(toasts().size(), 1u);  // no language, no second toast
}

class MenuGameWithSettings : public MenuGame {
 protected:
  // Empty on purpose: each test calls launch with its own settings, and the game is to start just
  // once. Until then app_ is null.
  void SetUp() override {}
};

TEST_F(MenuGameWithSettings, TheSettingsGiveTheAddresses) {
  launch(R"({"storePackageId": "org.example.stars", "privacyPolicyUrl": "https://example.org/privacy"})");
  menu().Privacy();
  menu().Like();
  EXPECT_EQ(app_->device().opened_urls(),
            (std::vector<std::string>{"https://example.org/privacy", "market://details?id=org.example.stars"}));
}

// A page that could not be opened must not count as a rating. Like stays at 0, so a later offer
// still shows the prompt, although this time the panel closes.
TEST_F(MenuGameWithSettings, RatingWithNoPackageIdOpensNothingAndKeepsAsking) {
  launch(R"({"storePackageId": ""})");
  menu().LikeCheck(1);
  menu().Like();
  EXPECT_TRUE(app_->device().opened_urls().empty());
  EXPECT_EQ(store().get_int("Like"), 0);
  EXPECT_FALSE(shown(menu().likepan));
  EXPECT_EQ(toasts(), (std::vector<std::string>{"The page could not be opened"}));
  // The first LikeCheck cleared this flag, so it has to be set again before the game can make an
  // offer.
  menu().ocenka = true;
  menu().LikeCheck(2);
  EXPECT_TRUE(shown(menu().likepan));
}

TEST_F(MenuGame, OutdatedVersionPanelIsHiddenAtStartAndCloses) {
  EXPECT_FALSE(shown(menu().noverspan));
  show(menu().noverspan);
  menu().closeupdatewin();
  EXPECT_FALSE(shown(menu().noverspan));
}

// ---------------------------------------------------------------- account reset

TEST_F(MenuGame, CheckToggleFlipsOneOptionAndItsMark) {
  menu().ResetOpen();
  EXPECT_TRUE(shown(menu().resetpan));
  // The order is that of the numbers CheckToggle takes and of resettoggles: 0 trophies, 1 coins, 2
  // gems, 3 Tovakers, 4 everything. A new option has to go into all three at the same place.
  bool MajorSc::*flags[] = {&MajorSc::resetcups, &MajorSc::resetcoins, &MajorSc::resetgems,
                            &MajorSc::resettovaker, &MajorSc::resetall};
  for (int i = 0; i < 5; ++i) {
    menu().CheckToggle(i);
    for (int j = 0; j < 5; ++j) {
      // Toggles add up over the loop. After i = 2 the options 0, 1 and 2 are on and 3 and 4 are
      // off, which is j <= i; it also shows that a toggle touches no option but its own.
      EXPECT_EQ(menu().*flags[j], j <= i) << "after toggling " << i << ", option " << j;
      EXPECT_EQ(shown(menu().resettoggles[static_cast<std::size_t>(j)]->find_child("Check")), j <= i);
    }
  }
  // A second toggle switches the option off again, and the numbers 5 and -1, one past each end,
  // change nothing.
  menu().CheckToggle(2);
  EXPECT_FALSE(menu().resetgems);
  menu().CheckToggle(5);
  menu().CheckToggle(-1);
  EXPECT_TRUE(menu().resetcups && menu().resetcoins && !menu().resetgems && menu().resettovaker && menu().resetall);
  menu().ResetClose();
  EXPECT_FALSE(shown(menu().resetpan));
}

TEST_F(MenuGame, ResetAllIgnoresTheOtherOptions) {
  store().set_int("Coins", 300);
  store().set_int("Crystals", 40);
  store().set_int("Tier", 6);
  for (int i = 0; i < 5; ++i) menu().CheckToggle(i);
  menu().ResetAcc();
  // Only the flag of the branch that ran is cleared. The other four stay set, which shows that
  // their branches were passed over.
  EXPECT_FALSE(menu().resetall);
  EXPECT_TRUE(menu().resetcups && menu().resetcoins && menu().resetgems && menu().resettovaker);
  EXPECT_EQ(store().get_int("Coins"), 300);   // the coins option did not run
  EXPECT_EQ(store().get_int("Crystals"), 40);
  frames(1);
  EXPECT_EQ(app_->engine().reloads(), 0u);    // no reload of its own: relog comes 3 s later
  EXPECT_EQ(store().get_int("Tier"), 6);      // the account delete lands at once 2 s on
  // 126 frames in all, or 2.1 s, just past the delete at 2 s.
  frames(125);
  EXPECT_EQ(store().get_int("Tier"), 0);
  // Brings the total to 180 frames, the 3 s at which the reload comes. The snapshot is empty by
  // then, so start-up has nothing to bring back.
  frames(54);
  EXPECT_EQ(app_->engine().reloads(), 1u);
  EXPECT_EQ(store().get_string("SaveData"), "");
}

TEST_F(MenuGame, ResetWithNoOptionDoesNothing) {
  store().set_int("Coins", 300);
  // Kept for comparison: an unchanged snapshot shows that ResetAcc didn't save when no option was
  // chosen.
  const std::string snapshot = store().get_string("SaveData");
  menu().ResetAcc();
  frames(1);
  EXPECT_EQ(app_->engine().reloads(), 0u);
  EXPECT_EQ(store().get_int("Coins"), 300);
  EXPECT_EQ(store().get_string("SaveData"), snapshot);
}

// One reset option, saved, then the scene reloaded and the snapshot applied again.
struct ResetCase {
  const char* name;
  // The number handed to CheckToggle, 0 to 3. Option 4, the whole account, takes another path and
  // has its own test.
  int option;
  bool trophies_zeroed;
  bool coins_zeroed;
  bool gems_zeroed;
  bool tovakers_locked;
};

void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class ResetOption : public MenuGame, public ::testing::WithParamInterface<ResetCase> {};

// Fills the roster, the trophy road and the store, saves, resets one option and reloads. What was
// reset must stay reset after the snapshot is applied, and the rest must come back with its old
// values.
TEST_P(ResetOption, IsSavedAndSurvivesTheReload) {
  const ResetCase& c = GetParam();
  Tovakers& first = shop().knifelist[0];
  first.cups = 50;
  first.rank = 3;
  first.fillamountrank = 0.5f;
  Tovakers& extra = shop().knifelist[3];
  extra.bought = true;
  extra.cups = 20;
  // A second skin beside the one this entry starts with, so the count tells the two outcomes
  // apart: 2 when kept, 1 when locked again.
  extra.skins.push_back(extra.weapName + " Frost");
  slots()._trophyroad->gettr = {1, 2};
  store().set_int("TotalCups", 70);
  store().set_int("Coins", 500);
  store().set_int("Crystals", 60);
  // Saves before the reset, so the snapshot holds every value set above. If the reset didn't save
  // again afterwards, the reload would undo it.
  slots().saveload->Saving();

  menu().CheckToggle(c.option);
  menu().ResetAcc();
  frames(1);
  ASSERT_EQ(app_->engine().reloads(), 1u);
  // 90 frames are 1.5 s, half a second past the point where the snapshot is applied.
  frames(90);  // the new start-up applies the snapshot at 1 s
  ASSERT_TRUE(logged("LOADED"));

  const Tovakers& first_now = shop().knifelist[0];
  const Tovakers& extra_now = shop().knifelist[3];
  EXPECT_EQ(store().get_int("TotalCups"), c.trophies_zeroed ? 0 : 70);
  EXPECT_EQ(first_now.cups, c.trophies_zeroed ? 0 : 50);
  EXPECT_EQ(first_now.rank, c.trophies_zeroed ? 0 : 3);
  EXPECT_EQ(slots()._trophyroad->gettr, (c.trophies_zeroed ? std::vector<int>{} : std::vector<int>{1, 2}));
  EXPECT_EQ(store().get_int("Coins"), c.coins_zeroed ? 0 : 500);
  EXPECT_EQ(store().get_int("Crystals"), c.gems_zeroed ? 0 : 60);
  EXPECT_EQ(extra_now.bought, !c.tovakers_locked);
  EXPECT_EQ(extra_now.skins.size(), c.tovakers_locked ? 1u : 2u);
  EXPECT_EQ(extra_now.cups, c.trophies_zeroed ? 0 : 20);
}

// Locking the Tovakers also zeroes the trophies, since cups and ranks belong to roster entries;
// that is why the last row expects both. Coins and gems are untouched by it.
INSTANTIATE_TEST_SUITE_P(Menu, ResetOption,
                         ::testing::Values(ResetCase{"Trophies", 0, true, false, false, false},
                                           ResetCase{"Coins", 1, false, true, false, false},
                                           ResetCase{"Gems", 2, false, false, true, false},
                                           ResetCase{"Tovakers", 3, true, false, false, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MenuGame, ResetOfflineReloadsButTheSnapshotBringsTheCoinsBack) {
  store().set_int("Coins", 500);
  slots().saveload->Saving();
  // Offline, the reset still empties the store and reloads the scene, but the saved snapshot keeps
  // its 500 coins and start-up puts them back.
  app_->device().set_network_override(false);
  menu().CheckToggle(1);
  menu().ResetAcc();
  EXPECT_EQ(store().get_int("Coins"), 0);
  frames(1);
  EXPECT_EQ(app_->engine().reloads(), 1u);
  app_->device().set_network_override(true);
  frames(300);  // the reconnect check reloads once more, then start-up restores
  EXPECT_EQ(store().get_int("Coins"), 500);
}

TEST_F(MenuGame, DeleteolprofileDeletesEveryKeyAndNothingElse) {
  store().set_int("Coins", 5);
  store().set_string("Language", "English");
  slots().saveload->Saving();
  ASSERT_FALSE(store().dump().empty());
  menu().Deleteolprofile();
  EXPECT_TRUE(store().dump().empty());
  // Gives any delayed work a few frames to show itself: there must be no reload and no snapshot
  // written again.
  frames(5);
  EXPECT_EQ(app_->engine().reloads(), 0u);
  EXPECT_FALSE(store().has_key("SaveData"));
}

TEST_F(MenuGame, AddAllToUnlockOwnsTheRosterAndAddsAMillionEach) {
  const std::size_t n = shop().knifelist.size();
  store().set_int("Coins", 12);
  store().set_int("Crystals", std::numeric_limits<std::int32_t>::max() - 5);
  menu().addalltounlock();
  for (const Tovakers& t : shop().knifelist) EXPECT_TRUE(t.bought) << t.weapName;
  // One million for each roster entry on top of the 12 already there, so ten entries would give
  // 10,000,012. The crystals start 5 below the limit and stop at it.
  EXPECT_EQ(store().get_int("Coins"), static_cast<std::int64_t>(12 + n * 1'000'000));
  EXPECT_EQ(store().get_int("Crystals"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(coins_label(), std::to_string(store().get_int("Coins")));
  const std::string snapshot = store().get_string("SaveData");
  std::size_t listed = 0;
  // Counts the roster entries in the saved text by their key, to show that the whole roster was
  // saved and not just changed in memory.
  for (std::size_t at = snapshot.find("\"knifeID\""); at != std::string::npos; at = snapshot.find("\"knifeID\"", at + 1))
    ++listed;
  EXPECT_EQ(listed, n);
  // Pressed again it still fits in the store: every sum stops at the limit.
  for (int i = 0; i < 30; ++i) menu().addalltounlock();
  EXPECT_EQ(store().get_int("Coins"), std::numeric_limits<std::int32_t>::max());
}

// ---------------------------------------------------------------- play counter

TEST_F(MenuGame, PlayCounterStartsAtFourAndStopsAtOne) {
  EXPECT_EQ(menu().howmuchplays, 4);
  EXPECT_EQ(label_of(menu().howmuchplastxt), "x4");
  // Five calls for three possible steps: the last two check that the counter holds at 1 and never
  // reaches 0.
  const char* shown_after[] = {"x3", "x2", "x1", "x1", "x1"};
  for (const char* expected : shown_after) {
    menu().lessgamesplay();
    EXPECT_EQ(label_of(menu().howmuchplastxt), expected);
  }
  EXPECT_EQ(menu().howmuchplays, 1);
  EXPECT_EQ(store().get_int("HowMuchPlays"), 1);
}

TEST_F(MenuGame, PlayCounterIsFourAfterEveryStartBecauseTheSignInWipesFirst) {
  // The sign-in controllers start before the menu: the mark and the counter are
  // already gone when the menu's start step looks for them.
  store().set_int("MultP", 6);
  store().set_int("HowMuchPlays", 9);
  // Reloads at once, without advancing a frame. The values stored above differ from the default 4,
  // so a counter that survived the wipe would show.
  app_->engine().reload_now();
  EXPECT_EQ(menu().howmuchplays, 4);
  EXPECT_EQ(label_of(menu().howmuchplastxt), "x4");
  EXPECT_EQ(store().get_int("HowMuchPlays"), 4);
}

// ---------------------------------------------------------------- through the console

TEST_F(MenuGame, TheMenuButtonsReachTheirOperations) {
  // Each row is a console command and the reply expected. The rows form one session and depend on
  // their order, as every tap works on the panels the earlier ones left open. Here "field" reads a
  // member of the menu, "get" a stored key and "shown" whether an object is visible.
  testing_support::expect_console(game_, {
      {"type @AutManager.IF \"Mirra\"", ""},  // the name entry covers the menu until the player has a name
      {"tap @AutManager.savebtn", ""},
      {"tap @MajorSc.mainmenupan/Buttons/MenuButton", ""},
      {"field MajorSc.right", "true"},
      {"tap @MajorSc.rightmenu/ResetProgress", ""},
      {"shown @MajorSc.resetpan", "true"},
      {"tap @MajorSc.resetpan/ResetGems", ""},
      {"field MajorSc.resetgems", "true"},
      {"tap @MajorSc.resetpan/Header/Close", ""},
      {"shown @MajorSc.resetpan", "false"},
      {"tap @MajorSc.rightmenu/Chat", ""},
      {"shown @MajorSc.chatpan", "true"},
      {"tap @MajorSc.chatpan/Close", ""},
      {"tap @MajorSc.rightmenu/LikeGame", ""},
      {"tap @MajorSc.likepan/Never", ""},
      {"get Like", "2"},
      {"tap @MajorSc.rightmenu/Header/Close", ""},  // the open menu's dim covers the mode button
      {"tap @MajorSc.mainmenupan/Buttons/ModeButton", ""},
      {"tap @MajorSc.ContentModeChoose/Mode0", ""},
      {"get PlayMode", "0"},
      {"shown @MajorSc.PlayModeOn[0]", "false"},
  });
}

}  // namespace
}  // namespace plonky
