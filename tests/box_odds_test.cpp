// The odds of the next box against boxop itself: small rosters where the
// chances follow by hand, and a large seeded run of boxop on the shipped
// roster whose frequencies must agree with the computed figures.
#include "boxes/BoxOdds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boxes/BoxRewards.h"
#include "boxes/OddsPanel.h"
#include "boxes/Opencases.h"
#include "content/roster_content.h"
#include "core/slots.h"
#include "platform/engine.h"
#include "roster/MainShop.h"
#include "scene/SceneKit.h"
#include "tests/support/HeadlessServices.h"

namespace plonky {
namespace {

using namespace boxrules;

Tovakers tovaker(int id, const std::string& type, bool bought, int power = 1, bool gadjet = false,
                 bool starpower = false) {
  Tovakers t;
  t.knifeID = id;
  t.type = type;
  t.bought = bought;
  t.power = bought ? power : 0;
  t.gadjet = gadjet;
  t.starpower = starpower;
  t.weapName = "T" + std::to_string(id);
  t.skins = {t.weapName};
  return t;
}

TEST(BoxOdds, WholeBoxDrawsFollowTheirRanges) {
  // One owned Tovaker of each kind the whole-box draws look at.
  const std::vector<Tovakers> roster = {tovaker(0, "blue", true, 7), tovaker(1, "blue", true, 9)};
  struct Case {
    int box;
    double gadget, star;
    std::map<int, double> portions;
  };
  const Case cases[] = {
      {kMegaBox, 0.3, 0.3, {{1, 0.25}, {2, 0.25}, {3, 0.25}, {4, 0.25}}},
      {kBigBox, 0.1, 0.1, {{1, 0.5}, {2, 0.5}}},
      {kTovakBox, 0, 0, {{1, 1.0}}},
  };
  for (const Case& c : cases) {
    const BoxOdds o = BoxOdds::of(c.box, roster);
    EXPECT_DOUBLE_EQ(o.gadget, c.gadget) << c.box;
    EXPECT_DOUBLE_EQ(o.starpower, c.star) << c.box;
    ASSERT_EQ(o.portions.size(), c.portions.size()) << c.box;
    for (const auto& [k, p] : c.portions) EXPECT_DOUBLE_EQ(o.portions_of(k), p) << c.box << " portions " << k;
    EXPECT_EQ(o.new_any, 0) << "every Tovaker is owned";
  }
}

TEST(BoxOdds, NobodyToTakeItGivesNone) {
  // Power 10 (star power won): no power points, no star power; the gadget is owned already.
  const std::vector<Tovakers> roster = {tovaker(0, "blue", true, 10, true, true)};
  const BoxOdds o = BoxOdds::of(kMegaBox, roster);
  EXPECT_EQ(o.gadget, 0);
  EXPECT_EQ(o.starpower, 0);
  ASSERT_EQ(o.portions.size(), 1u);
  EXPECT_EQ(o.portions_of(0), 1.0);
  // Power 9 with the star power already: never a candidate again.
  EXPECT_EQ(BoxOdds::of(kMegaBox, {tovaker(0, "blue", true, 9, false, true)}).starpower, 0);
}

// Every owned Tovaker at power 9 or more: no power points, so no amount either,
// as a box without gems has no gem amount. One at power 8 brings the range back.
TEST(BoxOdds, NoPowerPointRangeWhenNobodyCanTakeThem) {
  const struct {
    const char* why;
    std::vector<Tovakers> roster;
    bool range;
  } cases[] = {
      {"one at power 9", {tovaker(0, "blue", true, 9)}, false},
      {"one at power 10", {tovaker(0, "blue", true, 10, true, true)}, false},
      {"9 and 10, a locked one aside", {tovaker(0, "blue", true, 9), tovaker(1, "blue", true, 10), tovaker(2, "green", false)}, false},
      {"nobody owned", {tovaker(0, "green", false)}, false},
      {"one at power 8", {tovaker(0, "blue", true, 9), tovaker(1, "blue", true, 8)}, true},
  };
  for (const auto& c : cases)
    for (int box : {kTovakBox, kBigBox, kMegaBox}) {
      SCOPED_TRACE(std::string(c.why) + ", box " + std::to_string(box));
      const BoxOdds o = BoxOdds::of(box, c.roster);
      const std::string j = json_form(o);
      EXPECT_EQ(o.powerpoints.count() > 0, c.range);
      EXPECT_EQ(j.find("\"power_points\":[]") == std::string::npos, c.range) << j;
    }
}

TEST(BoxOdds, OneLockedTovakerTakesItsBandShare) {
  // A lone green one in a Mega Box: gate 1/2 times 201 draws of 1000.
  const std::vector<Tovakers> roster = {tovaker(0, "blue", true), tovaker(1, "green", false)};
  const BoxOdds mega = BoxOdds::of(kMegaBox, roster);
  EXPECT_DOUBLE_EQ(mega.new_any, 0.5 * 0.201);
  EXPECT_DOUBLE_EQ(mega.new_of("green"), 0.5 * 0.201);
  const BoxOdds big = BoxOdds::of(kBigBox, roster);
  EXPECT_DOUBLE_EQ(big.new_any, 0.25 * 0.351);
  // Road Tovakers and owned ones never come from a box; the standard box unlocks nobody.
  EXPECT_EQ(BoxOdds::of(kMegaBox, {tovaker(0, "blue", true), tovaker(1, "blue", false)}).new_any, 0);
  EXPECT_EQ(BoxOdds::of(kTovakBox, roster).new_any, 0);
  // The Big Box has no mythic band.
  EXPECT_EQ(BoxOdds::of(kBigBox, {tovaker(0, "blue", true), tovaker(1, "red", false)}).new_any, 0);
}

TEST(BoxOdds, TwoCandidatesShareTheUnlockEvenly) {
  // Green (q = 0.201) and purple (q = 0.1) in a Mega Box: when both pass, each is chosen half the time.
  const std::vector<Tovakers> roster = {tovaker(0, "blue", true), tovaker(1, "green", false),
                                        tovaker(2, "purple", false)};
  const BoxOdds o = BoxOdds::of(kMegaBox, roster);
  const double qg = 0.201, qp = 0.1;
  EXPECT_NEAR(o.new_of("green"), 0.5 * (qg * (1 - qp) + qg * qp / 2), 1e-15);
  EXPECT_NEAR(o.new_of("purple"), 0.5 * (qp * (1 - qg) + qg * qp / 2), 1e-15);
  EXPECT_NEAR(o.new_any, 0.5 * (1 - (1 - qg) * (1 - qp)), 1e-15);
  EXPECT_NEAR(o.new_of("green") + o.new_of("purple"), o.new_any, 1e-15);
}

TEST(BoxOdds, JsonHoldsEveryKey) {
  const std::string j = json_form(BoxOdds::of(kBigBox, {tovaker(0, "blue", true), tovaker(1, "green", false)}));
  for (const char* key : {"\"new\":", "\"new_by_rarity\":{", "\"green\":", "\"gadget\":", "\"starpower\":",
                          "\"portions\":{\"1\":0.5,\"2\":0.5}", "\"coins\":[20,69]", "\"gems\":[2,4]",
                          "\"power_points\":[5,19]"})
    EXPECT_NE(j.find(key), std::string::npos) << key << " in " << j;
  EXPECT_NE(json_form(BoxOdds::of(kTovakBox, {})).find("\"gems\":[]"), std::string::npos);
}

TEST(OddsPanel, PercentagesInThePlayersLanguage) {
  const std::string nbsp = "\u00A0";
  struct Case {
    double chance;
    const char* language;
    std::string text;
  };
  const Case cases[] = {
      {0.125, "English", "12.5%"},
      {0.0123, "English", "1.2%"},
      {0.125, "French", "12,5" + nbsp + "%"},
      {0.125, "Russian", "12,5" + nbsp + "%"},
      {0.125, "Spanish", "12,5%"},
      {0.125, "Turkish", "%12,5"},
      {0.125, "Arabic", "12.5%"},
      {0.125, "Japanese", "12.5%"},
      {0, "English", "0%"},
      {1, "German", "100" + nbsp + "%"},
      {0.000001, "English", "<0.01%"},
      {0.99999, "English", ">99.9%"},
  };
  for (const Case& c : cases) EXPECT_EQ(OddsPanel::percent_text(c.chance, c.language), c.text) << c.chance << " " << c.language;
}

TEST(OddsPanel, OneListOneNumberOfDecimals) {
  const std::string nbsp = "\u00A0";
  struct Case {
    const char* what;
    std::vector<double> chances;
    const char* language;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"large and small figures that one decimal tells apart", {0.950516, 0.034738, 0.009897, 0.004849}, "English",
       {"95.1%", "3.5%", "1.0%", "0.5%"}},
      {"two small figures that read alike at one decimal", {0.950002, 0.027662, 0.001138, 0.000514}, "English",
       {"95.00%", "2.77%", "0.11%", "0.05%"}},
      {"a figure that would read 0.0", {0.9996, 0.0004}, "English", {"99.96%", "0.04%"}},
      {"German comma on every figure", {0.950002, 0.027662, 0.001138, 0.000514}, "German",
       {"95,00" + nbsp + "%", "2,77" + nbsp + "%", "0,11" + nbsp + "%", "0,05" + nbsp + "%"}},
      {"equal chances need no more decimals", {0.5, 0.5}, "English", {"50.0%", "50.0%"}},
      {"exact 0 and 1 stay whole", {0, 0.25, 1}, "English", {"0%", "25.0%", "100%"}},
      {"below the finest figure", {0.9999999, 0.0000001}, "English", {">99.99%", "<0.01%"}},
      {"not a number is no chance", {std::nan(""), 0.5}, "English", {"0%", "50.0%"}},
      {"empty list", {}, "English", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(OddsPanel::percent_texts(c.chances, c.language), c.texts) << c.what;
}

// ------------------------------------------------------------------ against boxop

// boxop on a bare scene: the roster and the box controller, nothing drawn, nothing saved.
class BoxopRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(load_roster_content(default_roster_path(), content_, error)) << error;
    slots().reset_all();
    engine_ = std::make_unique<Engine>(headless_.services, [this](Scene& s) {
      SceneObject& game = kit::node(s, nullptr, "Game");
      shop_ = &kit::node(s, &game, "MainShop").add<MainShop>();
      box_ = &kit::node(s, &game, "Opencases").add<Opencases>();
    });
    engine_->boot();
  }
  void TearDown() override {
    engine_.reset();
    slots().reset_all();
  }

