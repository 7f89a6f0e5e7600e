// The roster screens: a click on a list item opens the character page with
// the Tovaker's labels, power panel, slots and skin models, or hands a waiting
// track reward of power points to that Tovaker; the page's skin browsing and
// dots; and the whole way a player upgrades a Tovaker from its page.
#include "roster/Derjatelitem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Console.h"
#include "app/GameApp.h"
#include "boxes/Opencases.h"
#include "core/SavingLoading.h"
#include "effects/RotateController.h"
#include "menu/Languages.h"
#include "menu/MajorSc.h"
#include "menu/WindowManager.h"
#include "platform/action.h"
#include "platform/device_services.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "roster/InfoPers.h"
#include "roster/MainShop.h"
#include "scene/RosterScene.h"
#include "scene/SceneKit.h"
#include "tracks/roadtotrophy.h"
#include "tracks/tovakpass.h"
#include "tests/support/Tap.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/HeadlessServices.h"
#include "tests/support/RosterFixture.h"

namespace plonky {
namespace {

namespace fs = std::filesystem;

// Reads the object's own switch and accepts null, which counts as off.
bool set_on(const SceneObject* o) { return o && o->active_self(); }
// An object without an image gives a text no picture uses, so a failed comparison prints something
// readable instead of crashing.
std::string picture_of(const SceneObject* o) { return o && o->image ? o->image->picture : std::string("<none>"); }
// Colour channels are floats from 0 to 1; they are scaled by 255 and rounded, so small float
// errors do not matter. Alpha is not compared.
bool is_color(const SceneObject* o, int r, int g, int b) {
  if (!o || !o->image) return false;
  const Color c = o->image->color;
  return std::lround(c.r * 255) == r && std::lround(c.g * 255) == g && std::lround(c.b * 255) == b;
}

// Points another controller's object field at `o`, by the field's name. False
// when the controller has no such field (its screen is not built yet).
bool wire(Behaviour& b, const char* field, SceneObject* o) {
  // Goes through the controller's type description rather than a member, so the test still
  // compiles when the field does not exist; the caller then gets false and can skip.
  const FieldInfo* f = b.type().field(field);
  if (!f || !f->visit_refs) return false;
  f->visit_refs(b, [o](SceneObject*& p) { p = o; });
  return true;
}

// One test Tovaker. The place in the array below is its id, the first skin is the default one, and
// power 0 goes with a Tovaker that is not owned.
struct Pers {
  const char* name;
  const char* type;
  std::vector<std::string> skins;
  bool bought;
  int power;
};

// Six Tovakers; ids 5 and up are framed by the page's wide holder.
const Pers kRoster[] = {
    {"Fizzle", "blue", {"Fizzle", "Fizzle Frost", "Fizzle Gold"}, true, 1},  // selected
    {"Grumbo", "green", {"Grumbo"}, true, 6},
    {"Wisp", "rainbow", {"Wisp"}, false, 0},
    {"Tonk", "purple", {"Tonk", "Tonk Knight"}, true, 9},
    {"Zib", "yellow", {"Zib"}, false, 0},
    {"Mossy", "red", {"Mossy", "Mossy Rust"}, true, 7},
};

// Builds the roster window, the character page and the controllers a click can reach, and starts
// with the list filled and the roster window open.
class PageTest : public testing_support::RosterFixture {
 protected:
  void SetUp() override {
    RosterFixture::SetUp();
    shop_->Destroychild();
    shop_->FillList();
    show(shop_->personpan);  // the player is on the roster window
  }

  void build(Scene& s) override {
    SceneObject& game = build_game(s);
    box_ = &kit::node(s, &game, "Opencases").add<Opencases>();
    // The box screen's picture object, which the page keeps on the skin being shown; the tests
    // read it back from here.
    box_->persmat = &kit::picture(s, &game, "RevealPicture", "", 10, 10);
    kit::node(s, &game, "InfoPers").add<InfoPers>();
    road_ = &kit::node(s, &game, "roadtotrophy").add<roadtotrophy>();
    pass_ = &kit::node(s, &game, "tovakpass").add<tovakpass>();
    SceneObject& models = kit::node(s, &s.library(), "Models");
    for (std::size_t i = 0; i < std::size(kRoster); ++i) {
      const Pers& p = kRoster[i];
      add_tovaker(s, {p.name, p.type, p.skins, p.bought, p.power, static_cast<int>(i)}, &models, [](SceneObject& m) {
        // The model is given a turn and an active controller on purpose, so the tests can see that
        // the page's copies stand at 0 with the controller off.
        m.rotation = {0, 140, 0};
        m.add<RotateController>();  // the finger turn the page switches off on its copies
      });
      // Sounds are found by Tovaker id, so this list has to grow in step with the roster.
      shop_->pers_audio.push_back(p.name);
    }
    SceneObject& canvas = kit::node(s, nullptr, "Canvas");
    SceneObject& menu_window = kit::node(s, &canvas, "MainMenuWin");
    shop_->PersMenuContent = &kit::node(s, &menu_window, "SelectedTovaker");
    SceneObject& voice = kit::node(s, &menu_window, "Voice");
    // Gives the voice object a sound source whose list of played names the tests read.
    voice.sound = SoundSource{};
    shop_->PersSpeak = &voice;
    menu_ = &kit::node(s, &canvas, "MajorSc").add<MajorSc>();
    menu_->tovakpasspan = &kit::node(s, &canvas, "TovakPass");
    // The pass window must start closed: while it is open with a picker waiting, a click on a list
    // item pays a reward instead of opening the page.
    menu_->tovakpasspan->set_active(false);
    // The window the roster screens put their summary into.
    menu_->mainmenupan = &menu_window;
    kit::node(s, &kit::node(s, &menu_window, "Buttons"), "PassButton");
    add_toasts(s);
    build_roster_screens(s, *shop_);
  }

