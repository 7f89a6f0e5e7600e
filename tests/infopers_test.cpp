// The character information panel: the rarity label and name band by rarity
// and language, the class word in English or Russian, the rating pips of the
// roster content, and the description by language and id, on the page and on
// the box reveal.
#include "roster/InfoPers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "boxes/Opencases.h"
#include "content/roster_content.h"
#include "platform/action.h"
#include "platform/device_services.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "roster/MainShop.h"
#include "scene/RosterScene.h"
#include "scene/SceneKit.h"
#include "tests/support/RosterFixture.h"

namespace plonky {
namespace {

// Channels are floats from 0 to 1, so each is scaled to 0-255 and rounded to the nearest whole
// number. A stored 104/255 can come back as 103.99999, which rounds to 104 but would truncate to
// 103. Alpha is not compared.
bool rgb_is(Color c, int r, int g, int b) {
  return std::lround(c.r * 255) == r && std::lround(c.g * 255) == g && std::lround(c.b * 255) == b;
}

// The shipped roster with its texts and ratings, on the roster screens.
class InfoTest : public testing_support::RosterFixture {
 protected:
  // build() reads content_, so the content is loaded before the base set-up starts. If loading
  // fails, the assertion leaves this method with the loader's message and the base set-up does not
  // run.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(load_roster_content(default_roster_path(), content_, error)) << error;
    RosterFixture::SetUp();
  }

  // The shop, the box and the panel are created first because build_roster_screens takes the shop
  // as an argument and needs the Canvas node to be in the scene. Calling it earlier would leave it
  // without one or the other.
  void build(Scene& s) override {
    SceneObject& game = kit::node(s, nullptr, "Game");
    shop_ = &kit::node(s, &game, "MainShop").add<MainShop>();
    shop_->knifelist = content_.tovakers;
    box_ = &kit::node(s, &game, "Opencases").add<Opencases>();
    // The box's two description labels start empty and are separate objects from the page's own
    // label, so text seen in them later was put there after the build.
    box_->persopis = &kit::label(s, &game, "Description", "", 30, 800, 200);
    box_->zvsilaopis = &kit::label(s, &game, "CardDescription", "", 30, 800, 200);
    info_ = &kit::node(s, &game, "InfoPers").add<InfoPers>();
    // Both lists are indexed by Tovaker id: entry 2 is the description of id 2.
    info_->descriptionEn = content_.descriptionEn;
    info_->descriptionRu = content_.descriptionRu;
    kit::node(s, nullptr, "Canvas");  // the roster files hang their windows here
    build_roster_screens(s, *shop_, content_);
  }

  // The order is offence, defence, utility, super, the same as in the expected tables. It counts
  // what hangs under each row at this moment, so pips left over from an earlier page are counted
  // too and show up as a wrong number.
  std::vector<std::size_t> pip_counts() {
    return {shop_->Contentoffen->child_count(), shop_->Contentdef->child_count(), shop_->Contentutil->child_count(),
            shop_->Contentsuper->child_count()};
  }
  std::string description() { return label_of(shop_->personrewie); }

