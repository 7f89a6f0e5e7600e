// Cost of the lists a reveal refreshes, in the running game: the roster list
// built again after one Tovaker's record changed (as a box reveal that hands out
// power points leaves it; the trophy road's refresh that ends it included), and
// the road's own refresh of a road already built.
#include <benchmark/benchmark.h>

#include "app/GameApp.h"
#include "bench/SignedInGame.h"
#include "core/slots.h"
#include "roster/MainShop.h"
#include "tracks/roadtotrophy.h"

namespace {

void BM_RosterRefreshAfterOneChange(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  if (!game.get()) return state.SkipWithError("the game did not start");
  plonky::MainShop* shop = plonky::slots().knifeshop.get();
  if (!shop || shop->knifelist.empty()) return state.SkipWithError("no roster in the scene");
  for (plonky::Tovakers& t : shop->knifelist) t.bought = true;
  shop->Destroychild();
  shop->FillList();
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    shop->knifelist[next].powerpoint += 1;  // one Tovaker's record changes between two refreshes
    next = (next + 1) % shop->knifelist.size();
    game.get()->scene().flush();  // what a frame has let go is freed at its end
    state.ResumeTiming();
    shop->Destroychild();
    shop->FillList();
    benchmark::DoNotOptimize(shop->itemHolderList.data());
  }
  state.counters["items"] = static_cast<double>(shop->itemHolderList.size());
}
BENCHMARK(BM_RosterRefreshAfterOneChange)->Unit(benchmark::kMicrosecond);

void BM_RoadRefreshOfABuiltRoad(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  if (!game.get()) return state.SkipWithError("the game did not start");
  plonky::roadtotrophy* road = plonky::slots()._trophyroad.get();
  if (!road || !road->Content) return state.SkipWithError("no road in the scene");
  road->BuildArray();
  for (auto _ : state) {
    road->BuildArray();
    benchmark::DoNotOptimize(road->tempid);
  }
  state.counters["steps"] = static_cast<double>(road->Content->child_count());
}
BENCHMARK(BM_RoadRefreshOfABuiltRoad)->Unit(benchmark::kMicrosecond);

}  // namespace
