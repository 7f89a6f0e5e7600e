// The roster rules: ranks from trophies, tokens into pass tiers, upgrades with
// their prices and refusals, selection, unlocking, skins and the level
// normalisation of the roster list.
#include "roster/MainShop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "boxes/BoxRewards.h"
#include "core/SavingLoading.h"
#include "menu/MajorSc.h"
#include "platform/device_services.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "roster/Derjatelitem.h"
#include "roster/RosterTables.h"
#include "scene/RosterScene.h"
#include "scene/SceneKit.h"
#include "tests/support/HeadlessServices.h"
#include "tests/support/RosterFixture.h"

namespace plonky {
namespace {

// ------------------------------------------------------------------ tables

// The rank bands as the game describes them: rank, first and last trophy, bar span.
struct Band {
  // Both trophy bounds are inclusive. span is the divisor of the bar and need not equal the width
  // of the band: rank 12 runs from 180 to 219, which is 40 trophies, but has span 20, so its bar
  // ends at 1 + 39/20 = 2.95.
  int rank, low, high, span;
};
// The rows follow each other without a gap from 10 to 1249. Rank 1 and rank 35 are left out
// because fewer than 10 trophies have no band and 1250 or more have no upper end, so neither fits
// the low and high columns.
const Band kBands[] = {
    {2, 10, 19, 10},      {3, 20, 29, 10},      {4, 30, 39, 10},      {5, 40, 59, 20},      {6, 60, 79, 20},
    {7, 80, 99, 20},      {8, 100, 119, 20},    {9, 120, 139, 20},    {10, 140, 159, 20},   {11, 160, 179, 20},
    {12, 180, 219, 20},   {13, 220, 259, 40},   {14, 260, 299, 40},   {15, 300, 339, 40},   {16, 340, 379, 40},
    {17, 380, 419, 40},   {18, 420, 459, 40},   {19, 460, 499, 40},   {20, 500, 549, 40},   {21, 550, 599, 50},
    {22, 600, 649, 50},   {23, 650, 699, 50},   {24, 700, 749, 50},   {25, 750, 799, 50},   {26, 800, 849, 50},
    {27, 850, 899, 50},   {28, 900, 949, 50},   {29, 950, 999, 50},   {30, 1000, 1049, 50}, {31, 1050, 1099, 50},
    {32, 1100, 1149, 50}, {33, 1150, 1199, 50}, {34, 1200, 1249, 50},
};

// Each row is probed at its first trophy, its last one and the one after. For the last row that
// third probe is 1250, which has to give rank 35 although the table has no row for it.
TEST(RankTable, EveryBandStartsItsBarAtOneAndEndsBeforeTheNext) {
  for (const Band& b : kBands) {
    SCOPED_TRACE("rank " + std::to_string(b.rank));
    auto low = rank_band(b.low);
    auto high = rank_band(b.high);
    ASSERT_TRUE(low && high);
    EXPECT_EQ(low->rank, b.rank);
    EXPECT_EQ(high->rank, b.rank);
    EXPECT_FLOAT_EQ(rank_bar(*low, b.low), 1.0f);
    // The casts matter: as integers 19 / 20 would be 0. With them rank 5 ends at 1 + 19/20 = 1.95,
    // and rank 20, 50 trophies wide with span 40, ends at 1 + 49/40 = 2.225.
    EXPECT_FLOAT_EQ(rank_bar(*high, b.high), 1.0f + static_cast<float>(b.high - b.low) / static_cast<float>(b.span));
    auto next = rank_band(b.high + 1);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->rank, b.rank + 1);
  }
}

// The smallest and largest int are among the inputs, so the lookup has to cope with the whole int
// range and not just plausible trophy counts.
TEST(RankTable, TopRankHasNoEndAndNothingBelowTen) {
  EXPECT_FALSE(rank_band(9));
  EXPECT_FALSE(rank_band(-40));
  EXPECT_FALSE(rank_band(std::numeric_limits<int>::min()));
  for (int cups : {1250, 5000, std::numeric_limits<int>::max()}) {
    auto b = rank_band(cups);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->rank, 35);
  }
  // The last band starts at 1250 and its bar goes on growing by 1 for each 50 trophies: 1 + (5000
  // - 1250) / 50 = 76.
  EXPECT_FLOAT_EQ(rank_bar(*rank_band(5000), 5000), 76.0f);
}

// A row holds what it costs to leave that level, so the row for level 8 pays for reaching 9.
TEST(PowerTable, PricesAndPointsOfEveryLevel) {
  struct Row {
    int level, points, coins;
  };
  const Row rows[] = {{1, 20, 20},   {2, 30, 35},   {3, 50, 75},   {4, 80, 140},
                      {5, 130, 290}, {6, 210, 480}, {7, 340, 800}, {8, 550, 1250}};
  for (const Row& r : rows) {
    auto s = upgrade_step(r.level);
    ASSERT_TRUE(s) << r.level;
    EXPECT_EQ(s->powerpoints, r.points) << r.level;
    EXPECT_EQ(s->coins, r.coins) << r.level;
  }
  // There is no step out of level 0 or below, nor out of 9 and above, so callers must check the
  // result before using a price.
  for (int level : {-1, 0, 9, 10, 11}) EXPECT_FALSE(upgrade_step(level)) << level;
}

// From 400 tokens up, the rows sit on both ends of a price run: 6 and 19 cost 400, 20 and 39 cost
// 500, 40 and 69 cost 600. Tier 69 is the last one with a price, which makes 70 the highest tier
// that can be bought.
TEST(TierTable, TokensForTheNextTier) {
  struct Row {
    int tier, tokens;
  };
  const Row rows[] = {{0, 75},   {1, 75},   {2, 100},  {3, 150},  {4, 200},  {5, 300},  {6, 400},
                      {19, 400}, {20, 500}, {39, 500}, {40, 600}, {69, 600}};
  for (const Row& r : rows) EXPECT_EQ(tokens_for_next_tier(r.tier), r.tokens) << r.tier;
  for (int tier : {-1, 70, 71, 80}) EXPECT_FALSE(tokens_for_next_tier(tier)) << tier;
}

// ------------------------------------------------------------------ the roster in a small scene