  RosterContent content_;
  Opencases* box_ = nullptr;
  InfoPers* info_ = nullptr;
};

// ------------------------------------------------------------------ rarity

TEST_F(InfoTest, RarityLabelAndNameBand) {
  struct Row {
    const char* type;
    // The id matters for blue only: id 0 reads as the starting Tovaker and id 10 as a trophy road
    // reward, with different label colours but the same band colour.
    int id;
    const char* language;
    const char* text;
    int lr, lg, lb;  // label colour
    int br, bg, bb;  // band colour
    bool chromatic;  // the band shows the chromatic picture, else the normal one
  };
  const Row rows[] = {
      {"green", 10, "English", "RARE", 104, 253, 88, 46, 221, 27, false},
      {"dblue", 10, "English", "SUPER RARE", 23, 147, 255, 148, 215, 244, false},
      {"purple", 10, "English", "EPIC", 216, 80, 255, 177, 22, 236, false},
      {"red", 10, "English", "MYTHIC", 254, 94, 114, 240, 65, 65, false},
      {"yellow", 10, "English", "LEGENDARY", 255, 241, 30, 248, 200, 32, false},
      {"rainbow", 10, "English", "CHROMATIC", 248, 143, 37, 255, 255, 255, true},
      {"green", 10, "English", "RARE", 104, 253, 88, 46, 221, 27, false},  // the band gets its picture back
      {"blue", 0, "English", "STARTING TOVAKER", 100, 251, 253, 148, 215, 244, false},
      {"blue", 10, "English", "TROPHY ROAD REWARD", 185, 234, 255, 148, 215, 244, false},
      // Only Russian has its own labels; every other value, known or not, reads English.
      {"blue", 0, "German", "STARTING TOVAKER", 100, 251, 253, 148, 215, 244, false},
      {"blue", 0, "Klingon", "STARTING TOVAKER", 100, 251, 253, 148, 215, 244, false},
      {"blue", 0, "Russian", "СТАРТОВЫЙ БОЕЦ", 100, 251, 253, 148, 215, 244, false},
      {"blue", 10, "Russian", "НАГРАДА ПУТИ К СЛАВЕ", 185, 234, 255, 148, 215, 244, false},
      {"green", 10, "Russian", "РЕДКИЙ", 104, 253, 88, 46, 221, 27, false},
      {"dblue", 10, "Russian", "СВЕРХРЕДКИЙ", 23, 147, 255, 148, 215, 244, false},
      {"purple", 10, "Russian", "ЭПИЧЕСКИЙ", 216, 80, 255, 177, 22, 236, false},
      {"red", 10, "Russian", "МИФИЧЕСКИЙ", 254, 94, 114, 240, 65, 65, false},
      {"yellow", 10, "Russian", "ЛЕГЕНДАРНЫЙ", 255, 241, 30, 248, 200, 32, false},
      {"rainbow", 10, "Russian", "ХРОМАТИЧЕСКИЙ", 248, 143, 37, 255, 255, 255, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.type) + " id " + std::to_string(r.id) + " " + r.language);
    // The language is stored just before the call, with no rebuilding of the screens, so Translate
    // has to pick up the current value on each call.
    store_.set_string("Language", r.language);
    // Most rows share id 10, so the type is overwritten each time. All rows run on the same panel,
    // and a look left behind by the previous row would fail here.
    pers(r.id).type = r.type;
    info_->Translate(r.id);
    EXPECT_EQ(label_of(shop().persontype), r.text);
    EXPECT_TRUE(rgb_is(shop().persontype->text->color, r.lr, r.lg, r.lb));
    EXPECT_TRUE(rgb_is(shop().backgrpersname->image->color, r.br, r.bg, r.bb));
    EXPECT_EQ(shop().backgrpersname->image->picture, r.chromatic ? shop().chromaticback : shop().oldbackpers);
  }
  // If both pictures had the same name, the picture check in the loop would hold whichever one the
  // band showed.
  EXPECT_NE(shop().chromaticback, shop().oldbackpers);
}

// Two ids are used so that the label left on the panel clearly belongs to the page before. "plaid"
// matches no rarity: the word and colour of id 10 stay, and the band still has the normal picture.
TEST_F(InfoTest, UnknownRarityLeavesTheLabelAsItWas) {
  pers(10).type = "red";
  info_->Translate(10);
  pers(11).type = "plaid";
  info_->Translate(11);
  EXPECT_EQ(label_of(shop().persontype), "MYTHIC");
  EXPECT_TRUE(rgb_is(shop().persontype->text->color, 254, 94, 114));
  EXPECT_EQ(shop().backgrpersname->image->picture, shop().oldbackpers);
}

// ------------------------------------------------------------------ class words

