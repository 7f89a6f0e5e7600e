/*
 * Builds small scenes by hand, lays them out and compares the faults reported by
 * find_layout_faults with expected one-line strings. The fixture owns the scene, a top bar and a
 * window; a table case adds elements through its helpers, then check() runs the layout pass, an
 * optional hook, lay_out and the fault search in that order. Added elements are destroyed between
 * cases, so a case starts from the bar and the window alone. The last tests call
 * breaks_inside_words directly, one of them with a shared word list that it has to empty again.
 */
#include "app/LayoutFindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/layout.h"
#include "platform/scene.h"
#include "platform/text_fit_words.h"

namespace plonky {
namespace {

// A small screen: a top bar in the hud layer and a window under it; each case
// adds one faulty element (or a sound one) and looks at what the check says.
class LayoutFindingsTest : public ::testing::Test {
 public:  // the cases below build through it
  // The bar gets an image and the window none, so in a case with nothing added the bar is the one
  // thing drawn, 150 high across the top.
  LayoutFindingsTest() : scene_(services_) {
    canvas_ = &scene_.create("Canvas");
    bar_ = &at("TopBar", canvas_, {0, 0}, {1080, 150});
    bar_->layer = SortLayer::Hud;
    bar_->image = Image{};
    window_ = &at("Window", canvas_, {0, 0}, {1080, 1920});
    window_->layer = SortLayer::Window;
  }
  // A rectangle hung from the parent's top-left corner at (x, y), y down.
  SceneObject& at(const char* name, SceneObject* parent, Vec2 xy, Vec2 size) {
    SceneObject& o = scene_.create(name, parent);
    // Anchor and pivot are both the top-left corner, so the offset runs from the parent's corner
    // to the element's. Offsets grow upwards, hence the minus: {100, 400} becomes {100, -400} and
    // the top edge lies 400 below the parent's.
    o.anchors = Anchors{};
    o.anchors->min = o.anchors->max = {0, 1};
    o.anchors->pivot = {0, 1};
    o.anchors->offset = {xy.x, -xy.y};
    o.anchors->size = size;
    return o;
  }
  SceneObject& picture(const char* name, SceneObject* parent, Vec2 xy, Vec2 size) {
    SceneObject& o = at(name, parent, xy, size);
    o.image = Image{"Star", {1, 1, 1, 1}, 1, {}};
    return o;
  }
  SceneObject& label(const char* name, SceneObject* parent, Vec2 xy, Vec2 size, const char* text) {
    SceneObject& o = at(name, parent, xy, size);
    o.text = TextLabel{};
    o.text->text = text;
    // At size 40 the rough measure gives a Latin letter a width of 20, the figure behind the
    // letter positions in the cases below.
    o.text->size = 40;
    return o;
  }
  // The findings, one "kind path [path] [detail]" a line.
  std::vector<std::string> check() {
    pass_.run_all(scene_);
    // The hook runs after the pass and before lay_out, so what it changes reaches the fault search
    // without being fitted again.
    if (after_layout) after_layout(*this);
    lay_out(scene_.root(), nullptr, placed_);
    std::vector<std::string> out;
    for (const LayoutFinding& f : find_layout_faults(placed_, rough_, bar_)) {
      // An overlap names the element drawn first and then the one over it, so the order of the two
      // names is part of what is compared.
      std::string l = std::string(finding_word(f.kind)) + " " + f.object->name;
      if (f.other) l += " " + f.other->name;
      if (!f.detail.empty()) l += " " + f.detail;
      out.push_back(l);
    }
    return out;
  }