// A list item's part is switched on; the roster window itself is hidden between visits.
bool set_on(const SceneObject* o) { return o && o->active_self(); }

// One compact roster entry. build() passes the fields on in another order, with sortid last, so a
// field added here has to be placed by hand there as well.
struct Pers {
  const char* name;
  const char* type;
  int sortid;
  std::vector<std::string> skins;
  bool bought;
  int power;
};

// Five Tovakers: three owned (0 selected, 1 never listed yet), two not owned.
const Pers kRoster[] = {
    {"Fizzle", "blue", 5, {"Fizzle", "Fizzle Frost"}, true, 1},
    {"Grumbo", "green", 2, {"Grumbo"}, true, 0},
    {"Wisp", "rainbow", 4, {"Wisp"}, false, 0},
    {"Tonk", "purple", 2, {"Tonk", "Tonk Knight"}, true, 6},
    {"Zib", "yellow", 1, {"Zib"}, false, 0},
};

// Builds a small scene holding the roster, the menu nodes it writes into and the roster screens. A
// test changes a record through pers(), calls the shop, then reads the record, the store, the
// labels or the list items. Time moves only when a test calls run_seconds(), so delayed effects
// can be checked just before and just after they are due.
class RosterTest : public testing_support::RosterFixture {
 protected:
  // The order matters. shop_ is written to right after build_game(), and the menu window, the
  // MajorSc and the pass window are created and linked before build_roster_screens() puts its
  // contents into them.
  void build(Scene& s) override {
    build_game(s);
    // The position in kRoster becomes the Tovaker's id, so pers(3) is the fourth row. Reordering
    // the table would change the meaning of the ids used throughout the tests.
    for (const Pers& p : kRoster) add_tovaker(s, {p.name, p.type, p.skins, p.bought, p.power, p.sortid}, &s.library());
    SceneObject& canvas = kit::node(s, nullptr, "Canvas");
    SceneObject& menu_window = kit::node(s, &canvas, "MainMenuWin");
    shop_->PersMenuContent = &kit::node(s, &menu_window, "SelectedTovaker");
    shop_->totalcups = &kit::label(s, &menu_window, "Trophies", "0", 40, 200, 80);
    menu_ = &kit::node(s, &canvas, "MajorSc").add<MajorSc>();
    // The windows the roster screens put their summary and token bars into.
    menu_->mainmenupan = &menu_window;
    kit::node(s, &kit::node(s, &menu_window, "Buttons"), "PassButton");
    menu_->tovakpasspan = &kit::node(s, &canvas, "TovakPass");
    add_toasts(s);
    build_roster_screens(s, *shop_);
  }

  // FillList() adds to what is already listed, so without Destroychild() first there would be two
  // sets of items. An item whose record has not changed survives this pair of calls as the same
  // object, which several tests rely on.
  void rebuild() {
    shop_->Destroychild();
    shop_->FillList();
  }
  // Time passes in whole frames of 1/60 s. Adding 0.5 rounds to the nearest frame count, so 1.9 s
  // gives 114 frames even if the product comes out slightly below that. The clock moves before
  // each frame, so the frame sees the new time.
  void run_seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
      clock_.advance(1.0 / 60);
      engine_->frame(1.0 / 60);
    }
  }
  // Walks a copy of the child list, because destroying a child may alter the list being walked.
  // Children with other names stay.
  void clear_toasts() {
    const std::vector<SceneObject*> children = menu_->object().children();
    for (SceneObject* c : children)
      if (c->name == "Notification") engine_->scene().destroy(c);
  }
  // Returns the ids in child order, which is the order on screen. Each child of the group must
  // carry a Derjatelitem, since the result of get() is used without a check.
  std::vector<int> ids_in(const SceneObject* group) {
    std::vector<int> out;
    for (const SceneObject* c : group->children()) out.push_back(c->get<Derjatelitem>()->itemID);
    return out;
  }
  // What the character page shows when its Tovaker has enough points to upgrade.
  void page_ready() { shop_->upgradebtn->image->picture = shop_->upgradebtnact; }
  // Tests that upgrade a Tovaker choose the button picture themselves, to match the points they
  // put in its record, instead of opening the character page.
  void page_not_ready() { shop_->upgradebtn->image->picture = shop_->upgradebtnnonact; }
};

// ------------------------------------------------------------------ trophies and ranks

TEST_F(RosterTest, RankAndBarFromTrophies) {
  struct Row {
    int rank_before;
    float bar_before;
    int cups;
    int rank;
    float bar;
  };
  // Below 10 trophies with no earlier rank the bar is cups / 10, so 9 gives 0.9 and -20 gives -2.
  // From 10 on it comes from the band: 45 trophies are in rank 5, which starts at 40 with span 20,
  // so the bar is 1 + 5/20 = 1.25.
  const Row rows[] = {
      {0, 0, 0, 1, 0.0f},       {0, 0, 9, 1, 0.9f},      {0, 0, 10, 2, 1.0f},      {0, 0, 19, 2, 1.9f},
      {0, 0, 20, 3, 1.0f},      {0, 0, 219, 12, 2.95f},  {0, 0, 549, 20, 2.225f},  {0, 0, 1250, 35, 1.0f},
      {0, 0, 5000, 35, 76.0f},  {0, 0, -20, 1, -2.0f},
      // Below 10 trophies a Tovaker that has a rank keeps it and its bar.
      {2, 1.3f, 5, 2, 1.3f},    {7, 2.0f, -3, 7, 2.0f},  {3, 1.5f, 45, 5, 1.25f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.cups) + " trophies from rank " + std::to_string(r.rank_before));
    pers(0).rank = r.rank_before;
    pers(0).fillamountrank = r.bar_before;
    pers(0).cups = r.cups;
    // Emptied for each row so the final count is what this one call earned. The 10 tokens are
    // fewer than the cheapest tier price of 75, so none are spent on a tier before they are read
    // back.
    store_.set_int("Token", 0);
    shop().rankchecker(0);
    EXPECT_EQ(pers(0).rank, r.rank);
    EXPECT_FLOAT_EQ(pers(0).fillamountrank, r.bar);
    EXPECT_EQ(store_.get_int("Token"), 10);  // every re-rank earns 10 tokens, rank or not
  }
}

