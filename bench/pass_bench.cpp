// The season pass: building its 71 tiers from the templates (what the first
// token check after start-up does) and one refresh of them with the main menu
// badge (what every token check, purchase and claim does), in the running game.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/GameApp.h"
#include "bench/SignedInGame.h"
#include "core/slots.h"
#include "tracks/tovakpass.h"

namespace {

void BM_PassBuildArray(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  plonky::tovakpass* pass = game.get() ? plonky::slots()._tovakpass.get() : nullptr;
  if (!pass || !pass->Content) return state.SkipWithError("no season pass in the scene");
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<plonky::SceneObject*> old = pass->Content->children();  // destroy() detaches
    for (plonky::SceneObject* e : old) game.get()->scene().destroy(e);
    game.get()->scene().flush();  // the old entries are freed at the end of a frame
    state.ResumeTiming();
    pass->BuildArray();
    benchmark::DoNotOptimize(pass->pcount);
  }
  state.counters["tiers"] = static_cast<double>(pass->Content->child_count());
}
BENCHMARK(BM_PassBuildArray)->Unit(benchmark::kMicrosecond);

// The refresh at its longest: the pass bought and every tier reached, so no
// next tier ends it early.
void BM_PassCheckroad(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  plonky::tovakpass* pass = game.get() ? plonky::slots()._tovakpass.get() : nullptr;
  if (!pass || !pass->Content) return state.SkipWithError("no season pass in the scene");
  game.get()->store().set_int("ActPass", 1);
  game.get()->store().set_int("Tier", 70);
  for (int t = 0; t < 71; t += 2) pass->gettr.push_back(t);
  for (int t = 1; t < 71; t += 3) pass->gettr2.push_back(t);
  for (auto _ : state) {
    pass->checkroad();
    benchmark::DoNotOptimize(pass->pcount);
  }
  state.counters["tiers"] = static_cast<double>(pass->Content->child_count());
}
BENCHMARK(BM_PassCheckroad)->Unit(benchmark::kMicrosecond);

}  // namespace
