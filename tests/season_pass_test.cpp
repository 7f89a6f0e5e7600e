// The season pass on a whole headless game: its tiers as the content builds
// them, the refresh and the main menu badge, buying, the claims of both tracks
// through the reveal, the picker and the alternative reward, the resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "boxes/AdsManager.h"
#include "boxes/Opencases.h"
#include "content/content_dir.h"
#include "content/pass_content.h"
#include "core/SavingLoading.h"
#include "menu/MajorSc.h"
#include "roster/Derjatelitem.h"
#include "roster/MainShop.h"
#include "platform/advertising.h"
#include "platform/date_time.h"
#include "platform/placement.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/SpinningModel.h"
#include "tracks/TrackReward.h"
#include "tracks/dopitemtk.h"
#include "tracks/parttovak.h"
#include "tracks/tovakpass.h"

namespace plonky {
namespace {

using testing_support::HeadlessGame;

// The reward kind a tier's button carries, by name or number.
int kind_of(const SceneObject* reward) {
  const std::optional<TrackReward> kind = track_reward_carried(reward);
  return kind ? static_cast<int>(*kind) : -100;
}

bool interactable(const SceneObject* o) { return o && o->button && o->button->interactable; }

bool has(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

class SeasonPass : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game_.start(error)) << error;
    game_.sign_in("Passy");
    // The reveals of these claims would bring an interstitial whose countdown
    // covers the pass; the last one is dated ahead, so none comes here.
    DateTime ahead = game_.app().device().local_now();
    ahead.seconds += 50 * 60;
    store().set_string("LastAd", ahead.to_text());
    ASSERT_NE(pass(), nullptr);
    ASSERT_EQ(pass()->Content->child_count(), 71u);
  }
  tovakpass* pass() { return slots()._tovakpass.get(); }
  MainShop& shop() { return *slots().knifeshop.get(); }
  MajorSc& menu() { return *slots().mainMenu.get(); }
  ProfileStore& store() { return game_.app().store(); }
  // Opens the pass window, as its main menu button does.
  void open_window() {
    if (!shown(menu().tovakpasspan)) {
      ASSERT_EQ(game_.console({"tap @MajorSc.mainmenupan/Buttons/PassButton"}), "");
    }
  }
  void set_tier(int tier, bool bought) {
    store().set_int("Tier", tier);
    store().set_int("ActPass", bought ? 1 : 0);
    pass()->checkroad();
  }
  // Presses a free reward or a paid item as a tap would, then lets the reveal run and closes it.
  void press(SceneObject* reward) {
    ASSERT_NE(reward, nullptr);
    // Scrolled into view first, as a player would drag the track.
    const int tier = reward->get<parttovak>() ? reward->get<parttovak>()->id_trophy
                                              : reward->get<dopitemtk>() ? reward->get<dopitemtk>()->id_trophy : 0;
    game_.console({"rect @tovakpass.scrollRect"});
    const int keep = pass()->tempid;
    pass()->tempid = tier;
    pass()->ScrollToLeft();
    pass()->tempid = keep;
    ASSERT_TRUE(interactable(reward));
    ASSERT_EQ(game_.console({"tap " + object_path(reward)}), "");
  }
  int knife(const std::string& name) {
    for (const Tovakers& t : shop().knifelist)
      if (t.weapName == name) return t.knifeID;
    return -1;
  }
  // Every tap of the reveal until it is closed.
  void close_reveal() {
    for (int k = 0; k < 40 && shown(slots().boxOpen->FinishPanDrop); ++k) {
      game_.frames(60);
      slots().boxOpen->Skip();
    }
    game_.frames(30);
    // Closing a reveal may bring an interstitial after its 3-2-1: it is watched.
    if (AdsManager* ads = slots().adsManager.get(); ads && shown(ads->adloadpan)) game_.frames(130);
    if (game_.app().ads().showing()) game_.app().ads().answer(LocalAdvertising::Answer::Complete);
    if (shown(menu().likepan)) menu().PozheOcenka();  // the rating prompt may follow a reveal
    // So may an interstitial: its 3-2-1, then the ad, watched to the end.
    if (AdsManager* ads = slots().adsManager.get(); ads && shown(ads->adloadpan)) {
      game_.frames(150);
      game_.run("ad complete");
      game_.frames(10);
    }
  }
  HeadlessGame game_;
};

