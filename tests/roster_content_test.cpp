// The shipped roster content and its loader.
#include "content/roster_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace plonky {
namespace {

// The shipped file, read once; every test of it stops at once when it does not load.
class ShippedRoster : public ::testing::Test {
 protected:
  // Runs once for the whole suite and only stores the outcome. SetUp then reports it in each test,
  // so a bad file fails them all with the loader's message. The size check there also protects the
  // tests that index by id.
  static void SetUpTestSuite() { loaded_ = load_roster_content(default_roster_path(), content_, error_); }
  void SetUp() override {
    ASSERT_TRUE(loaded_) << error_;
    ASSERT_EQ(content_.tovakers.size(), 77u);
  }
  // Handed out as const because all tests of the suite share one copy, and a change made by one
  // would leak into the next.
  static const RosterContent& shipped() { return content_; }

 private:
  static inline RosterContent content_;
  static inline std::string error_;
  static inline bool loaded_ = false;
};

int count_type(const RosterContent& c, const std::string& type) {
  return static_cast<int>(
      std::count_if(c.tovakers.begin(), c.tovakers.end(), [&](const Tovakers& t) { return t.type == type; }));
}

// The rank is the position in kRarityTypes, so the order of that array decides how the roster list
// must be sorted. An unknown type gives -1 and ranks below the known ones.
int rarity_rank(const std::string& type) {
  for (std::size_t i = 0; i < kRarityTypes.size(); ++i)
    if (type == kRarityTypes[i]) return static_cast<int>(i);
  return -1;
}

// The result points into the roster's own vector, so it is valid only while that roster lives and
// its skins are not changed. A null result means no skin has that exact name.
const SkinEntry* find_skin(const RosterContent& c, const std::string& name) {
  for (const SkinEntry& s : c.skins)
    if (s.name == name) return &s;
  return nullptr;
}

bool has_cyrillic(const std::string& s) {
  // Cyrillic letters are two-byte UTF-8 sequences led by 0xD0 or 0xD1.
  return std::any_of(s.begin(), s.end(), [](char ch) {
    // Plain char may be signed, and 0xD0 would then be a negative number that never equals the
    // constant. The cast makes the comparison work on either kind of platform.
    const auto u = static_cast<unsigned char>(ch);
    return u == 0xD0 || u == 0xD1;
  });
}

// The looks and both description lists run parallel to the Tovakers and are indexed by the same
// id, so their sizes must agree. An id is also its position, which lets other code index by
// knifeID without a search.
TEST_F(ShippedRoster, HoldsSeventySevenTovakersInIdOrder) {
  const RosterContent& c = shipped();
  ASSERT_EQ(c.tovakers.size(), 77u);
  EXPECT_EQ(c.looks.size(), 77u);
  EXPECT_EQ(c.descriptionEn.size(), 77u);
  EXPECT_EQ(c.descriptionRu.size(), 77u);
  for (std::size_t i = 0; i < c.tovakers.size(); ++i) EXPECT_EQ(c.tovakers[i].knifeID, static_cast<int>(i));
  EXPECT_EQ(c.tovakers[44].knifeID, 44);
}

TEST_F(ShippedRoster, EveryTypeAndClassIsKnown) {
  for (const Tovakers& t : shipped().tovakers) {
    EXPECT_TRUE(is_rarity_type(t.type)) << t.weapName << " " << t.type;
    EXPECT_TRUE(is_class_word(t.klass)) << t.weapName << " " << t.klass;
  }
}

TEST_F(ShippedRoster, RosterListShowsBlueFirstThenByRarity) {
  std::vector<const Tovakers*> by_sort;
  std::set<int> sortids;
  for (const Tovakers& t : shipped().tovakers) {
    by_sort.push_back(&t);
    // insert reports false for a value already present. Unique sort ids also leave the sort below
    // no ties, so its order is fully determined.
    EXPECT_TRUE(sortids.insert(t.sortid).second) << "sortid used twice: " << t.sortid;
  }
  std::sort(by_sort.begin(), by_sort.end(), [](const Tovakers* a, const Tovakers* b) { return a->sortid < b->sortid; });
  EXPECT_EQ(by_sort.front()->knifeID, 0);
  // Comparing neighbours is enough: if no rank drops from one entry to the next, none drops across
  // the whole list.
  for (std::size_t i = 1; i < by_sort.size(); ++i)
    EXPECT_LE(rarity_rank(by_sort[i - 1]->type), rarity_rank(by_sort[i]->type))
        << by_sort[i - 1]->weapName << " is listed before " << by_sort[i]->weapName;
}

// Tovakers and catalogue skins share one space of names. The one exception is the default skin,
// which must carry its Tovaker's own name; a catalogue skin with such a name could not be told
// from it.
TEST_F(ShippedRoster, NamesAreUniqueAndEveryDefaultSkinIsItsOwnTovaker) {
  const RosterContent& c = shipped();
  std::set<std::string> tovaker_names;
  for (const Tovakers& t : c.tovakers) {
    EXPECT_FALSE(t.weapName.empty());
    EXPECT_TRUE(tovaker_names.insert(t.weapName).second) << "Tovaker name used twice: " << t.weapName;
    // Exactly one skin is required before the next line reads the first.
    ASSERT_EQ(t.skins.size(), 1u) << t.weapName << " starts with extra skins";
    EXPECT_EQ(t.skins[0], t.weapName);
  }
  std::set<std::string> skin_names;
  for (const SkinEntry& s : c.skins) {
    EXPECT_FALSE(s.name.empty());
    EXPECT_TRUE(skin_names.insert(s.name).second) << "skin name used twice: " << s.name;
    EXPECT_EQ(tovaker_names.count(s.name), 0u) << "skin named like a Tovaker: " << s.name;
  }
}

TEST_F(ShippedRoster, CatalogueSkinsBelongToExistingTovakersAndVaryTheirLook) {
  const RosterContent& c = shipped();
  EXPECT_GE(c.skins.size(), 60u);
  EXPECT_LE(c.skins.size(), 90u);
  for (const SkinEntry& s : c.skins) {
    // The owner id is checked on both sides before it is used as an index into looks and tovakers.
    ASSERT_GE(s.id, 0) << s.name;
    ASSERT_LT(s.id, static_cast<int>(c.tovakers.size())) << s.name;
    const TovakerLook& owner = c.looks[static_cast<std::size_t>(s.id)];
    EXPECT_EQ(s.look.shape, owner.shape) << s.name;
    EXPECT_EQ(s.look.eyes, owner.eyes) << s.name;
    // Shape and eyes have to match the owner, so the difference must come from the remaining parts
    // of the look, such as body colour, accent or feature.
    EXPECT_NE(s.look, owner) << s.name << " looks exactly like its owner";
    // rfind with start 0 can only match at the beginning, which makes this a prefix test. The
    // added space requires a whole word: Sparrik Dawn belongs to Sparrik, but Sparrikson Dawn
    // would not.
    EXPECT_EQ(s.name.rfind(c.tovakers[static_cast<std::size_t>(s.id)].weapName + " ", 0), 0u)
        << s.name << " does not carry its owner's name";
  }
}

// The currency follows from the size of the price alone: 0 means not for sale, 1 to 4999 counts as
// gems and 5000 or more as coins. A price of 79 is therefore in gems, and moving one across the
// border changes its currency.
TEST_F(ShippedRoster, PricesUseBothCurrenciesAndFewSkinsAreNeverSold) {
  int free = 0, gems = 0, coins = 0;
  for (const SkinEntry& s : shipped().skins) {
    EXPECT_GE(s.cost, 0) << s.name;
    if (s.cost == 0)
      ++free;
    else if (s.cost > 4999)
      ++coins;
    else
      ++gems;
  }
  EXPECT_GE(free, 3);
  EXPECT_LE(free, 5);
  EXPECT_GT(gems, 0);
  EXPECT_GT(coins, 0);
}

TEST_F(ShippedRoster, RarityCountsFollowTheRoadAndTheBoxes) {
  const RosterContent& c = shipped();
  EXPECT_EQ(c.tovakers[0].type, "blue");
  // Twelve is the starting Tovaker plus the eleven given by the trophy road. Adding a blue one
  // means changing the road too.
  EXPECT_EQ(count_type(c, "blue"), 12);
  EXPECT_GE(count_type(c, "green"), 7);
  // Read together, these lines demand that the rarer types are never more numerous: rainbow,
  // yellow, red, purple in rising or equal counts.
  EXPECT_LE(count_type(c, "rainbow"), count_type(c, "yellow"));
  EXPECT_LE(count_type(c, "yellow"), count_type(c, "red"));
  EXPECT_LE(count_type(c, "red"), count_type(c, "purple"));
  EXPECT_GE(count_type(c, "rainbow"), 1);
}

TEST_F(ShippedRoster, TrophyRoadAwardsElevenDistinctBlueTovakers) {
  const RosterContent& c = shipped();
  ASSERT_EQ(c.trophyRoadTovakers.size(), 11u);
  std::set<int> seen;
  for (int id : c.trophyRoadTovakers) {
    // The lower bound excludes id 0, which a new player already owns, and with the upper bound it
    // makes the index below valid.
    ASSERT_GT(id, 0) << "the starting Tovaker is not a road reward";
    ASSERT_LT(id, static_cast<int>(c.tovakers.size()));
    EXPECT_EQ(c.tovakers[static_cast<std::size_t>(id)].type, "blue") << id;
    EXPECT_TRUE(seen.insert(id).second) << "road Tovaker listed twice: " << id;
  }
  // Every blue Tovaker but the starting one comes from the road, so none is left unreachable.
  for (const Tovakers& t : c.tovakers) {
    // The reverse of the loop above. That one shows the road gives only blue Tovakers, and this
    // one that no blue Tovaker except id 0 is missing from it, so the two sets are equal.
    if (t.type == "blue" && t.knifeID != 0) {
      EXPECT_EQ(seen.count(t.knifeID), 1u) << t.weapName;
    }
  }
}

// The pips have their own length, kRatedTovakers, and not that of the roster, so an id must be
// checked against it before it is used here.
TEST_F(ShippedRoster, RatingPipsMatchTheInformationPage) {
  const RosterContent& c = shipped();
  ASSERT_EQ(c.pips.size(), static_cast<std::size_t>(kRatedTovakers));
  // Known ratings by id, which catch values that are within range but shifted or swapped.
  const std::vector<std::pair<int, std::array<int, 4>>> fixed = {
      {0, {4, 3, 2, 4}}, {1, {3, 4, 3, 5}}, {2, {5, 2, 2, 3}}, {8, {5, 1, 3, 4}}, {75, {2, 4, 3, 3}},
  };
  for (const auto& [id, want] : fixed) EXPECT_EQ(c.pips[static_cast<std::size_t>(id)], want) << "id " << id;
  for (std::size_t id = 0; id < c.pips.size(); ++id) {
    const auto& p = c.pips[id];
    // The first and the last pip have a minimum of 2, while the middle two may go down to 1, as id
    // 8 with 5, 1, 3, 4 shows.
    EXPECT_GE(p[0], 2) << "offence of " << id;
    EXPECT_GE(p[3], 2) << "super of " << id;
    for (int v : p) {
      EXPECT_GE(v, 1) << id;
      EXPECT_LE(v, 5) << id;
    }
  }
}

TEST_F(ShippedRoster, EveryTovakerHasAnEnglishAndARussianDescription) {
  const RosterContent& c = shipped();
  for (std::size_t i = 0; i < c.tovakers.size(); ++i) {
    EXPECT_FALSE(c.descriptionEn[i].empty()) << i;
    EXPECT_FALSE(c.descriptionRu[i].empty()) << i;
    // The test only looks at the alphabet: one Cyrillic letter spoils an English text, and one is
    // enough for a Russian text. It catches swapped or copied descriptions, not a poor
    // translation.
    EXPECT_FALSE(has_cyrillic(c.descriptionEn[i])) << "English text of " << i << " is not English";
    EXPECT_TRUE(has_cyrillic(c.descriptionRu[i])) << "Russian text of " << i << " is not Russian";
  }
}

// The pass names its rewards by text, so each name is looked up and must exist before its id or
// cost is read. Cost 0 keeps these skins out of the sale, and the two rewards must belong to
// different Tovakers that are not blue.
TEST_F(ShippedRoster, PassReservedNamesAreCostFreeSkinsOfRealTovakers) {
  const RosterContent& c = shipped();
  const SkinEntry* a = find_skin(c, c.passSkinA);
  ASSERT_NE(a, nullptr) << c.passSkinA;
  EXPECT_EQ(a->cost, 0);
  EXPECT_NE(c.tovakers[static_cast<std::size_t>(a->id)].type, "blue");

  auto b = std::find_if(c.tovakers.begin(), c.tovakers.end(),
                        [&](const Tovakers& t) { return t.weapName == c.passTovakerB; });
  ASSERT_NE(b, c.tovakers.end()) << c.passTovakerB;
  EXPECT_NE(b->type, "blue");
  EXPECT_NE(b->knifeID, a->id) << "the pass gives two different Tovakers";

  const SkinEntry* skin_b = find_skin(c, c.passSkinB);
  ASSERT_NE(skin_b, nullptr) << c.passSkinB;
  EXPECT_EQ(skin_b->cost, 0);
  // The second skin must fit the Tovaker given by the pass itself, or the player could receive a
  // skin for somebody else.
  EXPECT_EQ(skin_b->id, b->knifeID);
}

TEST_F(ShippedRoster, NewPlayerOwnsAndPlaysOnlyTheStartingTovaker) {
  const RosterContent& c = shipped();
  for (const Tovakers& t : c.tovakers) {
    // Both flags belong to id 0 alone. The small roster further down has no such fields and still
    // loads with them set, so they come from the loader and not from the file.
    const bool starting = t.knifeID == 0;
    EXPECT_EQ(t.bought, starting) << t.weapName;
    EXPECT_EQ(t.choosen, starting) << t.weapName;
    EXPECT_EQ(t.choosenum, 0);
    EXPECT_EQ(t.cups, 0);
    EXPECT_EQ(t.rank, 0);
    EXPECT_EQ(t.power, 0);
    EXPECT_EQ(t.powerpoint, 0);
    EXPECT_FALSE(t.starpower);
    EXPECT_FALSE(t.gadjet);
  }
}

TEST_F(ShippedRoster, EveryTovakerAndSkinHasAPictureAndAModel) {
  const RosterContent& c = shipped();
  const auto pictures = picture_names(c);
  const auto models = model_names(c);
  // A set drops repeats, so a size below that of the list reveals a name listed twice.
  const std::set<std::string> picture_set(pictures.begin(), pictures.end());
  const std::set<std::string> model_set(models.begin(), models.end());
  EXPECT_EQ(picture_set.size(), pictures.size()) << "a picture name is listed twice";
  EXPECT_EQ(model_set.size(), models.size()) << "a model name is listed twice";
  for (const Tovakers& t : c.tovakers) {
    EXPECT_EQ(picture_set.count(t.weapName), 1u) << t.weapName;
    EXPECT_EQ(model_set.count(t.weapName), 1u) << t.weapName << " has no model for its standard look";
    EXPECT_EQ(model_set.count(t.skins[0]), 1u) << t.skins[0];
  }
  for (const SkinEntry& s : c.skins) {
    EXPECT_EQ(picture_set.count(s.name), 1u) << s.name;
    EXPECT_EQ(model_set.count(s.name), 1u) << s.name;
  }
  // The names are unique and all were found above, so an equal count means the model list holds
  // nothing else.
  EXPECT_EQ(models.size(), c.tovakers.size() + c.skins.size());
}

TEST_F(ShippedRoster, EveryTovakerLooksDifferent) {
  const RosterContent& c = shipped();
  // A shape may be shared as long as the eyes or the feature differ; only the full triple must be
  // unique. The body colour is stricter and may not repeat at all. Catalogue skins are not part of
  // this check.
  std::set<std::tuple<std::string, int, std::string>> silhouettes;
  std::set<std::string> bodies;
  for (std::size_t i = 0; i < c.looks.size(); ++i) {
    const TovakerLook& l = c.looks[i];
    EXPECT_TRUE(silhouettes.emplace(l.shape, l.eyes, l.feature).second)
        << c.tovakers[i].weapName << " shares shape, eyes and feature with another Tovaker";
    EXPECT_TRUE(bodies.insert(l.body).second) << c.tovakers[i].weapName << " shares its body colour";
    EXPECT_NE(l.body, l.accent) << c.tovakers[i].weapName;
  }
}

// ---- The loader on small files of our own ----

nlohmann::json small_roster() {
  // Builds one valid entry. The sort id is the id plus one, so the three entries use 1 to 3, and
  // the default skin repeats the name as the loader requires.
  auto tovaker = [](int id, const char* name, const char* type, const char* klass, const char* body) {
    nlohmann::json t = {
        {"knifeID", id},
        {"sortid", id + 1},
        {"weapName", name},
        {"klass", klass},
        {"type", type},
        {"skins", {name}},
        {"look", {{"body", body}, {"accent", "#FFFFFF"}, {"shape", "round"}, {"eyes", 2}, {"feature", "none"}}},
        {"pips", {3, 3, 3, 3}},
        {"descriptionEn", "A test pebble."},
        {"descriptionRu", "Проверочный камешек."},
    };
    return t;
  };
  nlohmann::json skin_look = {
      {"body", "#000000"}, {"accent", "#FFFFFF"}, {"shape", "round"}, {"eyes", 2}, {"feature", "hat"}};
  // A small roster the loader accepts, so that one edit can break one rule. Ids 0 and 1 are blue
  // and id 1 is the road reward; id 2 is purple and owns the two free pass skins. Both pass
  // rewards belong to the same Tovaker here and the load still succeeds, so only the shipped file
  // is held to two different ones.
  return {
      {"tovakers",
       {tovaker(0, "Mudlet", "blue", "TANK", "#111111"), tovaker(1, "Sparrik", "blue", "THROWER", "#222222"),
        tovaker(2, "Fernoble", "purple", "SUPPORT", "#333333")}},
      {"trophyRoadTovakers", {1}},
      {"skins",
       {{{"id", 2}, {"cost", 0}, {"name", "Fernoble Dusk"}, {"look", skin_look}},
        {{"id", 2}, {"cost", 0}, {"name", "Fernoble Dawn"}, {"look", skin_look}},
        {{"id", 1}, {"cost", 79}, {"name", "Sparrik Dawn"}, {"look", skin_look}}}},
      {"passReserved", {{"passSkinA", "Fernoble Dusk"}, {"passTovakerB", "Fernoble"}, {"passSkinB", "Fernoble Dawn"}}},
  };
}

class RosterLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run in parallel from writing into each
    // other's directory.
    dir_ =
        std::filesystem::path(::testing::TempDir()) / ("roster_loader_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code reports a failure there instead of throwing, so a leftover
    // directory cannot fail a finished test.
    std::filesystem::remove_all(dir_, ec);
  }
  std::string write(const std::string& text) {
    const auto path = dir_ / "roster.json";
    // Each call replaces the same file, so one text has to be loaded before the next is written.
    // The temporary stream closes at the end of the statement, before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path.string();
  }
  std::filesystem::path dir_;
};