TEST_F(RosterTest, TrophiesGoOnlyToTheSelectedTovaker) {
  struct Row {
    int id;
    int value;
    int cups;    // of that Tovaker afterwards
    int tokens;  // earned
  };
  const Row rows[] = {
      {0, 15, 15, 10},  // selected: trophies, a re-rank and its 10 tokens
      {0, 0, 0, 10},    // nothing won still re-ranks
      {0, -7, -7, 10},  // trophies can be lost below zero
      {3, 15, 0, 0},    // not selected: nothing changes
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("id " + std::to_string(r.id) + " value " + std::to_string(r.value));
    // The rows share the records, so the trophies and ranks left by the previous row have to go
    // first.
    for (Tovakers& t : shop().knifelist) {
      t.cups = 0;
      t.rank = 0;
    }
    // A second Tovaker with trophies makes the total differ from the selected one's own count: 15
    // won gives a total of 55, not 15.
    pers(1).cups = 40;
    store_.set_int("Token", 0);
    store_.set_int("TotalCups", 999);  // out of step: the total is always made the sum again
    shop().cupsadd(r.value, r.id);
    EXPECT_EQ(pers(r.id).cups, r.cups);
    EXPECT_EQ(store_.get_int("Token"), r.tokens);
    // This holds for the refused row too: Tovaker 3 gets nothing, yet the wrong 999 still has to
    // become 40.
    EXPECT_EQ(store_.get_int("TotalCups"), 40 + r.cups);
    EXPECT_EQ(label_of(shop().totalcups), std::to_string(40 + r.cups));
    EXPECT_EQ(pers(1).cups, 40);
  }
}

TEST_F(RosterTest, TrophySumsSaturate) {
  // Adding 100 to a value 5 below the largest int would overflow, so the record must stop at the
  // maximum. The total, which adds another 1000, has to be clamped separately.
  pers(0).cups = std::numeric_limits<int>::max() - 5;
  pers(1).cups = 1000;
  shop().cupsadd(100, 0);
  EXPECT_EQ(pers(0).cups, std::numeric_limits<int>::max());
  EXPECT_EQ(store_.get_int("TotalCups"), std::numeric_limits<int>::max());
  EXPECT_EQ(pers(0).rank, 35);
}

TEST_F(RosterTest, ReRankRebuildsTheListTwoSecondsLater) {
  rebuild();
  shop().cupsadd(15, 0);
  // 114 frames here and 12 more below make 1.9 s and 2.1 s, so the two second delay is caught from
  // both sides.
  run_seconds(1.9);
  EXPECT_EQ(item(0).cups, 0);  // the old list is still up
  run_seconds(0.2);
  // item(0) is looked up again after the wait, because the rebuild replaces the item of a record
  // that has changed.
  EXPECT_EQ(item(0).cups, 15);
  EXPECT_EQ(item(0).rank, 2);
  // One item per Tovaker, not two: the delayed rebuild clears the old set before it fills the
  // list.
  EXPECT_EQ(shop().itemHolderList.size(), std::size(kRoster));
}

TEST_F(RosterTest, OutOfRangeIdsAreRefusedWithALogLine) {
  // The whole roster is compared afterwards, so a write to the wrong record is noticed as well as
  // one to the id that was passed.
  const std::vector<Tovakers> before = shop().knifelist;
  shop().cupsadd(5, 99);
  shop().poweradd(-1, 5);
  // With five Tovakers, 5 is the first id past the end, the value an off-by-one bound would let
  // through.
  shop().addtounlock(5);
  shop().AddNewSkin(7, "Nobody");
  // upgradepower() takes no id. It works on the Tovaker whose number is stored under TempPersID,
  // so a bad stored value has to be refused like a bad argument.
  store_.set_int("TempPersID", 42);
  shop().upgradepower();
  EXPECT_EQ(shop().knifelist, before);
  EXPECT_NE(std::find(log_.all().begin(), log_.all().end(), "cupsadd: no Tovaker 99"), log_.all().end());
  EXPECT_NE(std::find(log_.all().begin(), log_.all().end(), "upgradepower: no Tovaker 42"), log_.all().end());
}

// ------------------------------------------------------------------ tokens and tiers

TEST_F(RosterTest, TokensTurnIntoTiers) {
  struct Row {
    // tier and tokens are what the store holds before the call, add is what the call brings. The
    // tier label shows the stored tier plus one, except at 70.
    int tier, tokens, add;
    int tier_after, tokens_after;
    const char* count;  // both token labels
    const char* shown;  // both tier labels
  };
  // Tiers are bought in a loop while the tokens last. In the third row six tiers cost 900 of the
  // 1000 tokens, leaving 100 towards the 400 for the next. In the fifth, 450 + 60 = 510 pays the
  // 500 of tier 39 and leaves 10.
  const Row rows[] = {
      {0, 0, 74, 0, 74, "74/75", "1"},
      {0, 74, 1, 1, 0, "0/75", "2"},
      {0, 0, 1000, 6, 100, "100/400", "7"},  // 75, 75, 100, 150, 200, 300 bought
      {19, 390, 10, 20, 0, "0/500", "21"},
      {39, 450, 60, 40, 10, "10/600", "41"},
      {69, 0, 599, 69, 599, "599/600", "70"},
      {69, 0, 600, 70, 0, "600/600", "70"},  // the top tier reads 70, not 71
      {70, 0, 50, 70, 50, "600/600", "70"},  // at the top tokens pile up
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("tier " + std::to_string(r.tier) + " +" + std::to_string(r.add));
    store_.set_int("Tier", r.tier);
    store_.set_int("Token", r.tokens);
    shop().AddToken(r.add);
    EXPECT_EQ(store_.get_int("Tier"), r.tier_after);
    EXPECT_EQ(store_.get_int("Token"), r.tokens_after);
    EXPECT_EQ(label_of(shop().howmuchtoken), r.count);
    EXPECT_EQ(label_of(shop().howmuchtoken2), r.count);
    EXPECT_EQ(label_of(shop().tovaklvl), r.shown);
    EXPECT_EQ(label_of(shop().tovaklvl2), r.shown);
  }
}

