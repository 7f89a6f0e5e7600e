// Checks the window smoke test's screenshots: each is a real picture of the
// game (the window's size, many colours, not one flat screen), and no two
// are the same, so the screens really changed between them.
//
//   plonky_window_png_check WIDTH HEIGHT FILE.png...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Pixels are packed row by row without padding: (x, y) is at y * w + x, so two shots of one size
// can be compared index by index.
struct Shot {
  std::string file;
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;  // ARGB
};

bool load(const std::string& file, Shot& out) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) {
    std::fprintf(stderr, "%s: cannot read: %s\n", file.c_str(), IMG_GetError());
    return false;
  }
  // One common format makes equal colours equal integers, however each PNG stores them. The
  // conversion returns a new surface, so the loaded one can be freed before the result is checked.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  out.file = file;
  out.w = s->w;
  out.h = s->h;
  out.pixels.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
  for (int y = 0; y < s->h; ++y) {
    // The pitch counts bytes and may be larger than w * 4, so the row's start is worked out on a
    // byte pointer before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) + static_cast<std::size_t>(x)] = row[x];
  }
  SDL_FreeSurface(s);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT FILE.png...\n", argv[0]);
    return 2;
  }
  const int want_w = std::atoi(argv[1]), want_h = std::atoi(argv[2]);
  std::vector<Shot> shots;
  // Once false this stays false, and the checks carry on, so one run reports the problems of the
  // whole set.
  bool ok = true;
  for (int i = 3; i < argc; ++i) {
    Shot s;
    if (!load(argv[i], s)) {
      ok = false;
      continue;
    }
    std::unordered_set<std::uint32_t> colours(s.pixels.begin(), s.pixels.end());
    std::printf("%s: %dx%d, %zu colours\n", s.file.c_str(), s.w, s.h, colours.size());
    if (s.w != want_w || s.h != want_h) {
      std::fprintf(stderr, "%s: %dx%d, expected %dx%d\n", s.file.c_str(), s.w, s.h, want_w, want_h);
      ok = false;
    }
    if (colours.size() < 500) {
      std::fprintf(stderr, "%s: only %zu colours: not a drawn game screen\n", s.file.c_str(), colours.size());
      ok = false;
    }
    shots.push_back(std::move(s));
  }
  for (std::size_t a = 0; a < shots.size(); ++a)
    for (std::size_t b = a + 1; b < shots.size(); ++b) {
      // Shots of different pixel counts cannot both have the wanted size, so the run has already
      // failed and there is nothing to line up.
      if (shots[a].pixels.size() != shots[b].pixels.size()) continue;
      std::size_t differ = 0;
      for (std::size_t i = 0; i < shots[a].pixels.size(); ++i) differ += shots[a].pixels[i] != shots[b].pixels[i];
      // Multiplying keeps this in whole numbers. A 540x960 shot has 518400 pixels, so a pair fails
      // when fewer than 5184 differ.
      if (differ * 100 < shots[a].pixels.size()) {  // under 1% of the pixels
        std::fprintf(stderr, "%s and %s are (nearly) the same picture\n", shots[a].file.c_str(), shots[b].file.c_str());
        ok = false;
      }
    }
  // A single picture passes the argument check but leaves no pair to compare, so it must fail
  // here. Files that did not load are not counted.
  if (shots.size() < 2) {
    std::fprintf(stderr, "expected several screenshots, found %zu\n", shots.size());
    ok = false;
  }
  IMG_Quit();
  SDL_Quit();
  return ok ? 0 : 1;
}