TEST_F(RosterLoader, ReadsASmallRosterAndStartsThePlayerOnIdZero) {
  RosterContent c;
  std::string error;
  ASSERT_TRUE(load_roster_content(write(small_roster().dump()), c, error)) << error;
  ASSERT_EQ(c.tovakers.size(), 3u);
  EXPECT_EQ(c.tovakers[2].weapName, "Fernoble");
  EXPECT_EQ(c.tovakers[2].klass, "SUPPORT");
  EXPECT_EQ(c.tovakers[2].sortid, 3);
  EXPECT_EQ(c.tovakers[2].skins, std::vector<std::string>{"Fernoble"});
  EXPECT_TRUE(c.tovakers[0].bought && c.tovakers[0].choosen);
  EXPECT_FALSE(c.tovakers[1].bought || c.tovakers[1].choosen);
  EXPECT_EQ(c.looks[1].body, "#222222");
  EXPECT_EQ(c.pips.size(), 3u);
  EXPECT_EQ(c.descriptionRu[0], "Проверочный камешек.");
  ASSERT_EQ(c.skins.size(), 3u);
  EXPECT_EQ(c.skins[2].cost, 79);
  EXPECT_EQ(c.skins[2].look.feature, "hat");
  EXPECT_EQ(c.trophyRoadTovakers, std::vector<int>{1});
  EXPECT_EQ(c.passTovakerB, "Fernoble");
  // The order is part of the check: first the Tovakers by id, then the catalogue skins as they
  // stand in the file.
  EXPECT_EQ(picture_names(c), (std::vector<std::string>{"Mudlet", "Sparrik", "Fernoble", "Fernoble Dusk",
                                                        "Fernoble Dawn", "Sparrik Dawn"}));
}

