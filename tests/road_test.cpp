// The trophy road: its number tables, the shipped road's content, and the road
// in a whole headless game (looks, claims of every kind, the two panels).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "boxes/Opencases.h"
#include "content/roster_content.h"
#include "core/SavingLoading.h"
#include "menu/MajorSc.h"
#include "platform/services.h"
#include "roster/Derjatelitem.h"
#include "roster/MainShop.h"
#include "scene/RoadScene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/SpinningModel.h"
#include "tracks/TrackReward.h"
#include "tracks/RoadTables.h"
#include "tracks/parttrophy.h"
#include "tracks/roadtotrophy.h"

namespace plonky {
namespace {

using testing_support::HeadlessGame;

// ------------------------------------------------------------------ the tables

TEST(RoadTables, ThresholdsFollowTheIncrements) {
  // Each total is the sum of the increments up to that step: 0, then 5, 10, 20. The last step is
  // 164, at 49500; asking for step 165 or 400 must not run past the table but give that same final
  // total.
  const std::pair<int, int> rows[] = {
      {0, 0},       {1, 5},       {2, 10},      {3, 20},     {5, 40},     {6, 60},     {7, 100},
      {8, 150},     {25, 1000},   {26, 1100},   {55, 4000},  {56, 4150},  {57, 4300}, {58, 4500},
      {59, 4750},   {60, 5000},   {61, 5150},   {84, 9750},  {85, 10000}, {86, 10500}, {164, 49500},
      {165, 49500}, {400, 49500},
  };
  for (const auto& [step, total] : rows) EXPECT_EQ(road::threshold(step), total) << "step " << step;
  // A zero increment past the end is what makes threshold(165) equal threshold(164), and that lets
  // the last step become collectable at 49500.
  EXPECT_EQ(road::increment(165), 0);
}

// An amount depends on both the step and the tag. Where the table pays nothing for that pair the
// answer is nullopt, which the optional in Row keeps apart from an empty text.
TEST(RoadTables, AmountsByTagAndBand) {
  struct Row {
    int step;
    const char* tag;
    std::optional<std::string> text;
  };
  // Many rows sit on the edge of a band: coins pay 500 at step 102 and 1000 at 156, and the
  // multiplier reads x6 at 101, nothing at 103 and x8 at 121. A shifted band limit shows up here
  // first.
  const Row rows[] = {
      {0, "Coins", "50"},          {27, "Crystalls", "5"},      {28, "Coins", "100"},      {29, "Powerpoints", "35"},
      {39, "Coins", std::nullopt}, {39, "MultP", std::nullopt}, {41, "Crystalls", "10"},   {46, "Powerpoints", "150"},
      {56, "Coins", "200"},        {64, "Powerpoints", "40"},   {70, "Coins", "50"},       {84, "Crystalls", "12"},
      {90, "Coins", "250"},        {91, "MultP", "x6"},         {101, "MultP", "x6"},      {102, "Coins", "500"},
      {103, "MultP", std::nullopt}, {121, "MultP", "x8"},       {121, "Coins", std::nullopt}, {155, "MultP", "x10"},
      {156, "Coins", "1000"},      {200, "Powerpoints", "150"}, {10, "Box", std::nullopt}, {10, "MultP", std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(road::amount(r.step, r.tag), r.text) << r.step << " " << r.tag;
}

TEST(RoadTables, TovakersBadgesAndLeagues) {
  // The argument is a trophy total, not a step. Road Tovakers are numbered from 1, so 0 is free to
  // mean that no Tovaker stands at that total.
  EXPECT_EQ(road::tovaker_at(5), 1);
  EXPECT_EQ(road::tovaker_at(9750), 11);
  EXPECT_EQ(road::tovaker_at(10), 0);
  // Valid numbers run from 1 to 11; the two calls probe one below and one above, and both must
  // answer -1 rather than read outside the table.
  EXPECT_EQ(road::tovaker_threshold(0), -1);
  EXPECT_EQ(road::tovaker_threshold(12), -1);
  // A fatal check, because the next line dereferences the optional.
  ASSERT_TRUE(road::badge_at(650));
  EXPECT_EQ(road::badge_at(650)->league, 0);
  EXPECT_STREQ(road::badge_at(14000)->numeral, "V");
  EXPECT_EQ(road::badge_at(45000)->league, 9);
  EXPECT_FALSE(road::badge_at(49500));
  // A league starts exactly on its threshold: 13999 is still league 7 and 14000 is league 8. Below
  // 500 there is no league at all, which is different from league 0.
  const std::pair<int, std::optional<int>> leagues[] = {{0, std::nullopt}, {499, std::nullopt}, {500, 0},  {999, 0},
                                                        {4000, 4},         {13999, 7},          {14000, 8}, {50000, 10}};
  for (const auto& [cups, k] : leagues) EXPECT_EQ(road::menu_league(cups), k) << cups;
  // The mark changes on the multiplier step itself: 121 already gives 8, while 120 gives 4.
  EXPECT_EQ(road::multiplier_mark(121), 8);
  EXPECT_EQ(road::multiplier_mark(120), 4);
}

// ------------------------------------------------------------------ the shipped road

// The game as the player finds it after naming themselves.
class RoadGame : public ::testing::Test {
 protected:
  // The road and shop pointers are read only after sign-in. A fatal failure here keeps the test
  // body from running, so the tests use road_, shop_ and Content without checking them again.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game_.start(error)) << error;
    game_.sign_in("Roady");
    road_ = slots()._trophyroad.get();
    shop_ = slots().knifeshop.get();
    ASSERT_TRUE(road_ && shop_ && road_->Content);
  }
  ProfileStore& store() { return *game_.app().scene().services().store; }
  // Children of Content stand in step order, so a step number doubles as a child index.
  SceneObject* entry(int i) { return road_->Content->child(static_cast<std::size_t>(i)); }
  // In a path, "#n" picks a child by position: this is child 0 of the entry, then that child's
  // child 3, which carries the claim button.
  SceneObject* reward(int i) { return entry(i)->find("#0/#3"); }
  parttrophy& part(int i) { return *road_->step_part(static_cast<std::size_t>(i)); }
  // Looks are judged by the button alone: it can be pressed while the reward waits, and not before
  // the step is reached or after the claim.
  bool collectable(int i) { return reward(i)->button->interactable; }
  std::string amount(int i) { return reward(i)->child(1)->text->text; }
  std::string nextgoal_text(int i) { return part(i).nextgoal_label()->text->text; }
  // Storing the total does not redraw the road by itself; checkroad turns the stored number into
  // the looks of the steps, so the two go together.
  void cups(int n) {
    store().set_int("TotalCups", n);
    road_->checkroad();
  }
  // The kind a step's button claims with.
  int kind(int i) {
    // Gives -1 when the button carries no reward kind, a value that matches none of the kinds 0 to
    // 9.
    const std::optional<TrackReward> k = track_reward_carried(reward(i));
    return k ? static_cast<int>(*k) : -1;
  }
  std::string tag(int i) { return entry(i)->tag; }
  bool owned(int id) { return shop_->knifelist[static_cast<std::size_t>(id)].bought; }

  HeadlessGame game_;
  // Both pointers are borrowed from the running game and are not owned by the fixture.
  roadtotrophy* road_ = nullptr;
  MainShop* shop_ = nullptr;
};

// Checks the built road against the number tables and against a roster loaded separately from its
// file, so an edit to one that forgets the others fails here.
TEST_F(RoadGame, TheShippedRoadKeepsItsPromises) {
  // Fatal, because the loop below indexes 165 entries without further checks.
  ASSERT_EQ(road_->Content->child_count(), 165u);
  RosterContent roster;
  std::string error;
  ASSERT_TRUE(load_roster_content(default_roster_path(), roster, error)) << error;
  ASSERT_EQ(roster.trophyRoadTovakers.size(), 11u);
  std::set<int> kinds;
  for (int i = 0; i < 165; ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const int threshold = road::threshold(i);
    EXPECT_EQ(part(i).id_trophy, i);
    EXPECT_EQ(label_of(part(i).count), std::to_string(threshold));
    // Gathered over the whole loop and compared with the full set 0 to 9 at the end, so a kind
    // that has dropped off the road is noticed.
    kinds.insert(kind(i));
    // Every road Tovaker threshold carries a kind-9 step with that Tovaker's name.
    if (const int n = road::tovaker_at(threshold)) {
      // Two lookups: n counts from 1, hence n - 1, and the entry found there is itself an index
      // into the roster. At threshold 5, n is 1 and trophyRoadTovakers[0] names the Tovaker.
      const Tovakers& t = roster.tovakers[static_cast<std::size_t>(roster.trophyRoadTovakers[n - 1])];
      EXPECT_EQ(kind(i), 9);
      EXPECT_EQ(part(i).name_pers, t.weapName);
      EXPECT_EQ(amount(i), "UNLOCK: " + t.weapName);
      EXPECT_EQ(t.type, "blue");
      EXPECT_EQ(reward(i)->child(0)->child_count(), 1u);  // its model
      // The count check above does not stop the test when it fails, so the child is asked for
      // again before it is used.
      if (reward(i)->child(0)->child_count() > 0) {  // the card's model stands still
        const std::string spin = testing_support::spin_of(*reward(i)->child(0)->child(0));
        EXPECT_EQ(spin.find(" on"), std::string::npos) << spin;
      }
    } else {
      // The other direction: a kind-9 step may not stand at a total that has no road Tovaker.
      EXPECT_NE(kind(i), 9);
    }
    // Paid amounts come from the table, so a paying step must have one there.
    if (kind(i) == 4 || kind(i) == 5 || kind(i) == 6) {
      EXPECT_TRUE(road::amount(i, tag(i))) << tag(i);
      // The claim pays the number read out of the label's text, so the label must hold a number
      // above zero.
      EXPECT_GT(road::number_in(amount(i)), 0);
    }
    // Comparing two conditions for equality checks both directions: a step with this tag has this
    // kind, and a step of this kind has this tag.
    EXPECT_EQ(kind(i) == 4, tag(i) == "Powerpoints");
    EXPECT_EQ(kind(i) == 5, tag(i) == "Coins");
    EXPECT_EQ(kind(i) == 6, tag(i) == "Crystalls");
    // A badge shows exactly on the league thresholds.
    EXPECT_EQ(part(i).rankslavaobj->active_self(), road::badge_at(threshold).has_value());
    // A Tovaker shown by picture is on the roster.
    if (kind(i) == 7) {
      // Such a step names its Tovaker only through the picture, so the picture's name must equal a
      // weapName.
      const std::string who = reward(i)->child(0)->image->picture;
      EXPECT_TRUE(std::any_of(roster.tovakers.begin(), roster.tovakers.end(),
                              [&](const Tovakers& t) { return t.weapName == who; }))
          << who;
    }
  }
  for (int step : {101, 121, 155}) {
    EXPECT_EQ(tag(step), "MultP") << step;
    EXPECT_EQ(kind(step), 8) << step;
  }
  EXPECT_EQ(amount(121), "x8");
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(RoadContent, AFaultyFileIsRefused) {
  const std::string dir = ::testing::TempDir();
  struct Row {
    const char* text;
    const char* error;
  };
  // The second column is looked for inside the full message. The number in brackets is the
  // position of the bad element counted from 0, so -1 in second place is reported as
  // trophyarray[1].
  const Row rows[] = {{"[1, 2]", "not a JSON object"},
                      {"{\"templates\": []}", "trophyarray: missing"},
                      {"{\"trophyarray\": [0, -1]}", "trophyarray[1]: not a template index"},
                      {"{\"trophyarray\": [0, \"x\"]}", "trophyarray[1]: not a template index"},
                      {"{\"trophyarray\"", "not a JSON object"}};
  for (const Row& r : rows) {
    const std::string path = dir + "/road_bad.json";
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // loader below reads a complete file. The next row overwrites the same path.
    std::ofstream(path) << r.text;
    RoadContent out;
    // A recognisable value put in beforehand, to prove that a refused file leaves the caller's
    // content as it was.
    out.trophyarray = {7};
    std::string error;
    EXPECT_FALSE(load_road_content(path, out, error)) << r.text;
    EXPECT_NE(error.find(r.error), std::string::npos) << error;
    EXPECT_EQ(out.trophyarray, std::vector<int>{7});  // untouched
  }
  RoadContent out;
  std::string error;
  EXPECT_FALSE(load_road_content(dir + "/no_such_road.json", out, error));
}

// ------------------------------------------------------------------ looks

TEST_F(RoadGame, TotalTrophiesPickTheNextGoal) {
  struct Row {
    int cups;
    int next_goal;  // -1: none
    int collectable_up_to;  // steps 0..this are collectable
  };
  // A step is the next goal while the total lies between its own threshold and the following one,
  // and collectable once the following one is reached. With 4000 cups step 55 (4000 to 4150) is
  // the goal and step 54 can be collected. At 49500 step 164 is collectable too, since the total
  // no longer grows after it.
  const Row rows[] = {{0, 0, -1}, {5, 1, 0}, {4000, 55, 54}, {49499, 163, 162}, {49500, -1, 164}};
  for (const Row& r : rows) {
    SCOPED_TRACE("TotalCups " + std::to_string(r.cups));
    // A value checkroad would not write, so that a finished road can be seen to leave tempid
    // alone.
    road_->tempid = -7;
    cups(r.cups);
    for (int i = 0; i <= r.collectable_up_to; ++i) ASSERT_TRUE(collectable(i)) << i;
    if (r.next_goal >= 0) {
      EXPECT_EQ(road_->tempid, r.next_goal);
      EXPECT_FALSE(collectable(r.next_goal));
      EXPECT_EQ(nextgoal_text(r.next_goal), "NEXT GOAL");
      // The menu widget's bar must agree with the bar inside the entry of the next goal.
      EXPECT_EQ(road_->fillamountmenu->image->fill_amount,
                entry(r.next_goal)->find("#0/#0/#0/#0")->image->fill_amount);
      if (r.next_goal + 1 < 165) {
        EXPECT_FALSE(collectable(r.next_goal + 1));  // still the template's look
      }
    } else {
      EXPECT_EQ(road_->tempid, -7);  // no next goal on a finished road
    }
    if (r.collectable_up_to >= 0) {
      EXPECT_EQ(nextgoal_text(r.collectable_up_to), "COLLECT");
    }
  }
}

TEST_F(RoadGame, TheNextGoalsBarAndTheMenuWidget) {
  cups(45);  // between 40 (step 5) and 60 (step 6)
  EXPECT_EQ(road_->tempid, 5);
  // Step 5 spans 40 to 60, so 45 cups fill (45 - 40) / (60 - 40) = 0.25 of the bar.
  EXPECT_FLOAT_EQ(road_->fillamountmenu->image->fill_amount, 0.25f);
  // Step 5 is road Tovaker 2: the widget shows that Tovaker.
  EXPECT_EQ(road_->Nextgoalimg->image->picture, road_->roadnames[1]);
  // Step 4 (power points) waits to be collected: the reminder shows it.
  EXPECT_TRUE(road_->lastgoalobj->active_self());
  EXPECT_EQ(road_->lastgoalimg->image->picture, part(4).dopitems.at(0));
  // The first 4 is the step and the second the reward kind, power points. This kind opens a picker
  // instead of paying at once, so the claim waits for a choice.
  part(4).GetTrophy(4);
  road_->ClosePowerPointPan();
  EXPECT_TRUE(collectable(4));  // the picker closed without a choice: nothing claimed
  // Records the claim directly, without the picker. Steps 0 to 3 are still unclaimed, yet the
  // reminder goes out: it follows only the step just before the next goal.
  road_->gettr.push_back(4);
  road_->checkroad();
  EXPECT_FALSE(road_->lastgoalobj->active_self());
}

TEST_F(RoadGame, MenuLeaguePictureKeepsItsPictureBelow500) {
  // Copied before the call, since there is no league below 500 and the old picture has to stay
  // rather than be blanked.
  const Picture before = road_->Leagueimg->image->picture;
  store().set_int("TotalCups", 499);
  road_->Checkimgmenu();
  EXPECT_EQ(road_->Leagueimg->image->picture, before);
  store().set_int("TotalCups", 1000);
  road_->Checkimgmenu();
  EXPECT_EQ(road_->Leagueimg->image->picture, road_->trophyimg[1]);
  // Far above the last threshold the picture stays at league 10, the highest one.
  store().set_int("TotalCups", 60000);
  road_->Checkimgmenu();
  EXPECT_EQ(road_->Leagueimg->image->picture, road_->trophyimg[10]);
}

TEST_F(RoadGame, TheLastClaimedStepSetsTheMultiplierMark) {
  cups(49500);
  // Start without the key and without claims, so the check below shows that redrawing the road
  // does not write a mark by itself.
  store().delete_key("MultP");
  road_->gettr.clear();
  road_->checkroad();
  EXPECT_FALSE(store().has_key("MultP"));  // nothing claimed, no mark
  part(121).GetTrophy(8);
  EXPECT_EQ(store().get_int("MultP"), 8);
  // The mark follows the step claimed last, not the highest one: claiming 120 after 121 brings it
  // down from 8 to 4.
  part(120).GetTrophy(5);
  EXPECT_EQ(store().get_int("MultP"), 4);
  part(155).GetTrophy(8);
  EXPECT_EQ(store().get_int("MultP"), 10);
}

TEST_F(RoadGame, Step84ShowsCollectedOnlyWhileEntry44IsOwned) {
  // Step 84 starts at 9750 and step 85 at 10000, so this total makes 84 collectable.
  cups(10000);
  ASSERT_FALSE(owned(44));
  // The claim is already on record, but for this step the record is not enough: while roster entry
  // 44 is not owned the reward is offered again.
  road_->gettr = {84};
  road_->checkroad();
  EXPECT_TRUE(collectable(84));
  EXPECT_EQ(nextgoal_text(84), "COLLECT");
  EXPECT_FALSE(part(84).got->active_self());
  shop_->knifelist[44].bought = true;
  road_->checkroad();
  EXPECT_FALSE(collectable(84));
  EXPECT_TRUE(part(84).got->active_self());
}

TEST_F(RoadGame, LabelsStayWhenTheLanguageIsNoneOfThe13) {
  cups(45);
  store().set_string("Language", "Klingon");
  road_->checkroad();
  EXPECT_EQ(nextgoal_text(5), "NEXT GOAL");
  EXPECT_EQ(nextgoal_text(4), "COLLECT");
  store().set_string("Language", "Russian");
  // The label texts are written during checkroad. A language it knows replaces them, prefix
  // included, while the Tovaker's name in the amount stays as it is; an unknown one leaves the
  // earlier texts in place.
  road_->checkroad();
  EXPECT_EQ(nextgoal_text(5), "СЛЕДУЮЩАЯ ЦЕЛЬ");
  EXPECT_EQ(amount(5), "ОТКРЫТЬ: " + road_->roadnames[1]);
}

// ------------------------------------------------------------------ claims

TEST_F(RoadGame, EveryRewardKindPaysAndRecordsItsClaim) {
  cups(49500);
  // Both balances start at zero so that they can be compared directly with the amounts printed on
  // the steps.
  store().set_int("Coins", 0);
  store().set_int("Crystals", 0);
  Opencases& boxes = *slots().boxOpen.get();
  // One step of each kind, found on the shipped road.
  std::vector<int> first_of(10, -1);
  for (int i = 0; i < 165; ++i)
    if (first_of[static_cast<std::size_t>(kind(i))] < 0) first_of[static_cast<std::size_t>(kind(i))] = i;
  // Fatal, because the kinds are used as step numbers below and -1 would not be a valid one.
  for (int k = 0; k < 10; ++k) ASSERT_GE(first_of[static_cast<std::size_t>(k)], 0) << k;

  const int coins_step = first_of[5], gems_step = first_of[6];
  part(coins_step).GetTrophy(5);
  EXPECT_EQ(store().get_int("Coins"), road::number_in(amount(coins_step)));
  boxes.Skip();
  part(gems_step).GetTrophy(6);
  EXPECT_EQ(store().get_int("Crystals"), road::number_in(amount(gems_step)));
  boxes.Skip();
  for (int k : {0, 1, 2, 3}) {
    SCOPED_TRACE("box kind " + std::to_string(k));
    // Cleared first, so a true value afterwards can only come from this claim and not from the box
    // before it.
    boxes.boxopen = false;
    part(first_of[static_cast<std::size_t>(k)]).GetTrophy(k);
    EXPECT_TRUE(boxes.boxopen);  // the reveal runs
    boxes.CloseAll();
  }
  // A road Tovaker not owned yet: unlocked at once.
  const int tov_step = first_of[9];
  const std::string name = part(tov_step).name_pers;
  part(tov_step).GetTrophy(9);
  EXPECT_TRUE(std::any_of(shop_->knifelist.begin(), shop_->knifelist.end(),
                          [&](const Tovakers& t) { return t.weapName == name && t.bought; }));
  // A badge: claimed and written down.
  part(first_of[8]).GetTrophy(8);
  // Kind 7 shows a Tovaker by picture.
  part(first_of[7]).GetTrophy(7);
  // The list keeps the order of the claims, not the order of the steps, so this repeats the
  // sequence of GetTrophy calls above.
  const std::vector<int> expected = {coins_step, gems_step, first_of[0], first_of[1], first_of[2], first_of[3],
                                     tov_step,   first_of[8], first_of[7]};
  EXPECT_EQ(road_->gettr, expected);
  for (int step : expected) {
    EXPECT_FALSE(collectable(step)) << step;
    EXPECT_TRUE(part(step).got->active_self()) << step;
  }
  // The claims are in the snapshot.
  const std::string snapshot = store().get_string("SaveData");
  // The saved array follows the same order: it opens with the coins step, and the next check looks
  // for the last claim in front of a closing bracket.
  EXPECT_NE(snapshot.find("\"gottr\":[" + std::to_string(coins_step)), std::string::npos) << snapshot;
  EXPECT_NE(snapshot.find(std::to_string(first_of[7]) + "]"), std::string::npos) << snapshot;
}

TEST_F(RoadGame, AnOwnedRoadTovakerOffersABoxAndTheBoxClaimsTheStep) {
  cups(45);
  shop_->knifelist[1].bought = true;  // road Tovaker 1, step 1
  show(slots().mainMenu.get()->roadtotrophypan);
  // With the Tovaker already owned the press records nothing. It leaves the step number in IdPers
  // and shows the offer, so the step stays collectable until the player answers.
  part(1).GetTrophy(9);
  EXPECT_TRUE(road_->gettr.empty());
  EXPECT_TRUE(shown(road_->winagaistpers));
  EXPECT_EQ(store().get_int("IdPers"), 1);
  EXPECT_EQ(label_of(road_->winagainstperstxt),
            "You already have a " + shop_->knifelist[1].weapName + ", so you will get an alternative reward.");
  EXPECT_TRUE(collectable(1));
  // Opening the box is the acceptance: it claims the step noted in IdPers, removes the key and
  // closes the offer.
  slots().boxOpen.get()->OpenBox(0);
  EXPECT_EQ(road_->gettr, std::vector<int>{1});
  EXPECT_FALSE(collectable(1));
  EXPECT_TRUE(part(1).got->active_self());
  EXPECT_FALSE(shown(road_->winagaistpers));
  EXPECT_FALSE(store().has_key("IdPers"));
  EXPECT_TRUE(slots().boxOpen.get()->boxopen);  // the box is the reward
}

TEST_F(RoadGame, ClosingTheAlternativeClaimsNothing) {
  cups(45);
  shop_->knifelist[1].bought = true;
  part(1).GetTrophy(9);
  // Declining must also remove IdPers, the note of the waiting step, or the offer would outlive
  // its panel.
  road_->CloseRoadTrPodtv();
  EXPECT_FALSE(shown(road_->winagaistpers));
  EXPECT_FALSE(store().has_key("IdPers"));
  EXPECT_TRUE(road_->gettr.empty());
  EXPECT_TRUE(collectable(1));
}

TEST_F(RoadGame, AnUnknownTovakerGivesNothingAndStaysCollectable) {
  cups(45);
  // The step finds its Tovaker by name, so a name that is not on the roster leaves nothing to
  // unlock and nothing may be recorded.
  part(1).name_pers = "Nobody";
  part(1).GetTrophy(9);
  EXPECT_TRUE(road_->gettr.empty());
  EXPECT_TRUE(collectable(1));
  EXPECT_FALSE(shown(road_->winagaistpers));
  part(1).GetTrophy(42);  // no such kind
  EXPECT_TRUE(road_->gettr.empty());
}

TEST_F(RoadGame, ThePickerHandsThePointsToThePressedTovaker) {
  cups(45);
  show(slots().mainMenu.get()->roadtotrophypan);
  // A copy by value: the picker changes the layout of the same list, and the copy is what the
  // restored layout is compared with.
  const GridLayout grid = *road_->ContentPers->grid;
  part(4).GetTrophy(4);
  ASSERT_TRUE(shown(road_->ContentPan));
  EXPECT_EQ(store().get_int("IdPowerPoint"), 4);
  // The picker borrows the roster's own item list by moving it under another parent; it does not
  // build a second list. That is why closing has to undo the parent, the sibling position and the
  // grid.
  EXPECT_EQ(road_->ContentPers->parent(), road_->ContentParent);
  EXPECT_FALSE(shown(road_->scrollRect));
  EXPECT_FALSE(shown(road_->oldback));
  EXPECT_TRUE(shown(road_->newback));
  EXPECT_EQ(label_of(road_->howmuchgetpers), amount(4));
  EXPECT_EQ(road_->ContentPers->grid->padding_top, 80);
  // The only owned Tovaker is pressed.
  SceneObject* item = road_->ContentPers->child(0);
  ASSERT_TRUE(item);
  const int before = shop_->knifelist[0].powerpoint;
  item->get<Derjatelitem>()->ViewBuy();
  EXPECT_EQ(shop_->knifelist[0].powerpoint, before + road::number_in(amount(4)));
  EXPECT_EQ(road_->gettr, std::vector<int>{4});
  EXPECT_FALSE(collectable(4));
  EXPECT_FALSE(shown(road_->ContentPan));
  EXPECT_FALSE(store().has_key("IdPowerPoint"));
  EXPECT_EQ(road_->ContentPers->parent(), road_->ContentPersNative);
  // Being back under the right parent is not enough: the list must also be its first child again.
  EXPECT_EQ(road_->ContentPersNative->child(0), road_->ContentPers);
  EXPECT_EQ(road_->ContentPers->grid->padding_top, grid.padding_top);
  EXPECT_EQ(road_->ContentPers->grid->cell_size.x, grid.cell_size.x);
  EXPECT_TRUE(shown(road_->scrollRect));
  EXPECT_TRUE(shown(road_->oldback));
}

TEST_F(RoadGame, NobodyToTakePowerPointsOffersTheAlternative) {
  cups(45);
  for (Tovakers& t : shop_->knifelist)
    if (t.bought) t.power = 9;
  part(4).GetTrophy(4);
  EXPECT_FALSE(shown(road_->ContentPan));
  EXPECT_TRUE(road_->winagaistpers->active_self());
  EXPECT_EQ(label_of(road_->winagainstperstxt),
            "No fighter can be selected to receive " + amount(4) +
                " power points.\n\nWill you take an alternative reward instead?");
  // The note holds the step number, here 4, just as it does for a road Tovaker that is already
  // owned.
  EXPECT_EQ(store().get_int("IdPers"), 4);
}

}  // namespace
}  // namespace plonky
