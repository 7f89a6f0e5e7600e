#include <gtest/gtest.h>

#include <string>

#include "app/Console.h"
#include "tests/support/HeadlessGame.h"

namespace plonky {
namespace {

using testing_support::HeadlessGame;

// The console's view of the screen: rectangles after layout, the buttons a
// player can reach, and taps that go through the hit test.
class ConsoleLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game_.start(error)) << error;
    game_.sign_in("Tester");
    Scene& s = game_.app().scene();
    canvas_ = s.root().find_child("Canvas");
    ASSERT_NE(canvas_, nullptr);
    probe_ = &s.create("Probe", canvas_);
    probe_->layer = SortLayer::System;  // over every screen of the game
  }
  // A button hung from the canvas's top-left corner at (x, y) pixels, y down.
  SceneObject& corner_button(const char* name, SceneObject* parent, Vec2 at, Vec2 size, Vec2 anchor = {0, 1}) {
    SceneObject& b = game_.app().scene().create(name, parent);
    b.anchors = Anchors{};
    b.anchors->min = b.anchors->max = anchor;
    b.anchors->pivot = {0, 1};
    b.anchors->offset = {at.x, -at.y};
    b.anchors->size = size;
    b.image = Image{};
    b.button = Button{};
    return b;
  }
  std::string out(const std::string& line) {
    game_.clear_output();
    EXPECT_EQ(game_.run(line), Console::Status::Ok) << line << ": " << game_.err();
    return game_.out();
  }
  std::string refusal(const std::string& line) {
    game_.clear_output();
    EXPECT_EQ(game_.run(line), Console::Status::Failed) << line;
    return game_.err();
  }

  HeadlessGame game_;
  SceneObject* canvas_ = nullptr;
  SceneObject* probe_ = nullptr;
};

TEST_F(ConsoleLayout, RectPrintsTheLaidOutCanvasRectangle) {
  corner_button("A", probe_, {0, 0}, {200, 100});
  corner_button("Far", probe_, {-250, 1800}, {200, 100}, {1, 1});
  EXPECT_EQ(out("rect /Canvas/Probe/A"), "0 0 200 100\n") << "laid out before it is read, between frames";
  EXPECT_EQ(out("rect /Canvas/Probe/Far"), "830 1800 1030 1900\n");
  EXPECT_EQ(out("rect /Canvas"), "540 960 540 960\n") << "placed, with no rectangle of its own: a point";
  probe_->set_active(false);
  EXPECT_EQ(refusal("rect /Canvas/Probe/A"), "error: /Canvas/Probe/A is not shown\n");
  EXPECT_EQ(refusal("rect /nowhere"), "error: no object at /nowhere\n");
}

TEST_F(ConsoleLayout, ButtonsListsWhatATouchReachesTopmostFirst) {
  const std::string before = out("buttons");
  EXPECT_NE(before.find("/Canvas/MainMenuWin/Buttons/ShopButton\n"), std::string::npos) << before;
  corner_button("Low", probe_, {0, 0}, {200, 100});
  corner_button("High", probe_, {300, 0}, {200, 100});
  SceneObject& hidden = corner_button("Hidden", probe_, {600, 0}, {200, 100});
  hidden.set_active(false);
  corner_button("Dead", probe_, {600, 200}, {200, 100}).button->interactable = false;
  SceneObject& covered = corner_button("Covered", probe_, {0, 300}, {100, 100});
  SceneObject& lid = game_.app().scene().create("Lid", probe_);  // a plain panel over it
  lid.anchors = covered.anchors;
  lid.image = Image{};
  const std::string list = out("buttons");
  EXPECT_EQ(list.rfind("/Canvas/Probe/High\n/Canvas/Probe/Low\n", 0), 0u) << list;
  for (const char* absent : {"Hidden", "Dead", "Covered"})
    EXPECT_EQ(list.find(std::string("/Canvas/Probe/") + absent), std::string::npos) << absent;
}

