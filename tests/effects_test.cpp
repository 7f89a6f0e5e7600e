// The small presentation behaviours: press feedback, grid cells, spinning and
// the one-finger turn, visibility by position, sibling order, the ambient light,
// the menu's colour schemes and the drifting background's single successor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/AnimPress.h"
#include "effects/ButtonManager.h"
#include "effects/MenuChanger.h"
#include "effects/RotateController.h"
#include "effects/background_swim.h"
#include "effects/changefoncolor.h"
#include "effects/destroybackground.h"
#include "effects/fakestartinvis.h"
#include "effects/invishero.h"
#include "effects/invismain.h"
#include "effects/invstar.h"
#include "effects/resizecontent.h"
#include "effects/rotate.h"
#include "effects/skininvis.h"
#include "effects/vsegdasverhy.h"
#include "menu/MajorSc.h"
#include "platform/placement.h"
#include "platform/scene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/HeadlessServices.h"

namespace plonky {
namespace {

// Fixture for single behaviours on a bare scene. No engine runs here, so each test calls the hooks
// itself and picks the dt, which lets the expected values be worked out by hand.
class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() : scene_(hs_.services) {}

  SceneObject& make(const char* name, SceneObject* parent = nullptr) { return scene_.create(name, parent); }

  // hs_ must stay declared above scene_: members are initialised in declaration order, and the
  // scene's constructor takes hs_.services.
  testing_support::HeadlessServices hs_;
  Scene scene_;
};

TEST_F(EffectsTest, APressedButtonSettlesAtNinetyFivePercentAndComesBack) {
  SceneObject& b = make("Button");
  AnimPress& press = b.add<AnimPress>();
  press.on_pointer_down();
  for (int i = 0; i < 120; ++i) press.update(1.0f / 60);
  EXPECT_NEAR(b.scale.x, 0.95f, 1e-5f);
  EXPECT_NEAR(b.scale.y, 0.95f, 1e-5f);
  EXPECT_FLOAT_EQ(b.scale.z, 1.0f);
  // One frame of 1/60 s closes half the gap.
  press.on_pointer_up();
  press.update(1.0f / 60);
  EXPECT_NEAR(b.scale.x, 0.975f, 1e-5f);
  for (int i = 0; i < 120; ++i) press.update(1.0f / 60);
  EXPECT_NEAR(b.scale.x, 1.0f, 1e-5f);
}

TEST_F(EffectsTest, AFrameLongerThanAThirtiethJumpsStraightToTheTarget) {
  // These results fit a share of 30 * dt of the gap, capped at 1: 1/60 s gives half and 1/30 s
  // gives all of it. Without the cap, 2 s would cover 60 gaps and put the scale at 1 - 60 * 0.05 =
  // -2.
  const float frames[] = {1.0f / 30, 0.05f, 2.0f};
  for (float dt : frames) {
    SceneObject& b = make("Button");
    b.scale = {1, 1, 0.4f};
    AnimPress& press = b.add<AnimPress>();
    press.on_pointer_down();
    press.update(dt);
    EXPECT_FLOAT_EQ(b.scale.x, 0.95f) << dt;
    EXPECT_FLOAT_EQ(b.scale.y, 0.95f) << dt;
    EXPECT_FLOAT_EQ(b.scale.z, 1.0f) << dt;  // z always heads for 1
  }
  SceneObject& b = make("Still");
  b.add<AnimPress>().update(0);  // no time, no change
  EXPECT_FLOAT_EQ(b.scale.x, 1.0f);
}

TEST_F(EffectsTest, GridCellsAreHalfTheWidthLessSixteenRoundedHalfToEven) {
  // Half the width is rounded to an integer, ties going to the even one, and 16 is taken off.
  // Width 65 gives 32.5, then 32, then 16; width 67 gives 33.5, then 34, then 18. Rounding ties
  // upward would give 17 for 65.
  const struct {
    float width, cell;
  } cases[] = {{65, 16}, {67, 18}, {66, 17}, {69, 18}, {71, 20}, {65.2f, 17}, {64.8f, 16}, {32, 0}, {1080, 524}};
  for (const auto& c : cases) EXPECT_EQ(resizecontent::cell_for(c.width), c.cell) << c.width;

  SceneObject& grid = make("Grid");
  grid.rect = RectOffsets{{67, 300}, {}, {}};
  grid.grid = GridLayout{};
  grid.add<resizecontent>().on_start();
  EXPECT_EQ(grid.grid->cell_size.x, 18);
  EXPECT_EQ(grid.grid->cell_size.y, 18);
  SceneObject& bare = make("NoGrid");  // nothing to size: nothing happens
  bare.rect = RectOffsets{{67, 300}, {}, {}};
  bare.add<resizecontent>().on_start();
  EXPECT_FALSE(bare.grid.has_value());
}

TEST_F(EffectsTest, TheSpinDependsOnTheTagAndTheHoldersScale) {
  // Each case makes two fixed steps, so z ends at twice the turn of one: 0.2 for groundblock, -0.1
  // for deadsuper, 25 for an untagged model. A holder at scale 130 stops the untagged model, but a
  // groundblock under it still turns.
  const struct {
    const char* tag;
    float holder_scale;
    float z_after_two;
  } cases[] = {{"groundblock", 1, 0.4f}, {"deadsuper", 1, -0.2f}, {"Untagged", 1, 50}, {"Untagged", 130, 0},
               {"groundblock", 130, 0.4f}};
  for (const auto& c : cases) {
    SceneObject& holder = make("Holder");
    holder.scale = {c.holder_scale, c.holder_scale, c.holder_scale};
    SceneObject& m = make("Model", &holder);
    m.tag = c.tag;
    // The untagged model under the 130 holder starts at 40, so the expected 0 shows that its angle
    // is set to zero and not merely left alone.
    m.rotation = {0, 0, c.holder_scale == 130 && std::string(c.tag) == "Untagged" ? 40.0f : 0.0f};
    rotate& spin = m.add<rotate>();
    spin.fixed_update(0.02f);
    spin.fixed_update(0.02f);
    EXPECT_NEAR(m.rotation.z, c.z_after_two, 1e-5f) << c.tag << " " << c.holder_scale;
  }
}

TEST_F(EffectsTest, OnlyOneFingerTurnsTheModel) {
  SceneObject& m = make("Model");
  m.rotation = {-90, 30, -270};
  RotateController& turn = m.add<RotateController>();
  turn.on_start();
  EXPECT_FLOAT_EQ(turn.x, -90);
  EXPECT_FLOAT_EQ(turn.y, 30);
  // The rows run in order on one model, so each x_after builds on the row before. One finger takes
  // off 0.4 degrees a pixel: -90 - 10 * 0.4 = -94, then -94 + 5 * 0.4 = -92. Movement with two or
  // three fingers is dropped, not saved up for the next turn.
  const struct {
    int fingers;
    float dx;
    float x_after;  // the turn about the upright axis afterwards
  } frames[] = {
      {0, 50, -90},   // nobody touches
      {1, 10, -94},   // 10 px to the right turns it 4 degrees back
      {2, 50, -94},   // a pinch is not a turn
      {3, -20, -94},
      {1, -5, -92},
      {0, 0, -92},
  };
  for (const auto& f : frames) {
    hs_.input.touch_count = f.fingers;
    hs_.input.touch_delta_x = f.dx;
    turn.late_update(1.0f / 60);
    EXPECT_FLOAT_EQ(turn.x, f.x_after) << f.fingers << " " << f.dx;
  }
  // Fields and axes cross over: field x, read from rotation.x at the start, ends up in rotation.y,
  // while field y goes from 30 to -90, the angle rotation.x shows. The z angle survives the turn.
  EXPECT_FLOAT_EQ(m.rotation.x, -90);
  EXPECT_FLOAT_EQ(m.rotation.y, -92);
  EXPECT_FLOAT_EQ(m.rotation.z, -270);
  EXPECT_FLOAT_EQ(turn.y, -90);
}

TEST_F(EffectsTest, ChildrenHideFromEightUnitsUpOrDown) {
  const float u = kPixelsPerUnit;  // canvas pixels a unit
  // No camera is set here, so positions are canvas pixels and the limit of 8 units is scaled by
  // kPixelsPerUnit. The limit itself already hides, above and below.
  const struct {
    float y;
    bool shown;
  } cases[] = {{0, true}, {7.99f * u, true}, {8 * u, false}, {9 * u, false}, {-8 * u, false}, {-7.5f * u, true}};
  for (const auto& c : cases) {
    SceneObject& o = make("Hero");
    SceneObject& a = make("A", &o);
    SceneObject& b = make("B", &o);
    o.position.y = c.y;
    o.add<invishero>().fixed_update(0.02f);
    EXPECT_EQ(a.active_self(), c.shown) << c.y / u;
    EXPECT_EQ(b.active_self(), c.shown) << c.y / u;
  }
}

TEST_F(EffectsTest, InAFieldSeenThroughACameraTheLimitsAreInUnits) {
  SceneObject& field = make("Field");
  // Giving the field a camera switches the objects under it to plain units. Read as canvas pixels,
  // a y of 8 would be a small fraction of a unit and the child would stay shown.
  field.camera = field.id();
  SceneObject& o = make("Hero", &field);
  SceneObject& a = make("A", &o);
  o.position.y = 8;
  o.add<invishero>().fixed_update(0.02f);
  EXPECT_FALSE(a.active_self());
  o.position.y = 7;
  o.behaviours().front()->fixed_update(0.02f);
  EXPECT_TRUE(a.active_self());
}

TEST_F(EffectsTest, TheFirstChildShowsOnlyAcrossTheView) {
  const float u = kPixelsPerUnit;
  // The range is lopsided: x must lie strictly between -17 and 15 units, and an object exactly on
  // either limit has its first child hidden.
  const struct {
    float x;
    bool shown;
  } cases[] = {{0, true}, {-17 * u, false}, {-16.9f * u, true}, {15 * u, false}, {14.9f * u, true}, {40 * u, false}};
  for (const auto& c : cases) {
    SceneObject& o = make("Main");
    SceneObject& first = make("First", &o);
    SceneObject& second = make("Second", &o);
    o.position.x = c.x;
    o.add<invismain>().fixed_update(0.02f);
    EXPECT_EQ(first.active_self(), c.shown) << c.x / u;
    EXPECT_TRUE(second.active_self());  // only child 0 is watched
  }
}

// T needs a settable content pointer, a kTypeName and a fixed_update. The cases reuse one mark, so
// its child goes hidden, shown, hidden, shown, which checks the switch in both directions.
template <class T>
void start_mark_follows_content(Scene& scene) {
  SceneObject& content = scene.create("Content");
  SceneObject& o = scene.create("Mark");
  SceneObject& first = scene.create("First", &o);
  T& b = o.add<T>();
  b.fixed_update(0.02f);  // no content: left alone
  EXPECT_TRUE(first.active_self());
  b.content = &content;
  const struct {
    float x;
    bool shown;
  } cases[] = {{0, false}, {0.5f, true}, {-3, false}, {200, true}};
  for (const auto& c : cases) {
    content.position.x = c.x;
    b.fixed_update(0.02f);
    EXPECT_EQ(first.active_self(), c.shown) << T::kTypeName << " " << c.x;
  }
}

TEST_F(EffectsTest, TheStartMarksFollowTheContentsLocalX) {
  start_mark_follows_content<fakestartinvis>(scene_);
  start_mark_follows_content<invstar>(scene_);
}

TEST_F(EffectsTest, ASkinTilesPictureHidesOutOfViewAndComesBack) {
  SceneObject& tile = make("Tile");
  tile.rect = RectOffsets{{300, 300}, {}, {}};
  SceneObject& picture = make("Picture", &tile);
  // The watcher sits on the tile and switches the child picture. If it hid its own object, the
  // engine would stop calling its late_update and it could not undo the hiding.
  skininvis& watch = tile.add<skininvis>();
  watch.late_update(0);
  EXPECT_TRUE(picture.active_self());
  // The view's right edge is at 540 and the tile reaches 150 to each side of its centre. At 540 +
  // 151 its left edge is at 541, one pixel out; at 540 + 149 it is at 539, one pixel in.
  tile.position.x = 540 + 151;  // wholly past the right edge
  watch.late_update(0);
  EXPECT_FALSE(picture.active_self());
  tile.position.x = 540 + 149;  // a sliver in view
  watch.late_update(0);
  EXPECT_TRUE(picture.active_self());
}

TEST_F(EffectsTest, AlwaysFirstAmongItsSiblings) {
  SceneObject& parent = make("List");
  make("A", &parent);
  make("B", &parent);
  SceneObject& head = make("Head", &parent);
  vsegdasverhy& first = head.add<vsegdasverhy>();
  first.fixed_update(0.02f);
  EXPECT_EQ(parent.child(0), &head);
  make("C", &parent).set_first_sibling();
  first.fixed_update(0.02f);
  EXPECT_EQ(parent.child(0), &head);
  EXPECT_EQ(parent.child_count(), 4u);
}

TEST_F(EffectsTest, TheAmbientLightIsWhiteOrBlack) {
  SceneObject& o = make("Light");
  changefoncolor& light = o.add<changefoncolor>();
  light.update(0);
  EXPECT_EQ(scene_.ambient_sky, (Color{0, 0, 0, 1}));
  EXPECT_EQ(scene_.ambient_equator, (Color{0, 0, 0, 1}));
  light.colorcheck = true;
  light.update(0);
  EXPECT_EQ(scene_.ambient_sky, (Color{1, 1, 1, 1}));
  EXPECT_EQ(scene_.ambient_equator, (Color{1, 1, 1, 1}));
}

// The drifting background and the menu colours in a whole game: they reach the
// main menu controller through its slot.
class MenuEffectsGame : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game_.start(error)) << error;
    game_.past_sign_in();
  }
  MajorSc& menu() { return *slots().mainMenu.get(); }
  Scene& scene() { return game_.app().scene(); }
  int count(SceneObject* parent, const std::string& name) {
    int n = 0;
    for (SceneObject* c : parent->children()) n += c->name == name;
    return n;
  }
  // Puts a named square under the main menu panel, where count() can find it. The side is the
  // length before scaling: 100 at scale 2 reaches 100 pixels from the centre.
  SceneObject& area(const char* name, const char* tag, Vec3 at, float side) {
    SceneObject& o = scene().create(name, menu().mainmenupan);
    o.tag = tag;
    o.position = at;
    o.rect = RectOffsets{{side, side}, {}, {}};
    return o;
  }
  testing_support::HeadlessGame game_;
};