// The content's invariants, as the built track shows them: every tier with a
// paid amount has a paid item that pays an amount, every free amount sits on a
// reward that pays one, the named items are at their tiers with their names.
TEST_F(SeasonPass, TheTrackHoldsTheAmountsOnRewardsThatPayThem) {
  tovakpass& p = *pass();
  for (int tier = 0; tier < 71; ++tier) {
    SCOPED_TRACE("tier " + std::to_string(tier));
    SceneObject* free = p.free_reward(tier);
    SceneObject* paid = p.paid_item(tier);
    ASSERT_NE(free, nullptr);
    ASSERT_NE(free->get<parttovak>(), nullptr);
    EXPECT_EQ(free->get<parttovak>()->id_trophy, tier);
    if (const std::string a = tovakpass::free_amount(tier); !a.empty()) {
      EXPECT_TRUE(kind_of(free) == 4 || kind_of(free) == 5 || kind_of(free) == 6);
      EXPECT_EQ(label_of(free->child(1)), a);
    }
    if (const std::string a = tovakpass::paid_amount(tier); !a.empty()) {
      ASSERT_NE(paid, nullptr);
      EXPECT_TRUE(kind_of(paid) == 4 || kind_of(paid) == 5);
      EXPECT_EQ(label_of(paid->child(tovakpass::kPaidText)), a);
    }
    if (paid) {
      ASSERT_NE(paid->get<dopitemtk>(), nullptr);
      EXPECT_EQ(paid->get<dopitemtk>()->id_trophy, tier);
      EXPECT_NE(kind_of(paid), 0) << "the paid track has no TOVAK BOX kind";
      EXPECT_NE(kind_of(paid), 6) << "the paid track pays no gems";
    }
  }
  const struct {
    int tier;
    std::string name;
  } named[] = {{0, p.passSkinA}, {30, p.passTovakerB}, {70, p.passSkinB}};
  for (const auto& n : named) {
    SCOPED_TRACE("named tier " + std::to_string(n.tier));
    SceneObject* paid = p.paid_item(n.tier);
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(kind_of(paid), 7);
    EXPECT_FALSE(n.name.empty());
    EXPECT_EQ(paid->get<dopitemtk>()->pers_name, n.name);
    EXPECT_EQ(label_of(paid->child(tovakpass::kPaidText)), n.name);
    ASSERT_EQ(paid->child(tovakpass::kPaidModels)->child_count(), 1u);
    EXPECT_EQ(paid->child(tovakpass::kPaidModels)->child(0)->name, n.name);
    EXPECT_EQ(testing_support::spin_of(*paid->child(tovakpass::kPaidModels)->child(0)), "spin off, turn off");
  }
  EXPECT_FALSE(p.passTovakerA.empty());
  // The built track is what the content file says.
  PassTrack track;
  std::string error;
  ASSERT_TRUE(load_pass_track(content_dir() + "/tracks/pass.json", track, error)) << error;
  EXPECT_EQ(track.trophyarray.size(), 71u);
  for (int tier = 0; tier < 71; ++tier)
    EXPECT_EQ(p.paid_item(tier) != nullptr, track.trophyarray2[static_cast<std::size_t>(tier)] != -1) << tier;
}

// The pass opens on the player's place: the next tier with the reached one
// beside it, and past the last tier the track's end (at tier 70 it used to open
// at tier 1). In Arabic the track is mirrored and opens at the same tiers.
TEST_F(SeasonPass, TheTrackOpensWhereThePlayerIs) {
  struct Case {
    int tier;
    const char* language;
    int in_view;  // the entry that must be in the track's view when it opens
  };
  const Case cases[] = {
      {0, "English", 1},  {10, "English", 11}, {69, "English", 70}, {70, "English", 70},
      {75, "English", 70}, {0, "Arabic", 1},   {40, "Arabic", 41},  {70, "Arabic", 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " at tier " + std::to_string(c.tier));
    ASSERT_EQ(game_.console({std::string("call Languages.SetLanguage \"") + c.language + "\""}), "");
    game_.frames(2);
    if (shown(menu().tovakpasspan)) {
      ASSERT_EQ(game_.console({"tap @MajorSc.tovakpasspan/Home"}), "");
    }
    set_tier(c.tier, false);
    open_window();
    game_.frames(2);
    Layout placed;
    lay_out(game_.app().scene().root(), nullptr, placed);
    const std::size_t view = placed.find(pass()->scrollRect);
    const std::size_t entry = placed.find(pass()->Content->child(static_cast<std::size_t>(c.in_view)));
    ASSERT_NE(view, Layout::npos);
    ASSERT_NE(entry, Layout::npos);
    const Placed& v = placed.items[view];
    const float x = placed.items[entry].centre.x;
    EXPECT_GT(x, v.centre.x - v.size.x / 2);
    EXPECT_LT(x, v.centre.x + v.size.x / 2);
  }
}