TEST_F(ConsoleLayout, TapGoesThroughTheHitTest) {
  SceneObject& ok = corner_button("Ok", probe_, {0, 0}, {200, 100});
  ok.button->on_click.push_back(
      Action{&game_.app().scene().find_behaviour("MajorSc")->object(), "MajorSc", "MoneyAdd", {Arg::of_int(5)}});
  const std::string coins = out("get Coins");
  EXPECT_EQ(out("tap /Canvas/Probe/Ok"), "");
  EXPECT_NE(out("get Coins"), coins) << "the button's actions ran";

  SceneObject& lid = game_.app().scene().create("Lid", probe_);
  lid.anchors = ok.anchors;
  lid.image = Image{};
  EXPECT_EQ(refusal("tap /Canvas/Probe/Ok"), "error: tap /Canvas/Probe/Ok: a touch at its centre goes to /Canvas/Probe/Lid\n");
  lid.touchable = false;
  EXPECT_EQ(out("tap /Canvas/Probe/Ok"), "") << "a panel that lets touches through does not cover";

  // A modal card stops every touch outside it, and only its own buttons are listed.
  SceneObject& card = game_.app().scene().create("Card", probe_);
  card.modal = true;
  card.anchors = Anchors{};
  card.anchors->size = {600, 400};
  card.image = Image{};
  corner_button("Close", &card, {20, 20}, {100, 100});
  EXPECT_EQ(refusal("tap @MajorSc.mainmenupan/Buttons/ShopButton"),
            "error: tap @MajorSc.mainmenupan/Buttons/ShopButton: a touch at its centre goes to the dim around the "
            "modal card /Canvas/Probe/Card\n");
  EXPECT_EQ(out("buttons"), "/Canvas/Probe/Card/Close\n");
}

// A list's cards run on past its viewport; the check judges them by what the
// viewport shows, while rect still gives the whole card.
TEST_F(ConsoleLayout, LayoutcheckCutsAScrolledCardToItsViewport) {
  Scene& s = game_.app().scene();
  SceneObject& card = s.create("Card", probe_);
  card.modal = true;  // hides the game's own screen from the check
  card.anchors = Anchors{};
  card.anchors->min = {0, 0};
  card.anchors->max = {1, 1};
  card.image = Image{};
  SceneObject& list = s.create("List", &card);
  list.anchors = Anchors{};
  list.anchors->min = {0, 0};
  list.anchors->max = {1, 0.5f};  // the lower half, down to the bottom edge
  list.scroll = ScrollView{};
  SceneObject& item = s.create("Item", &list);
  item.anchors = Anchors{};
  item.anchors->size = {300, 1200};  // from the list's top to below the canvas
  item.image = Image{};
  item.button = Button{};
  EXPECT_EQ(out("buttons"), "/Canvas/Probe/Card/List/Item\n");
  EXPECT_EQ(out("layoutcheck"), "ok\n");
  EXPECT_EQ(out("rect /Canvas/Probe/Card/List/Item"), "390 960 690 2160\n");
  item.set_parent(&card);  // the same card outside any list does leave the canvas
  item.anchors->min = item.anchors->max = {0.5f, 0.5f};
  item.anchors->pivot = {0.5f, 1};
  EXPECT_EQ(out("layoutcheck"), "outside /Canvas/Probe/Card/Item\n");
}