TEST_F(MenuEffectsGame, ATileSpawnsOneSuccessorAtTheSpawnPointAndNoSecond) {
  SceneObject* pan = menu().mainmenupan;
  ASSERT_TRUE(pan && menu().curpos);
  SceneObject& tile = area("TestTile", "Start", {0, 0, 0}, 100);
  tile.scale = {2, 2, 1};
  tile.add<background_swim>();
  area("FirstTarget", "Target", {150, 150, 0}, 20);
  // 0.2 units a second along both axes: the tile's corner (100 px out at
  // scale 2) meets the target within a few seconds.
  game_.frames(60 * 5);
  ASSERT_EQ(count(pan, "TestTile"), 2);
  EXPECT_EQ(tile.tag, "Block");
  // The successor is expected at sibling index 2. It takes over the tile's scale but not its new
  // tag: the used tile is now Block, while the copy carries Start and can spawn in its turn.
  SceneObject* copy = pan->child(2);
  ASSERT_EQ(copy->name, "TestTile");
  EXPECT_NE(copy, &tile);
  EXPECT_EQ(copy->scale.x, 2);
  EXPECT_EQ(copy->tag, "Start");
  EXPECT_EQ(copy->rotation.z, 0);
  // A second target in the tile's way finds it "Block": no more copies of it.
  const Vec3 at = tile.position;
  area("SecondTarget", "Target", {at.x + 50, at.y + 50, 0}, 20);
  game_.frames(60 * 2);
  EXPECT_EQ(count(pan, "TestTile"), 2);
}