  // List items take their values when they are built, so a test that edits a Tovaker calls this
  // before opening its page.
  void rebuild() {
    shop_->Destroychild();
    shop_->FillList();
    show(shop_->personpan);
  }
  bool tap(SceneObject* o) { return testing_support::tap(o); }
  bool open(int id) { return tap(item_object(id)); }
  // The names of the models on display in a page holder.
  std::vector<std::string> shown_in(const SceneObject* holder) {
    std::vector<std::string> out;
    // Skins not on display stay in the holder switched off, so only active children count; the
    // holder's light is not a model.
    for (const SceneObject* c : holder->children())
      if (c->name != "Directional Light" && c->active_self()) out.push_back(c->name);
    return out;
  }
  // One value per dot in child order, true for the highlight colour. Comparing the whole list also
  // catches two lit dots or none.
  std::vector<bool> lit_dots() {
    std::vector<bool> out;
    for (const SceneObject* d : shop_->circlecontent->children()) out.push_back(is_color(d, 65, 157, 240));
    return out;
  }

  Opencases* box_ = nullptr;
  roadtotrophy* road_ = nullptr;
  tovakpass* pass_ = nullptr;
};

// ------------------------------------------------------------------ opening a page

TEST_F(PageTest, EveryListItemOpensItsPage) {
  for (int id = 0; id < static_cast<int>(std::size(kRoster)); ++id) {
    SCOPED_TRACE(id);
    // Each page is opened from the roster window, so the previous page has to be left first.
    show(shop().personpan);
    ASSERT_TRUE(open(id));
    EXPECT_EQ(store_.get_int("TempPersID"), id);
    EXPECT_TRUE(shown(shop().PersonRewiePan));
    // Owned or not, the page opens and names the default skin.
    EXPECT_EQ(label_of(shop().Aftername), kRoster[id].skins[0]);
  }
}

TEST_F(PageTest, PageShowsTheTovakerAndItsPowerPanel) {
  struct Row {
    int id;
    int powerpoint;
    const char* points;  // powerpointpers
    const char* price;   // coinstoupgrade
    const char* level;   // powerpers
    bool upgrade;        // upgrade button and power panel shown
    bool ready;          // active button, ready bar, highlight
    bool select;
    bool locked;         // the not-owned overlay
  };
  // At level 1 the next level costs 20 points and 20 coins, so 12 points are not ready and 20 are.
  // At level 6 it takes 210: 209 is one short, while 500 is ready and the label still shows the
  // real 500/210.
  const Row rows[] = {
      {0, 12, "12/20", "20", "1", true, false, true, false},
      {0, 20, "20/20", "20", "1", true, true, true, false},
      {1, 209, "209/210", "480", "6", true, false, true, false},
      {1, 500, "500/210", "480", "6", true, true, true, false},
      {3, 900, "", "", "9", false, false, true, false},  // nothing left to buy
      {2, 0, "", "", "0", false, false, false, true},    // not owned, never levelled
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("id " + std::to_string(r.id) + " with " + std::to_string(r.powerpoint));
    // Emptied before each row, because the page leaves these two labels alone when there is
    // nothing to upgrade. Without this the text of the row before would remain and the expected
    // empty text could not be told from it.
    set_label(shop().powerpointpers, "");
    set_label(shop().coinstoupgrade, "");
    pers(r.id).powerpoint = r.powerpoint;
    pers(r.id).cups = 23;
    pers(r.id).rank = 3;
    pers(r.id).fillamountrank = 0.4f;
    rebuild();
    ASSERT_TRUE(open(r.id));
    EXPECT_EQ(label_of(shop().rankpers), "3");
    EXPECT_EQ(label_of(shop().cupspers), "23");
    EXPECT_EQ(label_of(shop().powerpers), r.level);
    EXPECT_EQ(label_of(shop().powerpointpers), r.points);
    EXPECT_EQ(label_of(shop().coinstoupgrade), r.price);
    EXPECT_EQ(shown(shop().upgrade), r.upgrade);
    EXPECT_EQ(shown(shop().powerprogresspanel), r.upgrade);
    // Checked even where the panel is hidden: the button must be put back to its inactive picture,
    // not keep the one from an earlier page.
    EXPECT_EQ(picture_of(shop().upgradebtn), r.ready ? "UpgradeButtonOn" : "UpgradeButtonOff");
    // For a hidden panel the bar and the highlight may hold old values, so they are only compared
    // while it is shown.
    if (r.upgrade) {  // the highlight and the bar sit on the power panel
      EXPECT_EQ(set_on(shop().slidebackpers), r.ready);
      EXPECT_EQ(picture_of(shop().fillamountpower), r.ready ? "PowerBarReady" : "PowerBar");
    }
    EXPECT_EQ(shown(shop().selectbtn), r.select);
    EXPECT_EQ(shown(shop().closedpers), r.locked);
    // The picture's name is made from the rank, which was set to 3 above.
    EXPECT_EQ(picture_of(shop().rankimagepers), "Rank3");
  }
}

TEST_F(PageTest, PowerBarShowsThePointsTowardsTheNextLevel) {
  pers(0).powerpoint = 12;
  rebuild();
  ASSERT_TRUE(open(0));
  // 12 of the 20 points needed is 0.6; the list item and the page must show the same share.
  EXPECT_FLOAT_EQ(shop().fillamountpower->image->fill_amount, 0.6f);
  EXPECT_FLOAT_EQ(item(0).fillamountpower, 0.6f);
  // 45 of 20 would be 2.25, so the fill has to be capped at 1.
  pers(0).powerpoint = 45;  // more than needed: the bar is full, not beyond
  rebuild();
  ASSERT_TRUE(open(0));
  EXPECT_FLOAT_EQ(shop().fillamountpower->image->fill_amount, 1.0f);
}

TEST_F(PageTest, TopLevelPageMarksTheItemAndKeepsTheButtonInactive) {
  ASSERT_TRUE(open(0));
  // Brings the page into the ready state first. The page objects are shared by all Tovakers, so
  // opening the level 9 one has to undo the active button rather than merely not set it.
  pers(0).powerpoint = 20;
  rebuild();
  ASSERT_TRUE(open(0));
  ASSERT_EQ(picture_of(shop().upgradebtn), "UpgradeButtonOn");
  show(shop().personpan);
  ASSERT_TRUE(open(3));  // level 9
  EXPECT_TRUE(set_on(item(3).lastlvl));
  EXPECT_EQ(picture_of(shop().upgradebtn), "UpgradeButtonOff");
  EXPECT_FALSE(shown(shop().upgrade));
}

// A Tovaker unlocked a moment ago is listed at level 0 once; its page must not
// offer the previous page's upgrade.
TEST_F(PageTest, FreshlyUnlockedTovakerOffersNoUpgradeYet) {
  // Leaves an active upgrade button on the shared page, which is the state that could leak into
  // the next Tovaker's page.
  pers(0).powerpoint = 20;
  rebuild();
  ASSERT_TRUE(open(0));
  ASSERT_TRUE(shown(shop().upgrade));
  shop().addtounlock(4);
  show(shop().personpan);
  // The list is not rebuilt here on purpose: the item still says level 0, and it is opening the
  // page that raises both the item and the roster record to 1.
  ASSERT_EQ(item(4).power, 0);
  ASSERT_TRUE(open(4));
  EXPECT_EQ(item(4).power, 1);
  EXPECT_EQ(pers(4).power, 1);
  EXPECT_FALSE(shown(shop().upgrade));
  EXPECT_FALSE(shown(shop().powerprogresspanel));
  EXPECT_EQ(picture_of(shop().upgradebtn), "UpgradeButtonOff");
  // Owning the Tovaker is enough to select it, even though the upgrade panel stays away on this
  // first visit.
  EXPECT_TRUE(shown(shop().selectbtn));
  EXPECT_FALSE(shown(shop().closedpers));
}

TEST_F(PageTest, GadgetAndStarPowerSlots) {
  struct Row {
    int power;
    bool gadjet, star;
    bool gadget_lock;
    const char* gadget;
    bool star_lock;
    const char* starpic;
  };
  // Two separate conditions: the level removes the lock, from 7 for the gadget and from 9 for the
  // star power, and ownership changes the picture. At level 8 an owned star power therefore still
  // looks locked, and at 9 without one the lock is gone but the picture stays.
  const Row rows[] = {
      {6, false, false, true, "GadgetLocked", true, "StarPowerLocked"},
      {6, true, false, true, "GadgetLocked", true, "StarPowerLocked"},  // a gadget below 7 stays hidden
      {7, false, false, false, "GadgetLocked", true, "StarPowerLocked"},
      {7, true, false, false, "GadgetOwned", true, "StarPowerLocked"},
      {8, true, true, false, "GadgetOwned", true, "StarPowerLocked"},
      {9, true, false, false, "GadgetOwned", false, "StarPowerLocked"},
      {9, false, true, false, "GadgetLocked", false, "StarPowerOwned"},  // listed as 10
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.power));
    pers(1).power = r.power;
    pers(1).gadjet = r.gadjet;
    pers(1).starpower = r.star;
    rebuild();
    ASSERT_TRUE(open(1));
    // Child 0 of a slot is its lock, so true means the slot is still closed.
    EXPECT_EQ(set_on(shop().gadget->child(0)), r.gadget_lock);
    EXPECT_EQ(picture_of(shop().gadget), r.gadget);
    EXPECT_EQ(set_on(shop().starpower->child(0)), r.star_lock);
    EXPECT_EQ(picture_of(shop().starpower), r.starpic);
  }
}