TEST_F(InfoTest, ClassWordInEnglishOrRussian) {
  struct Row {
    const char* klass;
    const char* language;
    const char* shown;
  };
  const Row rows[] = {
      {"TANK", "English", "TANK"},
      {"TANK", "Russian", "ТАНК"},
      {"SUPPORT", "Korean", "SUPPORT"},
      {"ACTION ASSASSIN", "Klingon", "ACTION ASSASSIN"},
      {"SHARPSHOOTER", "Russian", "СНАЙПЕР"},
      {"MARKSMAN", "Russian", "СНАЙПЕР"},
      {"DAMAGE DEALER", "Russian", "НАНОСЯЩИЙ УРОН"},
      {"tank", "English", ""},  // not a class word: the label is emptied
      {"WIZARD", "Russian", ""},
      {"", "English", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.klass) + " " + r.language);
    // A known text is put in first, so an emptied label can be told from an untouched one. Without
    // it the WIZARD row would find the label already empty from the "tank" row and prove nothing.
    set_label(shop().personskill, "before");
    store_.set_string("Language", r.language);
    pers(3).klass = r.klass;
    info_->Translate(3);
    EXPECT_EQ(label_of(shop().personskill), r.shown);
  }
}

// A set drops duplicates, so a size one below the number of words means that exactly one Russian
// word is shared by two class words. The last check names that pair.
TEST_F(InfoTest, EveryClassWordHasItsOwnRussianWordButTheTwoSnipers) {
  std::set<std::string> russian;
  for (const char* word : kClassWords) {
    const char* ru = russian_class_word(word);
    // This must stop the test on null, because building a std::string from a null pointer on the
    // next line is undefined behaviour.
    ASSERT_NE(ru, nullptr) << word;
    EXPECT_NE(std::string(ru), word);
    russian.insert(ru);
  }
  EXPECT_EQ(russian.size(), kClassWords.size() - 1);
  EXPECT_STREQ(russian_class_word("SHARPSHOOTER"), russian_class_word("MARKSMAN"));
}

// ------------------------------------------------------------------ pips

TEST_F(InfoTest, PipsOfTheRatingTable) {
  struct Row {
    int id;
    std::vector<std::size_t> pips;  // offence, defence, utility, super
  };
  // The row for id 76 expects no pips at all and comes right after 2, 4, 3, 3, so clearing has to
  // happen even when there is nothing new to add.
  const Row rows[] = {
      {0, {4, 3, 2, 4}}, {1, {3, 4, 3, 5}}, {2, {5, 2, 2, 3}},
      {8, {5, 1, 3, 4}}, {75, {2, 4, 3, 3}}, {76, {0, 0, 0, 0}},
  };
  // In this order each page follows one with pips: no row ever piles up.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    info_->Translate(r.id);
    EXPECT_EQ(pip_counts(), r.pips);
  }
  // Opening the same page twice must replace the pips, giving 5, 1, 3, 4 and not 10, 2, 6, 8.
  info_->Translate(8);
  info_->Translate(8);
  EXPECT_EQ(pip_counts(), (std::vector<std::size_t>{5, 1, 3, 4}));
  EXPECT_EQ(shop().Contentoffen->child(0)->name, "PipOffence");
  // Index 3 is the last of the four super pips expected for id 8.
  EXPECT_EQ(shop().Contentsuper->child(3)->name, "PipSuper");
}

// Page 1 comes first so that there are 3, 4, 3 and 5 pips to remove. Destroychild must work when
// called by itself, with no Translate after it.
TEST_F(InfoTest, ClearingRemovesEveryPip) {
  info_->Translate(1);
  info_->Destroychild();
  EXPECT_EQ(pip_counts(), (std::vector<std::size_t>{0, 0, 0, 0}));
}

// ------------------------------------------------------------------ descriptions

