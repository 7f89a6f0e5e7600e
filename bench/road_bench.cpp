// Cost of the trophy road in the running game: building all 165 steps from
// their templates (as the first roster build after a scene load does) and one
// refresh of every step's look with half the road reached and claimed.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/SignedInGame.h"
#include "core/slots.h"
#include "platform/services.h"
#include "tracks/roadtotrophy.h"

namespace {

void BM_RoadBuildArray(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  if (!game.get()) return state.SkipWithError("the game did not start");
  plonky::roadtotrophy* road = plonky::slots()._trophyroad.get();
  if (!road || !road->Content) return state.SkipWithError("no road in the scene");
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<plonky::SceneObject*> steps = road->Content->children();
    for (plonky::SceneObject* step : steps) game.get()->scene().destroy(step);
    game.get()->scene().flush();
    state.ResumeTiming();
    road->BuildArray();
    benchmark::DoNotOptimize(road->Content->child_count());
  }
  state.counters["steps"] = static_cast<double>(road->Content->child_count());
}
BENCHMARK(BM_RoadBuildArray)->Unit(benchmark::kMicrosecond);

void BM_RoadCheckroad(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  if (!game.get()) return state.SkipWithError("the game did not start");
  plonky::roadtotrophy* road = plonky::slots()._trophyroad.get();
  if (!road || !road->Content) return state.SkipWithError("no road in the scene");
  game.get()->scene().services().store->set_int("TotalCups", 10000);  // step 85 is the next goal
  road->gettr.clear();
  for (int step = 0; step < 85; step += 2) road->gettr.push_back(step);
  road->checkroad();
  for (auto _ : state) {
    road->checkroad();
    benchmark::DoNotOptimize(road->tempid);
  }
  state.counters["next_goal"] = road->tempid;
}
BENCHMARK(BM_RoadCheckroad)->Unit(benchmark::kMicrosecond);

}  // namespace