TEST_F(PageTest, VoiceIsHeardOnlyWithSoundOn) {
  // The setting is read when the page opens. The silent first visit must leave nothing behind, so
  // after the second visit exactly one sound has been played.
  store_.set_int("Sound", 0);
  ASSERT_TRUE(open(1));
  EXPECT_TRUE(shop().PersSpeak->sound->played.empty());
  store_.set_int("Sound", 1);
  show(shop().personpan);
  ASSERT_TRUE(open(1));
  EXPECT_EQ(shop().PersSpeak->sound->played, std::vector<std::string>{"Grumbo"});
}

TEST_F(PageTest, OpeningThePageHidesTheLevelUpSlide) {
  // Switched on by hand, as if left from an earlier level-up, so the page has something to hide.
  show(shop().powerupanimslide);
  ASSERT_TRUE(open(0));
  EXPECT_FALSE(set_on(shop().powerupanimslide));
}

// ------------------------------------------------------------------ skins on the page

TEST_F(PageTest, ModelsGoToTheHolderOfTheirFraming) {
  // There are two holders, and the id decides which one is used. A page has to empty the other
  // holder as well, or the models of two Tovakers would be on display together.
  ASSERT_TRUE(open(0));
  // The page loads a model for each skin at once and leaves only one active; browsing then
  // switches between them.
  EXPECT_EQ(names_in(shop().RewieContent),
            (std::vector<std::string>{"Directional Light", "Fizzle", "Fizzle Frost", "Fizzle Gold"}));
  EXPECT_EQ(shown_in(shop().RewieContent), std::vector<std::string>{"Fizzle"});
  for (SceneObject* m : shop().RewieContent->children()) {
    // The light belongs to the holder, not to the Tovaker. It has no RotateController to ask for,
    // and it must also survive each clearing.
    if (m->name == "Directional Light") continue;
    EXPECT_EQ(m->rotation.y, 0) << m->name;
    EXPECT_FALSE(m->get<RotateController>()->enabled) << m->name;
  }

  show(shop().personpan);
  ASSERT_TRUE(open(5));  // the close holder is cleared, the wide one filled
  EXPECT_EQ(names_in(shop().RewieContent), std::vector<std::string>{"Directional Light"});
  EXPECT_EQ(names_in(shop().RewieContentOLD),
            (std::vector<std::string>{"Directional Light", "Mossy", "Mossy Rust"}));
  EXPECT_EQ(shown_in(shop().RewieContentOLD), std::vector<std::string>{"Mossy"});

  show(shop().personpan);
  ASSERT_TRUE(open(1));  // and back: nothing stays behind
  EXPECT_EQ(names_in(shop().RewieContentOLD), std::vector<std::string>{"Directional Light"});
  EXPECT_EQ(names_in(shop().RewieContent), (std::vector<std::string>{"Directional Light", "Grumbo"}));
  // One dot for one skin: the dots of the pages opened before have been removed, not added to.
  EXPECT_EQ(shop().circlecontent->child_count(), 1u);
}