TEST_F(InfoTest, DescriptionByLanguageAndId) {
  enum Text { En, Ru, Empty };
  struct Row {
    const char* language;
    int id;
    Text text;
  };
  // The rows sit on both sides of a boundary between ids 46 and 47. Up to 46 a language value that
  // is not known empties the text; from 47 it reads English. Russian has its own text on both
  // sides. The match is case-sensitive: "english" with id 46 counts as unknown and gives an empty
  // text.
  const Row rows[] = {
      {"English", 0, En},  {"German", 10, En},  {"Korean", 46, En},   {"Russian", 0, Ru},
      {"Russian", 46, Ru}, {"Russian", 47, Ru}, {"Russian", 76, Ru},  {"Turkish", 76, En},
      {"Klingon", 0, Empty}, {"Klingon", 10, Empty}, {"", 46, Empty}, {"english", 46, Empty},
      {"Klingon", 47, En}, {"Klingon", 50, En}, {"", 76, En},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.language) + " " + std::to_string(r.id));
    store_.set_string("Language", r.language);
    info_->Translate(r.id);
    const std::size_t at = static_cast<std::size_t>(r.id);
    const std::string expected = r.text == En   ? content_.descriptionEn[at]
                                 : r.text == Ru ? content_.descriptionRu[at]
                                                : std::string();
    EXPECT_EQ(description(), expected);
    EXPECT_EQ(label_of(box_->persopis), expected);  // the reveal shows the same text
    EXPECT_EQ(label_of(box_->zvsilaopis), expected);
  }
}

TEST_F(InfoTest, TovakerWithoutDescriptionOrRatingLeavesTheTextAndShowsNoPips) {
  // This is a copy, so giving it id 77 and another type leaves entry 76 as it was.
  Tovakers extra = pers(76);
  extra.knifeID = 77;
  extra.type = "red";
  shop().knifelist.push_back(extra);
  // Page 2 first puts a text and 5, 2, 2, 3 pips on the panel. The page for 77 must then clear the
  // pips but keep the text, so both effects are visible.
  info_->Translate(2);
  const std::string before = description();
  info_->Translate(77);
  EXPECT_EQ(pip_counts(), (std::vector<std::size_t>{0, 0, 0, 0}));
  EXPECT_EQ(description(), before);
  EXPECT_EQ(label_of(box_->persopis), before);
  EXPECT_EQ(label_of(shop().persontype), "MYTHIC");  // the rest of the panel is filled
}

// Unlike id 77 above, which is in the list, these ids must be turned away before the pips are
// cleared: the 3, 4, 3, 5 of page 1 are still there afterwards.
TEST_F(InfoTest, IdOutsideTheRosterChangesNothing) {
  info_->Translate(1);
  const std::string before = description();
  info_->Translate(-1);
  info_->Translate(500);
  EXPECT_EQ(pip_counts(), (std::vector<std::size_t>{3, 4, 3, 5}));
  EXPECT_EQ(description(), before);
}

// ------------------------------------------------------------------ the page opening fills the panel

TEST_F(InfoTest, OpeningAPageFillsThePanel) {
  // The list has to be filled before itemHolderList.at(2), which throws when the entry does not
  // exist. The language is changed after filling, so the page must choose its words when it opens.
  shop().FillList();
  store_.set_string("Language", "Russian");
  SceneObject* item = shop().itemHolderList.at(2);
  std::string error;
  // The button's own first action is run and Translate is not called here, so this covers the link
  // from the list item to the panel.
  ASSERT_TRUE(run_action(item->button->on_click.at(0), error)) << error;
  // This guards the premise: if the roster gave id 2 another class, the expected Russian word
  // below would be the wrong one to ask for.
  ASSERT_EQ(pers(2).klass, "SHARPSHOOTER");
  EXPECT_EQ(label_of(shop().personskill), "СНАЙПЕР");
  EXPECT_EQ(description(), content_.descriptionRu[2]);
  EXPECT_EQ(pip_counts(), (std::vector<std::size_t>{5, 2, 2, 3}));
  EXPECT_EQ(label_of(shop().persontype), "НАГРАДА ПУТИ К СЛАВЕ");
}

}  // namespace
}  // namespace plonky
