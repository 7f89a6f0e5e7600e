// How a new player fares: the steering programs of tests/support/SteeringPlayers.h
// play both mini-games over 50 seeds (or more) with a hand 0.2 s and 0.35 s late, and
// the counters give how many got past the first three obstacles (pipes, or
// the level's first three platforms) and the median score. A game is capped at
// 60 s. The time per iteration is the time to play the 50 games; the counters
// are the figures. Run alone:
//   plonky_bench --benchmark_filter=Players
// PLONKY_FIGURES_FIRST_SEED picks the first seed (5000 by default),
// PLONKY_FIGURES_SEEDS how many (50 by default; more give steadier medians).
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

int seed_count() {
  const char* n = std::getenv("PLONKY_FIGURES_SEEDS");
  const long v = n ? std::strtol(n, nullptr, 10) : 50;
  return v > 0 && v <= 100000 ? static_cast<int>(v) : 50;
}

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
    const std::uint64_t from = first_seed(), to = from + static_cast<std::uint64_t>(seed_count());
    for (std::uint64_t seed = from; seed < to; ++seed) {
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
  state.counters["seeds"] = seed_count();
  state.counters["first_three"] = passed;
  state.counters["median_score"] = ts::median_of(scores);
  state.counters["lost"] = lost;
}

void BM_PlayersFlying(benchmark::State& state) { players(state, true); }
void BM_PlayersJumping(benchmark::State& state) { players(state, false); }

BENCHMARK(BM_PlayersFlying)->Arg(ts::kQuickReaction)->Arg(ts::kSlowReaction)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PlayersJumping)->Arg(ts::kQuickReaction)->Arg(ts::kSlowReaction)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
