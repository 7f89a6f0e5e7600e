// One headless frame of the idle main menu after start-up: the whole scene
// walked through every frame step with nothing to do. Target: at most 50 µs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "core/AutManager.h"
#include "menu/Languages.h"

namespace {

namespace fs = std::filesystem;

// A signed-in game on a fresh temp folder, removed at the end.
class IdleMenu {
 public:
  IdleMenu() {
    std::string pattern = (fs::temp_directory_path() / "plonky_menu_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    plonky::GameOptions options;
    options.headless = true;
    options.data_dir = dir_.string();
    options.seed = 1;
    options.device_id = "abc";
    options.settings_file = (dir_ / "settings.json").string();
    app_ = std::make_unique<plonky::GameApp>(options, false);
    std::string error;
    if (!app_->start(error)) {
      app_.reset();
      return;
    }
    app_->advance_frames(90);  // past the sign-in panel
    plonky::slots().localManager->SetLanguage("English");
    plonky::AutManager& aut = *plonky::slots().rankManager.get();
    aut.IF->input->text = "Bench";
    aut.SetName(aut.IF);
    app_->advance_frames(600);  // let every start-up sequence finish
  }
  ~IdleMenu() {
    app_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  IdleMenu(const IdleMenu&) = delete;
  IdleMenu& operator=(const IdleMenu&) = delete;
  plonky::GameApp* get() { return app_.get(); }

 private:
  fs::path dir_;
  std::unique_ptr<plonky::GameApp> app_;
};

void BM_IdleMainMenuFrame(benchmark::State& state) {
  IdleMenu game;
  plonky::GameApp* app = game.get();
  if (!app) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) app->advance_frames(1);
  state.counters["objects"] = static_cast<double>(app->scene().object_count());
}
BENCHMARK(BM_IdleMainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