TEST_F(PageTest, OneSkinHasNoBrowsingAndNoDots) {
  ASSERT_TRUE(open(1));
  EXPECT_FALSE(shown(shop().leftcheckbtn));
  EXPECT_FALSE(shown(shop().rightcheckbtn));
  EXPECT_FALSE(shown(shop().circlecontent));
  // Back to a Tovaker with three skins, to show that the arrows and dots hidden for a single skin
  // return.
  show(shop().personpan);
  ASSERT_TRUE(open(0));
  EXPECT_TRUE(shown(shop().leftcheckbtn));
  EXPECT_TRUE(shown(shop().rightcheckbtn));
  EXPECT_TRUE(shown(shop().circlecontent));
  EXPECT_EQ(shop().circlecontent->child_count(), 3u);
}

TEST_F(PageTest, BrowsingWrapsRoundBothWays) {
  ASSERT_TRUE(open(0));
  struct Step {
    bool right;
    const char* skin;
    std::vector<bool> dots;
  };
  // Starting on skin 0, three steps right visit 1, 2 and 0 again, then two steps left visit 2 and
  // 1. Both ends of the list are crossed, one in each direction.
  const Step steps[] = {
      {true, "Fizzle Frost", {false, true, false}}, {true, "Fizzle Gold", {false, false, true}},
      {true, "Fizzle", {true, false, false}},       {false, "Fizzle Gold", {false, false, true}},
      {false, "Fizzle Frost", {false, true, false}},
  };
  EXPECT_EQ(lit_dots(), (std::vector<bool>{true, false, false}));
  for (const Step& st : steps) {
    ASSERT_TRUE(tap(st.right ? shop().rightcheckbtn : shop().leftcheckbtn));
    EXPECT_EQ(shown_in(shop().RewieContent), std::vector<std::string>{st.skin});
    EXPECT_EQ(label_of(shop().Aftername), st.skin);
    // The model, the name, the box screen's picture and the dots have to move together; checking
    // one alone would miss a step that updates the rest too late.
    EXPECT_EQ(picture_of(box_->persmat), st.skin);
    EXPECT_EQ(lit_dots(), st.dots) << st.skin;
  }
}

