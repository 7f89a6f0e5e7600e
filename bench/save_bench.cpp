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

// Each save writes a snapshot that differs from the last (one Tovaker's cups go
// up and down), so every iteration commits a real change; an unchanged one
// writes nothing and would time no disk sync at all.
void BM_SavingWholeRoster(benchmark::State& state) {
  WholeRosterGame game;
  SavingLoading& save = *slots().saveload.get();
  Tovakers& changed = slots().knifeshop->knifelist.front();
  std::string last = game.app.store().get_string("SaveData");
  long unchanged = 0;
  for (auto _ : state) {
    ++changed.cups;
    save.Saving();
    state.PauseTiming();
    std::string now = game.app.store().get_string("SaveData");
    if (now == last) ++unchanged;
    last = std::move(now);
    state.ResumeTiming();
  }
  if (unchanged > 0) state.SkipWithError("a save wrote the same snapshot as the one before it");
  state.counters["bytes"] = static_cast<double>(last.size());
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

// Two snapshots that differ in every restored key, written in turn: each
// iteration changes every key, as a restore over an older profile does.
struct TwoSnapshots {
  SaveData d[2];
  explicit TwoSnapshots(const SaveData& from) : d{from, from} {
    for (const SaveField& f : save_fields()) {
      if (f.link != StoreLink::Key && f.link != StoreLink::Season) continue;
      if (auto p = std::get_if<int SaveData::*>(&f.member)) d[1].**p += 1;
      else if (auto q = std::get_if<std::string SaveData::*>(&f.member)) d[1].**q += "~";
    }
  }
};

void BM_RestoreKeysOneCommitEach(benchmark::State& state) {
  WholeRosterGame game;
  const TwoSnapshots two(slots().saveload->capture());
  std::size_t i = 0;
  for (auto _ : state) restore_keys(game.app.store(), two.d[i++ % 2]);
}
BENCHMARK(BM_RestoreKeysOneCommitEach)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RestoreKeysInOneTransaction(benchmark::State& state) {
  WholeRosterGame game;
  const TwoSnapshots two(slots().saveload->capture());
  std::size_t i = 0;
  for (auto _ : state) {
    StoreTransaction tx(game.app.store());
    restore_keys(game.app.store(), two.d[i++ % 2]);
    tx.commit();
  }
}
BENCHMARK(BM_RestoreKeysInOneTransaction)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace plonky