TEST(PassTrackFile, RefusesWhatWouldBreakTheTrack) {
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {"[]", "not a JSON object"},
      {R"({"paidTemplates":["P"],"trophyarray":[0],"trophyarray2":[0]})", "freeTemplates: needs a list of template names"},
      {R"({"freeTemplates":["F"],"paidTemplates":["P"],"trophyarray":[1],"trophyarray2":[0]})",
       "trophyarray[0]: not a template index"},
      {R"({"freeTemplates":["F"],"paidTemplates":["P"],"trophyarray":[0],"trophyarray2":[-2]})",
       "trophyarray2[0]: not a template index"},
      {R"({"freeTemplates":["F"],"paidTemplates":["P"],"trophyarray":[0,0],"trophyarray2":[0]})",
       "trophyarray and trophyarray2 need one entry per tier each"},
  };
  for (const auto& c : cases) {
    PassTrack track;
    track.trophyarray = {7};
    std::string error;
    EXPECT_FALSE(parse_pass_track(c.json, track, error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
    EXPECT_EQ(track.trophyarray, std::vector<int>{7}) << "left as it was";
  }
}

// A new player at tier 0: only entry 0 can be collected; entry 1 is the next
// tier with the token progress and the markers; the badge counts one.
TEST_F(SeasonPass, AtTierZeroOnlyEntryZeroIsCollectable) {
  tovakpass& p = *pass();
  EXPECT_EQ(store().get_int("Tier"), 0);
  EXPECT_TRUE(interactable(p.free_reward(0)));
  EXPECT_FALSE(interactable(p.paid_item(0))) << "no pass bought";
  EXPECT_TRUE(p.paid_item(0)->get<dopitemtk>()->got->active_self()) << "the lock";
  EXPECT_FALSE(interactable(p.free_reward(1)));
  EXPECT_EQ(p.free_reward(1)->image->picture, p.nongetsp);
  EXPECT_TRUE(p.entry(1)->child(0)->child(tovakpass::kMarkTop)->active_self());
  EXPECT_TRUE(p.entry(1)->child(0)->child(tovakpass::kMarkHere)->active_self());
  EXPECT_FALSE(p.entry(2)->child(0)->child(tovakpass::kMarkTop)->active_self());
  EXPECT_EQ(p.tempid, 1);
  EXPECT_EQ(p.pcount, 1);
  EXPECT_TRUE(p.howmuchrewgo->active_self());
  EXPECT_EQ(label_of(p.howmuchrew), "1");
  EXPECT_EQ(p.mainm->image->picture, p.mainmact);
  // Entry 1 is the START of the track, and the circles count tiers as the window's label does.
  EXPECT_TRUE(p.entry(1)->child(0)->child(tovakpass::kCircle)->child(1)->active_self());
  EXPECT_FALSE(p.entry(2)->child(0)->child(tovakpass::kCircle)->child(1)->active_self());
  EXPECT_EQ(label_of(p.free_reward(0)->get<parttovak>()->count), "1");
}

// Without the pass the paid items are locked and not counted; with it every
// uncollected paid item up to "Tier" counts; collected ones do not.
TEST_F(SeasonPass, TheBadgeCountsWhatCanBeCollected) {
  const struct {
    int tier;
    bool bought;
    std::vector<int> free_claimed, paid_claimed;
    int count;
  } cases[] = {
      {0, false, {}, {}, 1},
      {0, true, {}, {}, 2},
      {5, false, {}, {}, 6},
      {5, true, {}, {}, 12},
      {5, true, {0, 1}, {0}, 9},
      {5, false, {0, 1}, {0, 3}, 4},    // paid claims do not count without the pass
      {9, true, {}, {}, 19},            // tier 9 has no paid item
      {2, true, {0, 1, 2}, {0, 1, 2}, 0},
  };
  tovakpass& p = *pass();
  for (const auto& c : cases) {
    SCOPED_TRACE("tier " + std::to_string(c.tier) + (c.bought ? " with" : " without") + " the pass");
    p.gettr = c.free_claimed;
    p.gettr2 = c.paid_claimed;
    set_tier(c.tier, c.bought);
    EXPECT_EQ(p.pcount, c.count);
    EXPECT_EQ(p.howmuchrewgo->active_self(), c.count > 0);
    if (c.count > 0) {
      EXPECT_EQ(label_of(p.howmuchrew), std::to_string(c.count));
    }
    EXPECT_EQ(p.mainm->image->picture, c.count > 0 ? p.mainmact : p.mainmnonact);
    EXPECT_EQ(p.mainmcir->image->picture, c.count > 0 ? p.mainmcircact : p.mainmcircnonact);
    EXPECT_EQ(interactable(p.paid_item(0)), c.bought && !has(c.paid_claimed, 0));
  }
}

TEST_F(SeasonPass, BuyingThePassNeedsThreeHundredGems) {
  const struct {
    int gems;
    bool bought;
  } cases[] = {{300, true}, {299, false}, {0, false}, {5000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.gems) + " gems");
    store().set_int("ActPass", 0);
    store().set_int("Crystals", c.gems);
    show(pass()->activatebtn);
    open_window();
    ASSERT_EQ(game_.console({"tap @tovakpass.activatebtn"}), "");
    ASSERT_TRUE(shown(pass()->buypasswin));
    game_.clear_output();
    ASSERT_EQ(game_.console({"tap @tovakpass.buypasswin/BuyPass"}), "");
    EXPECT_EQ(store().get_int("ActPass"), c.bought ? 1 : 0);
    EXPECT_EQ(store().get_int("Crystals"), c.bought ? c.gems - 300 : c.gems);
    EXPECT_EQ(shown(pass()->buypasswin), !c.bought);
    EXPECT_EQ(pass()->activatebtn->active_self(), !c.bought);
    if (c.bought) {
      EXPECT_EQ(pass()->pcount, 2) << "entry 0's paid item counts now";
    }
    const std::string toasts = game_.console({"toasts"});
    EXPECT_EQ(toasts.find("You don't have enough gems!") != std::string::npos, !c.bought) << toasts;
    game_.frames(400);  // the toast goes
    pass()->closebuypass();
  }
  // Bought: the offer stays shut.
  pass()->buypassshow();
  EXPECT_FALSE(shown(pass()->buypasswin));
}