TEST_F(PageTest, SelectedTovakerOpensOnTheSkinInUse) {
  // Tovaker 0 is the selected one, so its remembered skin 2 decides what the page opens on.
  pers(0).choosenum = 2;
  rebuild();
  ASSERT_TRUE(open(0));
  EXPECT_EQ(shown_in(shop().RewieContent), std::vector<std::string>{"Fizzle Gold"});
  EXPECT_EQ(label_of(shop().Aftername), "Fizzle Gold");
  EXPECT_EQ(picture_of(box_->persmat), "Fizzle Gold");
  EXPECT_EQ(lit_dots(), (std::vector<bool>{false, false, true}));

  // Any other Tovaker opens on its default skin, whatever skin it last used.
  pers(5).choosenum = 1;
  rebuild();
  ASSERT_TRUE(open(5));
  EXPECT_EQ(shown_in(shop().RewieContentOLD), std::vector<std::string>{"Mossy"});
  EXPECT_EQ(picture_of(box_->persmat), "Mossy");
}

TEST_F(PageTest, BrowsingAnEmptyPageChangesNothing) {
  set_label(shop().Aftername, "before");
  // Called directly, as no page has been opened and there are no skins to step through. With a
  // count of zero the wrap-round must do nothing instead of picking an index.
  shop().RightChoose();
  shop().LeftChoose();
  EXPECT_EQ(label_of(shop().Aftername), "before");
}

TEST_F(PageTest, SelectingTheSkinOnDisplay) {
  ASSERT_TRUE(open(5));
  // One step right from the default skin, so the selection has to record index 1 and not simply
  // the default.
  ASSERT_TRUE(tap(shop().rightcheckbtn));
  ASSERT_TRUE(tap(shop().selectbtn));
  EXPECT_TRUE(pers(5).choosen);
  EXPECT_EQ(pers(5).choosenum, 1);
  // Just one Tovaker is selected at a time, so choosing another must clear the old mark.
  EXPECT_FALSE(pers(0).choosen);
  // Selecting leaves the page: its models and dots are removed, and the chosen skin's model
  // appears in the main menu holder.
  EXPECT_EQ(names_in(shop().RewieContentOLD), std::vector<std::string>{"Directional Light"});
  EXPECT_EQ(shop().circlecontent->child_count(), 0u);
  EXPECT_EQ(names_in(shop().PersMenuContent),
            (std::vector<std::string>{"Directional Light", "MenuPrimer", "Mossy Rust"}));
}

TEST_F(PageTest, SelectButtonIsOnlyOfferedForOwnedTovakers) {
  ASSERT_TRUE(open(2));
  // A tap reports false when the button cannot be pressed, so both must be out of reach for a
  // Tovaker that is not owned.
  EXPECT_FALSE(tap(shop().selectbtn));
  EXPECT_FALSE(tap(shop().upgradebtn));
}

// ------------------------------------------------------------------ upgrading from the page

