/*
 * Builds small scene trees and checks which object a touch at a given point reaches, and in what
 * order and place objects are laid out. The fixture's builders add nodes, panels and buttons, and
 * its lookup turns a hit into a name, so a case is a point and an expected name. Coordinates are
 * centred on the canvas with y pointing up, and positions are centres. Some tests also read the
 * layout directly, or give the lookup a motion source whose poses shift or scale objects. The
 * second fixture reuses the builders but reports touches stopped by a modal's dim.
 */
#include "platform/hit_test.h"

#include <gtest/gtest.h>

#include "app/window/Motion.h"
#include "platform/scene.h"

namespace plonky {
namespace {

// Tests keep references from the builders while they create more objects, so they rely on the
// scene leaving existing objects where they are.
class HitTestTest : public ::testing::Test {
 protected:
  HitTestTest() : scene_(services_) {}

  SceneObject& node(const char* name, SceneObject* parent, float x = 0, float y = 0) {
    SceneObject& o = scene_.create(name, parent);
    o.position = {x, y, 0};
    return o;
  }
  SceneObject& panel(const char* name, SceneObject* parent, float w, float h, float x = 0, float y = 0) {
    SceneObject& o = node(name, parent, x, y);
    o.rect = RectOffsets{{w, h}, {}, {}};
    o.image = Image{};
    return o;
  }
  SceneObject& button(const char* name, SceneObject* parent, float w, float h, float x = 0, float y = 0) {
    SceneObject& o = panel(name, parent, w, h, x, y);
    o.button = Button{};
    return o;
  }
  // "-" stands for both a point with nothing under it and a touch swallowed by something that is
  // no target; the cases' own messages tell the two apart.
  std::string at(float x, float y) {
    const Hit h = hit_test(scene_.root(), {x, y}, poses_);
    return h.target ? h.target->name : "-";
  }