TEST_F(RosterTest, TokenBarsShowProgressTowardsTheNextTier) {
  // With no stored tier the price is 75, as at the start of the table, so 30 tokens fill 30/75 =
  // 0.4 of the bar.
  store_.delete_key("Tier");
  shop().AddToken(30);
  EXPECT_FLOAT_EQ(shop().fillamounttovak->image->fill_amount, 0.4f);
  EXPECT_FLOAT_EQ(shop().fillamounttovak2->image->fill_amount, 0.4f);
  store_.set_int("Tier", 70);
  // Refreshes the bars without adding tokens. At tier 70 the bar is full although only 30 tokens
  // are stored, since there is no next price to divide by.
  shop().CheckToken();
  EXPECT_FLOAT_EQ(shop().fillamounttovak->image->fill_amount, 1.0f);
}

TEST_F(RosterTest, TiersOutsideTheTableConvertAndShowNothing) {
  for (int tier : {71, 80, -1}) {
    SCOPED_TRACE(tier);
    store_.set_int("Tier", tier);
    store_.set_int("Token", 0);
    // Marker texts, and the 0.25 in the bar, are values the shop would not produce here, so
    // finding them unchanged shows that nothing was written.
    for (SceneObject* l : {shop().howmuchtoken, shop().tovaklvl}) set_label(l, "before");
    shop().fillamounttovak->image->fill_amount = 0.25f;
    // The tokens are still stored although they cannot be turned into tiers: 1000 go in and 1000
    // stay, with the tier as it was.
    shop().AddToken(1000);
    EXPECT_EQ(store_.get_int("Tier"), tier);
    EXPECT_EQ(store_.get_int("Token"), 1000);
    EXPECT_EQ(label_of(shop().howmuchtoken), "before");
    EXPECT_EQ(label_of(shop().tovaklvl), "before");
    EXPECT_FLOAT_EQ(shop().fillamounttovak->image->fill_amount, 0.25f);
  }
}

// ------------------------------------------------------------------ upgrades

TEST_F(RosterTest, UpgradeTakesThePointsAndPriceOfTheLevel) {
  struct Row {
    int level, points, coins;
  };
  const Row rows[] = {{1, 20, 20},   {2, 30, 35},   {3, 50, 75},   {4, 80, 140},
                      {5, 130, 290}, {6, 210, 480}, {7, 340, 800}, {8, 550, 1250}};
  store_.set_int("TempPersID", 3);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE("level " + std::to_string(r.level));
    pers(3).power = r.level;
    // Three points more than the price, so that the remainder must carry over to the next level
    // and not be lost.
    pers(3).powerpoint = r.points + 3;
    // A known bar value. Up to level 8 the upgrade replaces it, while the step to 9 has no next
    // price and must leave it alone.
    pers(3).fillamountpower = 0.5f;
    store_.set_int("Coins", r.coins);  // exactly the price
    // The step from 8 to 9 hides this object, so it is shown again before each row to make the
    // final check mean something.
    show(shop().upgrade);
    page_ready();
    const long saves_before = saves();
    shop().upgradepower();
    EXPECT_EQ(pers(3).power, r.level + 1);
    EXPECT_EQ(pers(3).powerpoint, 3);
    EXPECT_EQ(store_.get_int("Coins"), 0);
    EXPECT_EQ(saves(), saves_before + 1);
    // The page must already show the following step. From level 1 with 23 points, 20 are paid and
    // 3 remain, so the bar is 3/30 = 0.1, the label reads "3/30" and the price becomes 35.
    if (i + 1 < std::size(rows)) {
      const Row& next = rows[i + 1];
      EXPECT_FLOAT_EQ(pers(3).fillamountpower, 3.0f / static_cast<float>(next.points));
      EXPECT_EQ(label_of(shop().powerpointpers), "3/" + std::to_string(next.points));
      EXPECT_EQ(label_of(shop().coinstoupgrade), std::to_string(next.coins));
      // Three left-over points never reach the next price, the lowest of which is 30, so the
      // button has to go back to its inactive picture.
      EXPECT_EQ(shop().upgradebtn->image->picture, shop().upgradebtnnonact);
    } else {
      // 8 to 9: the bar keeps its value and the page has nothing left to buy.
      EXPECT_FLOAT_EQ(pers(3).fillamountpower, 0.5f);
      EXPECT_EQ(label_of(shop().powerpointpers), "");
      EXPECT_EQ(label_of(shop().coinstoupgrade), "");
      EXPECT_FALSE(shown(shop().upgrade));
    }
  }
  EXPECT_TRUE(toasts().empty());
}

TEST_F(RosterTest, UpgradeFromLevelOneAsThePlayerSeesIt) {
  store_.set_int("TempPersID", 0);
  pers(0).powerpoint = 25;
  store_.set_int("Coins", 20);
  page_ready();
  shop().upgradepower();
  EXPECT_EQ(pers(0).powerpoint, 5);
  EXPECT_EQ(pers(0).power, 2);
  EXPECT_EQ(store_.get_int("Coins"), 0);
  EXPECT_EQ(label_of(shop().powerpointpers), "5/30");
  EXPECT_EQ(label_of(shop().coinstoupgrade), "35");
  // The test does not rebuild the list or run a frame before this, so the upgrade itself must have
  // brought the list item up to date.
  EXPECT_EQ(label_of(item(0).powerpointtxt), "5/30");
  EXPECT_EQ(label_of(item(0).powertxt), "2");
  // The level-up presentation, and the new level on the page 0.7 s later.
  EXPECT_EQ(shop().lvlupbackpartical->particles->plays, 1);
  EXPECT_EQ(shop().powerupanimslide->animation->played.back(), "slidepowerup");
  // 45 frames, just past the 0.7 s delay, so the count animation has started and the page shows
  // the new level.
  run_seconds(0.75);
  EXPECT_EQ(shop().powerupanim->animation->played.back(), "countpower");
  EXPECT_EQ(label_of(shop().powerpers), "2");
}

