// The player profile on a whole headless game: what the statistics show, which
// avatar icons unlock and what a locked one says in each language, the name
// colours and their buttons, the panel headers, the rename through the
// profile's own field, and every choice after a restart.
#include "roster/ManageProf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AutManager.h"
#include "core/SavingLoading.h"
#include "core/TextTable.h"
#include "menu/MajorSc.h"
#include "roster/MainShop.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Toasts.h"

namespace plonky {
namespace {

using testing_support::toasts;

// Each test runs on a freshly started game signed in as Plonkster. Tests mostly write progress
// straight into the store and then call ManageProf, so they check what it reads back from the
// store and not only what it remembers.
class ProfileGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test reaches for slots() of a
    // game that did not start.
    std::string error;
    ASSERT_TRUE(game_.start(error)) << error;
    game_.sign_in("Plonkster");
  }

  // Looked up through slots() on every call and never kept, so that a test which calls restart()
  // does not go on using a reference from before it.
  ManageProf& prof() { return *slots().profileManager.get(); }
  MainShop& shop() { return *slots().knifeshop.get(); }
  ProfileStore& store() { return game_.app().store(); }

  // Lets every toast on screen run out.
  void clear_toasts() { game_.frames(6 * 60); }

  // Chooses an icon and answers the one new toast it raised ("" when none).
  std::string choose(int id) {
    // Older toasts have to be gone first: with one still on screen, a choice that raised nothing
    // would seem to have answered with the old text.
    clear_toasts();
    prof().SetAvatar(id);
    const std::vector<std::string> t = toasts();
    return t.empty() ? std::string() : t.back();
  }

  // Puts the text into the input and hands the field to SetName2, which belongs to rankManager and
  // not to ManageProf. The ASSERT only leaves this helper; the calling test carries on after it.
  void rename(const std::string& typed) {
    ASSERT_TRUE(prof().nickfield && prof().nickfield->input);
    prof().nickfield->input->text = typed;
    slots().rankManager->SetName2(prof().nickfield);
  }

  // The 120 frames let the restarted game run before anything is checked. Object pointers taken
  // before this call must not be used after it.
  void restart() {
    std::string error;
    ASSERT_TRUE(game_.app().restart(error)) << error;
    game_.frames(120);
  }

  testing_support::HeadlessGame game_;
};

TEST_F(ProfileGame, SceneGivesEveryIconACellInRosterOrder) {
  // Ids 0 to 15 are the milestone icons and id 16 + i belongs to roster entry i, so icon 20 stands
  // for entry 4. The other tests build their ids on this layout.
  ASSERT_EQ(prof().Avatars.size(), 16 + shop().knifelist.size());
  ASSERT_EQ(prof().AvatarContent->child_count(), prof().Avatars.size());
  for (std::size_t i = 0; i < shop().knifelist.size(); ++i) EXPECT_EQ(prof().Avatars[16 + i], shop().knifelist[i].weapName);
  EXPECT_EQ(prof().ContentColor->child_count(), 12u);
}

TEST_F(ProfileGame, FillProfileShowsEveryStatisticAsAPlainNumber) {
  // The values all differ, so two labels swapped by mistake would show. 4321 has four digits to
  // prove that no thousands separator is added.
  store().set_int("TotalCups", 4321);
  store().set_int("Coins", 70);
  store().set_int("Crystals", 5);
  store().set_int("TovakB", 12);
  store().set_int("BigB", 3);
  store().set_int("MegaB", 1);
  prof().FillProfile();
  const struct {
    SceneObject* label;
    std::string text;
  } cases[] = {{prof().cups, "4321"},   {prof().coins, "70"},      {prof().crystals, "5"},
               {prof().tovakboxes, "12"}, {prof().bigboxes, "3"},   {prof().megaboxes, "1"},
               {prof().battle, "0"},     {prof().winbattle, "0"},   {prof().tovakers, label_of(shop().Tovakerscount)},
               {prof().idpers, store().get_string("googleid")},      {prof().nameprof, "Plonkster"},
               {prof().namemenu, "Plonkster"}, {prof().nameprofup, "Plonkster"}};
  for (const auto& c : cases) {
    // Fatal on purpose, because the next line reads the label's name even when the texts match.
    ASSERT_NE(c.label, nullptr);
    EXPECT_EQ(label_of(c.label), c.text) << c.label->name;
  }
  // The table above only compares this label with the shop's own; here the value itself is pinned:
  // a new player owns one entry of the whole roster.
  EXPECT_EQ(label_of(prof().tovakers), "1/" + std::to_string(shop().knifelist.size()));
}