  Services services_;
  Scene scene_;
  LayoutPass pass_;
  Layout placed_;
  void (*after_layout)(LayoutFindingsTest&) = nullptr;  // what changes between the layout and the check
  RoughTextMeasure rough_;
  SceneObject* canvas_ = nullptr;
  SceneObject* bar_ = nullptr;
  SceneObject* window_ = nullptr;
};

TEST_F(LayoutFindingsTest, EachKindOfFaultIsOneLine) {
  struct Case {
    const char* what;
    void (*make)(LayoutFindingsTest&);
    std::vector<std::string> want;
  };
  using T = LayoutFindingsTest;
  const Case cases[] = {
      {"a sound screen", [](T&) {}, {}},
      {"two pictures side by side", [](T& t) {
         t.picture("A", t.window_, {100, 400}, {200, 200});
         t.picture("B", t.window_, {300, 400}, {200, 200});
       }, {}},
      {"a picture inside another is drawn on it", [](T& t) {
         t.picture("A", t.window_, {100, 400}, {400, 400});
         t.picture("B", t.window_, {200, 500}, {100, 100});
       }, {}},
      {"two pictures partly over each other", [](T& t) {
         t.picture("A", t.window_, {100, 400}, {200, 200});
         t.picture("B", t.window_, {250, 450}, {200, 200});
       }, {"overlap A B"}},
      {"a child sticking out of its parent is drawn on purpose", [](T& t) {
         SceneObject& a = t.picture("A", t.window_, {100, 400}, {200, 200});
         t.picture("Badge", &a, {150, -20}, {80, 80});
       }, {}},
      {"a label over a picture where its letters lie", [](T& t) {
         // Four letters of 20 from the left edge cover x 150 to 230, and the icon reaches to 200.
         t.picture("Icon", t.window_, {100, 400}, {100, 100});
         t.label("Name", t.window_, {150, 420}, {400, 60}, "WWWW").text->align = TextAlign::Left;
       }, {"overlap Icon Name"}},
      {"a label whose rectangle, but not its letters, reaches a picture", [](T& t) {
         // Two letters set to the right cover x 710 to 750, far from the icon's edge at 200,
         // although the label's rectangle starts at 150.
         t.picture("Icon", t.window_, {100, 400}, {100, 100});
         t.label("Name", t.window_, {150, 420}, {600, 60}, "WW").text->align = TextAlign::Right;
       }, {}},
      // A badge on a button's corner, marked to lie over the button's label
      // (Badge is drawn after Label: later in sibling order).
      {"a badge marked to lie over its sibling", [](T& t) {
         SceneObject& b = t.at("Button", t.window_, {100, 400}, {400, 100});
         t.picture("Label", &b, {0, 0}, {300, 100});
         // Badge covers x 260 to 340 of the button and Label ends at 300, so without the mark this
         // would be an overlap.
         t.picture("Badge", &b, {260, -20}, {80, 80}).over = {"Label"};
       }, {}},
      {"the mark silences the named sibling and no other", [](T& t) {
         SceneObject& b = t.at("Button", t.window_, {100, 400}, {400, 100});
         t.picture("Label", &b, {0, 0}, {300, 100});
         t.picture("Icon", &b, {300, 0}, {60, 60});
         t.picture("Badge", &b, {260, -20}, {80, 80}).over = {"Label"};
       }, {"overlap Icon Badge"}},
      {"the mark covers what lies inside both", [](T& t) {
         // The mark names BarHolder, which draws nothing itself, yet it covers Bar inside it. It
         // also speaks for Number, which lies inside the marked Circle and whose rectangle crosses
         // the same bar.
         SceneObject& tier = t.at("Tier", t.window_, {100, 400}, {300, 300});
         SceneObject& holder = t.at("BarHolder", &tier, {0, 130}, {300, 40});
         t.picture("Bar", &holder, {0, 0}, {300, 40});
         SceneObject& circle = t.picture("Circle", &tier, {100, 100}, {100, 100});
         circle.over = {"BarHolder"};
         t.label("Number", &circle, {10, 10}, {80, 80}, "7");
       }, {}},
      {"a mark on the one drawn first says nothing", [](T& t) {
         SceneObject& b = t.at("Button", t.window_, {100, 400}, {400, 100});
         t.picture("Label", &b, {0, 0}, {300, 100}).over = {"Badge"};
         t.picture("Badge", &b, {260, -20}, {80, 80});
       }, {"overlap Label Badge"}},
      {"a mark does not reach a cousin of the same name", [](T& t) {
         SceneObject& left = t.at("Left", t.window_, {100, 400}, {200, 100});
         t.picture("Label", &left, {0, 0}, {200, 100});
         SceneObject& right = t.at("Right", t.window_, {300, 400}, {200, 100});
         t.picture("Label", &right, {0, 0}, {200, 100});
         // Right starts at x 300, so the badge covers 260 to 340 and lies on both labels. The mark
         // settles the one beside it; the Label in the finding is the one under Left.
         t.picture("Badge", &right, {-40, -20}, {80, 80}).over = {"Label"};
       }, {"overlap Label Badge"}},
      {"pictures of different layers do not overlap", [](T& t) {
         t.picture("A", t.window_, {100, 400}, {200, 200});
         t.picture("B", t.window_, {250, 450}, {200, 200}).layer = SortLayer::Toast;
       }, {}},
      {"a window picture under the top bar", [](T& t) { t.picture("Header", t.window_, {100, 100}, {300, 100}); },
       {"undertopbar Header"}},
      {"a full-canvas background behind the top bar", [](T& t) {
         t.picture("Sky", t.window_, {0, 0}, {1080, 1920});
       }, {}},
      {"a modal title over the top bar with the bar beside it", [](T& t) {
         SceneObject& card = t.at("Card", t.canvas_, {0, 0}, {1080, 1920});
         card.layer = SortLayer::Modal;
         t.label("Title", &card, {300, 30}, {480, 100}, "TITLE");
       }, {"overtopbar Title"}},
      {"a modal title over an opaque full-canvas card", [](T& t) {
         SceneObject& card = t.at("Card", t.canvas_, {0, 0}, {1080, 1920});
         card.layer = SortLayer::Modal;
         // With full alpha the card hides the bar, so the title no longer has the bar showing
         // around it, as it had in the case above.
         card.image = Image{{}, {0.1f, 0.1f, 0.2f, 1}, 1, {}};
         t.label("Title", &card, {300, 30}, {480, 100}, "TITLE");
       }, {}},
      {"a picture running off the canvas", [](T& t) { t.picture("Edge", t.window_, {1000, 800}, {200, 100}); },
       {"outside Edge"}},
      {"a label that cannot fit even at its floor", [](T& t) {
         t.label("Long", t.window_, {100, 800}, {100, 40}, "a long text that never fits in here");
       }, {"overflow Long"}},
      {"a modal card of a translucent colour", [](T& t) {
         SceneObject& card = t.at("Card", t.window_, {140, 600}, {800, 600});
         card.modal = true;
         card.image = Image{{}, {0, 0, 0, 0.6f}, 1, {}};
       }, {"seethrough Card"}},
      {"a flat panel holding a label, translucent", [](T& t) {
         SceneObject& plate = t.at("Plate", t.window_, {140, 600}, {800, 200});
         plate.image = Image{{}, {0, 0, 0, 0.5f}, 1, {}};
         t.label("Score", &plate, {300, 50}, {200, 100}, "12");
       }, {"seethrough Plate"}},
      {"a panel marked as a veil on purpose", [](T& t) {
         SceneObject& veil = t.at("Veil", t.window_, {140, 600}, {800, 200});
         veil.image = Image{{}, {0, 0, 0, 0.5f}, 1, {}};
         veil.plate = false;
         t.label("Score", &veil, {300, 50}, {200, 100}, "12");
       }, {}},
      {"a marked plate painted as a frame", [](T& t) {
         SceneObject& p = t.picture("Frame", t.window_, {140, 600}, {800, 200});
         // The colour is at full alpha, so the frame paint on an element marked as a plate is what
         // raises the finding.
         p.image->paint = "frame";
         p.plate = true;
       }, {"seethrough Frame"}},
      {"a modal with nothing drawn", [](T& t) {
         SceneObject& card = t.at("Empty", t.window_, {140, 600}, {800, 600});
         card.modal = true;
       }, {"seethrough Empty"}},
      {"a size group the layout holds to one size", [](T& t) {
         t.label("Shop", t.window_, {100, 1000}, {300, 80}, "SHOP").text->size_group = "side";
         t.label("Roster", t.window_, {100, 1100}, {300, 80}, "ROSTERWORDSLONGER").text->size_group = "side";
       }, {}},
      {"a size group one member of which is fitted again by itself", [](T& t) {
         t.label("Shop", t.window_, {100, 1000}, {300, 80}, "SHOP").text->size_group = "side";
         t.label("Roster", t.window_, {100, 1100}, {300, 80}, "ROSTERWORDSLONGER").text->size_group = "side";
         t.after_layout = [](T& u) {
           SceneObject* shop = u.window_->find_child("Shop");
           // Fitting Shop alone takes it back to 40, while Roster with 17 letters in 300 keeps the
           // group's size of about 300 / 17 * 2 = 35.3. The finding names the smaller one and the
           // largest size in its group.
           fit_text(*shop->text, shop->text->fitted.box, u.rough_);
         };
       }, {"groupsize Roster 35.2 in side at 40"}},
      {"a long word broken between its letters", [](T& t) {
         t.label("Word", t.window_, {100, 1300}, {200, 200}, "ABCDEFGHIJKLMNOP").text->min_size = 30;
       }, {"brokenword Word"}},
      {"a Japanese word longer than its line, split as a last resort", [](T& t) {
         // The floor equals the starting size of 40, so the text cannot shrink and has to be
         // split. The layout's own split of a Japanese word is accepted; that of the Korean word
         // in the next case is not.
         t.label("Word", t.window_, {100, 1300}, {200, 400}, "保存できませんでした").text->min_size = 40;
       }, {}},
      {"a Korean word longer than its line", [](T& t) {
         t.label("Word", t.window_, {100, 1300}, {200, 400}, "저장할수없었습니다").text->min_size = 40;
       }, {"brokenword Word"}},
      {"Japanese lines made elsewhere, broken inside a word", [](T& t) {
         t.label("Word", t.window_, {100, 1300}, {400, 400}, "新しいトヴァカー");
         t.after_layout = [](T& u) {
           TextLabel& l = *u.window_->find_child("Word")->text;
           // Replaces the fitted lines by hand with a break after the first character, inside the
           // word that runs on in the next line.
           l.fitted.lines = {"新", "しいトヴァカー"};
         };
       }, {"brokenword Word"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (SceneObject* o : std::vector<SceneObject*>(window_->children())) scene_.destroy(o);
    for (SceneObject* o : std::vector<SceneObject*>(canvas_->children()))
      if (o != bar_ && o != window_) scene_.destroy(o);
    // Destroyed objects must be gone before the next case is built, and the hook must be cleared
    // before make, which sets it in some cases and not in others.
    scene_.flush();
    after_layout = nullptr;
    c.make(*this);
    EXPECT_EQ(check(), c.want);
  }
}

// The list of whole words is shared state outside this test: the same break counts 0 before the
// list is set and 1 after. The last call empties it again, or later tests would run with it.
TEST(WordBreaks, TheGamesOwnWordsStayWhole) {
  EXPECT_EQ(breaks_inside_words("新托瓦克", {"新托", "瓦克"}).size(), 0u);
  set_whole_words({"托瓦克"});
  EXPECT_EQ(breaks_inside_words("新托瓦克", {"新托", "瓦克"}).size(), 1u);
  EXPECT_EQ(breaks_inside_words("新托瓦克", {"新", "托瓦克"}).size(), 0u);
  set_whole_words({});
}

// Lines come without the space or line break dropped between them, so the breaks are located by
// matching the lines against the text. Lines that do not match it give 0.
TEST(WordBreaks, BreaksInsideWords) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    std::size_t inside;  // how many breaks fall inside a word
  };
  const Case cases[] = {
      {"new words", {"new", "words"}, 0},                  // at a space
      {"newwords", {"new", "words"}, 1},                   // between letters
      {"first\nsecond", {"first", "second"}, 0},           // a line break of the text
      {"新しい箱", {"新", "しい箱"}, 1},                   // a Japanese word cut before its ending
      {"ボックス", {"ボッ", "クス"}, 1},                   // inside a katakana word
      {"新しい箱", {"新し", "い箱"}, 1},                   // inside the ending
      {"進行状況を保存", {"進行", "状況を保存"}, 1},       // inside a Japanese Han word
      {"進行状況を保存", {"進行状況を", "保存"}, 0},       // after its particle
      {"ほかの会社", {"ほかの", "会社"}, 0},               // before Han that follows hiragana
      {"三倍のお宝", {"三倍のお", "宝"}, 1},               // after the polite prefix
      {"你的金币", {"你的", "金币"}, 0},                   // Chinese between any two characters
      {"はい\n遠距離射撃", {"はい", "遠距", "離射撃"}, 0},  // a paragraph with no kana is read as Chinese
      {"one line", {"one line"}, 0},
      {"not from this text", {"other", "lines"}, 0},       // nothing to say about lines of another text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(breaks_inside_words(c.text, c.lines).size(), c.inside);
  }
}

}  // namespace
}  // namespace plonky