// A refusal changes nothing, so it writes nothing either.
TEST_F(RosterTest, UpgradeWithoutEnoughCoinsIsRefusedUnsavedAndRebuilt) {
  store_.set_int("TempPersID", 3);
  pers(3).power = 6;
  // Well above the 210 points of level 6, so coins are the only thing missing.
  pers(3).powerpoint = 300;
  store_.set_int("Coins", 479);  // one below the price of level 6
  page_ready();
  // Listing a Tovaker recalculates its power bar, here 300/210 capped at 1. Doing that before the
  // snapshot keeps the rebuild inside upgradepower() from looking like a change made by the
  // refusal.
  rebuild();
  const SceneObject* old_item = shop().itemHolderList[3];
  const Tovakers before = pers(3);
  const long saves_before = saves();
  // The real text can only come back through another list build, which is how the test knows that
  // the refusal triggered one.
  set_label(shop().Tovakerscount, "stale");
  shop().upgradepower();
  EXPECT_EQ(pers(3), before);
  EXPECT_EQ(store_.get_int("Coins"), 479);
  EXPECT_EQ(toasts(), std::vector<std::string>{"You don't have enough coins!"});
  EXPECT_EQ(saves(), saves_before);
  // Listed again, and from an unchanged record: the item is kept as it was.
  EXPECT_EQ(label_of(shop().Tovakerscount), "3/5");
  EXPECT_EQ(shop().itemHolderList[3], old_item);
}

TEST_F(RosterTest, UpgradeWithoutEnoughPointsChangesNothing) {
  store_.set_int("TempPersID", 0);
  // One point short of the 20 for level 1, with far more coins than the price of 20, so points are
  // the only reason to refuse.
  pers(0).powerpoint = 19;
  store_.set_int("Coins", 5000);
  page_not_ready();
  rebuild();
  const SceneObject* old_item = shop().itemHolderList[0];
  const Tovakers before = pers(0);
  const long saves_before = saves();
  shop().upgradepower();
  EXPECT_EQ(pers(0), before);
  EXPECT_EQ(store_.get_int("Coins"), 5000);
  EXPECT_EQ(toasts(), std::vector<std::string>{"The fighter does not have enough power points!"});
  EXPECT_EQ(saves(), saves_before);
  EXPECT_EQ(shop().itemHolderList[0], old_item);
  EXPECT_FALSE(shown(shop().powerupanimslide));
}

TEST_F(RosterTest, RefusalsSpeakTheLanguageOrStaySilent) {
  struct Row {
    const char* language;
    bool enough_points;
    std::vector<std::string> toasts;
  };
  // The coin refusal uses the shop's own words.
  const std::string coins_ru = *boxrules::kNotEnoughCoins.pick("Russian");
  const std::string coins_ko = *boxrules::kNotEnoughCoins.pick("Korean");
  const Row rows[] = {
      {"Russian", false, {"У бойца не хватает очков силы!"}},
      {"Russian", true, {coins_ru}},
      {"Korean", true, {coins_ko}},
      {"Korean", false, {"토바커의 파워 포인트가 부족합니다!"}},
      {"Klingon", false, {}},
      {"", true, {}},
  };
  store_.set_int("TempPersID", 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.language) + (r.enough_points ? " coins" : " points"));
    // Messages stay in the scene until removed, so those from the previous row would otherwise be
    // counted again.
    clear_toasts();
    store_.set_string("Language", r.language);
    // No coins in any row. The rows that lack points as well must show only the message about
    // points, so that refusal comes before the one about coins.
    store_.set_int("Coins", 0);
    pers(0).power = 1;
    pers(0).powerpoint = r.enough_points ? 20 : 0;
    r.enough_points ? page_ready() : page_not_ready();
    shop().upgradepower();
    EXPECT_EQ(toasts(), r.toasts);
    EXPECT_EQ(pers(0).power, 1);  // the refusal holds whatever is shown
  }
}

TEST_F(RosterTest, TopLevelsBuyNothing) {
  store_.set_int("TempPersID", 0);
  store_.set_int("Coins", 5000);
  for (int level : {9, 10}) {
    pers(0).power = level;
    // More than the dearest step, 550 points, so what stops the upgrade is the level and not a
    // lack of points or coins.
    pers(0).powerpoint = 900;
    page_ready();  // even a page that says otherwise
    shop().upgradepower();
    EXPECT_EQ(pers(0).power, level);
    EXPECT_EQ(pers(0).powerpoint, 900);
    EXPECT_EQ(store_.get_int("Coins"), 5000);
  }
}

// ------------------------------------------------------------------ list build and level normalisation

TEST_F(RosterTest, ListBuildBringsLevelsUpToDate) {
  struct Row {
    bool bought;
    int power;
    bool starpower;
    int powerpoint;
    float fill_before;
    int power_after;
    float fill_after;
  };
  // With a price for the level, the bar becomes points / price held between 0 and 1: 25/50 = 0.5,
  // 600/550 stops at 1 and -40/30 at 0. Levels 9 and 10 have no price, so the old 0.3 stays.
  const Row rows[] = {
      {true, 0, false, 14, 0.7f, 1, 0.7f},   // first listing while owned: level 1, bar untouched
      {true, 1, false, 14, 0.7f, 1, 0.7f},   // 14 of 20
      {true, 3, false, 25, 0.0f, 3, 0.5f},   // 25 of 50
      {true, 8, false, 600, 0.0f, 8, 1.0f},  // more than needed: a full bar, never more
      {true, 2, false, -40, 0.5f, 2, 0.0f},  // a count below zero (a hand-edited save): empty
      {true, 9, false, 0, 0.3f, 9, 0.3f},
      {true, 9, true, 0, 0.3f, 10, 0.3f},    // the star power counts as a level
      {true, 10, true, 0, 0.3f, 10, 0.3f},
      {false, 0, false, 14, 0.7f, 0, 0.7f},  // not owned: left as it is
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("power " + std::to_string(r.power) + (r.bought ? " owned" : " locked"));
    pers(1).bought = r.bought;
    pers(1).power = r.power;
    pers(1).starpower = r.starpower;
    pers(1).powerpoint = r.powerpoint;
    pers(1).fillamountpower = r.fill_before;
    rebuild();
    EXPECT_EQ(pers(1).power, r.power_after);
    EXPECT_FLOAT_EQ(pers(1).fillamountpower, r.fill_after);
    // Listing must not raise a level twice. A Tovaker at 9 with its star power becomes 10 on the
    // first build and must still be 10 after the second.
    rebuild();  // and a second build changes nothing more, except the first-listing bar
    EXPECT_EQ(pers(1).power, r.power_after);
  }
}