TEST_F(MenuEffectsGame, TheDriftIsPointTwoUnitsASecondOnBothAxes) {
  SceneObject& tile = area("TestTile", "Start", {0, 0, 0}, 10);
  tile.add<background_swim>();
  game_.frames(1);  // it starts
  const Vec3 from = tile.position;
  game_.frames(60);
  EXPECT_NEAR(tile.position.x - from.x, 0.2f * kPixelsPerUnit, 0.5f);
  EXPECT_NEAR(tile.position.y - from.y, 0.2f * kPixelsPerUnit, 0.5f);
}

TEST_F(MenuEffectsGame, OnlyBlockTilesAreDestroyedPastTheEdge) {
  SceneObject* pan = menu().mainmenupan;
  // Each area tries one condition against End, which spans -100 to 100. Old overlaps it and is
  // Block, so it goes; New overlaps but is Start; Far is Block but begins at 850, out of reach.
  area("End", "Untagged", {0, 0, 0}, 200).add<destroybackground>();
  area("Old", "Block", {50, 50, 0}, 100);
  area("New", "Start", {-50, -50, 0}, 100);
  area("Far", "Block", {900, 900, 0}, 100);
  game_.frames(2);
  EXPECT_EQ(count(pan, "Old"), 0);
  EXPECT_EQ(count(pan, "New"), 1);
  EXPECT_EQ(count(pan, "Far"), 1);
}

