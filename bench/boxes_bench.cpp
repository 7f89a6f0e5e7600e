// Box openings on the main thread: drawing and crediting a Mega Box with the
// whole roster owned, and a whole Mega Box reveal from the first tap to the
// close. The profile lives in memory, so the store's disk syncs are not part of
// the figures (bench/save_bench.cpp measures the snapshot write on disk).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "boxes/Opencases.h"
#include "core/slots.h"
#include "platform/profile_store.h"
#include "roster/MainShop.h"
#include "tests/support/HeadlessGame.h"

namespace plonky {
namespace {

// The whole game on a memory store, past the sign-in panel, with the whole
// roster owned at every power, so every kind of line can come.
class BenchGame {
 public:
  BenchGame() {
    testing_support::HeadlessGame::Setup setup;
    setup.seed = 7;
    setup.device_id = "0123456789abcdef0123456789abcdef";
    setup.memory_store = true;
    std::string error;
    if (!game_.start(setup, error)) throw std::runtime_error(error);
    frames(90);
    store().set_string("Language", "English");
    store().set_int("Sound", 1);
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

  void frames(int n) { game_.frames(n); }
  ProfileStore& store() { return game_.app().store(); }
  void restore_roster() { slots().knifeshop->knifelist = roster_; }
  void forget_opening() { testing_support::HeadlessGame::forget_box_opening(); }

 private:
  testing_support::HeadlessGame game_;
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
