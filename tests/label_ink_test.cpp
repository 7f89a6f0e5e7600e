// Labels on a light picture are drawn in the style's ink: the rule itself on a
// small scene, the style file's statement of it, and the game's gold cards on
// the trophy road and the season pass, which must never carry white text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/SavingLoading.h"
#include "platform/label_ink.h"
#include "platform/scene.h"
#include "platform/screen_loader.h"
#include "support/HeadlessServices.h"
#include "tests/support/HeadlessGame.h"
#include "tracks/parttrophy.h"
#include "tracks/roadtotrophy.h"
#include "tracks/tovakpass.h"

namespace plonky {
namespace {

using testing_support::HeadlessGame;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.2f, 0.1f, 0, 1};

// The weights add up to 1, so white gives 1 and kInk gives 0.2126 * 0.2 + 0.7152 * 0.1, about
// 0.11. Alpha is left out, so a faint label is judged by its colour alone.
float luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// ------------------------------------------------------------------ the rule

class LabelInk : public ::testing::Test {
 protected:
  // The scene starts with one rule: the picture "Gold" is inked with kInk, and other picture names
  // have no ink.
  LabelInk() : scene_(hs_.services) { scene_.set_label_ink({{"Gold", kInk}}); }
  SceneObject& label(SceneObject* parent, Color c = kWhite) {
    SceneObject& l = scene_.create("Label", parent);
    l.text.emplace().color = c;
    l.text->text = "50";
    return l;
  }
  SceneObject& card(const std::string& picture, SceneObject* parent = nullptr) {
    SceneObject& o = scene_.create("Card", parent);
    o.image.emplace().picture = picture;
    return o;
  }
  // hs_ must stay declared before scene_: members are built in declaration order, and the scene is
  // constructed from hs_.services.
  testing_support::HeadlessServices hs_;
  Scene scene_;
};

TEST_F(LabelInk, ALabelTakesTheInkOfTheLightPictureItLiesOn) {
  struct Row {
    const char* what;
    // Each row builds its objects only when the loop calls it. The lambdas state their return type
    // as a reference because otherwise it would be deduced as a SceneObject value, not the object
    // living in the scene.
    std::function<SceneObject&()> make;
    Color expected;
  };
  // Together the rows describe a walk from the label upwards in which the first visible plate
  // decides. Parents without an image, or with a fully clear one, are passed over. If the deciding
  // plate has an inked picture, the label takes the ink's red, green and blue but keeps its own
  // alpha, so white at 0.5 becomes ink at 0.5.
  const Row rows[] = {
      {"on a gold card", [&]() -> SceneObject& { return label(&card("Gold")); }, kInk},
      {"on a blue card", [&]() -> SceneObject& { return label(&card("Blue")); }, kWhite},
      {"a gold label on a gold card", [&]() -> SceneObject& { return label(&card("Gold"), Color{1, 0.8f, 0.2f, 1}); },
       kInk},
      {"half see-through keeps its alpha",
       [&]() -> SceneObject& { return label(&card("Gold"), Color{1, 1, 1, 0.5f}); }, Color{kInk.r, kInk.g, kInk.b, 0.5f}},
      {"in a row without a picture inside the card",
       [&]() -> SceneObject& { return label(&scene_.create("Row", &card("Gold"))); }, kInk},
      {"through a clear touch area",
       [&]() -> SceneObject& {
         // This image has no picture and alpha 0, so nothing of it is seen and the gold card
         // behind it still decides.
         SceneObject& area = scene_.create("Area", &card("Gold"));
         area.image.emplace().color = Color{0, 0, 0, 0};
         return label(&area);
       },
       kInk},
      {"on its own dark plate inside the card",
       [&]() -> SceneObject& {
         // Alpha 0.6 without a picture is already a visible plate. It is nearer than the gold card
         // and has no ink, so the label stays white.
         SceneObject& plate = scene_.create("Plate", &card("Gold"));
         plate.image.emplace().color = Color{0, 0, 0, 0.6f};
         return label(&plate);
       },
       kWhite},
      {"a label that is its own gold plate", [&]() -> SceneObject& {
         // The label has no parent here, so the ink can only come from its own image: the walk
         // begins at the label itself.
         SceneObject& l = label(nullptr);
         l.image.emplace().picture = "Gold";
         return l;
       }, kInk},
      {"on nothing at all", [&]() -> SceneObject& { return label(nullptr); }, kWhite},
      {"marked to keep its colour", [&]() -> SceneObject& {
         SceneObject& l = label(&card("Gold"));
         l.text->ink = false;
         return l;
       }, kWhite},
  };
  for (const Row& r : rows) EXPECT_EQ(drawn_text_color(r.make()), r.expected) << r.what;
}

// The same label is asked three times while only the card's picture changes. The ink must
// therefore be worked out at each call and not written into the label's colour, or white could not
// come back after "Done".
TEST_F(LabelInk, TheInkFollowsTheCardsPicture) {
  SceneObject& c = card("Blue");
  SceneObject& l = label(&c);
  EXPECT_EQ(drawn_text_color(l), kWhite);
  c.image->picture = "Gold";  // the reward can be collected
  EXPECT_EQ(drawn_text_color(l), kInk);
  c.image->picture = "Done";  // collected
  EXPECT_EQ(drawn_text_color(l), kWhite);
}

// ------------------------------------------------------------------ the style's statement

class LabelInkStyle : public LabelInk {
 protected:
  bool read(const std::string& json) {
    // The fixture's own "Gold" rule is removed first, so an ink found later can only come from the
    // JSON. A new loader for each call starts with an empty error list, and the palette goes in
    // before the style because the style refers to the colour "ink" by name.
    scene_.set_label_ink({});
    loader_ = std::make_unique<ScreenLoader>(scene_);
    loader_->load_palette_text("palette.json", R"({"ink": "#3A2200"})");
    return loader_->load_label_ink_text("style.json", json);
  }
  std::unique_ptr<ScreenLoader> loader_;
};

TEST_F(LabelInkStyle, TheStyleNamesThePicturesAndAPaletteColour) {
  ASSERT_TRUE(read(R"({"ink_on_light": {"pictures": ["Gold", "Amber"], "color": "ink"}})"));
  EXPECT_TRUE(loader_->ok());
  for (const char* p : {"Gold", "Amber"}) {
    ASSERT_NE(scene_.label_ink(p), nullptr) << p;
    // The hex pairs 3A and 22 are 58 and 34 out of 255, and 00 is zero. No alpha pair is given, so
    // the colour is opaque.
    EXPECT_EQ(*scene_.label_ink(p), (Color{0x3A / 255.f, 0x22 / 255.f, 0, 1})) << p;
  }
  EXPECT_EQ(scene_.label_ink("Blue"), nullptr);
}

TEST_F(LabelInkStyle, AFaultyRuleIsRefusedWithItsReasonAndInksNothing) {
  struct Row {
    const char* json;
    // A null pointer means that the text must be refused but the message is left open.
    const char* error;  // empty: accepted
  };
  // A rule is taken whole or not at all: in the row with "Gold" and an empty name, the valid entry
  // must not be inked either.
  const Row rows[] = {
      {R"({"close": {}})", ""},  // a style without the rule
      {R"({"ink_on_light": {"pictures": ["Gold"], "color": "mud"}})",
       "style.json: ink_on_light: color: \"mud\" is neither #RRGGBB[AA] nor a palette name"},
      {R"({"ink_on_light": {"pictures": "Gold", "color": "ink"}})",
       "style.json: ink_on_light: expected {\"pictures\": [\"Name\", ...], \"color\": \"#RRGGBB\" or a palette name}"},
      {R"({"ink_on_light": {"pictures": ["Gold", ""], "color": "ink"}})",
       "style.json: ink_on_light: pictures: every entry is a picture name"},
      {R"({"ink_on_light": )", nullptr},  // not JSON: some parse message
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.json);
    const bool ok = read(r.json);
    EXPECT_EQ(scene_.label_ink("Gold"), nullptr);
    // The pointer is tested before it is read, since the last row holds null.
    if (r.error && !*r.error) {
      EXPECT_TRUE(ok);
      EXPECT_TRUE(loader_->ok());
      continue;
    }
    EXPECT_FALSE(ok);
    // Exactly one message is expected, and this has to hold before errors()[0] is read.
    ASSERT_EQ(loader_->errors().size(), 1u);
    if (r.error) {
      EXPECT_EQ(loader_->errors()[0], r.error);
    }
  }
}

// ------------------------------------------------------------------ the game's gold cards

// Every shown label drawn straight on the card: a label on a plate of its own
// (COLLECT on its dark strip) is read against that plate instead.
void labels_under(const SceneObject& o, std::vector<const SceneObject*>& out, bool top = true) {
  // Returning here skips the whole branch, so labels below a hidden object are not collected even
  // if they are active themselves.
  if (!o.active_self()) return;
  // The card passed in by the caller is exempt, because its own picture would otherwise end the
  // search at once. Deeper down, a picture or an alpha above 0 ends the branch, while a fully
  // clear image is walked through.
  if (!top && o.image && (!o.image->picture.empty() || o.image->color.a > 0)) return;
  if (o.text && !o.text->text.empty()) out.push_back(&o);
  for (const SceneObject* c : o.children()) labels_under(*c, out, false);
}

class GoldCards : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game_.start(error)) << error;
    game_.sign_in("Goldie");
  }
  // Every label on the card reads dark on gold, or keeps its light colour on the other looks.
  // `outside`: a label of the card that hangs below it, over the window's blue.
  void expect_labels(const SceneObject* card, bool dark, const std::string& what, const SceneObject* outside = nullptr) {
    ASSERT_NE(card, nullptr) << what;
    std::vector<const SceneObject*> labels;
    labels_under(*card, labels);
    // With no labels the loop below would check nothing and the test would pass without having
    // looked at the card.
    ASSERT_FALSE(labels.empty()) << what;
    for (const SceneObject* l : labels) {
      // This label must stay light even when the card is gold, because it is not drawn over the
      // card.
      if (l == outside) {
        EXPECT_GT(luminance(drawn_text_color(*l)), 0.5f) << what << ": " << l->name << " lies on the window, not the card";
        continue;
      }
      // The limits leave a gap: a luminance between 0.3 and 0.5 fails both ways, so a middling
      // colour counts as neither dark nor light.
      const float lum = luminance(drawn_text_color(*l));
      if (dark) EXPECT_LT(lum, 0.3f) << what << ": " << l->name << " \"" << l->text->text << "\"";
      else EXPECT_GT(lum, 0.5f) << what << ": " << l->name << " \"" << l->text->text << "\"";
    }
  }
  HeadlessGame game_;
};