TEST_F(ConsoleLayout, LayoutcheckNamesOverlapsStrayButtonsAndOverflow) {
  SceneObject& card = game_.app().scene().create("Card", probe_);
  card.modal = true;  // hides the game's own screen from the check
  card.anchors = Anchors{};
  card.anchors->min = {0, 0};
  card.anchors->max = {1, 1};
  card.image = Image{};
  corner_button("Inner", &card, {0, 0}, {300, 300});
  corner_button("Nested", &card, {20, 20}, {60, 60});  // wholly inside Inner, off its centre: a badge, not an overlap
  EXPECT_EQ(out("layoutcheck"), "ok\n");

  corner_button("Across", &card, {250, 250}, {100, 100});
  corner_button("Stray", &card, {-50, 1000}, {100, 100});
  SceneObject& label = game_.app().scene().create("Caption", &card);
  label.anchors = Anchors{};
  label.anchors->size = {80, 40};
  label.set_text("A caption far too long for its little box");
  EXPECT_EQ(out("layoutcheck"),
            "overlap /Canvas/Probe/Card/Inner /Canvas/Probe/Card/Across\n"
            "outside /Canvas/Probe/Card/Stray\n"
            "overflow /Canvas/Probe/Card/Caption\n");
  EXPECT_EQ(out("overflow"), "/Canvas/Probe/Card/Caption\n");
}

// `texts` lists what a player reads: shown labels and input fields under a
// path, in tree order, hidden ones left out.
TEST_F(ConsoleLayout, TextsListsTheShownLabelsUnderAPath) {
  Scene& s = game_.app().scene();
  SceneObject& card = s.create("Card", probe_);
  card.anchors = Anchors{};
  card.anchors->size = {600, 400};
  SceneObject& title = s.create("Title", &card);
  title.anchors = Anchors{};
  title.anchors->size = {400, 100};
  title.set_text("Two\nlines");
  s.create("Empty", &card).set_text("");
  SceneObject& gone = s.create("Gone", &card);
  gone.set_text("hidden");
  gone.set_active(false);
  SceneObject& field = s.create("Field", &card);
  field.anchors = Anchors{};
  field.anchors->size = {400, 100};
  field.input = InputField{};
  field.input->placeholder = "Your name";
  EXPECT_EQ(out("texts /Canvas/Probe"),
            "/Canvas/Probe/Card/Title\tTwo\\nlines\n/Canvas/Probe/Card/Empty\t\n/Canvas/Probe/Card/Field\tYour name\n");
  const std::string all = out("texts");
  EXPECT_NE(all.find("/Canvas/Probe/Card/Title\t"), std::string::npos) << all;
  EXPECT_NE(all.find("/Canvas/MainMenuWin/Buttons/ShopButton/Text\t"), std::string::npos) << all;
  EXPECT_EQ(refusal("texts /Canvas/Probe/Card/Gone"), "error: /Canvas/Probe/Card/Gone is not shown\n");
  EXPECT_EQ(refusal("texts /nowhere"), "error: no object at /nowhere\n");
  EXPECT_EQ(refusal("texts a b"), "error: usage: texts [PATH]\n");
}

}  // namespace
}  // namespace plonky

namespace plonky {
namespace {

// A panel whose closing clip slides it away stays shown; the console, like the
// window, neither sees nor touches it there.
TEST(ConsoleLayoutClips, APanelSlidOutOfViewNoLongerCovers) {
  testing_support::HeadlessGame game;
  std::string error;
  ASSERT_TRUE(game.start(error)) << error;
  game.sign_in("Tester");
  const std::string shop = "tap @MajorSc.mainmenupan/Buttons/ShopButton";
  ASSERT_EQ(game.run("call MajorSc.chatshow"), Console::Status::Ok) << game.err();
  game.clear_output();
  EXPECT_EQ(game.run(shop), Console::Status::Failed);
  EXPECT_NE(game.err().find("the dim around the modal card /Canvas/MainMenuWin/Chat"), std::string::npos) << game.err();
  ASSERT_EQ(game.run("call MajorSc.ChatClosed"), Console::Status::Ok) << game.err();
  ASSERT_EQ(game.run("shown @MajorSc.chatpan"), Console::Status::Ok);
  EXPECT_EQ(game.out(), "true\n") << "still shown, out of view";
  EXPECT_EQ(game.run(shop), Console::Status::Ok) << game.err();
}

}  // namespace
}  // namespace plonky
