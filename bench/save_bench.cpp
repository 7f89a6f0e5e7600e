// The snapshot on the main thread: writing it with the whole roster owned, and
// applying it at start-up. Runs on a real SQLite store with durability on.
#include <benchmark/benchmark.h>


#include "app/GameApp.h"
#include "bench/SignedInGame.h"
#include "core/SaveData.h"
#include "core/SavingLoading.h"
#include "core/slots.h"
#include "roster/MainShop.h"

namespace plonky {
namespace {

// The signed-in game with the whole roster owned, upgraded and given a second skin.
struct WholeRosterGame {
  bench::SignedInGame game;
  GameApp& app = *game.get();

  WholeRosterGame() {
    for (Tovakers& t : slots().knifeshop->knifelist) {
      t.bought = true;
      t.power = 5;
      t.cups = 120;
      t.skins.push_back(t.weapName + " Extra");
    }
  }
};

void BM_SavingWholeRoster(benchmark::State& state) {
  WholeRosterGame game;
  SavingLoading& save = *slots().saveload.get();
  for (auto _ : state) save.Saving();
  state.counters["bytes"] = static_cast<double>(game.app.store().get_string("SaveData").size());
}
BENCHMARK(BM_SavingWholeRoster)->Unit(benchmark::kMicrosecond)->UseRealTime();  // fsync is wall time

void BM_LoadingWholeRoster(benchmark::State& state) {
  WholeRosterGame game;
  slots().saveload->Saving();
  for (auto _ : state) {
    state.PauseTiming();
    slots().knifeshop->Destroychild();  // as at start-up: no roster screen built yet
    game.app.scene().flush();
    state.ResumeTiming();
    slots().saveload->Loading();
  }
}
BENCHMARK(BM_LoadingWholeRoster)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace plonky

namespace plonky {
namespace {

// The part of Loading that the transaction changes: the snapshot's keys written
// back into the store, one commit each (as before) or all in one.
void restore_keys(ProfileStore& store, const SaveData& d) {
  for (const SaveField& f : save_fields()) {
    if (f.link != StoreLink::Key && f.link != StoreLink::Season) continue;
    if (auto p = std::get_if<int SaveData::*>(&f.member)) store.set_int(f.key, d.**p);
    else if (auto q = std::get_if<std::string SaveData::*>(&f.member)) store.set_string(f.key, d.**q);
  }
}

void BM_RestoreKeysOneCommitEach(benchmark::State& state) {
  WholeRosterGame game;
  const SaveData d = slots().saveload->capture();
  for (auto _ : state) restore_keys(game.app.store(), d);
}
BENCHMARK(BM_RestoreKeysOneCommitEach)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RestoreKeysInOneTransaction(benchmark::State& state) {
  WholeRosterGame game;
  const SaveData d = slots().saveload->capture();
  for (auto _ : state) {
    StoreTransaction tx(game.app.store());
    restore_keys(game.app.store(), d);
    tx.commit();
  }
}
BENCHMARK(BM_RestoreKeysInOneTransaction)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace plonky
