/*
 * Builds scene trees in code, runs the layout pass over them and compares rectangles, fitted text
 * sizes and dirty marks with numbers worked out by hand for a canvas of 1080 by 1920. The
 * fixture's tests read positions straight off the objects, counted from the parent's centre; they
 * call run_all to force a full layout and run where the dirty marks should decide what is done.
 * The mirror tests go one step further and call lay_out after the pass to get placed centres, with
 * the text language set before the pass in each round.
 */
#include "platform/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/placement.h"
#include "platform/scene.h"

namespace plonky {
namespace {

// Canvas rectangles are compared as left, bottom, right, top around the parent's centre.
struct Box {
  float l, b, r, t;
};

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() : scene_(services_) {}

  SceneObject& node(const char* name, SceneObject* parent = nullptr) { return scene_.create(name, parent); }
  // The object gets no rectangle here; the layout pass works it out from the anchors. One made by
  // sized() brings its size along.
  SceneObject& anchored(const char* name, SceneObject* parent, Anchors a) {
    SceneObject& o = node(name, parent);
    o.anchors = a;
    return o;
  }
  SceneObject& sized(const char* name, SceneObject* parent, float w, float h) {
    SceneObject& o = node(name, parent);
    o.rect = RectOffsets{{w, h}, {}, {}};
    return o;
  }
  // position is the centre of the object, counted from its parent's centre, so half the size is
  // taken off and added: 200 by 100 at the origin gives -100, -50, 100, 50. An object with no
  // rectangle counts as a point.
  static Box box(const SceneObject& o) {
    const Vec2 s = o.rect ? o.rect->size : Vec2{0, 0};
    return {o.position.x - s.x / 2, o.position.y - s.y / 2, o.position.x + s.x / 2, o.position.y + s.y / 2};
  }
  static void expect_box(const SceneObject& o, Box want, const std::string& what) {
    const Box got = box(o);
    EXPECT_NEAR(got.l, want.l, 1e-3) << what;
    EXPECT_NEAR(got.b, want.b, 1e-3) << what;
    EXPECT_NEAR(got.r, want.r, 1e-3) << what;
    EXPECT_NEAR(got.t, want.t, 1e-3) << what;
  }