TEST_F(PageTest, UpgradeButtonFollowsThePointsOnThePage) {
  struct Row {
    int powerpoint, coins;
    int power_after, points_after, coins_after;
    std::vector<std::string> toasts;
  };
  // With 25 points and 20 coins the price of 20 and 20 leaves 5 points and 0 coins at level 2. One
  // coin or one point short, nothing is spent and the message names what is lacking.
  const Row rows[] = {
      {25, 20, 2, 5, 0, {}},
      {25, 19, 1, 25, 19, {"You don't have enough coins!"}},
      {19, 5000, 1, 19, 5000, {"The fighter does not have enough power points!"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.powerpoint) + " points, " + std::to_string(r.coins) + " coins");
    // Toasts outlive a row, so those of the previous one are removed first; otherwise toasts()
    // would return them as well.
    for (SceneObject* c : menu_->object().children())
      if (c->name == "Notification") engine_->scene().destroy(c);
    // The first row raises the level, and the later rows need the level 1 price again.
    pers(0).power = 1;
    pers(0).powerpoint = r.powerpoint;
    store_.set_int("Coins", r.coins);
    rebuild();
    ASSERT_TRUE(open(0));
    ASSERT_TRUE(tap(shop().upgradebtn));
    EXPECT_EQ(pers(0).power, r.power_after);
    EXPECT_EQ(pers(0).powerpoint, r.points_after);
    EXPECT_EQ(store_.get_int("Coins"), r.coins_after);
    EXPECT_EQ(toasts(), r.toasts);
  }
}

// ------------------------------------------------------------------ power points from the tracks

TEST_F(PageTest, PassWindowTurnsAClickIntoAFreeTrackReward) {
  show(menu_->tovakpasspan);
  // Set to a known id, so the check at the end can show that the click on Tovaker 3 did not go on
  // to open its page.
  store_.set_int("TempPersID", 0);
  pass_->power_point_picker(4, false, "40");
  const long saves_before = saves();
  // A mark that can only vanish if the list is really built again; the size alone could look right
  // without that.
  shop().sortid_tk = {-1};  // emptied and filled again by a rebuild
  ASSERT_TRUE(open(3));
  // Claims of the free track are kept in gettr and those of the paid track in gettr2, by tier
  // number.
  EXPECT_EQ(pass_->gettr, std::vector<int>{4});
  EXPECT_TRUE(pass_->gettr2.empty());
  // The reward is written to the profile exactly once, neither lost nor saved twice.
  EXPECT_EQ(saves(), saves_before + 1);
  // The list was built again.
  EXPECT_EQ(shop().sortid_tk.size(), shop().knifelist.size());
  EXPECT_EQ(std::count(shop().sortid_tk.begin(), shop().sortid_tk.end(), -1), 0);
  EXPECT_EQ(store_.get_int("TempPersID"), 0);
  EXPECT_FALSE(shown(shop().PersonRewiePan));
}

TEST_F(PageTest, PassWindowTurnsAClickIntoAPaidTrackReward) {
  show(menu_->tovakpasspan);
  // The flag picks the track: true sends tier 9 to gettr2 and leaves the free list empty.
  pass_->power_point_picker(9, true, "40");
  ASSERT_TRUE(open(1));
  EXPECT_TRUE(pass_->gettr.empty());
  EXPECT_EQ(pass_->gettr2, std::vector<int>{9});
  EXPECT_FALSE(shown(shop().PersonRewiePan));
}

// The tier a picker pays is the one it was opened for, never what a key the
// store could not write reads back as: no tier 0 for a failed write, and keys
// left over from another picker pay nothing.
TEST_F(PageTest, PassPickerPaysTheTierItWasOpenedForWhateverTheKeysSay) {
  show(menu_->tovakpasspan);
  // Writes fail only while the picker opens and work again before the click, so the picker's own
  // memory is the one place tier 4 can come from.
  store_.refuse_writes(StoreFault::DiskFull);
  pass_->power_point_picker(4, false, "40");
  store_.refuse_writes(StoreFault::None);
  // A key that was not written reads as 0, which is also a valid tier. Paying by the key would
  // therefore claim tier 0 by mistake.
  EXPECT_EQ(store_.get_int("IdPowerPoint2"), 0);  // the hand-over key never landed
  ASSERT_TRUE(open(3));
  EXPECT_EQ(pass_->gettr, std::vector<int>{4});

  // Stale keys with no picker open pay nothing.
  store_.set_int("IdPowerPoint3", 9);
  store_.set_int("its3", 2);
  show(menu_->tovakpasspan);
  show(shop().personpan);
  const std::vector<int> before = pass_->gettr2;
  open(1);
  EXPECT_EQ(pass_->gettr2, before);
}