  // Declared before the scene because the scene is constructed from it; members are built in this
  // order and destroyed in reverse.
  Services services_;
  Scene scene_;
  // Null means objects rest at their own positions. A test that sets it points at a local motion
  // object, so no lookup may follow that object's end.
  const PoseSource* poses_ = nullptr;
};

TEST_F(HitTestTest, TopmostShownInteractableWins) {
  SceneObject& canvas = node("Canvas", nullptr);
  panel("Backdrop", &canvas, 1080, 1920);
  button("A", &canvas, 200, 100, 0, 0);
  button("C", &canvas, 200, 100, 150, 0);  // later sibling, overlaps A's right half
  SceneObject& hidden = node("Hidden", &canvas);
  hidden.set_active(false);
  button("UnderHidden", &hidden, 1080, 1920);  // would cover everything if it were shown
  SceneObject& off = button("Off", &canvas, 200, 100, 0, 300);
  off.set_active(false);
  button("E", &canvas, 200, 100, 0, 300);
  button("D", &canvas, 200, 100, 0, 300).button->interactable = false;  // over E
  button("F", &canvas, 200, 100, 0, -300);
  panel("Popup", &canvas, 400, 200, 0, -300);                          // a plain panel over F
  SceneObject& g = button("G", &canvas, 200, 200, 300, 600);
  panel("Icon", &g, 80, 80);                                            // a picture on the button
  node("Label", &g).text = TextLabel{"G", {}, 40, TextAlign::Center, true, 0, {}, {}};
  SceneObject& field = panel("Field", &canvas, 300, 100, -300, 600);
  field.input = InputField{};
  SceneObject& clear = button("ClearTap", &canvas, 100, 100, -400, -700);
  clear.image->color.a = 0;  // a clear tap area still takes taps

  // Points are picked to separate neighbours. A spans x -100 to 100 and C 50 to 250, so x = 90
  // lies in both and x = -60 in A alone. G's icon spans x 260 to 340, so (360, 660) meets the
  // button outside its picture.
  struct Case {
    float x, y;
    const char* expected;
    const char* why;
  };
  const Case cases[] = {
      {-60, 0, "A", "only A is there"},
      {90, 0, "C", "C is drawn over A"},
      {200, 0, "C", "only C is there"},
      {0, 300, "-", "a disabled button swallows the touch; E under it gets nothing"},
      {0, -300, "-", "a panel over a button swallows the touch"},
      {90, -340, "-", "the panel is wider than F, so F is covered everywhere"},
      {300, 600, "G", "the button's icon passes the touch to the button"},
      {360, 660, "G", "the button's own rectangle"},
      {-300, 600, "Field", "an input field takes touches"},
      {-400, -700, "ClearTap", "an invisible button"},
      {500, -900, "-", "the backdrop has no button"},
      {0, 2000, "-", "outside everything"},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.x, c.y), c.expected) << c.why;
}

// Both hidden states read "-", for different reasons: with the window off nothing is left to
// touch, while with only the group off the window's panel is still there to stop the touch.
TEST_F(HitTestTest, HiddenAncestorHidesTheWholeBranch) {
  SceneObject& canvas = node("Canvas", nullptr);
  SceneObject& window = panel("Window", &canvas, 1080, 1920);
  SceneObject& group = node("Group", &window);
  button("Deep", &group, 200, 100);
  EXPECT_EQ(at(0, 0), "Deep");
  window.set_active(false);
  EXPECT_EQ(at(0, 0), "-");
  window.set_active(true);
  group.set_active(false);
  EXPECT_EQ(at(0, 0), "-") << "the window's own panel takes the touch";
}

TEST_F(HitTestTest, PositionsFollowParentsAndScale) {
  SceneObject& canvas = node("Canvas", nullptr);
  SceneObject& holder = node("Holder", &canvas, 200, 100);
  holder.scale = {2, 2, 1};
  button("Child", &holder, 50, 50, 50, 0);  // centre at 200 + 2*50 = 300, size 100
  EXPECT_EQ(at(300, 100), "Child");
  EXPECT_EQ(at(345, 145), "Child");
  EXPECT_EQ(at(360, 100), "-");
  // The child spans x 250 to 350, so this point lies exactly on its left edge, and the edge counts
  // as inside.
  EXPECT_EQ(at(250, 100), "Child");
}

TEST_F(HitTestTest, GridCellsDecideWhereChildrenAre) {
  SceneObject& canvas = node("Canvas", nullptr);
  SceneObject& grid = node("Grid", &canvas, 0, 0);
  // Cells of 100 with gaps of 20 in 2 columns: the block starts at -110, so the first centre is
  // -110 + 50 = -60 and the next is 120 further, at 60.
  grid.grid = GridLayout{{100, 100}, {20, 20}, 0, 0, 0, 0, 2};
  // Their own positions are ignored; the grid has no rectangle, so the block is centred on it.
  button("Cell0", &grid, 100, 100, 999, 999);
  SceneObject& skipped = button("Skipped", &grid, 100, 100);
  skipped.set_active(false);  // hidden children take no cell
  button("Cell1", &grid, 100, 100);
  button("Cell2", &grid, 100, 100);
  // Block: 2 columns x 2 rows = 220 x 220 around (0, 0).
  EXPECT_EQ(at(-60, 60), "Cell0");
  // Had the hidden child taken a cell, Cell1 would sit at (-60, -60) instead.
  EXPECT_EQ(at(60, 60), "Cell1");
  EXPECT_EQ(at(-60, -60), "Cell2");
  EXPECT_EQ(at(60, -60), "-");
  EXPECT_EQ(at(0, 60), "-") << "the spacing between cells";
}

TEST_F(HitTestTest, ScrollViewClipsAndMovesItsContent) {
  SceneObject& canvas = node("Canvas", nullptr);
  SceneObject& view = node("List", &canvas, 0, 0);
  view.rect = RectOffsets{{400, 400}, {}, {}};
  view.scroll = ScrollView{};
  SceneObject& items = node("Items", &view);
  // Four rows of 200 make 800 pixels of content in a 400 pixel view. Row centres start at y 100,
  // -100, -300 and -500.
  items.grid = GridLayout{{400, 200}, {0, 0}, 0, 0, 0, 0, 1};
  for (const char* n : {"Row0", "Row1", "Row2", "Row3"}) button(n, &items, 400, 200);
  // At the top: rows 0 and 1 fill the view (y 200..0 and 0..-200); row 2 is below it, clipped.
  EXPECT_EQ(at(0, 100), "Row0");
  EXPECT_EQ(at(0, -100), "Row1");
  EXPECT_EQ(at(0, -300), "-");
  // The hit carries the enclosing scroll view along with its target, so a touch on a row still
  // tells which list it belongs to.
  const Hit h = hit_test(scene_.root(), {0, 100});
  ASSERT_NE(h.scroll, nullptr);
  EXPECT_EQ(h.scroll->name, "List");
  // At the bottom the content has moved up by its spare 400 pixels.
  view.scroll->normalized_y = 0;
  EXPECT_EQ(at(0, 100), "Row2");
  EXPECT_EQ(at(0, -100), "Row3");
  EXPECT_EQ(at(0, 300), "-") << "row 1 is above the view now";

  Layout layout;
  lay_out(scene_.root(), nullptr, layout);
  const std::size_t i = layout.find(&view);
  ASSERT_NE(i, Layout::npos);
  EXPECT_FLOAT_EQ(layout.items[i].content.y, 800);
}

TEST_F(HitTestTest, AStretchedRectangleFillsItsParent) {
  SceneObject& canvas = node("Canvas", nullptr);
  SceneObject& box = panel("Box", &canvas, 400, 200, 100, 0);
  // With no size of its own, the button gets its extent from the parent and the offsets set below.
  // The box spans x -100 to 300 and y -100 to 100, so a margin of 10 leaves -90 to 290 and -90 to
  // 90.
  SceneObject& inner = button("Inner", &box, 0, 0);
  inner.rect->offset_min = {10, 10};
  inner.rect->offset_max = {-10, -10};
  EXPECT_EQ(at(100 - 185, 0), "Inner");
  EXPECT_EQ(at(100 - 195, 0), "-") << "inside the box's margin";
  EXPECT_EQ(at(100, 85), "Inner");
  EXPECT_EQ(at(100, 95), "-");
}

TEST_F(HitTestTest, AMenuSlidOutOfViewNoLongerTakesTouches) {
  SceneObject& canvas = node("Canvas", nullptr);
  button("Behind", &canvas, 1080, 400, 0, 0);
  // The menu spans x 80 to 540, flush with the canvas's right edge, and Privacy spans 110 to 510.
  // The probe at x = 310 is the centre of both and also lies on Behind.
  SceneObject& menu = panel("RightMenu", &canvas, 460, 400, 310, 0);
  button("Privacy", &menu, 400, 130);
  window::Motion motion;
  poses_ = &motion;
  // Each clip is started and the motion then advanced before the lookup, so the touch is tested
  // against the pose after the slide and not the one at its start.
  motion.advance(1.0);
  motion.clip_played(menu, "rightmenu");
  motion.advance(1.5);
  EXPECT_EQ(at(310, 0), "Privacy");
  motion.clip_played(menu, "rightmenuoff");
  motion.advance(3.0);
  EXPECT_EQ(at(310, 0), "Behind") << "the menu stays shown, but off the canvas";
  motion.clip_played(menu, "rightmenu");
  motion.advance(4.0);
  EXPECT_EQ(at(310, 0), "Privacy");
}

TEST_F(HitTestTest, PoppingObjectsSettleAtTheirOwnSize) {
  SceneObject& canvas = node("Canvas", nullptr);
  SceneObject& box = button("Box", &canvas, 200, 200);
  window::Motion motion;
  poses_ = &motion;
  // One box plays every clip in turn, so a scale or offset left over from one would also show up
  // in the next.
  for (const char* clip : {"111", "333", "666", "countpower", "boxpodtvflip", "anything"}) {
    motion.advance(10.0);
    motion.clip_played(box, clip);
    motion.advance(20.0);
    const Pose p = motion.pose_of(box);
    EXPECT_FLOAT_EQ(p.scale_x, 1) << clip;
    EXPECT_FLOAT_EQ(p.scale_y, 1) << clip;
    EXPECT_FLOAT_EQ(p.offset.x, 0) << clip;
    EXPECT_EQ(motion.tweens(), 0u) << clip << " is over and forgotten";
    // The box reaches 100 from its centre, so a touch at 95 misses if the scale has settled below
    // 0.95.
    EXPECT_EQ(at(95, 95), "Box") << clip;
  }
}

TEST_F(HitTestTest, AMiniGameFieldIsSeenThroughItsCameraBehindTheWindows) {
  SceneObject& canvas = node("Canvas", nullptr);
  SceneObject& match = panel("Results", &canvas, 1080, 1920);
  button("Start", &match, 400, 150, 0, 0);
  SceneObject& world = node("MiniGames", nullptr);
  SceneObject& field = node("JumpField", &world);
  // The platform's height of 5.67 less the camera's 3.67 gives the 2 units expected below. The sky
  // of 9 x 16 units matches a canvas of 1080 x 1920 at 120 pixels a unit.
  SceneObject& camera = node("Eye", &field, 0, 3.67f);  // any name: the field says which is its camera
  field.camera = camera.id();
  panel("Sky", &camera, 9, 16);
  // The field itself stays active, so the first layout shows that a hidden camera alone keeps the
  // world out.
  camera.set_active(false);
  SceneObject& platform = panel("Platform", &field, 1.2f, 0.25f, 1, 5.67f);

  Layout layout;
  lay_out(scene_.root(), nullptr, layout);
  EXPECT_FALSE(layout.world) << "the camera is still hidden";
  EXPECT_EQ(layout.find(&platform), Layout::npos);

  camera.set_active(true);
  // The same layout object is filled again, so the test also relies on lay_out replacing the
  // earlier result.
  lay_out(scene_.root(), nullptr, layout);
  ASSERT_TRUE(layout.world);
  const std::size_t p = layout.find(&platform);
  ASSERT_NE(p, Layout::npos);
  // 2 units above the camera and 1 to the right, at 120 canvas pixels a unit.
  EXPECT_NEAR(layout.items[p].centre.x, 120, 1e-3);
  EXPECT_NEAR(layout.items[p].centre.y, 240, 1e-3);
  EXPECT_NEAR(layout.items[p].size.x, 144, 1e-3);
  EXPECT_NEAR(layout.items[p].size.y, 30, 1e-3);
  const std::size_t sky = layout.find(camera.find_child("Sky"));
  ASSERT_NE(sky, Layout::npos);
  EXPECT_NEAR(layout.items[sky].size.y, 1920, 1e-3) << "the sky fills the view";
  // Items are stored in drawing order, so a smaller index is drawn earlier and lies further back.
  EXPECT_LT(sky, p) << "drawn behind the field's objects";
  const std::size_t r = layout.find(&match);
  ASSERT_NE(r, Layout::npos);
  EXPECT_GT(r, p) << "the windows are drawn over the world";
  EXPECT_TRUE(layout.items[r].hide_image) << "the match window's backdrop lets the world show";
  EXPECT_EQ(at(0, 0), "Start");

  field.set_active(false);
  lay_out(scene_.root(), nullptr, layout);
  EXPECT_FALSE(layout.world);
  // The index is looked up again, because the earlier one counted the world's items, which are
  // gone now.
  EXPECT_FALSE(layout.items[layout.find(&match)].hide_image);
}

}  // namespace
}  // namespace plonky