  Services services_;
  Scene scene_;
  LayoutPass pass_;
};

TEST_F(LayoutTest, AnchorPresetsAgainstTheCanvas) {
  struct Case {
    const char* name;
    Anchors a;
    Box want;
  };
  // Both anchors on one point leave the size fixed at 200 by 100, and the pivot says which point
  // of the rectangle sits there. For the top-right corner the point is (540, 960) and the pivot
  // {1, 1}, so the box runs from 340 to 540 and from 860 to 960.
  auto fixed = [](Vec2 at, Vec2 pivot, Vec2 offset = {0, 0}) {
    Anchors a;
    a.min = a.max = at;
    a.pivot = pivot;
    a.offset = offset;
    a.size = {200, 100};
    return a;
  };
  // Anchors apart make the rectangle follow the parent, less the insets: 20 and 40 across give
  // -540 + 20 = -520 and 540 - 40 = 500. When the insets cross, as 600 and 600 do at 60 and -60,
  // the width is zero at their midpoint, 0, and not negative.
  auto stretch = [](Vec2 min, Vec2 max, Vec2 in_min, Vec2 in_max, Vec2 size = {0, 0}) {
    Anchors a;
    a.min = min;
    a.max = max;
    a.inset_min = in_min;
    a.inset_max = in_max;
    a.size = size;
    return a;
  };
  const Case cases[] = {
      {"centre", fixed({0.5f, 0.5f}, {0.5f, 0.5f}), {-100, -50, 100, 50}},
      {"top-left corner", fixed({0, 1}, {0, 1}), {-540, 860, -340, 960}},
      {"top-right corner", fixed({1, 1}, {1, 1}), {340, 860, 540, 960}},
      {"bottom-left corner", fixed({0, 0}, {0, 0}), {-540, -960, -340, -860}},
      {"bottom-right corner", fixed({1, 0}, {1, 0}), {340, -960, 540, -860}},
      {"top centre with an offset", fixed({0.5f, 1}, {0.5f, 1}, {0, -40}), {-100, 820, 100, 920}},
      {"pivot outside the anchor's side", fixed({1, 0.5f}, {0, 0.5f}), {540, -50, 740, 50}},
      {"stretch over everything", stretch({0, 0}, {1, 1}, {0, 0}, {0, 0}), {-540, -960, 540, 960}},
      {"stretch with insets", stretch({0, 0}, {1, 1}, {20, 30}, {40, 50}), {-520, -930, 500, 910}},
      {"top bar: stretched across, fixed height",
       [] {
         Anchors a;
         a.min = {0, 1};
         a.max = {1, 1};
         a.pivot = {0.5f, 1};
         a.size = {0, 150};
         a.inset_min = {10, 0};
         a.inset_max = {10, 0};
         return a;
       }(),
       {-530, 810, 530, 960}},
      {"left half", stretch({0, 0}, {0.5f, 1}, {0, 0}, {0, 0}), {-540, -960, 0, 960}},
      {"insets wider than the parent give no room", stretch({0, 0}, {1, 1}, {600, 0}, {600, 0}), {0, -960, 0, 960}},
  };
  for (const Case& c : cases) {
    SceneObject& o = anchored(c.name, nullptr, c.a);
    pass_.run_all(scene_);
    expect_box(o, c.want, c.name);
    scene_.destroy(&o);
    scene_.flush();
  }
}

TEST_F(LayoutTest, ChildrenAnchorInTheNearestRectangleAbove) {
  SceneObject& card = sized("Card", nullptr, 600, 400);
  card.position = {100, 200, 0};
  SceneObject& group = node("Group", &card);  // no rectangle of its own
  group.position = {50, 0, 0};
  Anchors corner;
  // Close hangs its own top-right corner on the card's, so from (250, 200) around the group it
  // reaches 100 left and 80 down, to 150 and 120. Its position has to make up for the group's
  // shift of 50, because the group has no rectangle to anchor in.
  corner.min = corner.max = {1, 1};
  corner.pivot = {1, 1};
  corner.size = {100, 80};
  SceneObject& close = anchored("Close", &group, corner);
  Anchors fill;
  fill.min = {0, 0};
  fill.max = {1, 1};
  SceneObject& back = anchored("Back", &card, fill);
  pass_.run_all(scene_);
  // The card's top-right corner is (300, 200) around its centre, (250, 200) around the group.
  expect_box(close, {150, 120, 250, 200}, "anchored through a group");
  expect_box(back, {-300, -200, 300, 200}, "fills the card");
}

TEST_F(LayoutTest, SafeAreaKeepsOnlyMarkedObjectsClear) {
  Anchors bar;
  bar.min = {0, 1};
  bar.max = {1, 1};
  bar.pivot = {0.5f, 1};
  bar.size = {0, 100};
  bar.safe_area = true;
  SceneObject& top = anchored("TopBar", nullptr, bar);
  Anchors back;
  back.min = {0, 0};
  back.max = {1, 1};
  SceneObject& backdrop = anchored("Backdrop", nullptr, back);
  pass_.run_all(scene_);
  expect_box(top, {-540, 860, 540, 960}, "desktop: no margins");

  // The margins are left, right, top, bottom: the bar's left edge goes from -540 to -510, its
  // right from 540 to 520 and its top from 960 to 870, with the height still 100.
  pass_.set_safe_area({30, 20, 90, 0});
  EXPECT_GT(pass_.run(scene_), 0u) << "new margins lay everything out again";
  expect_box(top, {-510, 770, 520, 870}, "clear of the notch and the sides");
  expect_box(backdrop, {-540, -960, 540, 960}, "a backdrop still fills the canvas");
}

TEST_F(LayoutTest, ColumnsAndRowsPlaceOnlyShownChildren) {
  struct Case {
    const char* name;
    Stack st;
    bool hide_middle;
    Box a, b, c;  // b is checked only when shown
  };
  // A 400 box has its top at 200, so 20 of padding starts the first child at 180 and each next one
  // is 50 + 10 lower. Centred, the three take 170 and run from 85 to -85; at the end the last one
  // stops at -180. Across, the side padding of 5 puts the edges at -195 and 195.
  auto column = [](Stack::Align main, Stack::Align cross, bool stretch) {
    Stack s;
    s.axis = Stack::Axis::Column;
    s.spacing = 10;
    s.padding_top = 20;
    s.padding_bottom = 20;
    s.padding_left = 5;
    s.padding_right = 5;
    s.main = main;
    s.cross = cross;
    s.stretch = stretch;
    return s;
  };
  Stack row;
  row.axis = Stack::Axis::Row;
  row.spacing = 10;
  row.padding_left = 20;
  row.cross = Stack::Align::Start;
  using A = Stack::Align;
  const Case cases[] = {
      {"column from the top", column(A::Start, A::Center, false), false,
       {-50, 130, 50, 180}, {-50, 70, 50, 120}, {-50, 10, 50, 60}},
      {"hidden child takes no room", column(A::Start, A::Center, false), true,
       {-50, 130, 50, 180}, {}, {-50, 70, 50, 120}},
      {"column centred", column(A::Center, A::Center, false), false,
       {-50, 35, 50, 85}, {-50, -25, 50, 25}, {-50, -85, 50, -35}},
      {"column at the bottom, children to the left", column(A::End, A::Start, false), false,
       {-195, -60, -95, -10}, {-195, -120, -95, -70}, {-195, -180, -95, -130}},
      {"stretched across", column(A::Start, A::Center, true), false,
       {-195, 130, 195, 180}, {-195, 70, 195, 120}, {-195, 10, 195, 60}},
      {"row from the left, children at the top", row, false,
       {-180, 150, -80, 200}, {-70, 150, 30, 200}, {40, 150, 140, 200}},
  };
  for (const Case& c : cases) {
    SceneObject& box = sized(c.name, nullptr, 400, 400);
    box.stack = c.st;
    SceneObject& a = sized("A", &box, 100, 50);
    SceneObject& b = sized("B", &box, 100, 50);
    SceneObject& d = sized("C", &box, 100, 50);
    // Hidden before the pass, the middle child leaves its slot to the last one, whose 10 to 60
    // becomes 70 to 120. Its own position is then left out of the comparison.
    if (c.hide_middle) b.set_active(false);
    pass_.run_all(scene_);
    expect_box(a, c.a, std::string(c.name) + ": first");
    if (!c.hide_middle) expect_box(b, c.b, std::string(c.name) + ": middle");
    expect_box(d, c.c, std::string(c.name) + ": last");
    scene_.destroy(&box);
    scene_.flush();
  }
}

TEST_F(LayoutTest, AStretchingChildTakesTheRoomLeft) {
  SceneObject& bar = sized("Bar", nullptr, 1000, 100);
  bar.stack = Stack{};
  bar.stack->axis = Stack::Axis::Row;
  bar.stack->spacing = 20;
  bar.stack->stretch = true;
  sized("Icon", &bar, 100, 0);
  Anchors grow;
  // In a row, anchors that span the parent mean growing: the title gets 1000 - 100 - 100 - 2 * 20
  // = 760, which is -380 to 380 with an icon and a button of the same width on either side.
  grow.min = {0, 0};
  grow.max = {1, 1};
  SceneObject& title = anchored("Title", &bar, grow);
  SceneObject& close = sized("Close", &bar, 100, 0);
  pass_.run_all(scene_);
  expect_box(title, {-380, -50, 380, 50}, "title fills between icon and button");
  expect_box(close, {400, -50, 500, 50}, "button at the right end");
}

TEST_F(LayoutTest, NestedStacksThatFitTheirChildren) {
  SceneObject& outer = sized("Outer", nullptr, 600, 800);
  outer.stack = Stack{};
  outer.stack->spacing = 10;
  SceneObject& inner = node("Inner", &outer);
  inner.anchors = Anchors{};
  // The height of 0 is replaced by what the children need: 5 + 40 + 60 + 5 = 110, from 400 down to
  // 290. After then starts 10 lower, at 280.
  inner.anchors->size = {300, 0};
  inner.stack = Stack{};
  inner.stack->fit = true;
  inner.stack->padding_top = 5;
  inner.stack->padding_bottom = 5;
  SceneObject& one = sized("One", &inner, 200, 40);
  SceneObject& two = sized("Two", &inner, 200, 60);
  SceneObject& after = sized("After", &outer, 100, 100);
  pass_.run_all(scene_);
  expect_box(inner, {-150, 290, 150, 400}, "fits its two children and padding");
  expect_box(one, {-100, 10, 100, 50}, "inside the inner column");
  expect_box(after, {-50, 180, 50, 280}, "follows the inner column");

  // Hiding a child of the inner column shrinks it and moves what follows.
  two.set_active(false);
  // Hiding the child is enough to mark both columns, so a plain run reaches them: the inner height
  // falls to 50, and After moves up by the 60 that went.
  pass_.run(scene_);
  expect_box(inner, {-150, 350, 150, 400}, "shrunk");
  expect_box(after, {-50, 240, 50, 340}, "moved up");
}

TEST_F(LayoutTest, OnlyWhatIsMarkedIsLaidOutAgain) {
  SceneObject& window = sized("Window", nullptr, 1080, 1920);
  SceneObject& panel = sized("Panel", &window, 500, 500);
  Anchors fill;
  fill.min = {0, 0};
  fill.max = {1, 1};
  SceneObject& label = anchored("Label", &panel, fill);
  label.text = TextLabel{};
  // These siblings make the difference countable: a pass that went over the whole window again
  // would lay out more than 20 objects, and the text change below touches 2.
  for (int i = 0; i < 20; ++i) sized("Other", &window, 10, 10);
  EXPECT_GT(pass_.run(scene_), 20u) << "everything starts dirty";
  EXPECT_FALSE(label.layout_dirty());
  EXPECT_EQ(pass_.run(scene_), 0u) << "nothing marked, nothing done";

  label.set_text("Hello");
  EXPECT_TRUE(label.layout_dirty());
  EXPECT_TRUE(panel.layout_dirty()) << "the parent is told";
  EXPECT_FALSE(window.layout_dirty()) << "not a row or column that fits: it stops there";
  const std::size_t n = pass_.run(scene_);
  EXPECT_EQ(n, 2u) << "the panel and its label";
  EXPECT_EQ(label.text->fitted.text, "Hello") << "the label was fitted to its rectangle";
  EXPECT_EQ(label.text->fitted.box, (Vec2{500, 500}));

  // A change of the panel's size reaches its anchored children.
  panel.rect->size = {300, 200};
  // Changing rect is a plain field write that tells the layout nothing, so the mark has to be set
  // by hand; set_text and set_active do it themselves.
  panel.mark_layout_dirty();
  pass_.run(scene_);
  expect_box(label, {-150, -100, 150, 100}, "follows the panel");

  // A hidden subtree waits until it is shown.
  panel.set_active(false);
  pass_.run(scene_);
  // The text changes while the panel is hidden, so the pass skips the label and its fitted text
  // stays old. The change is not lost: once the panel is shown, the next run fits the new text.
  label.set_text("Later");
  pass_.run(scene_);
  EXPECT_EQ(label.text->fitted.text, "Hello");
  panel.set_active(true);
  pass_.run(scene_);
  EXPECT_EQ(label.text->fitted.text, "Later");
}

TEST_F(LayoutTest, FittedStacksPassTheChangeUpwards) {
  SceneObject& outer = sized("Outer", nullptr, 600, 800);
  outer.stack = Stack{};
  SceneObject& inner = sized("Inner", &outer, 300, 0);
  inner.stack = Stack{};
  inner.stack->fit = true;
  SceneObject& item = sized("Item", &inner, 100, 50);
  // Settles everything first, since new objects start marked and the check on the outer column
  // would pass without any change being passed up.
  pass_.run(scene_);
  item.set_active(false);
  EXPECT_TRUE(outer.layout_dirty()) << "its place in the outer column depends on the inner's size";
  item.set_active(true);
  pass_.run(scene_);
  EXPECT_FALSE(outer.layout_dirty());
}

TEST_F(LayoutTest, TheWorldIsLeftAlone) {
  // A subtree under this name is skipped even by run_all. The object below it is given anchors, so
  // keeping (1, 5) shows that they were not applied.
  SceneObject& world = node(kWorldName);
  SceneObject& thing = sized("Platform", &world, 1.2f, 0.25f);
  thing.anchors = Anchors{};
  thing.position = {1, 5, 0};
  pass_.run_all(scene_);
  EXPECT_EQ(thing.position, (Vec3{1, 5, 0}));
}

}  // namespace
}  // namespace plonky