TEST_F(ProfileGame, MilestoneIconsUnlockAtTheirThresholds) {
  // Rows come in pairs around a threshold. Box icons go by the sum of the three counters: 40 + 40
  // + 20 = 100 opens icon 1, while 99 does not. Trophies do not count for them: 13000 cups without
  // a box leave icon 7 locked. Icon 0 is open with nothing at all.
  const struct {
    int tovak, big, mega, cups, icon;
    bool locked;
  } cases[] = {
      {99, 0, 0, 0, 1, true},      {40, 40, 20, 0, 1, false},  {699, 0, 0, 0, 7, true},   {500, 100, 100, 0, 7, false},
      {0, 0, 0, 499, 8, true},     {0, 0, 0, 500, 8, false},   {0, 0, 0, 4999, 12, true}, {0, 0, 0, 5000, 12, false},
      {0, 0, 0, 12999, 15, true},  {0, 0, 0, 13000, 15, false}, {0, 0, 0, 13000, 7, true}, {0, 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    store().set_int("TovakB", c.tovak);
    store().set_int("BigB", c.big);
    store().set_int("MegaB", c.mega);
    store().set_int("TotalCups", c.cups);
    // locked() is asked only after this refresh. It has to close icons as well as open them: icon
    // 7 is open at 700 boxes and must be locked again in a later row with none.
    prof().AvatarCheck();
    EXPECT_EQ(prof().locked(c.icon), c.locked) << "icon " << c.icon << " boxes " << c.tovak + c.big + c.mega << " cups " << c.cups;
  }
}

TEST_F(ProfileGame, BoxCountersSummedPastTheirRangeStillUnlock) {
  // The sum is 6442450941, which a 32-bit int cannot hold, so the counters have to be added in a
  // wider type or capped. Icon 7 needs 700.
  store().set_int("TovakB", 2147483647);
  store().set_int("BigB", 2147483647);
  store().set_int("MegaB", 2147483647);
  prof().AvatarCheck();
  EXPECT_FALSE(prof().locked(7));
}

TEST_F(ProfileGame, LockedIconsSayHowToUnlockThemAndChangeNothing) {
  // Both counters stand one short of a threshold: 100 boxes for icon 1 and 5000 trophies for icon
  // 12. Icon 17 is 16 + 1, so its message names roster entry 1.
  store().set_int("TovakB", 99);
  store().set_int("TotalCups", 4999);
  EXPECT_EQ(choose(1), "This icon unlocks at 100 total boxes opened");
  EXPECT_EQ(choose(12), "This icon unlocks at 5000 total trophies");
  EXPECT_EQ(choose(17), "This icon requires " + shop().knifelist[1].weapName);
  EXPECT_EQ(store().get_int("Avatar"), 0);
  EXPECT_TRUE(prof().avatarprof->active_self());
  EXPECT_EQ(prof().avatarprof->image->picture, prof().Avatars[0]);
  store().set_int("TovakB", 100);  // the 100th box
  // The test calls no AvatarCheck after raising the counter, so SetAvatar itself has to judge by
  // the current value.
  EXPECT_EQ(choose(1), "");
  EXPECT_EQ(store().get_int("Avatar"), 1);
}

TEST_F(ProfileGame, LockedIconMessagesByLanguage) {
  // Russian has its own sentences, while Japanese and Arabic fall back to English here. With an
  // empty or unknown language a milestone icon shows just its number, and a roster icon shows no
  // text.
  const struct {
    const char* language;
    int icon;
    std::string message;
  } cases[] = {
      {"Russian", 3, "Эта иконка открывается при 300 открытых ящиках всего"},
      {"Russian", 9, "Эта иконка открывается при 1000 трофеях всего"},
      {"Russian", 16 + 2, "Для этой иконки нужен " + shop().knifelist[2].weapName},
      {"Japanese", 3, "This icon unlocks at 300 total boxes opened"},
      {"Arabic", 16 + 2, "This icon requires " + shop().knifelist[2].weapName},
      {"", 9, "1000"},
      {"Klingon", 3, "300"},
      {"", 16 + 2, ""},
  };
  for (const auto& c : cases) {
    store().set_string("Language", c.language);
    EXPECT_EQ(choose(c.icon), c.message) << c.language << " icon " << c.icon;
  }
}

TEST_F(ProfileGame, TovakerIconUnlocksOnceOwned) {
  const int id = 4;
  // Checked as locked first, so the success below can only come from addtounlock.
  EXPECT_NE(choose(16 + id), "");
  shop().addtounlock(id);
  EXPECT_EQ(choose(16 + id), "");
  EXPECT_EQ(store().get_int("Avatar"), 16 + id);
  // The profile and the menu each have two images, one for milestone icons and one for roster
  // icons. A choice must switch both places and leave just one image of each pair active.
  EXPECT_TRUE(prof().avatarprofpers->active_self());
  EXPECT_TRUE(prof().avatarmenupers->active_self());
  EXPECT_FALSE(prof().avatarprof->active_self());
  EXPECT_FALSE(prof().avatarmenu->active_self());
  EXPECT_EQ(prof().avatarmenupers->image->picture, shop().knifelist[id].weapName);
}

TEST_F(ProfileGame, IconTwentyThenIconThreeEndsOnTheMilestonePair) {
  shop().addtounlock(4);
  // 300 mega boxes alone reach icon 3's threshold of 300, and entry 4 opens icon 20. The switch
  // runs from roster to milestone, so the roster pair has to be hidden again.
  store().set_int("MegaB", 300);
  prof().SetAvatar(20);
  prof().SetAvatar(3);
  EXPECT_EQ(store().get_int("Avatar"), 3);
  EXPECT_TRUE(prof().avatarprof->active_self());
  EXPECT_TRUE(prof().avatarmenu->active_self());
  EXPECT_EQ(prof().avatarprof->image->picture, prof().Avatars[3]);
  EXPECT_EQ(prof().avatarmenu->image->picture, prof().Avatars[3]);
  EXPECT_FALSE(prof().avatarprofpers->active_self());
  EXPECT_FALSE(prof().avatarmenupers->active_self());
}

TEST_F(ProfileGame, ChoosingAnIconClosesTheOpenAvatarPanel) {
  game_.console({"tap /Canvas/TopBar/Avatar"});
  prof().AvatarOpen();
  ASSERT_TRUE(shown(prof().AvatarContentPan));
  prof().SetAvatar(0);
  EXPECT_FALSE(shown(prof().AvatarContentPan));
  EXPECT_FALSE(shown(prof().fakebackbtn2));
  EXPECT_TRUE(shown(prof().ContentProfile));
  // Opening the panel replaced the header with its title, so closing it through a choice has to
  // bring the name back too.
  EXPECT_EQ(label_of(prof().nameprofup), "Plonkster");
}

TEST_F(ProfileGame, IconsOutsideTheListAreRefused) {
  // The two ids just outside the valid range of 0 to size - 1. Unlike a locked icon, they are
  // refused without a toast.
  for (int id : {-1, static_cast<int>(prof().Avatars.size())}) {
    EXPECT_EQ(choose(id), "");
    EXPECT_EQ(store().get_int("Avatar"), 0) << id;
  }
}

TEST_F(ProfileGame, ChangeColorColoursTheThreeNameLabelsAndHighlightsItsButton) {
  prof().ChangeColor(9);
  const Color blue = ManageProf::name_colour(9);
  EXPECT_EQ(blue, (Color{27 / 255.f, 165 / 255.f, 245 / 255.f, 1}));
  for (SceneObject* o : {prof().nameprof, prof().namemenu, prof().nameprofup}) EXPECT_EQ(o->text->color, blue) << o->name;
  EXPECT_EQ(store().get_int("ColorName"), 9);
  // All twelve buttons are checked, so a highlight left on an earlier choice would fail as well.
  for (std::size_t k = 0; k < 12; ++k)
    EXPECT_EQ(prof().ContentColor->child(k)->image->picture, k == 9 ? prof().actbut : prof().nonactbut) << k;

  prof().ChangeColor(0);
  for (SceneObject* o : {prof().nameprof, prof().namemenu, prof().nameprofup}) EXPECT_EQ(o->text->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(store().get_int("ColorName"), 0);
}

TEST_F(ProfileGame, ColourOutsideTheTwelveOnlyClearsTheHighlight) {
  prof().ChangeColor(5);
  // Valid ids run from 0 to 11, so these lie just beyond either end. The stored colour 5 and the
  // label keep their value, but afterwards no button is marked as chosen.
  for (int id : {12, -1}) {
    prof().ChangeColor(id);
    EXPECT_EQ(store().get_int("ColorName"), 5);
    EXPECT_EQ(prof().nameprof->text->color, ManageProf::name_colour(5));
    for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ(prof().ContentColor->child(k)->image->picture, prof().nonactbut);
  }
}

TEST_F(ProfileGame, PanelHeadersByLanguage) {
  // Russian translates the icon title but shows the colour title in English. With no language set
  // the header is left alone, so the player's name stays there.
  const struct {
    const char* language;
    std::string icon, colour;
  } cases[] = {
      {"English", "SELECT ICON", "SELECT COLOR"},   {"Russian", "ВЫБЕРИТЕ ИКОНКУ", "SELECT COLOR"},
      {"Japanese", "アイコンを選択", "色を選択"},       {"Arabic", "اختر أيقونة", "اختر لونًا"},
      {"", "Plonkster", "Plonkster"},
  };
  for (const auto& c : cases) {
    store().set_string("Language", c.language);
    prof().AvatarOpen();
    EXPECT_EQ(label_of(prof().nameprofup), c.icon) << c.language;
    EXPECT_FALSE(prof().ContentProfile->active_self());
    prof().AvatarClosed();
    EXPECT_EQ(label_of(prof().nameprofup), "Plonkster");
    prof().ColorOpen();
    EXPECT_EQ(label_of(prof().nameprofup), c.colour) << c.language;
    EXPECT_TRUE(prof().fakebackbtn->active_self());
    prof().ColorClosed();
    EXPECT_EQ(label_of(prof().nameprofup), "Plonkster");
    EXPECT_TRUE(prof().ContentProfile->active_self());
  }
  // Every language column of both titles must hold some text, even where the header shows English.
  // A null entry is turned into "" first, because a std::string cannot be built from null.
  for (const char* id : {"profile.select_icon", "profile.select_color"})
    for (const char* t : text(id).texts) EXPECT_NE(std::string(t ? t : ""), "") << id;
}

TEST_F(ProfileGame, TwoCharacterRenameRestoresTheStoredName) {
  rename("Zo");
  // The input must be reset along with the store, or the field would go on showing a name that was
  // refused.
  EXPECT_EQ(prof().nickfield->input->text, "Plonkster");
  EXPECT_EQ(store().get_string("username"), "Plonkster");
  EXPECT_EQ(label_of(prof().namemenu), "Plonkster");
}

TEST_F(ProfileGame, RenameFiltersStoresAndRefreshes) {
  // "Bad" is cut out whatever its case, and what is left comes back in capitals. A name with
  // nothing to cut keeps its case, as "Zorbo" does in the restart test.
  rename("myBadZorbo");
  EXPECT_EQ(store().get_string("username"), "MYZORBO");
  EXPECT_EQ(label_of(prof().namemenu), "MYZORBO");
  EXPECT_EQ(label_of(prof().nameprof), "MYZORBO");
  EXPECT_EQ(prof().nickfield->input->text, "MYZORBO");
}

TEST_F(ProfileGame, NewPlayerStartsWithIconZero) {
  EXPECT_TRUE(prof().avatarmenu->active_self());
  EXPECT_EQ(prof().avatarmenu->image->picture, prof().Avatars[0]);
  EXPECT_FALSE(prof().avatarmenupers->active_self());
}

TEST_F(ProfileGame, EveryChoiceSurvivesARestart) {
  shop().addtounlock(2);
  // Saved explicitly so the unlock is there after the restart; icon 18 is 16 + 2 and needs entry
  // 2. The test makes no such call after the icon, colour and name, so these must reach the store
  // by themselves.
  slots().saveload->Saving();
  prof().SetAvatar(18);
  prof().ChangeColor(10);
  rename("Zorbo");
  restart();
  EXPECT_EQ(store().get_string("username"), "Zorbo");
  EXPECT_EQ(label_of(prof().namemenu), "Zorbo");
  EXPECT_EQ(prof().namemenu->text->color, ManageProf::name_colour(10));
  EXPECT_EQ(store().get_int("Avatar"), 18);
  EXPECT_TRUE(prof().avatarmenupers->active_self());
  EXPECT_EQ(prof().avatarmenupers->image->picture, shop().knifelist[2].weapName);
  EXPECT_FALSE(prof().avatarmenu->active_self());
  EXPECT_EQ(prof().ContentColor->child(10)->image->picture, prof().actbut);
}

TEST_F(ProfileGame, TheMenusNameAndAvatarOpenTheProfile) {
  for (const char* path : {"/Canvas/TopBar/Avatar", "/Canvas/TopBar/Name"}) {
    // Both taps start from the home screen, so the second one does not find the profile already
    // open.
    game_.console({"call WindowManager.GoHome"});
    store().set_int("Coins", 42);
    EXPECT_EQ(game_.console({std::string("tap ") + path, "shown @ManageProf.profilepan"}), "true\n") << path;
    EXPECT_EQ(label_of(prof().coins), "42") << path;
  }
}

TEST_F(ProfileGame, GoingHomeFromAnOpenPanelReopensOnTheProfile) {
  for (const char* panel : {"IconButton", "ColorButton"}) {
    // Leaves by Home while a panel is still open, then comes back through the name. Only the last
    // four commands print, one line each: the profile is shown, both panels are closed and the
    // header is the name again.
    EXPECT_EQ(game_.console({"call WindowManager.GoHome", "tap /Canvas/TopBar/Avatar",
                             std::string("tap @ManageProf.profilepan/ContentProfile/Choices/") + panel,
                             "tap @ManageProf.profilepan/Header/Home", "tap /Canvas/TopBar/Name",
                             "shown @ManageProf.ContentProfile", "shown @ManageProf.AvatarContentPan",
                             "shown @ManageProf.ColorContentPan", "text @ManageProf.nameprofup"}),
              "true\nfalse\nfalse\nPlonkster\n")
        << panel;
  }
}

}  // namespace
}  // namespace plonky
