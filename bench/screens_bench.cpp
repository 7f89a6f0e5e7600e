// Loading the screen files and building the main scene from them, as a start,
// a reload or F5 does (the scene is built, not begun). Target: at most 50 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SignedInGame.h"
#include "platform/screen_loader.h"
#include "scene/MainScene.h"
#include "scene/ScreenBehaviours.h"

namespace {

void BM_BuildMainSceneFromScreenFiles(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  plonky::GameApp* app = game.get();
  if (!app) {
    state.SkipWithError("the game did not start");
    return;
  }
  std::size_t objects = 0, problems = 0;
  for (auto _ : state) {
    plonky::Scene scratch(app->scene().services());
    std::vector<std::string> errors;
    plonky::build_main_scene(scratch, app->content(), &errors);
    objects = scratch.object_count();
    problems = errors.size();
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_BuildMainSceneFromScreenFiles)->Unit(benchmark::kMillisecond);

// The loader alone: every screen file of the index read, parsed and built
// (again) into a freshly built scene, whose controllers they bind to.
void BM_LoadEveryScreenFile(benchmark::State& state) {
  plonky::bench::SignedInGame game;
  plonky::GameApp* app = game.get();
  if (!app) {
    state.SkipWithError("the game did not start");
    return;
  }
  plonky::Services& services = app->scene().services();
  const std::string dir = plonky::screens_dir(services);
  std::vector<std::string> entries;
  std::string error;
  if (!plonky::read_screen_index(dir + "/index.json", entries, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::size_t files = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scratch = std::make_unique<plonky::Scene>(services);
    plonky::build_main_scene(*scratch, app->content());
    state.ResumeTiming();
    plonky::ScreenLoader loader(*scratch, &plonky::screen_behaviours());
    loader.load_palette(dir + "/palette.json");
    files = 0;
    for (const std::string& e : entries)
      if (!e.starts_with("code:")) {
        ++files;
        loader.load_file(dir + "/" + e);
      }
    loader.finish();
    state.PauseTiming();
    scratch.reset();
    state.ResumeTiming();
  }
  state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_LoadEveryScreenFile)->Unit(benchmark::kMicrosecond);

}  // namespace
