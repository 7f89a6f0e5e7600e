// Window navigation through the whole game: which windows each operation shows
// and hides, what it does to the right-hand menu, the chat and the model spin,
// and the canvas layout it relies on.
#include "menu/WindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Console.h"
#include "app/GameApp.h"
#include "menu/Languages.h"
#include "menu/MajorSc.h"
#include "roster/MainShop.h"
#include "tests/support/ConsoleRows.h"
#include "tests/support/SpinningModel.h"
#include "tests/support/HeadlessGame.h"

namespace plonky {
namespace {

namespace fs = std::filesystem;

// googletest builds a new fixture for each test and each parameter row, so all of them start their
// own game and no window left open by one can reach the next.
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on to use app_
    // while it is still null.
    ASSERT_TRUE(game_.start(error)) << error;
    app_ = game_.get();
    game_.past_sign_in();
  }

 public:
  // These helpers are public because the functions in the NavCase rows are not members: they reach
  // the game through a Navigation& and could not call protected ones. Both manager references are
  // dereferenced unchecked, so they need a started game.
  WindowManager& win() { return *slots().windowManager.get(); }
  MajorSc& menu() { return *slots().mainMenu.get(); }
  SceneObject& canvas() { return *win().Canvas; }
  // Windows are looked up by object name at the time of the call, so the tables below depend on
  // the names in the scene.
  SceneObject* window(const char* name) { return canvas().find_child(name); }
  bool window_shown(const char* name) { return shown(window(name)); }
  void frames(long long n) { app_->advance_frames(n); }

  Behaviour& spinning_model() {
    return testing_support::spinning_model(app_->scene(), slots().knifeshop->PersMenuContent);
  }

 protected:
  testing_support::HeadlessGame game_;
  GameApp* app_ = nullptr;
};

TEST_F(Navigation, CanvasLayoutIsWhatNavigationExpects) {
  // Fatal, because the lines below index children 0 to 2 and the last one without a further check.
  ASSERT_GE(canvas().child_count(), 6u);
  EXPECT_EQ(canvas().child(0)->name, "Backdrop");
  EXPECT_EQ(canvas().child(1)->name, "Stars");
  EXPECT_EQ(canvas().child(2), win().MainWindow);
  // Compared by pointer: both managers must hold the very same object, so that going to either
  // field leads to one window.
  EXPECT_EQ(win().MainWindow, menu().mainmenupan);
  EXPECT_EQ(win().MainWindow->name, WindowManager::kMainWindowName);
  EXPECT_EQ(win().upline, window("TopBar"));
  // Vector equality also compares order: Backdrop first, then Stars, as the canvas has them at
  // children 0 and 1.
  EXPECT_EQ(win().layers, (std::vector<SceneObject*>{window("Backdrop"), window("Stars")}));
  // The input layer is drawn last and carries the toasts' controller.
  SceneObject* events = canvas().child(canvas().child_count() - 1);
  EXPECT_EQ(events->name, WindowManager::kEventSystemName);
  EXPECT_TRUE(menu().object().is_descendant_of(events));
  // Every panel the menu and navigation name exists in the live tree.
  for (SceneObject* o : {menu().shoppan, menu().roadtotrophypan, menu().tovakpasspan, menu().finishpan,
                         menu().contentrewards, menu().contentgems, menu().timerboxbtn, menu().timerboxbtn2,
                         menu().curpos, menu().curpos_finpan, menu().rightmenu, menu().rmenu, menu().chatpan,
                         menu().likepan, menu().policy, menu().noverspan, menu().resetpan, menu().Resultssimpan,
                         win().skinspan})
    ASSERT_TRUE(o && o->is_descendant_of(&canvas()));
  // The loop's ASSERT_TRUE has already ended the test on a null panel, so finishpan can be
  // dereferenced here.
  EXPECT_EQ(menu().finishpan->name, "FinishPanDrop");
  EXPECT_EQ(menu().resettoggles.size(), 5u);
}