namespace plonky {
namespace {

// Labels of one size group share the largest size all of them fit at; the
// rough measure makes a character half the size wide.
TEST(LayoutSizeGroups, LabelsOfAGroupShareTheSizeAllOfThemFit) {
  Services services;
  Scene scene(services);
  LayoutPass pass;
  SceneObject& row = scene.create("Tabs");
  row.rect = RectOffsets{{1080, 200}, {}, {}};
  auto tab = [&](const char* name, const char* text, const char* group, float width = 200) -> SceneObject& {
    SceneObject& o = scene.create(name, &row);
    o.rect = RectOffsets{{width, 100}, {}, {}};
    o.text = TextLabel{};
    o.text->text = text;
    o.text->size = 40;
    o.text->min_size = 10;
    o.text->size_group = group;
    return o;
  };
  SceneObject& shop = tab("Shop", "SHOP", "tabs");           // 80 wide at 40: fits at 40
  SceneObject& roster = tab("Roster", "TOVAKERSS", "tabs");  // 9 characters in 200: 44.4, held at 40 by itself
  SceneObject& longest = tab("Long", "KOSTÜMLERIMIZ", "tabs");  // 13 characters in 200: 30.7
  SceneObject& other = tab("Other", "COINS", "counters");   // another group: its own size
  SceneObject& loose = tab("Loose", "KOSTÜMLERIMIZKOSTÜM", "", 200);  // in no group
  pass.run(scene);
  struct Case {
    const char* what;
    const SceneObject* label;
    float size;
  };
  // Characters of half the size each make n of them n * size / 2 wide, so the largest size for a
  // width of 200 is 200 / n * 2: 30.8 for 13 characters and 21.1 for 19. Results above 40 are held
  // at 40.
  const float shared = 200.f / 13 * 2;
  for (const Case& c : std::vector<Case>{{"fits at its own size, held to the group's", &shop, shared},
                                         {"the same", &roster, shared},
                                         {"the longest decides", &longest, shared},
                                         {"another group", &other, 40},
                                         {"no group", &loose, 200.f / 19 * 2}}) {
    EXPECT_NEAR(c.label->text->fitted.size, c.size, 0.3f) << c.what;
    EXPECT_FALSE(c.label->text->fitted.overflow) << c.what;
  }
  // A hidden member does not count; a shorter text lets the group grow again.
  longest.set_active(false);
  pass.run(scene);
  EXPECT_NEAR(shop.text->fitted.size, 40, 0.3f);
  EXPECT_NEAR(roster.text->fitted.size, 40, 0.3f);
  longest.set_active(true);
  longest.set_text("KOSTÜM");
  pass.run(scene);
  EXPECT_NEAR(shop.text->fitted.size, 40, 0.3f) << "every member fits at 40 now";
  roster.set_text("TOVAKERSTOVAKERS");  // 16 characters: 25
  // Roster is the only one whose text changed, yet the smaller size has to reach Shop and Long as
  // well: 200 / 16 * 2 = 25.
  pass.run(scene);
  EXPECT_NEAR(shop.text->fitted.size, 25, 0.3f) << "a member that was not laid out again still follows";
  EXPECT_NEAR(longest.text->fitted.size, 25, 0.3f);
}

}  // namespace
}  // namespace plonky

