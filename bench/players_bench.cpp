// How a new player fares: the steering programs of tests/support/SteeringPlayers.h
// play both mini-games over 50 seeds with a hand 0.2 s and 0.35 s late, and
// the counters give how many got past the first three obstacles (pipes, or
// the level's first three platforms) and the median score. A game is capped at
// 60 s. The time per iteration is the time to play the 50 games; the counters
// are the figures. Run alone:
//   plonky_bench --benchmark_filter=Players
// PLONKY_FIGURES_FIRST_SEED picks the first of the 50 seeds (5000 by default).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "tests/support/SteeringPlayers.h"

namespace {

namespace ts = plonky::testing_support;

std::uint64_t first_seed() {
  const char* from = std::getenv("PLONKY_FIGURES_FIRST_SEED");
  return from ? std::strtoull(from, nullptr, 10) : 5000;
}

constexpr int kSeeds = 50;
constexpr double kCapSeconds = 60;

void players(benchmark::State& state, bool flying) {
  const int delay = static_cast<int>(state.range(0));
  int passed = 0;
  int lost = 0;
  std::vector<int> scores;
  for (auto _ : state) {
    passed = 0;
    lost = 0;
    scores.clear();
    for (std::uint64_t seed = first_seed(); seed < first_seed() + kSeeds; ++seed) {
      if (flying) {
        const ts::FlyResult r = ts::play_flying(seed, delay, kCapSeconds);
        passed += r.pipes_passed >= 3;
        lost += r.ended;
        scores.push_back(r.score);
      } else {
        const ts::JumpResult r = ts::play_jumping(seed, delay, kCapSeconds);
        passed += r.passed_three;
        lost += r.ended;
        scores.push_back(r.score);
      }
    }
  }
  state.counters["reaction_ms"] = delay * 1000.0 / 60.0;
  state.counters["first_three_of_50"] = passed;
  state.counters["median_score"] = ts::median_of(scores);
  state.counters["lost_of_50"] = lost;
}

void BM_PlayersFlying(benchmark::State& state) { players(state, true); }
void BM_PlayersJumping(benchmark::State& state) { players(state, false); }

BENCHMARK(BM_PlayersFlying)->Arg(ts::kQuickReaction)->Arg(ts::kSlowReaction)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PlayersJumping)->Arg(ts::kQuickReaction)->Arg(ts::kSlowReaction)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