// The pass entry layout: child 0 the body; body child 3 the free reward, body
// child 5 the holder of the paid item.
SceneObject& pass_entry(Scene& s, SceneObject& track, const std::string& name) {
  SceneObject& entry = kit::node(s, &track, name);
  SceneObject& body = kit::node(s, &entry, "Body");
  // Six parts, because the rewards are looked up by position and child 5 has to exist.
  for (int k = 0; k < 6; ++k) kit::node(s, &body, "Part" + std::to_string(k));
  SceneObject& free_reward = *body.child(3);
  free_reward.button = Button{};
  free_reward.image = Image{};
  // The paid item sits one level deeper than the free one, at path #0/#5/#0 instead of #0/#3.
  SceneObject& paid = kit::node(s, body.child(5), "Paid");
  paid.button = Button{};
  paid.image = Image{};
  paid.animation = Animation{};
  return entry;
}

TEST_F(PageTest, PassRewardCreditsTheAmountAndMarksTheEntry) {
  Scene& s = engine_->scene();
  SceneObject& track = kit::node(s, nullptr, "PassTrack");
  for (int i = 0; i < 6; ++i) pass_entry(s, track, "Tier" + std::to_string(i));
  SceneObject& amount = kit::label(s, nullptr, "Amount", "x40", 30, 100, 40);
  // While the controller lacks these fields the test is skipped, not failed, because there would
  // be no entry to mark.
  if (!wire(*pass_, "Content", &track) || !wire(*pass_, "howmuchgetpers", &amount))
    GTEST_SKIP() << "the season pass has no power-point picker yet";
  show(menu_->tovakpasspan);
  pass_->power_point_picker(4, false, "x40");
  pers(3).powerpoint = 7;
  ASSERT_TRUE(open(3));
  // The amount is read from the text x40, so 7 + 40 = 47 here; the paid reward further down adds
  // another 40 for 87.
  EXPECT_EQ(pers(3).powerpoint, 47);
  EXPECT_FALSE(track.find("#4/#0/#3")->button->interactable);
  // The neighbouring tier must stay open, which catches an index that is off by one.
  EXPECT_TRUE(track.find("#3/#0/#3")->button->interactable);

  pass_->power_point_picker(2, true, "x40");
  show(shop().personpan);
  ASSERT_TRUE(open(3));
  EXPECT_EQ(pers(3).powerpoint, 87);
  SceneObject* paid = track.find("#2/#0/#5/#0");
  EXPECT_FALSE(paid->button->interactable);
  // A claimed paid entry also stops its animation, which the free entry does not have.
  EXPECT_FALSE(paid->animation->enabled);
}

TEST_F(PageTest, RoadPickerTurnsAClickIntoItsReward) {
  Scene& s = engine_->scene();
  SceneObject& picker = kit::node(s, nullptr, "RoadPicker");
  SceneObject& track = kit::node(s, nullptr, "RoadTrack");
  for (int i = 0; i < 4; ++i) {
    SceneObject& entry = kit::node(s, &track, "Step" + std::to_string(i));
    SceneObject& body = kit::node(s, &entry, "Body");
    for (int k = 0; k < 4; ++k) kit::node(s, &body, "Part" + std::to_string(k));
    // Only child 3 gets a button, the place the road looks for a step's reward.
    body.child(3)->button = Button{};
  }
  SceneObject& amount = kit::label(s, nullptr, "Amount", "25", 30, 100, 40);
  // The three fields the road picker needs: its panel, the track with the steps, and the label the
  // amount is read from.
  if (!wire(*road_, "ContentPan", &picker) || !wire(*road_, "Content", &track) ||
      !wire(*road_, "howmuchgetpers", &amount))
    GTEST_SKIP() << "the trophy road has no power-point picker yet";
  road_->open_picker(2, "25");
  store_.set_int("TempPersID", 0);
  const long saves_before = saves();
  ASSERT_TRUE(open(5));
  EXPECT_EQ(road_->gettr, std::vector<int>{2});
  // This Tovaker starts with no points, so the balance equals the 25 on the label.
  EXPECT_EQ(pers(5).powerpoint, 25);
  EXPECT_FALSE(track.find("#2/#0/#3")->button->interactable);
  // One claim, one save, the same as for the pass.
  EXPECT_EQ(saves(), saves_before + 1);
  EXPECT_EQ(store_.get_int("TempPersID"), 0);
  EXPECT_FALSE(shown(shop().PersonRewiePan));
  EXPECT_FALSE(shown(&picker));  // the picker closes
}

// ------------------------------------------------------------------ the whole game, through the console