  // A roster with something of everything: owned Tovakers at power 1, 7 (gadget
  // candidates) and 9 (star-power candidates), and locked ones of every rarity.
  std::vector<Tovakers> mixed_roster() const {
    std::vector<Tovakers> r = content_.tovakers;
    for (std::size_t i = 0; i < r.size(); ++i) {
      Tovakers& t = r[i];
      t.bought = i == 0 || i % 3 == 0;
      t.power = !t.bought ? 0 : i % 9 == 0 ? 9 : i % 6 == 0 ? 7 : 1;
    }
    return r;
  }

  struct Tally {
    int runs = 0;
    int any_new = 0, gadget = 0, star = 0;
    std::map<std::string, int> by_type;
    std::map<int, int> portions;
    int coins_lo = 1 << 30, coins_hi = -1, gems_lo = 1 << 30, gems_hi = -1;
  };

  Tally run(int box, const std::vector<Tovakers>& roster, int runs) {
    Tally t;
    for (int i = 0; i < runs; ++i) {
      shop_->knifelist = roster;
      box_->boxop(box);
      int portions = 0;
      for (const Drop& d : box_->droplist) {
        if (d.DropID == 0) t.coins_lo = std::min(t.coins_lo, d.howmuch), t.coins_hi = std::max(t.coins_hi, d.howmuch);
        if (d.DropID == 1) t.gems_lo = std::min(t.gems_lo, d.howmuch), t.gems_hi = std::max(t.gems_hi, d.howmuch);
        if (d.pointswho >= 0) ++portions;
        if (d.pointswho == -3) ++t.gadget;
        if (d.pointswho == -2) ++t.star;
        if (d.howmuch == 1 && d.pointswho == -1 && d.DropID >= 2) {
          ++t.any_new;
          ++t.by_type[roster[static_cast<std::size_t>(box_->fornewskin[static_cast<std::size_t>(box_->s)])].type];
        }
      }
      ++t.portions[portions];
      ++t.runs;
      // What closing the reveal clears.
      box_->coins = box_->crystals = box_->powerpoints = box_->howmuchpoints = box_->p = box_->s = 0;
      box_->forpower.clear();
      box_->forzv.clear();
      box_->forgad.clear();
      box_->fornewskin.clear();
      box_->droplist.clear();
    }
    return t;
  }