// This is the state from which every row without a `before` step starts. The checks are non-fatal
// and print the name, so one run reports each window that is wrong.
TEST_F(Navigation, AtStartOnlyTheMenuAndItsLayersAreUp) {
  for (const char* name : {"Backdrop", "Stars", "MainMenuWin", "TopBar", "EventSystem"}) EXPECT_TRUE(window_shown(name)) << name;
  for (const char* name : {"ModeChooser", "Results", "Shop", "RoadToTrophy", "TovakPass", "Rewards", "FinishPanDrop",
                           "SkinShop", "RatingPrompt", "PrivacyPolicy", "OutdatedVersion", "ResetAccount"})
    EXPECT_FALSE(window_shown(name)) << name;
}

// One row of the navigation table. `before` may be empty, `act` must be set, and a window listed
// in neither `up` nor `down` is not checked. The steps take the fixture as an argument because the
// rows are built before any game exists. `name` becomes part of the test's name, so it must be
// unique and hold just letters, digits and underscores.
struct NavCase {
  const char* name;
  std::function<void(Navigation&)> before;
  std::function<void(Navigation&)> act;
  std::vector<const char*> up;
  std::vector<const char*> down;
};

// googletest finds this by argument-dependent lookup, so it must stay in NavCase's namespace;
// without it a failing row would be printed as raw bytes.
void PrintTo(const NavCase& c, std::ostream* os) { *os << c.name; }

// Adds the row parameter to the plain fixture, so the TEST_F tests can go on using Navigation
// without one.
class NavigationCase : public Navigation, public ::testing::WithParamInterface<NavCase> {};

TEST_P(NavigationCase, ShowsAndHidesTheRightWindows) {
  const NavCase& c = GetParam();
  // Calling an empty std::function throws, so a row with nullptr goes straight to its operation
  // from the start state.
  if (c.before) c.before(*this);
  c.act(*this);
  for (const char* name : c.up) EXPECT_TRUE(window_shown(name)) << name << " should be shown";
  for (const char* name : c.down) EXPECT_FALSE(window_shown(name)) << name << " should be hidden";
  // Checked here for every row, so that the rows need not list it: no operation may hide the input
  // layer.
  EXPECT_TRUE(window_shown("EventSystem"));
}

// The returned function keeps just the name and finds the window when it runs, since there is no
// scene yet while the table is being built. The pointer stays valid because the rows pass string
// literals.
auto go(const char* name) {
  return [name](Navigation& n) { n.win().GotoWindow(n.window(name)); };
}
// The counterpart of go() for windows laid over the current one: the Rewards row expects
// MainMenuWin and TopBar to stay up, where go() expects them replaced.
auto open(const char* name) {
  return [name](Navigation& n) { n.win().OpenWindow(n.window(name)); };
}

