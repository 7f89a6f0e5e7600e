// Cost of building the roster list the way the game does after every roster
// change: the whole shipped roster, every Tovaker owned, in the running game.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "roster/MainShop.h"

namespace {

namespace fs = std::filesystem;

void BM_FillListAllOwned(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "plonky_roster_bench_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return state.SkipWithError("cannot make a data folder");
  {
    plonky::GameOptions options;
    options.headless = true;
    options.data_dir = pattern;
    options.seed = 1;
    options.device_id = "0123456789abcdef0123456789abcdef";
    plonky::GameApp app(options, false);
    std::string error;
    if (!app.start(error)) return state.SkipWithError(error.c_str());
    app.advance_frames(90);  // past the start-up sequence
    auto* shop = dynamic_cast<plonky::MainShop*>(app.scene().find_behaviour("MainShop"));
    if (!shop) return state.SkipWithError("no roster in the scene");
    for (plonky::Tovakers& t : shop->knifelist) t.bought = true;
    for (auto _ : state) {
      state.PauseTiming();
      shop->Destroychild();
      app.scene().flush();  // the old items are freed at the end of a frame
      state.ResumeTiming();
      shop->FillList();
      benchmark::DoNotOptimize(shop->itemHolderList.data());
    }
    state.counters["items"] = static_cast<double>(shop->itemHolderList.size());
  }
  std::error_code ec;
  fs::remove_all(pattern, ec);
}
BENCHMARK(BM_FillListAllOwned)->Unit(benchmark::kMicrosecond);

}  // namespace
