// The game's own step of a frame on the idle main menu after start-up, headless:
// the whole scene walked through every frame step with nothing to do. No
// drawing and no present: a whole window frame is what scripts/window-figures
// measures. Target: at most 50 µs.
#include <benchmark/benchmark.h>

#include "bench/SignedInGame.h"

namespace {

void BM_IdleMainMenuGameStep(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  plonky::GameApp* app = game.get();
  if (!app) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) app->advance_frames(1);
  state.counters["objects"] = static_cast<double>(app->scene().object_count());
}
BENCHMARK(BM_IdleMainMenuGameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
