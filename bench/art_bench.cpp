// Painting pictures: what the painter thread pays for a large picture (and the
// main thread for a small one), from the first shape to the surface uploaded.
// A picture's memory while it is painted is its raster plus its surface.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "app/window/Art.h"

namespace {

using plonky::window::ArtLooks;
using plonky::window::paint_picture;
using plonky::window::raster_surface;

void paint(benchmark::State& state, const char* name, int w, int h) {
  const ArtLooks looks;
  for (auto _ : state) {
    SDL_Surface* s = raster_surface(paint_picture(name, w, h, looks));
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
  }
}

// A soft light the size a reveal draws it at 1080x1920 (painted at half size).
void BM_PaintGlow(benchmark::State& state) { paint(state, "GlowRays", 512, 512); }
BENCHMARK(BM_PaintGlow)->Unit(benchmark::kMillisecond);
// A box as the confirmation card draws it at 1080x1920.
void BM_PaintBox(benchmark::State& state) { paint(state, "BoxMega", 600, 600); }
BENCHMARK(BM_PaintBox)->Unit(benchmark::kMillisecond);
// A small icon, painted at once on the main thread.
void BM_PaintSmallIcon(benchmark::State& state) { paint(state, "CoinSmall", 90, 90); }
BENCHMARK(BM_PaintSmallIcon)->Unit(benchmark::kMicrosecond);

}  // namespace