namespace plonky {
namespace {

// Under a right-to-left language the layout is a mirror image of itself:
// every case is laid out in English and in Arabic and the centres compared.
TEST(LayoutMirror, RightToLeftLaysOutAsInAMirror) {
  struct Case {
    const char* what;
    void (*make)(Scene&, SceneObject& window);  // builds under a 1080x1920 window; the probe is "P"
    float ltr_x, rtl_x;                          // the probe's centre, from the window's centre
  };
  auto anchored = [](Scene& s, SceneObject* parent, const char* name, Anchors a) -> SceneObject& {
    SceneObject& o = s.create(name, parent);
    o.anchors = a;
    return o;
  };
  // The table's lambdas become plain function pointers and so cannot capture anchored; a static
  // copy can be used in them without a capture.
  static decltype(anchored) make_anchored = anchored;
  const Case cases[] = {
      {"a point anchor at the left edge, moved inwards", [](Scene& s, SceneObject& w) {
         // The edge at -540, 40 inwards and 100 for half the width give a centre of -400.
         // Mirrored, anchor, pivot and offset change sides together and the centre is 400.
         Anchors a;
         a.min = a.max = {0, 0.5f};
         a.pivot = {0, 0.5f};
         a.offset = {40, 0};
         a.size = {200, 100};
         make_anchored(s, &w, "P", a);
       }, -540 + 40 + 100, 540 - 40 - 100},
      {"a stretch with unequal insets", [](Scene& s, SceneObject& w) {
         // The left half runs from -540 to 0, less 100 and 20: -440 to -20, centre -230. The
         // insets have to change sides along with the anchors, or the mirrored centre would miss
         // 230.
         Anchors a;
         a.min = {0, 0};
         a.max = {0.5f, 1};
         a.inset_min = {100, 0};
         a.inset_max = {20, 0};
         make_anchored(s, &w, "P", a);
       }, (-440 - 20) / 2.f, (20 + 440) / 2.f},
      {"the first child of a row", [](Scene& s, SceneObject& w) {
         SceneObject& row = s.create("Row", &w);
         row.rect = RectOffsets{{1000, 100}, {}, {}};
         row.stack = Stack{};
         row.stack->axis = Stack::Axis::Row;
         row.stack->padding_left = 30;
         row.stack->spacing = 10;
         for (const char* n : {"P", "Q"}) {
           SceneObject& c = s.create(n, &row);
           c.rect = RectOffsets{{100, 100}, {}, {}};
         }
       }, -500 + 30 + 50, 500 - 30 - 50},
      {"the second child of a row", [](Scene& s, SceneObject& w) {
         SceneObject& row = s.create("Row", &w);
         row.rect = RectOffsets{{1000, 100}, {}, {}};
         row.stack = Stack{};
         row.stack->axis = Stack::Axis::Row;
         row.stack->spacing = 10;
         for (const char* n : {"Q", "P"}) {
           SceneObject& c = s.create(n, &row);
           c.rect = RectOffsets{{100, 100}, {}, {}};
         }
       }, -500 + 110 + 50, 500 - 110 - 50},
      {"a column's start across", [](Scene& s, SceneObject& w) {
         SceneObject& col = s.create("Column", &w);
         col.rect = RectOffsets{{1000, 400}, {}, {}};
         col.stack = Stack{};
         col.stack->cross = Stack::Align::Start;
         s.create("P", &col).rect = RectOffsets{{200, 100}, {}, {}};
       }, -400, 400},
      {"marked not to mirror: a clock", [](Scene& s, SceneObject& w) {
         Anchors a;
         a.min = a.max = {0, 0.5f};
         a.pivot = {0, 0.5f};
         a.size = {200, 100};
         make_anchored(s, &w, "P", a).mirror = false;
       }, -440, -440},
      {"under a parent marked not to mirror", [](Scene& s, SceneObject& w) {
         SceneObject& field = s.create("Field", &w);
         field.rect = RectOffsets{{1080, 1920}, {}, {}};
         // The parent's setting covers what lies inside: P sets none of its own and still keeps
         // its place at 540 - 100 = 440.
         field.mirror = false;
         Anchors a;
         a.min = a.max = {1, 0.5f};
         a.pivot = {1, 0.5f};
         a.size = {200, 100};
         make_anchored(s, &field, "P", a);
       }, 440, 440},
      {"hand-placed: stays", [](Scene& s, SceneObject& w) { s.create("P", &w).position = {123, 0, 0}; }, 123, 123},
  };
  for (const Case& c : cases) {
    for (const bool rtl : {false, true}) {
      // A new scene for each run, so nothing laid out in one language carries over into the other;
      // the language is set before the pass that uses it.
      Services services;
      Scene scene(services);
      scene.set_text_language(rtl ? "ar" : "en");
      SceneObject& window = scene.create("Window");
      window.rect = RectOffsets{{1080, 1920}, {}, {}};
      c.make(scene, window);
      LayoutPass pass;
      pass.run(scene);
      Layout placed;
      lay_out(scene.root(), nullptr, placed);
      // The probe lies directly in the window or in one container, whose name depends on the case.
      // The window sits in the middle of the canvas, so the placed centres can be compared with
      // numbers counted from the window's centre.
      SceneObject* p = window.find("P");
      if (!p) p = window.find("Row/P");
      if (!p) p = window.find("Column/P");
      if (!p) p = window.find("Field/P");
      ASSERT_NE(p, nullptr) << c.what;
      const std::size_t at = placed.find(p);
      ASSERT_NE(at, Layout::npos) << c.what;
      EXPECT_NEAR(placed.items[at].centre.x, rtl ? c.rtl_x : c.ltr_x, 1e-3) << c.what << (rtl ? " (Arabic)" : " (English)");
    }
  }
}

TEST(LayoutMirror, LabelAlignmentAndGridsSwapAndFollowTheLanguage) {
  Services services;
  Scene scene(services);
  SceneObject& window = scene.create("Window");
  window.rect = RectOffsets{{1080, 1920}, {}, {}};
  SceneObject& label = scene.create("Label", &window);
  label.rect = RectOffsets{{400, 100}, {}, {}};
  label.text = TextLabel{};
  label.text->text = "Name";
  label.text->align = TextAlign::Left;
  SceneObject& number = scene.create("Number", &window);
  number.rect = RectOffsets{{400, 100}, {}, {}};
  number.text = TextLabel{};
  number.text->text = "12:30";
  number.mirror = false;
  SceneObject& field = scene.create("Field", &window);
  field.rect = RectOffsets{{400, 100}, {}, {}};
  field.input = InputField{};
  SceneObject& code = scene.create("Code", &window);
  code.rect = RectOffsets{{400, 100}, {}, {}};
  code.input = InputField{};
  code.mirror = false;
  SceneObject& grid = scene.create("Grid", &window);
  grid.rect = RectOffsets{{300, 100}, {}, {}};
  grid.grid = GridLayout{};
  grid.grid->cell_size = {100, 100};
  for (const char* n : {"A", "B", "C"}) scene.create(n, &grid).rect = RectOffsets{{100, 100}, {}, {}};
  LayoutPass pass;
  Layout placed;
  struct Case {
    const char* language;
    bool label_mirrored;
    float first_cell_x;
  };
  // A region after the language makes no difference: ar-EG mirrors as ar does. Ending on ja shows
  // the mirrored flags being taken back on the same objects.
  for (const Case& c : {Case{"en", false, -100}, Case{"ar", true, 100}, Case{"ar-EG", true, 100}, Case{"ja", false, -100}}) {
    // The same scene is used throughout, so changing the language has to mark it for layout, or
    // the plain run would leave the old result.
    scene.set_text_language(c.language);
    pass.run(scene);
    lay_out(scene.root(), nullptr, placed);
    EXPECT_EQ(label.text->fitted.mirrored, c.label_mirrored) << c.language;
    EXPECT_FALSE(number.text->fitted.mirrored) << c.language << ": marked not to mirror";
    EXPECT_EQ(field.input->mirrored, c.label_mirrored) << c.language << ": a field's text starts at the right";
    EXPECT_FALSE(code.input->mirrored) << c.language << ": marked not to mirror";
    EXPECT_NEAR(placed.items[placed.find(grid.find_child("A"))].centre.x, c.first_cell_x, 1e-3) << c.language;
  }
}

// A horizontal list in a scroll view (a road, a pass) is mirrored with the
// language; its position counts from where the list starts, so position 0 shows
// the first entry in Arabic too (it used to show the last one) and 1 the last.
TEST(LayoutMirror, AScrollViewsPositionCountsFromWhereItsContentStarts) {
  struct Case {
    const char* language;
    float position;
    const char* in_view;  // the entry whose centre lies in the 400-wide view
  };
  const Case cases[] = {
      {"en", 0, "E0"}, {"en", 1, "E9"}, {"ar", 0, "E0"}, {"ar", 1, "E9"}, {"ar", 0.5f, "E5"}, {"en", 0.5f, "E5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " at " + std::to_string(c.position));
    Services services;
    Scene scene(services);
    scene.set_text_language(c.language);
    SceneObject& view = scene.create("View");
    view.rect = RectOffsets{{400, 200}, {}, {}};
    view.scroll = ScrollView{};
    // The row is 600 wider than the view, so position 0.5 scrolls by 300 and shows 300 to 700 of
    // it, counted from the starting side. E5 covers 500 to 600 and is in view.
    view.scroll->normalized_x = c.position;
    SceneObject& row = scene.create("Row", &view);
    row.rect = RectOffsets{{1000, 200}, {}, {}};
    row.stack = Stack{};
    row.stack->axis = Stack::Axis::Row;
    for (int i = 0; i < 10; ++i) scene.create("E" + std::to_string(i), &row).rect = RectOffsets{{100, 200}, {}, {}};
    LayoutPass pass;
    pass.run(scene);
    Layout placed;
    lay_out(scene.root(), nullptr, placed);
    const std::size_t at = placed.find(row.find_child(c.in_view));
    ASSERT_NE(at, Layout::npos);
    // 200 is half the view's width. E0 at position 0 lies 150 from the middle, while from the
    // wrong end it would be 750 away.
    EXPECT_LT(std::abs(placed.items[at].centre.x - placed.items[placed.find(&view)].centre.x), 200.f);
  }
}

}  // namespace
}  // namespace plonky
