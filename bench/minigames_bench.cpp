// One headless frame of each mini-game while it runs with its whole field, in
// the whole game (every controller of the main scene walked too). Each frame
// is 0.02 s long, so every frame carries exactly one physics step with its
// contact and trigger events. Target: at most 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include "bench/SignedInGame.h"
#include "menu/MajorSc.h"
#include "minigames/GameTuning.h"
#include "minigames/MiniGameManager.h"
#include "platform/Physics2D.h"

namespace {

namespace t = plonky::tuning;

constexpr double kStep = plonky::Engine::kFixedStep;

// A signed-in game on a fresh temp folder with a match of `mode` running.
class Match {
 public:
  explicit Match(int mode) : mode_(mode) {
    if (ok()) begin();
  }

  bool ok() { return game_.get() != nullptr; }
  plonky::MiniGameManager& games() { return *plonky::slots().miniGameManager.get(); }

  // A new match from the menu, started and settled into its running state.
  void begin() {
    plonky::slots().mainMenu->ChooseMode(mode_);
    game_.get()->advance_frames(30);
    if (mode_ == 0) games().Jump_Go();
    else games().Bird_Go();
    for (int i = 0; i < 150; ++i) frame();  // the flying field fills with obstacles
  }

  void frame() {
    if (mode_ == 1) fly();
    game_.get()->frame(kStep);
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
    game_.get()->input().primary_held = me.y + climb < target + climb / 2;
  }

  plonky::bench::SignedInGame game_;  // built before mode_ is used: declared first
  int mode_;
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