namespace plonky {
namespace {

// The same builders, with a touch that names the modal it was stopped by.
class LayerTest : public HitTestTest {
 protected:
  // Hides the base version, which is not virtual, so the tests of this fixture get this one. It
  // passes no poses, and a dim hit is named after the modal that owns the dim.
  std::string at(float x, float y) {
    const Hit h = hit_test(scene_.root(), {x, y});
    if (h.dim) return "dim:" + h.under->name;
    return h.target ? h.target->name : "-";
  }
  // A modal appears twice: its dim as an entry of its own, and then the card.
  std::vector<std::string> order() {
    Layout layout;
    lay_out(scene_.root(), nullptr, layout);
    std::vector<std::string> names;
    for (const Placed& p : layout.items) names.push_back((p.dim ? "dim:" : "") + p.object->name);
    return names;
  }
};

TEST_F(LayerTest, LayersDecideDrawingAndTouchOrderNotSiblingOrder) {
  SceneObject& canvas = scene_.create("Canvas");
  SceneObject& hud = button("Rank", &canvas, 300, 300);  // an early sibling...
  hud.layer = SortLayer::Hud;
  panel("Badge", &hud, 50, 50);  // ...whose child inherits its layer
  button("Window", &canvas, 1080, 1920);  // a later sibling, default layer
  // Canvas and Window share the default layer and keep their tree order. Badge covers (0, 0) too,
  // but like an icon it passes the touch to its button.
  EXPECT_EQ(order(), (std::vector<std::string>{"Canvas", "Window", "Rank", "Badge"}));
  EXPECT_EQ(at(0, 0), "Rank") << "the HUD is over the window";
  EXPECT_EQ(at(400, 0), "Window");
  EXPECT_EQ(canvas.child(0), &hud) << "the child order navigation uses is untouched";
}

TEST_F(LayerTest, AModalCardStopsEveryTouchOutsideIt) {
  SceneObject& canvas = scene_.create("Canvas");
  SceneObject& hud = button("Shop", &canvas, 200, 200, 0, 600);
  hud.layer = SortLayer::Hud;
  SceneObject& card = panel("Reset", &canvas, 600, 400);
  card.layer = SortLayer::Modal;
  card.modal = true;
  button("Yes", &card, 200, 100, -150, -100);
  SceneObject& toast = panel("Toast", &canvas, 800, 120, 0, 600);
  toast.layer = SortLayer::Toast;
  // Set on the toast alone, yet its text child must let touches through as well: both cover (0,
  // 600), where the Shop button is expected once the card is gone.
  toast.touchable = false;
  panel("ToastText", &toast, 700, 100);

  // The dim sits right before its card and after the HUD, so it covers the Shop button but neither
  // the card nor the toast.
  EXPECT_EQ(order(), (std::vector<std::string>{"Canvas", "Shop", "dim:Reset", "Reset", "Yes", "Toast", "ToastText"}));
  struct Case {
    Vec2 at;
    const char* want;
  };
  const Case cases[] = {
      {{-150, -100}, "Yes"},        // a button on the card
      {{100, 100}, "-"},            // the card itself: swallowed
      {{0, 600}, "dim:Reset"},      // the HUD button under the dim, through a toast that takes no touch
      {{-500, -900}, "dim:Reset"},  // anywhere else on the canvas
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.at.x, c.at.y), c.want) << c.at.x << "," << c.at.y;

  card.set_active(false);
  EXPECT_EQ(at(0, 600), "Shop") << "the dim goes with its card";
}

TEST_F(LayerTest, TheTopmostOfTwoModalsWins) {
  SceneObject& canvas = scene_.create("Canvas");
  SceneObject& first = panel("Chat", &canvas, 800, 800);
  first.layer = SortLayer::Modal;
  first.modal = true;
  button("Send", &first, 200, 100, 0, -300);
  // Both cards share the modal layer, so the later sibling lies on top. It spans y -150 to 150,
  // which leaves the chat's button at -300 outside it and under its dim.
  SceneObject& second = panel("Confirm", &canvas, 400, 300);
  second.layer = SortLayer::Modal;
  second.modal = true;
  button("Ok", &second, 200, 100);
  EXPECT_EQ(at(0, 0), "Ok");
  EXPECT_EQ(at(0, -300), "dim:Confirm") << "the chat's button lies under the newer card's dim";
}

}  // namespace
}  // namespace plonky
