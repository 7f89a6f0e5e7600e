// One headless frame of each mini-game while it runs with its whole field, in
// the whole game (every controller of the main scene walked too). Each frame
// is 0.02 s long, so every frame carries exactly one physics step with its
// contact and trigger events. Target: at most 0.2 ms a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "core/AutManager.h"
#include "menu/Languages.h"
#include "menu/MajorSc.h"
#include "minigames/GameTuning.h"
#include "minigames/MiniGameManager.h"
#include "platform/Physics2D.h"

namespace {

namespace fs = std::filesystem;
namespace t = plonky::tuning;

constexpr double kStep = plonky::Engine::kFixedStep;

// A signed-in game on a fresh temp folder with a match of `mode` running.
class Match {
 public:
  explicit Match(int mode) : mode_(mode) {
    std::string pattern = (fs::temp_directory_path() / "plonky_games_bench_XXXXXX").string();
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
    app_->advance_frames(90);
    plonky::slots().localManager->SetLanguage("English");
    plonky::AutManager& aut = *plonky::slots().rankManager.get();
    aut.IF->input->text = "Bench";
    aut.SetName(aut.IF);
    app_->advance_frames(600);
    begin();
  }
  ~Match() {
    app_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  Match(const Match&) = delete;
  Match& operator=(const Match&) = delete;

  bool ok() const { return app_ != nullptr; }
  plonky::MiniGameManager& games() { return *plonky::slots().miniGameManager.get(); }

  // A new match from the menu, started and settled into its running state.
  void begin() {
    plonky::slots().mainMenu->ChooseMode(mode_);
    app_->advance_frames(30);
    if (mode_ == 0) games().Jump_Go();
    else games().Bird_Go();
    for (int i = 0; i < 150; ++i) frame();  // the flying field fills with obstacles
  }

  void frame() {
    if (mode_ == 1) fly();
    app_->frame(kStep);
  }

  bool over() { return games().game_over(); }
  void leave() { plonky::slots().mainMenu->ExitResults(); }

 private:
  // Keeps the flying player in the next gap, as a player would.
  void fly() {
    plonky::MiniGameManager& g = games();
    const plonky::Vec3 me = g.Bird_Player->world_position();
    float target = t::kGameCamera.y;
    float nearest = 1e9f;
    for (plonky::SceneObject* p : g.PipeSpawner->children()) {
      const plonky::Vec3 w = p->world_position();
      if (w.x + t::kPipeWidth * 0.5f + t::kFlyPlayerRadius < me.x || w.x > nearest) continue;
      nearest = w.x;
      target = w.y;
    }
    const float climb = t::kFlyVelocity * t::kFlyVelocity / (2 * t::kGravity * t::kFlyGravityScale);
    app_->input().primary_held = me.y + climb < target + climb / 2;
  }

  int mode_;
  fs::path dir_;
  std::unique_ptr<plonky::GameApp> app_;
};

void run(benchmark::State& state, int mode) {
  Match m(mode);
  if (!m.ok()) {
    state.SkipWithError("the game did not start");
    return;
  }
  long long restarts = 0;
  for (auto _ : state) {
    m.frame();
    if (m.over()) {  // rare: set a new match up outside the measured time
      state.PauseTiming();
      m.leave();
      m.begin();
      ++restarts;
      state.ResumeTiming();
    }
  }
  state.counters["restarts"] = static_cast<double>(restarts);
}

void BM_JumpingGameFrame(benchmark::State& state) { run(state, 0); }
void BM_FlyingGameFrame(benchmark::State& state) { run(state, 1); }

BENCHMARK(BM_JumpingGameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlyingGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
