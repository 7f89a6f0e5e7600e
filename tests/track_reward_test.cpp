// The track rewards' kinds: by name or by number, and every reward button the
// shipped road and pass carry names a kind that exists, so a mistyped kind in
// a screen file fails here instead of paying nothing when tapped.
#include "tracks/TrackReward.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/HeadlessGame.h"
#include "tracks/parttovak.h"
#include "tracks/parttrophy.h"
#include "tracks/roadtotrophy.h"
#include "tracks/tovakpass.h"

namespace plonky {
namespace {

struct NameCase {
  const char* text;
  std::optional<TrackReward> kind;
};

TEST(TrackRewardNames, NamesAndNumbersAreKindsAndNothingElseIs) {
  const NameCase cases[] = {
      {"TovakBox", TrackReward::TovakBox}, {"MegaBox", TrackReward::MegaBox},
      {"BigBox2", TrackReward::BigBox2},   {"Gems", TrackReward::Gems},
      {"RoadTovaker", TrackReward::RoadTovaker},
      {"0", TrackReward::TovakBox},        {"9", TrackReward::RoadTovaker},
      {"10", std::nullopt},                {"-1", std::nullopt},
      {"megabox", std::nullopt},           {"MegaBox ", std::nullopt},
      {"3x", std::nullopt},                {"", std::nullopt},
  };
  for (const NameCase& c : cases) EXPECT_EQ(track_reward_named(c.text), c.kind) << '"' << c.text << '"';
  for (int k = 0; k <= 9; ++k) {
    const std::optional<TrackReward> kind = track_reward_of(k);
    ASSERT_TRUE(kind) << k;
    EXPECT_EQ(track_reward_named(track_reward_name(*kind)), kind) << k;
  }
}

// What a reward's button runs, for the message.
std::string press_of(const SceneObject* reward) {
  if (!reward || !reward->button || reward->button->on_click.empty()) return "no button action";
  const Action& a = reward->button->on_click.front();
  return a.type + "." + a.op;
}

TEST(TrackRewardContent, EveryRewardButtonNamesAKind) {
  testing_support::HeadlessGame game;
  std::string error;
  ASSERT_TRUE(game.start(error)) << error;
  game.sign_in("Kinds");
  roadtotrophy* road = slots()._trophyroad.get();
  tovakpass* pass = slots()._tovakpass.get();
  ASSERT_TRUE(road && pass);
  int seen = 0;
  for (std::size_t step = 1; parttrophy* part = road->step_part(step); ++step, ++seen) {
    EXPECT_TRUE(track_reward_carried(&part->object())) << "road step " << step << ": " << press_of(&part->object());
  }
  for (int tier = 0; tier < 71; ++tier) {
    EXPECT_TRUE(track_reward_carried(pass->free_reward(tier))) << "pass tier " << tier << ": "
                                                              << press_of(pass->free_reward(tier));
    ++seen;
    if (SceneObject* paid = pass->paid_item(tier)) {
      EXPECT_TRUE(track_reward_carried(paid)) << "paid tier " << tier << ": " << press_of(paid);
      ++seen;
    }
  }
  EXPECT_GT(seen, 200) << "the tracks were not built";
}

// A kind that is no kind, by name or number, claims nothing.
TEST(TrackRewardContent, AMistypedKindClaimsNothing) {
  testing_support::HeadlessGame game;
  std::string error;
  ASSERT_TRUE(game.start(error)) << error;
  game.sign_in("Kinds");
  tovakpass* pass = slots()._tovakpass.get();
  ASSERT_TRUE(pass);
  parttovak* first = pass->free_reward(0) ? pass->free_reward(0)->get<parttovak>() : nullptr;
  ASSERT_TRUE(first);
  for (const char* typo : {"MegaBx", "42", "Tovakers"}) {
    first->GetReward(typo);
    EXPECT_TRUE(pass->gettr.empty()) << typo;
  }
  first->GetReward("Badge");  // the same tier with a kind that exists is claimed
  EXPECT_EQ(pass->gettr, std::vector<int>{0});
}

}  // namespace
}  // namespace plonky
