// The snapshot on the main thread: writing it with the whole roster owned, and
// applying it at start-up. Runs on a real SQLite store with durability on.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "core/SavingLoading.h"
#include "core/slots.h"
#include "roster/MainShop.h"

namespace plonky {
namespace {

struct SignedInGame {
  std::string dir;
  GameApp app;

  static GameOptions options(const std::string& dir) {
    GameOptions o;
    o.headless = true;
    o.data_dir = dir;
    o.seed = 1;
    o.device_id = "0123456789abcdef0123456789abcdef";
    return o;
  }

  explicit SignedInGame(const std::string& name)
      : dir((std::filesystem::temp_directory_path() / ("plonky-bench-" + name)).string()), app(options(dir), false) {
    std::filesystem::remove_all(dir);
    std::string error;
    if (!app.start(error)) throw std::runtime_error(error);
    app.advance_frames(90);  // past sign-in
    app.store().set_string("Language", "English");
    for (Tovakers& t : slots().knifeshop->knifelist) {
      t.bought = true;
      t.power = 5;
      t.cups = 120;
      t.skins.push_back(t.weapName + " Extra");
    }
  }
  ~SignedInGame() {
    app.stop();
    std::filesystem::remove_all(dir);
  }
};

void BM_SavingWholeRoster(benchmark::State& state) {
  SignedInGame game("saving");
  SavingLoading& save = *slots().saveload.get();
  for (auto _ : state) save.Saving();
  state.counters["bytes"] = static_cast<double>(game.app.store().get_string("SaveData").size());
}
BENCHMARK(BM_SavingWholeRoster)->Unit(benchmark::kMicrosecond)->UseRealTime();  // fsync is wall time

void BM_LoadingWholeRoster(benchmark::State& state) {
  SignedInGame game("loading");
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