TEST_F(MenuEffectsGame, TheMenuTakesOneOfSixSchemesOfThreeColours) {
  MenuChanger& colours = *slots().menuChanger.get();
  ASSERT_EQ(colours.menu1.size(), 6u);
  ASSERT_EQ(colours.menu2.size(), 6u);
  ASSERT_EQ(colours.menu3.size(), 6u);
  ASSERT_TRUE(colours.mainwin && colours.light1 && colours.light2);
  bool seen[6] = {};
  // With even picks, the chance that 200 tries miss some scheme is about 6 * (5/6)^200, below 1 in
  // 10^14, so the final check does not fail by bad luck.
  for (int i = 0; i < 200; ++i) {
    colours.ChangeColor();
    ASSERT_GE(colours.scheme, 0);
    ASSERT_LT(colours.scheme, 6);
    seen[colours.scheme] = true;
    const auto k = static_cast<std::size_t>(colours.scheme);
    EXPECT_EQ(colours.mainwin->image->color, colours.menu1[k]);
    EXPECT_EQ(colours.light1->image->color, colours.menu2[k]);
    EXPECT_EQ(colours.light2->image->color, colours.menu3[k]);
  }
  for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(MenuEffectsGame, PickingAColourLeavesTheGamesRandomSequenceAlone) {
  // This is a copy of the generator, taken ahead of the colour changes. Had they drawn from the
  // game's own sequence, the two would be out of step; the range of 2^30 makes a chance match very
  // unlikely.
  Random before = game_.app().random();
  slots().menuChanger.get()->ChangeColor();
  slots().menuChanger.get()->ChangeColor();
  EXPECT_EQ(game_.app().random().random_int(0, 1 << 30), before.random_int(0, 1 << 30));
}

TEST_F(MenuEffectsGame, TheLinkButtonOpensTheTwoAddressesByName) {
  SceneObject& o = scene().create("Links", menu().mainmenupan);
  ButtonManager& links = o.add<ButtonManager>();
  // take_new hands over the lines logged since the last call, so each check sees the clicks just
  // made. The bare call below throws away what was logged before the first click.
  auto lines = [&] {
    std::string all;
    for (const std::string& l : game_.app().log().take_new()) all += l + "\n";
    return all;
  };
  lines();
  links.Click("nothing");
  links.Click("");
  EXPECT_EQ(lines().find("open"), std::string::npos);
  links.Click("privacy");
  EXPECT_NE(lines().find("the privacy policy"), std::string::npos);
  links.Click("like");
  EXPECT_NE(lines().find("the store page"), std::string::npos);
}

}  // namespace
}  // namespace plonky