TEST_F(RosterTest, TopLevelItemsShowTheHighestLevelMark) {
  // Level 9 with the star power is turned into 10 by the rebuild, so the item has to show the
  // raised level and not the one set here.
  pers(0).power = 9;
  pers(0).starpower = true;
  rebuild();
  EXPECT_EQ(label_of(item(0).powertxt), "10");
  EXPECT_TRUE(set_on(item(0).lastlvl));
  EXPECT_FALSE(set_on(item(0).uplittle));
  EXPECT_EQ(label_of(item(0).powerpointtxt), "");
  EXPECT_EQ(item(0).starpowerimg->image->picture, "StarPowerOwned");
}

TEST_F(RosterTest, ItemShowsUpgradeOnceThePointsAreThere) {
  struct Row {
    const char* language;
    int points;
    const char* label;
    bool marker;
  };
  const Row rows[] = {
      {"English", 20, "UPGRADE", true},
      {"German", 20, "VERBESSERN", true},
      {"English", 19, "19/20", false},
      {"Klingon", 20, "", true},  // no language: the label stays as the template had it
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.language) + " " + std::to_string(r.points));
    store_.set_string("Language", r.language);
    // Tovaker 0 is at level 1, where 20 points are needed, so 19 and 20 lie on either side of the
    // switch from the count to the upgrade label.
    pers(0).powerpoint = r.points;
    rebuild();
    EXPECT_EQ(label_of(item(0).powerpointtxt), r.label);
    EXPECT_EQ(set_on(item(0).uplittle), r.marker);
    EXPECT_EQ(set_on(item(0).backgroundslide), r.marker);
    EXPECT_EQ(item(0).progresspower->image->picture, r.marker ? "PowerBarReady" : "PowerBar");
  }
}

TEST_F(RosterTest, GadgetSlotOfAListItem) {
  struct Row {
    int power;
    bool gadjet;
    const char* picture;
  };
  // The level is decided first: at 6 the slot stays locked even when the gadget is marked as
  // owned. From 7 on, ownership chooses between ready and owned.
  const Row rows[] = {{6, false, "GadgetLocked"}, {6, true, "GadgetLocked"}, {7, false, "GadgetReady"},
                      {7, true, "GadgetOwned"},   {10, true, "GadgetOwned"}};
  for (const Row& r : rows) {
    pers(3).power = r.power;
    pers(3).gadjet = r.gadjet;
    rebuild();
    EXPECT_EQ(item(3).gadjetimg->image->picture, r.picture) << r.power << " " << r.gadjet;
  }
}

TEST_F(RosterTest, GroupsKeepAscendingSortidAndIdOrderForEqualOnes) {
  rebuild();
  // Tovakers 1 and 3 both have sortid 2, so the lower id comes first, and 0 with sortid 5 goes
  // last.
  EXPECT_EQ(ids_in(shop().Contentunlock), (std::vector<int>{1, 3, 0}));  // sortid 2, 2, 5
  EXPECT_EQ(ids_in(shop().Contentlock), (std::vector<int>{4, 2}));       // sortid 1, 4
  // One ascending list of the sort values of both groups together, with the duplicate 2 kept.
  EXPECT_EQ(shop().sortid_tk, (std::vector<int>{1, 2, 2, 4, 5}));
  EXPECT_EQ(label_of(shop().Tovakerscount), "3/5");
  // itemHolderList stays in id order whatever the screen order.
  for (int id = 0; id < 5; ++id) EXPECT_EQ(item(id).itemID, id);
  EXPECT_FALSE(shown(shop().personpan));
}

TEST_F(RosterTest, ABuildWithoutClearingFirstKeepsBothSetsInOrder) {
  shop().FillList();
  shop().FillList();  // start-up can build once more before anything clears the list
  EXPECT_EQ(shop().itemHolderList.size(), 2 * std::size(kRoster));
  // An item goes in after those with an equal sortid. The second pass therefore puts 1 and 3
  // behind the first 1 and 3, still ahead of the items with sortid 5.
  EXPECT_EQ(ids_in(shop().Contentunlock), (std::vector<int>{1, 3, 1, 3, 0, 0}));
  // Clearing has to remove both sets, or the list would still show doubled ids.
  rebuild();
  EXPECT_EQ(ids_in(shop().Contentunlock), (std::vector<int>{1, 3, 0}));
}

// The list as a player and the console see it: every object under the two
// holders with what it shows, and each behaviour's fields (references by path
// inside the list, since a kept item and a new one have different ids).
std::string path_in(const SceneObject* o, const SceneObject* top) {
  if (!o) return "null";
  // An object outside the list is given by name alone, since its position has no meaning there.
  // The second test lets top itself through, which then comes out as "~".
  if (!o->is_descendant_of(top) && o != top) return o->name;
  std::string path;
  // Climbs from the object to top and puts each sibling index in front, giving for example
  // "~/#0/#2". The loop ends only because the check above made sure that top is on the way up.
  for (const SceneObject* at = o; at != top; at = at->parent()) path = "/#" + std::to_string(at->sibling_index()) + path;
  return "~" + path;
}
// Writes one object, its behaviours and then its children in order, two spaces deeper per level,
// so two lists give the same text only if structure, order and shown values agree.
void dump(const SceneObject& o, const SceneObject& top, int depth, std::string& out) {
  out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + o.name + (o.active_self() ? "" : " (off)");
  if (o.text) out += " text=" + o.text->text + " colour=" + std::to_string(o.text->color.r) + "," + std::to_string(o.text->color.g);
  if (o.image)
    out += " picture=" + o.image->picture + " colour=" + std::to_string(o.image->color.r) + "," +
           std::to_string(o.image->color.g) + "," + std::to_string(o.image->color.b) +
           " fill=" + std::to_string(o.image->fill_amount);
  if (o.button) out += " interactable=" + std::to_string(o.button->interactable);
  out += "\n";
  for (const auto& b : o.behaviours()) {
    out += std::string(static_cast<std::size_t>(depth) * 2 + 2, ' ') + std::string(b->type().name) + ":";
    for (const FieldInfo& f : b->type().fields) {
      if (f.visit_refs) {
        std::string refs;
        // visit_refs wants a behaviour it may modify, hence the cast. The callback only reads each
        // reference, so the object being dumped does not change.
        f.visit_refs(const_cast<Behaviour&>(*b), [&](SceneObject*& r) { refs += path_in(r, &top) + ","; });
        out += " " + f.name + "=" + refs;
      } else {
        out += " " + f.name + "=" + f.print(*b);
      }
    }
    out += "\n";
  }
  for (const SceneObject* c : o.children()) dump(*c, top, depth + 1, out);
}