// Ten tiers for 800 gems, past the top: tier 65 becomes 75 and every entry can be collected.
TEST_F(SeasonPass, BuyingTiersIsNotCappedAtTheTop) {
  const struct {
    int tier, gems, after;
  } cases[] = {{0, 800, 10}, {65, 800, 75}, {65, 799, 65}};
  for (const auto& c : cases) {
    SCOPED_TRACE("tier " + std::to_string(c.tier) + ", " + std::to_string(c.gems) + " gems");
    set_tier(c.tier, false);
    store().set_int("Crystals", c.gems);
    pass()->buypasslevel();
    EXPECT_EQ(store().get_int("Tier"), c.after);
    EXPECT_EQ(store().get_int("ActPass"), c.after != c.tier ? 1 : 0);
    EXPECT_EQ(store().get_int("Crystals"), c.after != c.tier ? c.gems - 800 : c.gems);
  }
  // At 75 there is no next tier: all 71 free rewards and 64 paid items can be collected.
  set_tier(75, true);
  EXPECT_EQ(pass()->pcount, 71 + 64);
  EXPECT_TRUE(interactable(pass()->free_reward(70)));
  EXPECT_TRUE(interactable(pass()->paid_item(70)));
}

// Claims of every kind on the free track, through the reveal, kept after a
// restart. Each claim moves exactly the counters its row names: a box adds one
// to its own box counter and none to the others (what is inside may pay coins
// and gems), a coin reward pays only coins, a gem reward only gems, the medal
// pays nothing.
TEST_F(SeasonPass, FreeRewardsOfEveryKindAreClaimedAndKept) {
  set_tier(70, true);
  open_window();
  struct Row {
    int tier;
    const char* what;
    std::vector<std::pair<const char*, int>> deltas;  // every key named here moves by exactly this
  };
  const Row rows[] = {
      {0, "TOVAK BOX", {{"TovakB", 1}, {"BigB", 0}, {"MegaB", 0}}},
      {5, "Big Box", {{"TovakB", 0}, {"BigB", 1}, {"MegaB", 0}}},
      {25, "Mega Box", {{"TovakB", 0}, {"BigB", 0}, {"MegaB", 1}}},
      {18, "50 coins", {{"Coins", 50}, {"Crystals", 0}, {"TovakB", 0}, {"BigB", 0}, {"MegaB", 0}}},
      {2, "10 gems", {{"Coins", 0}, {"Crystals", 10}, {"TovakB", 0}, {"BigB", 0}, {"MegaB", 0}}},
      {69, "the medal", {{"Coins", 0}, {"Crystals", 0}, {"TovakB", 0}, {"BigB", 0}, {"MegaB", 0}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("tier " + std::to_string(r.tier) + ", " + r.what);
    std::vector<int> before;
    for (const auto& [key, delta] : r.deltas) before.push_back(store().get_int(key));
    press(pass()->free_reward(r.tier));
    close_reveal();
    for (std::size_t i = 0; i < r.deltas.size(); ++i)
      EXPECT_EQ(store().get_int(r.deltas[i].first) - before[i], r.deltas[i].second) << r.deltas[i].first;
    EXPECT_TRUE(has(pass()->gettr, r.tier));
    EXPECT_FALSE(interactable(pass()->free_reward(r.tier)));
    EXPECT_TRUE(shown(pass()->free_reward(r.tier)->get<parttovak>()->got));
    EXPECT_EQ(pass()->free_reward(r.tier)->image->picture, pass()->gotsp);
  }
  const std::vector<int> claimed = pass()->gettr;
  std::string error;
  ASSERT_TRUE(game_.app().restart(error)) << error;
  game_.frames(200);
  ASSERT_NE(pass(), nullptr);
  EXPECT_EQ(pass()->gettr, claimed);
  EXPECT_FALSE(interactable(pass()->free_reward(69)));
  EXPECT_EQ(store().get_int("ActPass"), 1);
  EXPECT_EQ(store().get_int("Tier"), 70);
}

// Only reached tiers pay. Past the next tier every reward is locked (button
// off, the not-yet look), and a claim called directly, as a stale button or the
// console would, pays nothing either.
TEST_F(SeasonPass, TiersNotReachedYetAreLockedAndPayNothing) {
  struct Case {
    int tier;
    bool bought;
    std::vector<int> locked;  // tiers past the reached one to try on both tracks
  };
  const Case cases[] = {
      {0, false, {2, 3, 10, 40, 70}},
      {0, true, {2, 4, 30, 68, 70}},
      {12, true, {14, 16, 30, 70}},
      {68, true, {70}},
  };
  open_window();
  for (const Case& c : cases) {
    SCOPED_TRACE("tier " + std::to_string(c.tier) + (c.bought ? " with the pass" : ""));
    store().set_int("Crystals", 0);
    set_tier(c.tier, c.bought);
    const std::map<std::string, ProfileStore::Value> keys = store().dump();
    const std::vector<Tovakers> roster = shop().knifelist;
    const std::vector<int> free = pass()->gettr, paid = pass()->gettr2;
    for (int t : c.locked) {
      SCOPED_TRACE(t);
      SceneObject* reward = pass()->free_reward(t);
      EXPECT_FALSE(interactable(reward));
      EXPECT_EQ(reward->image->picture, pass()->nongetsp);
      EXPECT_FALSE(pass()->claimable(t, false));
      reward->get<parttovak>()->GetTrophy(kind_of(reward));
      if (SceneObject* item = pass()->paid_item(t)) {
        EXPECT_FALSE(interactable(item));
        EXPECT_FALSE(pass()->claimable(t, true));
        item->get<dopitemtk>()->GetTrophy(kind_of(item));
      }
    }
    EXPECT_EQ(store().dump(), keys) << "nothing paid";
    EXPECT_EQ(shop().knifelist, roster);
    EXPECT_EQ(pass()->gettr, free);
    EXPECT_EQ(pass()->gettr2, paid);
    EXPECT_FALSE(shown(slots().boxOpen->FinishPanDrop));
    EXPECT_EQ(game_.console({"buttons"}).find("Tier" + std::to_string(c.locked.back()) + "/"), std::string::npos)
        << "no locked tier among the buttons a touch reaches";
  }
}

// A paid reward without the pass, or one claimed already, pays nothing
// however it is called.
TEST_F(SeasonPass, APaidRewardNeedsThePassAndPaysOnce) {
  set_tier(40, false);
  int tier = 0;
  while (tier <= 40 && kind_of(pass()->paid_item(tier)) != 5) ++tier;  // a paid coin reward
  ASSERT_LE(tier, 40);
  SceneObject* item = pass()->paid_item(tier);
  const int coins = store().get_int("Coins");
  item->get<dopitemtk>()->GetTrophy(kind_of(item));
  EXPECT_EQ(store().get_int("Coins"), coins);
  EXPECT_TRUE(pass()->gettr2.empty());
  set_tier(40, true);
  item->get<dopitemtk>()->GetTrophy(kind_of(item));
  close_reveal();
  EXPECT_EQ(pass()->gettr2, std::vector<int>{tier});
  const int paid_once = store().get_int("Coins");
  EXPECT_GT(paid_once, coins);
  item->get<dopitemtk>()->GetTrophy(kind_of(item));
  EXPECT_EQ(store().get_int("Coins"), paid_once);
  EXPECT_EQ(pass()->gettr2, std::vector<int>{tier});
}

// Reset, claim, reset, claim... used to pay tier 0 without end. A reset keeps
// what this season paid: the tier shows as collected and pays nothing again.
TEST_F(SeasonPass, AResetNeverPaysATierTwice) {
  set_tier(0, false);
  open_window();
  press(pass()->free_reward(0));
  close_reveal();
  ASSERT_EQ(pass()->gettr, std::vector<int>{0});
  const int boxes = store().get_int("TovakB");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    pass()->ResetPass();
    game_.frames(200);
    ASSERT_NE(pass(), nullptr);
    EXPECT_EQ(pass()->gettr, std::vector<int>{0});
    EXPECT_FALSE(interactable(pass()->free_reward(0)));
    EXPECT_EQ(pass()->free_reward(0)->image->picture, pass()->gotsp);
    pass()->free_reward(0)->get<parttovak>()->GetTrophy(kind_of(pass()->free_reward(0)));
    EXPECT_EQ(store().get_int("TovakB"), boxes);
    EXPECT_EQ(pass()->pcount, 0) << "nothing left to collect at tier 0";
  }
  // Tier 1 is the next tier now; claimed before the reset, it shows as collected.
  set_tier(5, false);
  open_window();
  press(pass()->free_reward(1));
  close_reveal();
  pass()->ResetPass();
  game_.frames(200);
  EXPECT_EQ(pass()->free_reward(1)->image->picture, pass()->gotsp);
  EXPECT_EQ(pass()->pcount, 0);
}

// The Tovaker of tier 45 comes by its picture: a new one unlocks; an owned one
// offers the alternative reward, and accepting it claims the tier.
TEST_F(SeasonPass, ATovakerByPictureUnlocksOrOffersTheAlternative) {
  set_tier(50, false);
  open_window();
  const std::string who = pass()->free_reward(45)->child(0)->image->picture;
  const int id = knife(who);
  ASSERT_GE(id, 0) << who;
  ASSERT_FALSE(shop().knifelist[static_cast<std::size_t>(id)].bought);
  press(pass()->free_reward(45));
  close_reveal();
  EXPECT_TRUE(shop().knifelist[static_cast<std::size_t>(id)].bought);
  EXPECT_TRUE(has(pass()->gettr, 45));

  pass()->gettr.clear();
  pass()->checkroad();
  press(pass()->free_reward(45));
  EXPECT_TRUE(shown(pass()->winagaistpers));
  EXPECT_EQ(label_of(pass()->winagainstperstxt),
            "You already have a " + who + ", so you will get an alternative reward.");
  EXPECT_EQ(store().get_int("IdPers2"), 45);
  EXPECT_EQ(store().get_int("its3"), 0);
  EXPECT_FALSE(has(pass()->gettr, 45)) << "not claimed before the box is taken";
  ASSERT_EQ(game_.console({"tap @tovakpass.winagaistpers/Claim"}), "");
  EXPECT_TRUE(has(pass()->gettr, 45));
  EXPECT_FALSE(shown(pass()->winagaistpers));
  EXPECT_FALSE(store().has_key("IdPers2"));
  close_reveal();
  EXPECT_FALSE(interactable(pass()->free_reward(45)));
}

// A named skin the Tovaker already has opens the alternative reward (no refresh
// follows); accepting claims the paid tier. A skin it lacks is given, unlocking the Tovaker.
TEST_F(SeasonPass, NamedSkinsAreGivenOnceThenOfferTheAlternative) {
  set_tier(0, true);
  open_window();
  tovakpass& p = *pass();
  const int a = knife(p.passTovakerA);
  ASSERT_GE(a, 0);
  Tovakers& tov = shop().knifelist[static_cast<std::size_t>(a)];
  ASSERT_FALSE(tov.bought);
  press(p.paid_item(0));
  close_reveal();
  EXPECT_TRUE(tov.bought);
  EXPECT_TRUE(std::find(tov.skins.begin(), tov.skins.end(), p.passSkinA) != tov.skins.end());
  EXPECT_TRUE(has(p.gettr2, 0));
  EXPECT_EQ(p.paid_item(0)->get<dopitemtk>()->got->image->picture, p.gotcheck);

  // Claimed again after a hand-edited list: the skin is there already.
  p.gettr2.clear();
  p.checkroad();
  press(p.paid_item(0));
  EXPECT_TRUE(shown(p.winagaistpers));
  EXPECT_EQ(store().get_int("IdPers3"), 0);
  EXPECT_EQ(store().get_int("its3"), 1);
  EXPECT_EQ(label_of(p.winagainstperstxt), "You already have a " + p.passSkinA + ", so you will get an alternative reward.");
  ASSERT_EQ(game_.console({"tap @tovakpass.winagaistpers/Claim"}), "");
  EXPECT_TRUE(has(p.gettr2, 0));
  EXPECT_EQ(store().get_int("its3"), 0);
  EXPECT_FALSE(shown(p.winagaistpers));
  EXPECT_FALSE(interactable(p.paid_item(0)));
}

// Pass Tovaker B at tier 30: unlocked when new, the alternative when owned.
TEST_F(SeasonPass, PassTovakerBIsUnlockedOnce) {
  set_tier(30, true);
  open_window();
  tovakpass& p = *pass();
  const int b = knife(p.passTovakerB);
  ASSERT_GE(b, 0);
  press(p.paid_item(30));
  close_reveal();
  EXPECT_TRUE(shop().knifelist[static_cast<std::size_t>(b)].bought);
  EXPECT_TRUE(has(p.gettr2, 30));
  p.gettr2.clear();
  p.checkroad();
  press(p.paid_item(30));
  EXPECT_TRUE(shown(p.winagaistpers));
  EXPECT_EQ(store().get_int("its3"), 1);
  EXPECT_EQ(store().get_int("IdPers3"), 30);
}

// Power points through the picker, on either track: the grid moves into the
// picker, a press on a Tovaker credits it and records the tier, and the grid goes home.
TEST_F(SeasonPass, PowerPointsGoToTheTovakerPicked) {
  const struct {
    bool paid;
    int tier;
    int points;
    int its3;
  } cases[] = {{false, 6, 50, 0}, {true, 4, 100, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paid ? "paid" : "free");
    set_tier(10, true);
    open_window();
    tovakpass& p = *pass();
    SceneObject* grid = p.ContentPers;
    SceneObject* home = p.ContentPersNative;
    ASSERT_TRUE(grid && home);
    const Vec2 cell = grid->grid->cell_size;
    press(c.paid ? p.paid_item(c.tier) : p.free_reward(c.tier));
    ASSERT_TRUE(shown(p.ContentPan));
    EXPECT_EQ(grid->parent(), p.ContentParent);
    EXPECT_EQ(store().get_int(c.paid ? "IdPowerPoint3" : "IdPowerPoint2"), c.tier);
    EXPECT_EQ(store().get_int("its3"), c.its3);
    EXPECT_EQ(label_of(p.howmuchgetpers), std::to_string(c.points));
    EXPECT_FALSE(shown(p.oldback));
    EXPECT_TRUE(shown(p.newback));
    const int before = shop().knifelist[0].powerpoint;
    ASSERT_GT(grid->child_count(), 0u);
    ASSERT_EQ(game_.console({"tap " + object_path(grid->child(0))}), "");
    EXPECT_EQ(shop().knifelist[0].powerpoint, before + c.points);
    EXPECT_TRUE(has(c.paid ? p.gettr2 : p.gettr, c.tier));
    EXPECT_FALSE(shown(p.ContentPan));
    EXPECT_EQ(grid->parent(), home);
    EXPECT_EQ(home->child(0), grid);
    EXPECT_EQ(grid->grid->cell_size.x, cell.x);
    EXPECT_FALSE(store().has_key("IdPowerPoint2"));
    EXPECT_FALSE(interactable(c.paid ? p.paid_item(c.tier) : p.free_reward(c.tier)));
    game_.frames(200);
  }
}

// Nobody below level 9: the alternative reward says how many points could not go.
TEST_F(SeasonPass, PowerPointsNobodyCanTakeOfferTheAlternative) {
  for (Tovakers& t : shop().knifelist)
    if (t.bought) t.power = 9;
  set_tier(10, false);
  open_window();
  press(pass()->free_reward(6));
  EXPECT_FALSE(shown(pass()->ContentPan));
  EXPECT_TRUE(shown(pass()->winagaistpers));
  EXPECT_EQ(label_of(pass()->winagainstperstxt),
            "No fighter can be selected to receive 50 power points.\n\nWill you take an alternative reward instead?");
  EXPECT_EQ(store().get_int("IdPers2"), 6);
  pass()->CloseRoadTrPodtv();
  EXPECT_FALSE(store().has_key("IdPers2"));
  EXPECT_FALSE(has(pass()->gettr, 6));
}

// The reset takes the tier, the tokens and the pass back to 0, saves and
// reloads; what was paid this season stays paid, so a reset never pays twice.
TEST_F(SeasonPass, ResetsThePassButKeepsWhatWasPaid) {
  store().set_int("Crystals", 800);
  pass()->buypasslevel();
  pass()->gettr = {0, 1};
  pass()->gettr2 = {0};
  slots().saveload->Saving();
  pass()->ResetPassPodtv();
  EXPECT_TRUE(shown(pass()->resetpaspan) || pass()->resetpaspan->active_self());
  pass()->ResetPass();
  game_.frames(200);
  ASSERT_NE(pass(), nullptr);
  EXPECT_EQ(store().get_int("Tier"), 0);
  EXPECT_EQ(store().get_int("ActPass"), 0);
  EXPECT_EQ(store().get_int("Token"), 0);
  EXPECT_EQ(pass()->gettr, (std::vector<int>{0, 1}));
  EXPECT_EQ(pass()->gettr2, std::vector<int>{0});
  EXPECT_TRUE(pass()->activatebtn->active_self());
}

TEST_F(SeasonPass, ASnapshotOfSeason23LoadsAsAFreshPass) {
  store().set_int("Crystals", 800);
  pass()->buypasslevel();
  pass()->gettr = {0, 1, 2};
  pass()->gettr2 = {0, 2};
  slots().saveload->Saving();
  std::string snapshot = store().get_string("SaveData");
  const std::size_t at = snapshot.find("\"curpass\":24");
  ASSERT_NE(at, std::string::npos) << snapshot;
  snapshot.replace(at, 12, "\"curpass\":23");
  store().set_string("SaveData", snapshot);
  std::string error;
  ASSERT_TRUE(game_.app().restart(error)) << error;
  game_.frames(200);
  ASSERT_NE(pass(), nullptr);
  EXPECT_EQ(store().get_int("Tier"), 0);
  EXPECT_EQ(store().get_int("ActPass"), 0);
  EXPECT_EQ(store().get_int("Token"), 0);
  EXPECT_TRUE(pass()->gettr.empty());
  EXPECT_TRUE(pass()->gettr2.empty());
  EXPECT_EQ(pass()->pcount, 1);
}

}  // namespace
}  // namespace plonky
