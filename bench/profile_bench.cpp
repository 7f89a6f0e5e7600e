// Cost of refreshing the player profile with the whole shipped roster owned:
// the fill alone (start-up, every rename, every opening from the top bar), and
// the fill with the frame that lays the shown profile out again afterwards.
#include <benchmark/benchmark.h>

#include "bench/SignedInGame.h"
#include "roster/MainShop.h"
#include "roster/ManageProf.h"

namespace {

plonky::ManageProf* owned_roster_profile(plonky::GameApp& app) {
  auto* shop = plonky::slots().knifeshop.get();
  auto* prof = plonky::slots().profileManager.get();
  if (!shop || !prof) return nullptr;
  for (plonky::Tovakers& t : shop->knifelist) t.bought = true;
  shop->tovakerscountcheck();
  app.store().set_int("ColorName", 7);
  return prof;
}

void BM_FillProfile(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  if (!game.get()) return state.SkipWithError("no game");
  plonky::ManageProf* prof = owned_roster_profile(*game.get());
  if (!prof) return state.SkipWithError("no profile in the scene");
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();  // a stored write is the store's cost, not the profile's
    game.get()->store().set_int("Coins", ++n);  // a new number each time, as after a match
    state.ResumeTiming();
    prof->FillProfile();
    benchmark::DoNotOptimize(prof->coins);
  }
  state.counters["tovakers"] = static_cast<double>(plonky::slots().knifeshop->knifelist.size());
}
BENCHMARK(BM_FillProfile)->Unit(benchmark::kMicrosecond);

void BM_FillProfileShownAndLaidOut(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  if (!game.get()) return state.SkipWithError("no game");
  plonky::ManageProf* prof = owned_roster_profile(*game.get());
  if (!prof) return state.SkipWithError("no profile in the scene");
  plonky::show(prof->profilepan);
  game.get()->advance_frames(1);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.get()->store().set_int("Coins", ++n);
    state.ResumeTiming();
    prof->FillProfile();
    prof->AvatarCheck();
    game.get()->advance_frames(1);
  }
}
BENCHMARK(BM_FillProfileShownAndLaidOut)->Unit(benchmark::kMicrosecond);

}  // namespace
