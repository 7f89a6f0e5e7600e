// What a purchase costs on the player's own disk: the price, the box's
// rewards and the snapshot land in one SQLite commit (a full sync), and the
// reveal starts after it. Measured on a whole headless game with its real
// store in a temporary folder, so the figure includes the sync.
#include <benchmark/benchmark.h>

#include "bench/SignedInGame.h"
#include "boxes/Opencases.h"
#include "boxes/ShopBuy.h"
#include "core/slots.h"

namespace plonky {
namespace {

// One Mega Box bought from its confirmation card (150 gems), the reveal
// closed again outside the timing.
void BM_MegaBoxPurchaseOnDisk(benchmark::State& state) {
  bench::SignedInGame game;
  GameApp& app = *game.get();
  Opencases& oc = *slots().boxOpen.get();
  for (auto _ : state) {
    state.PauseTiming();
    app.store().set_int("Crystals", 150);
    oc.SureOpen(2);
    state.ResumeTiming();
    oc.OpenBox(2);
    state.PauseTiming();
    oc.CloseAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MegaBoxPurchaseOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();  // the sync is wall time

// One coin pack: gems out, coins in, the snapshot, one commit.
void BM_CoinPackOnDisk(benchmark::State& state) {
  bench::SignedInGame game;
  GameApp& app = *game.get();
  ShopBuy& shop = *slots().shopManager.get();
  for (auto _ : state) {
    state.PauseTiming();
    app.store().set_int("Crystals", 300);
    app.store().set_int("Coins", 0);
    shop.ShowPodtvCoins(300);
    state.ResumeTiming();
    shop.BuyCoins();
  }
}
BENCHMARK(BM_CoinPackOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace plonky