// The last argument names each test after its row instead of its index, as in
// Menu/NavigationCase.ShowsAndHidesTheRightWindows/GotoShop.
INSTANTIATE_TEST_SUITE_P(
    Menu, NavigationCase,
    ::testing::Values(
        NavCase{"GotoShop", nullptr, go("Shop"),
                {"Backdrop", "Stars", "Shop"}, {"MainMenuWin", "TopBar", "RoadToTrophy", "TovakPass"}},
        NavCase{"GotoRoad", nullptr, go("RoadToTrophy"), {"RoadToTrophy", "Backdrop"}, {"MainMenuWin", "TopBar", "Shop"}},
        NavCase{"GotoPass", go("Shop"), go("TovakPass"), {"TovakPass", "Stars"}, {"Shop", "MainMenuWin", "TopBar"}},
        NavCase{"GotoMainMenuBringsTheTopBar", go("Shop"), go("MainMenuWin"),
                {"MainMenuWin", "TopBar", "Backdrop", "Stars"}, {"Shop"}},
        NavCase{"GotoTheWindowAlreadyShown", go("RoadToTrophy"), go("RoadToTrophy"), {"RoadToTrophy"}, {"MainMenuWin"}},
        NavCase{"GoHomeFromThePass", go("TovakPass"), [](Navigation& n) { n.win().GoHome(); },
                {"MainMenuWin", "TopBar", "Backdrop", "Stars"}, {"TovakPass"}},
        NavCase{"OpenRewardsOverTheMenu", nullptr, open("Rewards"), {"Rewards", "MainMenuWin", "TopBar"}, {}},
        NavCase{"BackFromTheRewards", open("Rewards"),
                [](Navigation& n) { n.win().BackWindow(n.window("Rewards")); }, {"MainMenuWin", "TopBar"}, {"Rewards"}},
        NavCase{"SkinsOverTheShopAndBack",
                [](Navigation& n) {
                  // The main menu is already replaced by the shop when the skins open over it, so
                  // BackToShop has to uncover the shop and must not bring MainMenuWin back.
                  n.win().GotoWindow(n.window("Shop"));
                  n.win().OpenWindow(n.window("SkinShop"));
                },
                [](Navigation& n) { n.win().BackToShop(); }, {"Shop"}, {"SkinShop", "MainMenuWin"}},
        NavCase{"GoingAnywhereClosesThePopups",
                [](Navigation& n) {
                  // Opened one after another without closing any, so a single GotoWindow has to
                  // put away all four windows in the `down` list.
                  n.menu().LikeCheck(1);
                  n.menu().PolicyOn();
                  n.menu().ResetOpen();
                  n.menu().OpenModeChoose();
                },
                go("Shop"), {"Shop"}, {"RatingPrompt", "PrivacyPolicy", "ResetAccount", "ModeChooser"}},
        NavCase{"GoHomeLeavesTheMatchScreen",
                [](Navigation& n) {
                  // The frames let the game run on after the mode is chosen, so GoHome is called
                  // from a game in progress and not in the same frame as the choice.
                  n.menu().ChooseMode(0);
                  n.frames(6);
                },
                [](Navigation& n) { n.win().GoHome(); }, {"MainMenuWin", "TopBar"}, {"Results"}},
        NavCase{"TheLayersComeBackWhateverHidThem",
                [](Navigation& n) {
                  // Hidden directly, without the window manager, so GotoWindow has to show the
                  // layers itself and cannot count on their still being up.
                  hide(n.window("Backdrop"));
                  hide(n.window("Stars"));
                },
                go("Shop"), {"Backdrop", "Stars"}, {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Navigation, GoingToAnotherWindowClosesTheRightMenuAndTheChat) {
  // One call from the start state leaves the right menu out; the GoHome test below sees `right`
  // true after the same call.
  menu().rightmenuonoff();
  menu().chatshow();
  win().GotoWindow(menu().shoppan);
  EXPECT_FALSE(menu().right);
  EXPECT_FALSE(menu().chatpan->active_self());
  // The flag and the animator state are checked separately, since a cleared flag alone would not
  // show that the closing animation was asked for.
  EXPECT_EQ(menu().rmenu->animator->state, "rightmenuoff");
  // Back on the menu both stay closed.
  win().GoHome();
  EXPECT_FALSE(shown(menu().chatpan));
  EXPECT_FALSE(menu().right);
}

// GotoWindow closes the right menu even when its target is the window already shown; GoHome,
// tested next, does not.
TEST_F(Navigation, GoingToTheMenuItselfSlidesTheRightMenuOut) {
  menu().rightmenuonoff();
  win().GotoWindow(menu().mainmenupan);
  EXPECT_FALSE(menu().right);
  EXPECT_EQ(menu().rmenu->animator->state, "rightmenuoff");
}

// GoHome leads to the same window as GotoWindow(mainmenupan) but must leave both the flag and the
// animator state alone.
TEST_F(Navigation, GoHomeLeavesTheRightMenuAsItIs) {
  menu().rightmenuonoff();
  win().GoHome();
  EXPECT_TRUE(menu().right);
  EXPECT_EQ(menu().rmenu->animator->state, "rightmenu");
}

TEST_F(Navigation, OpeningAWindowClosesTheChatOnly) {
  menu().rightmenuonoff();
  menu().chatshow();
  // The field names an object inside the window, so its parent is what gets opened.
  win().OpenWindow(menu().contentrewards->parent());
  EXPECT_FALSE(shown(menu().chatpan));
  EXPECT_TRUE(menu().right);
  EXPECT_TRUE(shown(menu().mainmenupan));
}

// The rows run in order within one game: to the shop, back to the menu, then home while already
// there. The last one shows that GoHome starts the spin without a change of window.
TEST_F(Navigation, TheModelSpinsAgainOnTheMenu) {
  Behaviour& spin = spinning_model();
  struct Row { const char* what; std::function<void()> act; bool spinning; };
  const Row rows[] = {
      {"to the shop", [&] { win().GotoWindow(menu().shoppan); }, false},
      {"to the menu window", [&] { win().GotoWindow(menu().mainmenupan); }, true},
      {"home", [&] { win().GoHome(); }, true},
  };
  for (const Row& r : rows) {
    // Switched off before each row, so a true afterwards can come from that row's operation alone
    // and not from the one before.
    spin.enabled = false;
    r.act();
    EXPECT_EQ(spin.enabled, r.spinning) << r.what;
  }
}

// Null is a permitted argument for all three calls: they must return without hiding the menu or
// its top bar.
TEST_F(Navigation, NoWindowGivenChangesNothing) {
  win().GotoWindow(nullptr);
  win().OpenWindow(nullptr);
  win().BackWindow(nullptr);
  EXPECT_TRUE(shown(menu().mainmenupan));
  EXPECT_TRUE(window_shown("TopBar"));
}

// Goes through the buttons themselves instead of calling the window manager. Each row is a console
// command with its expected answer, and the order matters: a tap needs the window that the rows
// before it brought up, so each excursion ends back on the main menu before the next begins.
TEST_F(Navigation, TheButtonsOfEveryWindowLeadWhereTheySay) {
  testing_support::expect_console(game_, {
      // The name entry covers the menu until the player has a name.
      {"type @AutManager.IF \"Mirra\"", ""},
      {"tap @AutManager.savebtn", ""},
      {"tap @MajorSc.mainmenupan/Buttons/ShopButton", ""},
      {"shown @MajorSc.shoppan", "true"},
      {"tap @MajorSc.shoppan/SkinsButton", ""},
      {"shown @WindowManager.skinspan", "true"},
      {"tap @WindowManager.skinspan/Back", ""},
      {"shown @WindowManager.skinspan", "false"},
      {"tap @MajorSc.shoppan/Home", ""},
      {"shown @MajorSc.mainmenupan", "true"},
      {"tap @MajorSc.mainmenupan/Buttons/RoadButton", ""},
      {"shown @MajorSc.roadtotrophypan", "true"},
      {"tap @MajorSc.roadtotrophypan/Home", ""},
      {"shown @MajorSc.roadtotrophypan", "false"},
      {"tap @MajorSc.mainmenupan/Buttons/PassButton", ""},
      {"shown @MajorSc.tovakpasspan", "true"},
      {"tap @MajorSc.tovakpasspan/Home", ""},
      {"shown @WindowManager.upline", "true"},
      {"tap @MajorSc.mainmenupan/Buttons/RewardsButton", ""},
      {"shown @MajorSc.contentrewards", "true"},
      {"tap /Canvas/Rewards/Back", ""},
      {"shown @MajorSc.contentgems", "false"},
      {"tap @MajorSc.mainmenupan/Buttons/TovakersButton", ""},
      {"shown @MainShop.personpan", "true"},
      {"tap @MainShop.personpan/Home", ""},
      {"shown @MainShop.personpan", "false"},
  });
}

}  // namespace
}  // namespace plonky