  // A frequency agrees with a chance within five standard errors (and a floor
  // for chances so small that the error bound itself is tiny).
  static void expect_agrees(int hits, int runs, double p, const std::string& what) {
    const double f = static_cast<double>(hits) / runs;
    const double sigma = std::sqrt(std::max(p * (1 - p), 1e-6) / runs);
    EXPECT_LE(std::fabs(f - p), 5 * sigma + 1e-9) << what << ": " << hits << " of " << runs << " against " << p;
  }

  testing_support::HeadlessServices headless_{20261224};
  RosterContent content_;
  std::unique_ptr<Engine> engine_;
  MainShop* shop_ = nullptr;
  Opencases* box_ = nullptr;
};

TEST_F(BoxopRun, SeededRunAgreesWithTheComputedOdds) {
  const std::vector<Tovakers> roster = mixed_roster();
  for (int box : {kBigBox, kMegaBox}) {
    const BoxOdds odds = BoxOdds::of(box, roster);
    ASSERT_GT(odds.new_any, 0.05);
    ASSERT_GT(odds.gadget, 0);
    ASSERT_GT(odds.starpower, 0);
    const int runs = 20000;
    const Tally t = run(box, roster, runs);
    const std::string b = box == kMegaBox ? "Mega Box " : "Big Box ";
    expect_agrees(t.any_new, runs, odds.new_any, b + "new");
    for (const auto& [type, p] : odds.new_by_rarity) {
      const auto it = t.by_type.find(type);
      expect_agrees(it == t.by_type.end() ? 0 : it->second, runs, p, b + "new " + type);
    }
    expect_agrees(t.gadget, runs, odds.gadget, b + "gadget");
    expect_agrees(t.star, runs, odds.starpower, b + "star power");
    for (const auto& [k, p] : odds.portions) {
      const auto it = t.portions.find(k);
      expect_agrees(it == t.portions.end() ? 0 : it->second, runs, p, b + "portions " + std::to_string(k));
    }
    for (const auto& [k, n] : t.portions) EXPECT_GT(odds.portions_of(k), 0) << b << k << " portions happened";
    // Over this many boxes every amount of the range comes up, and nothing outside it.
    EXPECT_EQ(t.coins_lo, odds.coins.lo) << b;
    EXPECT_EQ(t.coins_hi, odds.coins.hi - 1) << b;
    EXPECT_EQ(t.gems_lo, odds.gems.lo) << b;
    EXPECT_EQ(t.gems_hi, odds.gems.hi - 1) << b;
  }
}

TEST_F(BoxopRun, FiguresSumToTheChanceOfANewTovaker) {
  const std::vector<Tovakers> roster = mixed_roster();
  for (int box : {kBigBox, kMegaBox}) {
    const BoxOdds o = BoxOdds::of(box, roster);
    double sum = 0;
    for (const auto& [type, p] : o.new_by_rarity) sum += p;
    EXPECT_NEAR(sum, o.new_any, 1e-12) << box;
    double portions = 0;
    for (const auto& [k, p] : o.portions) portions += p;
    EXPECT_NEAR(portions, 1.0, 1e-12) << box;
  }
}

}  // namespace
}  // namespace plonky