TEST_F(RosterTest, ARefreshKeepsUnchangedItemsAndShowsWhatAFreshBuildShows) {
  struct Row {
    const char* change;
    // A plain function pointer, so the lambdas in the rows cannot capture anything and reach the
    // shop and the store through their parameters.
    void (*apply)(MainShop&, ProfileStore&);
    std::vector<int> made_again;  // the Tovakers whose items are not kept
  };
  const Row rows[] = {
      {"nothing", [](MainShop&, ProfileStore&) {}, {}},
      {"power points added", [](MainShop& s, ProfileStore&) { s.knifelist[0].powerpoint += 25; }, {0}},
      {"enough points to upgrade", [](MainShop& s, ProfileStore&) { s.knifelist[3].powerpoint = 500; }, {3}},
      {"a Tovaker unlocked", [](MainShop& s, ProfileStore&) { s.knifelist[2].bought = true; }, {2}},
      {"trophies and rank", [](MainShop& s, ProfileStore&) { s.knifelist[0].cups = 45; s.knifelist[0].rank = 5; }, {0}},
      {"star power at the top level", [](MainShop& s, ProfileStore&) { s.knifelist[3].power = 9; s.knifelist[3].starpower = true; }, {3}},
      {"another selected",
       [](MainShop& s, ProfileStore&) {
         // Two records change here, the one that loses the selection and the one that gains it, so
         // both items must be made again.
         for (Tovakers& t : s.knifelist) t.choosen = false;
         s.knifelist[3].choosen = true;
       },
       {0, 3}},
      {"the language", [](MainShop&, ProfileStore& st) { st.set_string("Language", "German"); }, {0, 1, 2, 3, 4}},
  };
  // Turns all the checks into one string: both holders, the place of each entry of itemHolderList
  // among its siblings, and the owned count.
  auto list_text = [this] {
    std::string out;
    for (const SceneObject* holder : {shop().Contentunlock, shop().Contentlock}) dump(*holder, *holder, 0, out);
    for (const SceneObject* o : shop().itemHolderList) out += path_in(o, o->parent()) + " ";
    return out + label_of(shop().Tovakerscount);
  };
  // The records are not put back between rows, so changes pile up, and each row is compared with
  // the state just before its own change. The language is reset, because the last row changes it.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.change);
    store_.set_string("Language", "English");
    for (SceneObject* holder : {shop().Contentunlock, shop().Contentlock})
      for (SceneObject* c : std::vector<SceneObject*>(holder->children())) engine_->scene().destroy(c);
    rebuild();
    rebuild();  // every record listed once: levels are up to date
    std::vector<SceneObject::Id> before;
    // Ids are remembered and not pointers, since a new item could be given the memory of a
    // destroyed one and look as if it had been kept.
    for (const SceneObject* o : shop().itemHolderList) before.push_back(o->id());

    r.apply(shop(), store_);
    // Copied before the rebuild, because listing changes records too: the newly unlocked Tovaker
    // goes to level 1, and 9 with star power becomes 10.
    const std::vector<Tovakers> records = shop().knifelist;
    rebuild();
    const std::string refreshed = list_text();
    for (std::size_t id = 0; id < before.size(); ++id) {
      const bool kept = shop().itemHolderList[id]->id() == before[id];
      const bool changed = std::find(r.made_again.begin(), r.made_again.end(), static_cast<int>(id)) != r.made_again.end();
      // Fails in both directions: when a changed item is kept and goes stale, and when an
      // unchanged one is needlessly made again.
      EXPECT_EQ(kept, !changed) << id;
    }

    // The same records built from nothing.
    for (SceneObject* holder : {shop().Contentunlock, shop().Contentlock})
      for (SceneObject* c : std::vector<SceneObject*>(holder->children())) engine_->scene().destroy(c);
    // Puts back the records as they were before the refresh, so both builds start from the same
    // input and differ only in having old items to reuse.
    shop().knifelist = records;
    rebuild();
    EXPECT_EQ(refreshed, list_text());
  }
}

TEST_F(RosterTest, ItemsCarryTheirRarityAndSelection) {
  rebuild();
  // The rainbow rarity is shown by a frame picture on the first child, while purple below is
  // checked as a colour on the second.
  EXPECT_EQ(shop().itemHolderList[2]->child(0)->image->picture, "FrameRainbow");
  const Color purple = shop().itemHolderList[3]->child(1)->image->color;
  // Colour parts are stored as fractions of 1, so they are scaled by 255 to compare with whole
  // numbers.
  EXPECT_FLOAT_EQ(purple.r * 255, 175);
  EXPECT_FLOAT_EQ(purple.g * 255, 20);
  EXPECT_FLOAT_EQ(purple.b * 255, 234);
  // The path goes by child position, the first child of the first child. That object is on for the
  // selected Tovaker 0 and off for 3.
  EXPECT_TRUE(set_on(shop().itemHolderList[0]->find("#0/#0")));
  EXPECT_FALSE(set_on(shop().itemHolderList[3]->find("#0/#0")));
  EXPECT_EQ(item(4).itemImage->image->picture, "Zib");
}

// ------------------------------------------------------------------ ownership, skins, selection

