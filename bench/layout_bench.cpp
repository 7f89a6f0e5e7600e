// The layout pass and the placement over the main scene.
// Targets: a full layout with everything dirty at most 0.3 ms; a layout run
// with nothing marked costs nothing measurable (the idle frame stays within
// its 50 µs, see menu_bench.cpp).
#include <benchmark/benchmark.h>

#include "bench/SignedInGame.h"
#include "core/slots.h"
#include "menu/MajorSc.h"
#include "platform/hit_test.h"
#include "platform/placement.h"

namespace {

void BM_FullLayoutOfTheMainScene(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  plonky::GameApp* app = game.get();
  if (!app) {
    state.SkipWithError("the game did not start");
    return;
  }
  std::size_t laid = 0;
  for (auto _ : state) laid = app->engine().layout().run_all(app->scene());
  state.counters["laid_out"] = static_cast<double>(laid);
  state.counters["objects"] = static_cast<double>(app->scene().object_count());
}
BENCHMARK(BM_FullLayoutOfTheMainScene)->Unit(benchmark::kMicrosecond);

void BM_LayoutWithNothingMarked(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  plonky::GameApp* app = game.get();
  if (!app) {
    state.SkipWithError("the game did not start");
    return;
  }
  app->engine().lay_out();
  for (auto _ : state) benchmark::DoNotOptimize(app->engine().lay_out());
}
BENCHMARK(BM_LayoutWithNothingMarked)->Unit(benchmark::kNanosecond);

// The coin counter changes, as while coins fly in: only its corner is laid out again.
void BM_LayoutAfterOneLabelChanged(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  plonky::GameApp* app = game.get();
  plonky::SceneObject* label = app && plonky::slots().mainMenu.get() ? plonky::slots().mainMenu->moneytxt : nullptr;
  if (!label) {
    state.SkipWithError("the game did not start");
    return;
  }
  long long n = 0;
  std::size_t laid = 0;
  for (auto _ : state) {
    label->set_text(std::to_string(n++ % 1000));
    laid = app->engine().lay_out();
  }
  state.counters["laid_out"] = static_cast<double>(laid);
}
BENCHMARK(BM_LayoutAfterOneLabelChanged)->Unit(benchmark::kMicrosecond);

// The flat list the renderer draws and the hit test reads, built every drawn frame.
void BM_PlacementOfTheMainMenu(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  plonky::GameApp* app = game.get();
  if (!app) {
    state.SkipWithError("the game did not start");
    return;
  }
  plonky::Layout layout;
  for (auto _ : state) {
    plonky::lay_out(app->scene().root(), nullptr, layout);
    benchmark::DoNotOptimize(layout.items.data());
  }
  state.counters["items"] = static_cast<double>(layout.items.size());
}
BENCHMARK(BM_PlacementOfTheMainMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