// Every case changes a fresh valid roster and must be refused with a message that leads to the
// entry. The fragments are searched for one by one, so the wording between them may change, but
// position, name and field must stay in the message.
TEST_F(RosterLoader, RefusesBrokenEntriesAndNamesThem) {
  using Edit = std::function<void(nlohmann::json&)>;
  struct Case {
    const char* what;
    Edit edit;
    std::vector<std::string> error_mentions;
  };
  const std::vector<Case> cases = {
      {"wrong type string",
       [](auto& j) { j["tovakers"][1]["type"] = "bleu"; },
       {"tovakers[1]", "Sparrik", "unknown type", "bleu"}},
      {"id not equal to position",
       [](auto& j) { j["tovakers"][2]["knifeID"] = 5; },
       {"tovakers[2]", "Fernoble", "knifeID 5"}},
      {"unknown class",
       [](auto& j) { j["tovakers"][0]["klass"] = "tank"; },
       {"tovakers[0]", "Mudlet", "class", "tank"}},
      {"offence pip below two", [](auto& j) { j["tovakers"][1]["pips"][0] = 1; }, {"tovakers[1]", "pips"}},
      {"pip above five", [](auto& j) { j["tovakers"][1]["pips"][2] = 6; }, {"tovakers[1]", "pips"}},
      {"three pips",
       [](auto& j) {
         // All three values are within range, so only their number can be the reason for the
         // refusal.
         j["tovakers"][2]["pips"] = {2, 2, 2};
       },
       {"tovakers[2]", "pips"}},
      {"no Russian text", [](auto& j) { j["tovakers"][2].erase("descriptionRu"); }, {"tovakers[2]", "descriptionRu"}},
      {"bad colour", [](auto& j) { j["tovakers"][0]["look"]["body"] = "green"; }, {"tovakers[0]", "look.body"}},
      {"two Tovakers of one name",
       [](auto& j) {
         j["tovakers"][1]["weapName"] = "Mudlet";
         // The default skin is renamed along with its Tovaker; otherwise the rule that both must
         // match would be broken as well, and the message might name that instead of the repeated
         // name.
         j["tovakers"][1]["skins"] = {"Mudlet"};
       },
       {"tovakers[1]", "Mudlet", "name used twice"}},
      {"sortid used twice", [](auto& j) { j["tovakers"][2]["sortid"] = 1; }, {"tovakers[2]", "sortid 1 used twice"}},
      {"skin named like a Tovaker",
       [](auto& j) { j["skins"][2]["name"] = "Mudlet"; },
       {"skins[2]", "Mudlet", "already used"}},
      {"skin of nobody", [](auto& j) { j["skins"][1]["id"] = 3; }, {"skins[1]", "Fernoble Dawn", "owner"}},
      {"road Tovaker of a box rarity",
       [](auto& j) { j["trophyRoadTovakers"] = {2}; },
       {"trophyRoadTovakers[0]", "Fernoble"}},
      {"pass skin for sale", [](auto& j) { j["skins"][0]["cost"] = 149; }, {"passSkinA", "Fernoble Dusk"}},
      {"pass skin of another Tovaker",
       [](auto& j) {
         // Made free first, so that the price is in order and only the owner is wrong: this skin
         // belongs to id 1, while the Tovaker given by the pass is id 2.
         j["skins"][2]["cost"] = 0;
         j["passReserved"]["passSkinB"] = "Sparrik Dawn";
       },
       {"passSkinB", "Sparrik Dawn"}},
      {"no catalogue", [](auto& j) { j.erase("skins"); }, {"skins"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    nlohmann::json j = small_roster();
    k.edit(j);
    RosterContent out;
    // A mark in the target, which together with the empty Tovaker list shows that a refused file
    // leaves the caller's content as it was.
    out.passSkinA = "untouched";
    std::string error;
    EXPECT_FALSE(load_roster_content(write(j.dump()), out, error));
    for (const std::string& m : k.error_mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    EXPECT_EQ(out.passSkinA, "untouched");
    EXPECT_TRUE(out.tovakers.empty());
  }
}

TEST_F(RosterLoader, RefusesFilesThatAreNotARoster) {
  // Three stages of failure: text that does not parse, valid JSON of the wrong kind, and an object
  // without its first required key. Each has its own message.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"{\"tovakers\": [", "not valid JSON"},
      {"[1, 2, 3]", "not a JSON object"},
      {"{}", "tovakers"},
  };
  for (const auto& [text, mention] : texts) {
    RosterContent out;
    std::string error;
    EXPECT_FALSE(load_roster_content(write(text), out, error)) << text;
    EXPECT_NE(error.find(mention), std::string::npos) << error;
  }
  RosterContent out;
  std::string error;
  // This name is never written in the test's directory, so opening it must fail, and the message
  // has to include the file name.
  EXPECT_FALSE(load_roster_content((dir_ / "missing.json").string(), out, error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace plonky
