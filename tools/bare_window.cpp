// A bare SDL window: the same window flags and renderer as the game (vsync
// where the driver has it), cleared and presented every refresh for a few
// seconds, nothing else. Its peak memory, its frame times and its CPU are the
// yardstick for the game's own (scripts/window-figures runs both).
// Usage: bare_window [SECONDS [WIDTH HEIGHT]]; BARE_FRAME_STATS=FILE writes
// each frame's time and main-thread CPU milliseconds there.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  const int width = argc > 3 ? std::atoi(argv[2]) : 540;
  const int height = argc > 3 ? std::atoi(argv[3]) : 960;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  std::vector<std::pair<double, double>> frames;  // wall and CPU milliseconds of each clear and present
  const Uint64 start = SDL_GetTicks64();
  while (SDL_GetTicks64() - start < static_cast<Uint64>(seconds * 1000)) {
    const Uint64 t0 = SDL_GetPerformanceCounter();
    const double c0 = thread_cpu_ms();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 18, 36, 96, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double wall = static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    frames.push_back({wall, thread_cpu_ms() - c0});
    // A present that waits for the display paces by itself; one that does not, a sleep.
    if (!vsync || wall < 2) SDL_Delay(16);
  }
  if (const char* path = std::getenv("BARE_FRAME_STATS"))
    if (FILE* f = std::fopen(path, "w")) {
      for (const auto& [wall, cpu] : frames) std::fprintf(f, "frame %.4f %.4f\n", wall, cpu);
      std::fclose(f);
    }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