TEST_F(RosterTest, UnlockingMarksOwnedAndMovesTheItem) {
  rebuild();
  shop().addtounlock(2);
  EXPECT_TRUE(pers(2).bought);
  EXPECT_EQ(pers(2).power, 1);  // listed once, so level 1
  EXPECT_FALSE(pers(2).choosen);
  EXPECT_TRUE(pers(0).choosen);
  // Tovaker 2 has sortid 4, so it lands between the two with 2 and the one with 5. No rebuild is
  // asked for here, so unlocking must have done it at once.
  EXPECT_EQ(ids_in(shop().Contentunlock), (std::vector<int>{1, 3, 2, 0}));
  EXPECT_EQ(ids_in(shop().Contentlock), (std::vector<int>{4}));
  EXPECT_EQ(label_of(shop().Tovakerscount), "4/5");

  // Already owned: only the lists are built again.
  const Tovakers before = pers(0);
  const SceneObject* old_item = shop().itemHolderList[0];
  set_label(shop().Tovakerscount, "stale");
  shop().addtounlock(0);
  EXPECT_EQ(pers(0), before);
  EXPECT_EQ(label_of(shop().Tovakerscount), "4/5");
  EXPECT_EQ(shop().itemHolderList[0], old_item);  // its record is unchanged: kept
}

TEST_F(RosterTest, NewSkinsAreComparedWithTheDefaultOnly) {
  struct Row {
    const char* name;
    std::vector<std::string> skins;
  };
  // The rows build on each other. The default name adds nothing, but "Fizzle Frost" is added a
  // second time although it is already in the list, because only the first entry is compared.
  const Row rows[] = {
      {"Fizzle", {"Fizzle", "Fizzle Frost"}},
      {"Fizzle Gold", {"Fizzle", "Fizzle Frost", "Fizzle Gold"}},
      {"Fizzle Frost", {"Fizzle", "Fizzle Frost", "Fizzle Gold", "Fizzle Frost"}},
  };
  rebuild();
  for (const Row& r : rows) {
    shop().AddNewSkin(0, r.name);
    EXPECT_EQ(pers(0).skins, r.skins) << r.name;
    EXPECT_EQ(item(0).skins.list(), r.skins) << "the item reads the record's own list";
  }
}

TEST_F(RosterTest, ChooseLeavesExactlyTheShownSkinSelected) {
  pers(1).choosen = true;  // two selected, as a damaged save could leave it
  // choose() takes no argument. It finds the Tovaker and the skin by the text of this label, so
  // the label has to match a skin name exactly.
  set_label(shop().Aftername, "Tonk Knight");
  const long saves_before = saves();
  shop().choose();
  for (int id = 0; id < 5; ++id) EXPECT_EQ(pers(id).choosen, id == 3) << id;
  // The position within the Tovaker's own skins: "Tonk Knight" is second, so 1.
  EXPECT_EQ(pers(3).choosenum, 1);
  EXPECT_EQ(names_in(shop().PersMenuContent),
            (std::vector<std::string>{"Directional Light", "MenuPrimer", "Tonk Knight"}));
  EXPECT_EQ(saves(), saves_before + 1);
  EXPECT_TRUE(shown(shop().personpan));
  EXPECT_EQ(label_of(shop().rankmenu), "0");
  EXPECT_EQ(label_of(shop().powermenu), "6");
}

TEST_F(RosterTest, ChooseWithAnUnknownSkinLeavesNobodySelected) {
  set_label(shop().Aftername, "Nobody");
  const long saves_before = saves();
  shop().choose();
  // The old selection is dropped even though no skin matches, so Tovaker 0 does not stay selected
  // as a fallback.
  for (int id = 0; id < 5; ++id) EXPECT_FALSE(pers(id).choosen) << id;
  EXPECT_EQ(names_in(shop().PersMenuContent), (std::vector<std::string>{"Directional Light", "MenuPrimer"}));
  // Unlike a successful choice, which saves once, the emptied selection is not written out.
  EXPECT_EQ(saves(), saves_before);
}

TEST_F(RosterTest, SelectedModelIsShownAtStartAndReplacedOnCheck) {
  // Nothing has been called on the shop yet, so the model must have been placed while the scene
  // started.
  EXPECT_EQ(names_in(shop().PersMenuContent),
            (std::vector<std::string>{"Directional Light", "MenuPrimer", "Fizzle"}));
  pers(0).choosenum = 1;
  shop().choosencheck();
  EXPECT_EQ(names_in(shop().PersMenuContent),
            (std::vector<std::string>{"Directional Light", "MenuPrimer", "Fizzle Frost"}));
  pers(0).choosenum = 7;  // no such skin: nothing shown, and a log line
  shop().choosencheck();
  EXPECT_EQ(names_in(shop().PersMenuContent), (std::vector<std::string>{"Directional Light", "MenuPrimer"}));
}

TEST_F(RosterTest, PageModelsAndDotsAreCleared) {
  // Together with its light each holder now has three children, which is why a count of 3 below
  // means that the second holder was not touched.
  for (SceneObject* holder : {shop().RewieContent, shop().RewieContentOLD}) {
    kit::node(engine_->scene(), holder, "Model");
    kit::node(engine_->scene(), holder, "Model");
  }
  engine_->scene().instantiate(*shop().circleprefab, shop().circlecontent);
  shop().Destroychild2();
  // Only the holder in use is cleared, and its light stays.
  EXPECT_EQ(names_in(shop().RewieContent), std::vector<std::string>{"Directional Light"});
  EXPECT_EQ(shop().RewieContentOLD->child_count(), 3u);
  EXPECT_EQ(shop().circlecontent->child_count(), 0u);
}

TEST_F(RosterTest, ALightAloneDoesNotMakeTheCloseHolderTheOneInUse) {
  // Models are put only into the second holder. The first has nothing but its light and must count
  // as empty, or the clearing would stop there and leave this model behind.
  kit::node(engine_->scene(), shop().RewieContentOLD, "Model");
  ASSERT_EQ(names_in(shop().RewieContent), std::vector<std::string>{"Directional Light"});
  shop().Destroychild2();
  EXPECT_EQ(names_in(shop().RewieContentOLD), std::vector<std::string>{"Directional Light"});
}

}  // namespace
}  // namespace plonky