class ConsoleUpgrade : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes each run of the whole game repeat the same way.
    testing_support::HeadlessGame::Setup setup;
    setup.seed = 3;
    std::string error;
    ASSERT_TRUE(game_.start(setup, error)) << error;
    app_ = game_.get();
    // The console writes into the two streams, which is how the tests read its answers.
    con_ = std::make_unique<Console>(*app_, out_, err_);
    // The first steps of a new player, in the order the game asks for them: the language, then the
    // name, then the button that saves it.
    run({"wait 1.5", "tap @Languages.contentoflangpan2/English", "type @AutManager.IF \"Tallo\"",
         "tap @AutManager.savebtn"});
  }
  // The console uses the app and both streams. The streams are declared after con_ and would be
  // destroyed before it, so it is released here while they still exist.
  void TearDown() override { con_.reset(); }
  void run(std::initializer_list<const char*> lines) {
    // A failed assertion leaves only this helper: the remaining lines are not run, but the calling
    // test goes on.
    for (const char* l : lines) ASSERT_EQ(con_->run_line(l), Console::Status::Ok) << l << ": " << err_.str();
  }
  std::string print(const std::string& line) {
    // Emptied first, so the answer holds the output of this one line and nothing printed earlier.
    out_.str("");
    EXPECT_EQ(con_->run_line(line), Console::Status::Ok) << line << ": " << err_.str();
    std::string s = out_.str();
    // One trailing newline is removed, so answers can be compared with plain text.
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  ProfileStore& store() { return app_->store(); }

  testing_support::HeadlessGame game_;
  GameApp* app_ = nullptr;
  std::unique_ptr<Console> con_;
  std::ostringstream out_, err_;
};

TEST_F(ConsoleUpgrade, AtExactlyThePriceAndOneBelow) {
  struct Row {
    int coins;
    bool upgraded;
  };
  // The order matters: the refused attempt with 19 coins must leave level 1 and the 20 points
  // untouched, and the second row then upgrades from exactly that state.
  const Row rows[] = {{19, false}, {20, true}};  // level 1: 20 points and 20 coins
  // Gives Tovaker 0 the 20 points it needs, then rebuilds the list so its item shows them.
  run({"call MainShop.poweradd 0 20 ; call MainShop.Destroychild ; call MainShop.FillList"});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.coins);
    store().set_int("Coins", r.coins);
    run({"call WindowManager.GotoWindow @MainShop.personpan", "tap @MainShop.itemHolderList[0]"});
    EXPECT_EQ(store().get_int("TempPersID"), 0);
    EXPECT_EQ(print("text @MainShop.powerpointpers"), "20/20");
    EXPECT_EQ(print("text @MainShop.coinstoupgrade"), "20");
    run({"tap @MainShop.upgradebtn"});
    const Tovakers& t = slots().knifeshop->knifelist[0];
    EXPECT_EQ(t.power, r.upgraded ? 2 : 1);
    EXPECT_EQ(t.powerpoint, r.upgraded ? 0 : 20);
    EXPECT_EQ(store().get_int("Coins"), r.upgraded ? 0 : 19);
    EXPECT_EQ(print("toasts"), r.upgraded ? "" : "You don't have enough coins!");
    if (r.upgraded) {
      // The open page moves on to the next price at once: level 2 asks for 30 points and 35 coins.
      EXPECT_EQ(print("text @MainShop.powerpointpers"), "0/30");
      EXPECT_EQ(print("text @MainShop.coinstoupgrade"), "35");
      // The level texts on the page and on the list item are read a second after the press, later
      // than the new price.
      run({"wait 1"});
      EXPECT_EQ(print("text @MainShop.powerpers"), "2");
      EXPECT_EQ(print("text @MainShop.itemHolderList[0]/Level"), "2");
    }
    run({"wait 6"});  // the toast goes
  }
}

TEST_F(ConsoleUpgrade, PageOfTheStartingTovaker) {
  // Reaches the page as a player does, through the menu button, where the upgrade test jumps
  // straight to the window.
  run({"tap @MajorSc.mainmenupan/Buttons/TovakersButton", "tap @MainShop.itemHolderList[0]"});
  EXPECT_EQ(print("text @MainShop.Aftername"), "Bramblot");
  EXPECT_EQ(print("text @MainShop.persontype"), "STARTING TOVAKER");
  EXPECT_EQ(print("text @MainShop.personskill"), "DAMAGE DEALER");
  EXPECT_EQ(print("text @MainShop.personrewie"), app_->content().descriptionEn[0]);
  EXPECT_EQ(print("shown @MainShop.selectbtn"), "true");
  EXPECT_EQ(print("shown @MainShop.closedpers"), "false");
  // A new profile: no points yet, the level 1 price, and a single skin with its one dot.
  EXPECT_EQ(print("text @MainShop.powerpointpers"), "0/20");
  EXPECT_EQ(print("count @MainShop.circlecontent"), "1");
}

}  // namespace
}  // namespace plonky
