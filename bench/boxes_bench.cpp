// Box openings on the main thread: drawing and crediting a Mega Box with the
// whole roster owned, and a whole Mega Box reveal from the first tap to the
// close. The profile lives in memory, so the store's disk syncs are not part of
// the figures (bench/save_bench.cpp measures the snapshot write on disk).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/HeadlessAudio.h"
#include "boxes/Opencases.h"
#include "content/roster_content.h"
#include "core/slots.h"
#include "platform/device_services.h"
#include "platform/engine.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "roster/MainShop.h"
#include "scene/MainScene.h"

namespace plonky {
namespace {

class BenchGame {
 public:
  BenchGame() : random_(7), device_(device_options(), clock_) {
    std::string error;
    if (!load_roster_content(default_roster_path(), content_, error)) throw std::runtime_error(error);
    config_.overlay_file(std::string(PLONKY_CONTENT_DIR) + "/settings.json", nullptr);
    services_.clock = &clock_;
    services_.random = &random_;
    services_.store = &store_;
    services_.device = &device_;
    services_.audio = &audio_;
    services_.config = &config_;
    services_.input = &input_;
    // No log: every opening writes the whole snapshot into it.
    slots().reset_all();
    engine_ = std::make_unique<Engine>(services_, [this](Scene& s) { build_main_scene(s, content_); });
    engine_->boot();
    frames(90);
    store_.set_string("Language", "English");
    store_.set_int("Sound", 1);
    // The whole roster owned, at every power, so every kind of line can come.
    int i = 0;
    for (Tovakers& t : slots().knifeshop->knifelist) {
      t.bought = true;
      t.power = 1 + i % 10;
      t.gadjet = i % 3 == 0;
      t.starpower = t.power == 10;
      t.skins.push_back(t.weapName + " Extra");
      ++i;
    }
    roster_ = slots().knifeshop->knifelist;
  }
  ~BenchGame() {
    engine_.reset();
    slots().reset_all();
  }

  void frames(int n) {
    for (int k = 0; k < n; ++k) {
      clock_.advance(1.0 / 60.0);
      engine_->frame(1.0 / 60.0);
    }
  }
  ProfileStore& store() { return store_; }
  void restore_roster() { slots().knifeshop->knifelist = roster_; }
  void forget_opening() {
    Opencases& o = *slots().boxOpen.get();
    o.coins = o.crystals = o.powerpoints = o.howmuchpoints = o.p = o.s = 0;
    o.forpower.clear();
    o.forzv.clear();
    o.forgad.clear();
    o.fornewskin.clear();
    o.droplist.clear();
  }

 private:
  static DesktopDevice::Options device_options() {
    DesktopDevice::Options d;
    d.device_id = "0123456789abcdef0123456789abcdef";
    d.network = true;
    d.launch_urls = false;
    return d;
  }

  VirtualClock clock_;
  Random random_;
  MemoryProfileStore store_;
  Config config_;
  HeadlessAudio audio_;
  InputState input_;
  DesktopDevice device_;
  RosterContent content_;
  Services services_;
  std::unique_ptr<Engine> engine_;
  std::vector<Tovakers> roster_;
};

// One boxop(2): every draw, every credit, the reveal preamble and the snapshot.
void BM_BoxopMegaFullRoster(benchmark::State& state) {
  BenchGame game;
  Opencases& oc = *slots().boxOpen.get();
  std::size_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.restore_roster();
    game.forget_opening();
    state.ResumeTiming();
    oc.boxop(2);
    lines += oc.droplist.size();
  }
  state.counters["lines"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoxopMegaFullRoster)->Unit(benchmark::kMicrosecond);

// A whole Mega Box: bought from an ad reward, every tap of the reveal, the 0.3 s
// opening (18 frames of the whole game), the summary and the close.
void BM_MegaRevealAllTaps(benchmark::State& state) {
  BenchGame game;
  Opencases& oc = *slots().boxOpen.get();
  std::size_t taps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.restore_roster();
    state.ResumeTiming();
    game.frames(1);
    game.store().set_int("Key", 1);  // an ad reward: free, the shop stays as it is
    oc.OpenBox(2);
    oc.Skip();
    ++taps;
    game.frames(19);
    while (oc.FinishPanDrop && oc.FinishPanDrop->active_self()) {
      oc.Skip();
      ++taps;
    }
    game.frames(1);  // the closed reveal's objects are freed
  }
  state.counters["taps"] = benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MegaRevealAllTaps)->Unit(benchmark::kMicrosecond);

// For scale: one frame of the whole game with nothing happening.
void BM_IdleFrame(benchmark::State& state) {
  BenchGame game;
  for (auto _ : state) game.frames(1);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plonky