TEST_F(GoldCards, ARoadStepWaitingToBeCollectedCarriesDarkLabels) {
  roadtotrophy& road = *slots()._trophyroad.get();
  // The cup total and the collected list must both be set before checkroad(), which gives the
  // cards their looks. With 45 cups and only step 0 in gettr, steps 1 and 2 are reached but not
  // collected.
  game_.app().store().set_int("TotalCups", 45);  // steps 0-4 reached, 5 the next goal
  road.gettr = {0};
  road.checkroad();
  auto card = [&](int i) { return road.Content->child(static_cast<std::size_t>(i))->find("#0/#3"); };
  auto threshold = [&](int i) { return road.step_part(static_cast<std::size_t>(i))->count; };
  // This confirms that the card really shows the collectable picture before its labels are judged
  // against it.
  ASSERT_EQ(card(1)->image->picture, road.gettrsp);
  expect_labels(card(1), true, "collectable step 1 (a road Tovaker)", threshold(1));
  expect_labels(card(2), true, "collectable step 2", threshold(2));
  expect_labels(card(0), false, "collected step 0", threshold(0));
  expect_labels(card(5), false, "next goal, step 5", threshold(5));
}

TEST_F(GoldCards, APassTierWaitingToBeCollectedCarriesDarkLabels) {
  tovakpass& pass = *slots()._tovakpass.get();
  // Both values must be stored before checkroad() runs. Tier 3 leaves free tiers 0, 1 and 2
  // waiting to be collected, while tier 10 is still ahead and keeps light labels.
  game_.app().store().set_int("Tier", 3);
  game_.app().store().set_int("ActPass", 1);
  pass.checkroad();
  ASSERT_EQ(pass.free_reward(1)->image->picture, pass.gettrsp);
  for (int tier : {0, 1, 2}) expect_labels(pass.free_reward(tier), true, "free tier " + std::to_string(tier));
  // The paid plate waiting to be collected is violet: its labels stay light.
  ASSERT_EQ(pass.paid_item(1)->image->picture, pass.gettrsp2);
  expect_labels(pass.paid_item(1), false, "paid tier 1");
  expect_labels(pass.free_reward(10), false, "free tier 10, ahead");
}

}  // namespace
}  // namespace plonky
