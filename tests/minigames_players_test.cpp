// Scripted players of both mini-games (tests/support/SteeringPlayers.h): a
// steering program that knows everything at once, and a player that acts
// 0.2 s or 0.35 s late on what the screen shows, as a person does.
//
// The figures (scores over 25 seeds for each player and game) are printed by
// Figures.ScoresOverTwentyFiveSeeds; bench/players_bench.cpp gives the 50-seed
// figures of both reaction times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/SteeringPlayers.h"

namespace plonky {
namespace {

namespace t = tuning;
using namespace testing_support;

int median(std::vector<int> v) { return median_of(std::move(v)); }

// A person reacting 0.2 s late on what the screen shows gets through the first
// three pipes on most seeds.
TEST(Learnable, AReactionDelayedPlayerPassesTheFirstThreePipesOnMostSeeds) {
  int made_it = 0;
  for (std::uint64_t seed = 1; seed <= 25; ++seed) {
    // Long enough for three pipes to come and go by; the run can stop there.
    const FlyResult r = play_flying(seed, kQuickReaction, 3 * t::kPipeInterval + 6);
    if (r.pipes_passed >= 3) ++made_it;
  }
  RecordProperty("delayed_first_three", std::to_string(made_it) + " of 25");
  EXPECT_GE(made_it, 18) << made_it << " of 25 seeds";
}

// The figures: median score (and the spread) of each player in each game over
// 25 seeds, a game capped at 60 s. Run alone:
//   plonky_tests --gtest_also_run_disabled_tests --gtest_filter='Figures.*'
TEST(Figures, DISABLED_ScoresOverTwentyFiveSeeds) {
  struct Row {
    const char* name;
    std::vector<int> scores;
    int passed_three = 0;
    int ended = 0;  // games lost before the 60 s were up
  };
  Row rows[] = {{"flying, steering program", {}}, {"flying, 0.2 s reaction", {}},
                {"jumping, steering program", {}}, {"jumping, 0.2 s reaction", {}}};
  const char* first = std::getenv("PLONKY_FIGURES_FIRST_SEED");  // other seeds than the tests'
  const std::uint64_t from = first ? std::strtoull(first, nullptr, 10) : 1;
  for (std::uint64_t seed = from; seed < from + 25; ++seed) {
    for (int delayed = 0; delayed < 2; ++delayed) {
      const FlyResult fly = play_flying(seed, delayed ? kQuickReaction : 0, 60);
      rows[delayed].scores.push_back(fly.score);
      if (fly.pipes_passed >= 3) ++rows[delayed].passed_three;
      rows[delayed].ended += fly.ended;
      const JumpResult jump = play_jumping(seed, delayed ? kQuickReaction : 0, 60);
      rows[2 + delayed].scores.push_back(jump.score);
      rows[2 + delayed].ended += jump.ended;
    }
  }
  for (const Row& r : rows) {
    std::printf("%-28s lost %2d of 25  median %5d  min %5d  max %5d", r.name, r.ended, median(r.scores),
                *std::min_element(r.scores.begin(), r.scores.end()),
                *std::max_element(r.scores.begin(), r.scores.end()));
    if (std::string(r.name).rfind("flying", 0) == 0) std::printf("  first three pipes on %d of 25", r.passed_three);
    std::printf("\n  scores:");
    for (int s : r.scores) std::printf(" %d", s);
    std::printf("\n");
  }
}

}  // namespace
}  // namespace plonky

// ---------------------------------------------------------------- no soft-locks

namespace plonky {
namespace {

using namespace testing_support;

// Half an hour of the steering program in the jumping game, on several seeds,
// at fixed 0.02 s frames: at every moment a platform the player can bounce on
// lies above it within one bounce, and the field ahead keeps its platforms
// (clouds used up and platforms gone under the view are made good above).
TEST(Density, HalfAnHourOfPlayAlwaysHasAReachablePlatformAbove) {
  namespace t = tuning;
  constexpr double kStep = 0.02;
  constexpr int kSteps = static_cast<int>(30 * 60 / kStep);
  const float g = t::kGravity * t::kJumpGravityScale;
  const float reach = t::kJumpForce * t::kJumpForce / (2 * g);  // one ordinary bounce
  for (std::uint64_t seed : {5020u, 5021u, 5033u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GameField f(seed);
    MiniGameManager& games = f.games();
    games.StartJump();
    for (int i = 0; i < 30; ++i) f.frame();
    games.Jump_Go();
    float least_ahead = 1e9f;  // the least height of platforms above the player
    float height = 0;
    for (int step = 0; step < kSteps; ++step) {
      const Vec3 me = games.Jump_Player->world_position();
      const float feet = me.y - t::kJumpPlayerRadius;
      const float vy = games.Jump_Player->get<Rigidbody2D>()->velocity.y;
      const Seen now = look(games, false);
      f.input.tilt_x = jump_decision(now.me, vy, now.things, true, 0.5f);
      bool reachable = false;
      float highest = feet;
      for (SceneObject* p : games.levelGenerator->object().children()) {
        if (!p->active_in_hierarchy() || p->destroyed()) continue;
        const auto* d = p->get<Doodle_Platform>();
        if (!d || d->death_plat) continue;
        const float top = p->world_position().y + t::kPlatformHeight / 2;
        if (top <= feet) continue;
        highest = std::max(highest, top);
        if (top - feet < reach) reachable = true;
      }
      if (step > 0) least_ahead = std::min(least_ahead, highest - feet);
      ASSERT_TRUE(reachable) << "nothing to land on above height " << feet << " at " << step * kStep << " s";
      f.engine_frame(kStep);
      ASSERT_FALSE(games.game_over()) << "the steering program fell at " << step * kStep << " s";
      height = feet;
    }
    RecordProperty("height_" + std::to_string(seed), std::to_string(height));
    // Within a step of the generator's own margin (it tops up once a frame).
    EXPECT_GE(least_ahead, t::kPlatformsAhead - 1) << "the field ahead never ran thin";
    EXPECT_GT(height, 10000.0f) << "and the climb went on all the while";
  }
}

}  // namespace
}  // namespace plonky
