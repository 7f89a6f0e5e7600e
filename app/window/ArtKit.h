#pragma once
// What every painter of the game's pictures shares: a square to design in,
// boxes around shapes, gradients, outlines, shine and sparkles, and a small
// deterministic dice. Only the Art*.cpp painters include this.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/Raster.h"

namespace plonky::window::art {

inline constexpr float kPi = 3.14159265f;

inline std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
inline bool has(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

// A tiny deterministic random source for scattering stars and choosing details.
struct Dice {
  std::uint32_t s;
  std::uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  float unit() { return static_cast<float>(next() % 100000) / 100000.f; }
  float range(float a, float b) { return a + (b - a) * unit(); }
};

struct Sq {
  float S, ox, oy;
  float x(float u) const { return ox + u * S; }
  float y(float v) const { return oy + v * S; }
  float l(float u) const { return u * S; }
};
inline Sq square_of(const Raster& r, float fill = 1.f) {
  const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
  const float S = std::min(w, h) * fill;
  return {S, (w - S) * 0.5f, (h - S) * 0.5f};
}

inline Box around(float cx, float cy, float rx, float ry, float margin = 3) {
  return {cx - rx - margin, cy - ry - margin, cx + rx + margin, cy + ry + margin};
}
inline Box grow(Box b, float m) { return {b.x0 - m, b.y0 - m, b.x1 + m, b.y1 + m}; }
inline Box poly_box(const std::vector<sdf::Pt>& pts, float margin = 3) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const auto& p : pts) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return grow(b, margin);
}

// A vertical gradient between two colours over [y0, y1].
inline auto vgrad(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](float, float y) { return mix(top, bottom, clamp01((y - y0) / std::max(1.f, y1 - y0))); };
}

// Fills a shape with a dark outline around it.
template <class F, class P>
inline void outlined(Raster& r, const F& f, const P& paint, float ow, Rgba line, Box b) {
  r.fill([&](float x, float y) { return f(x, y) - ow; }, line, grow(b, ow + 2));
  r.fill(f, paint, b);
}

// A soft white shine inside a shape's upper part.
template <class F>
inline void shine(Raster& r, const F& f, float cx, float cy, float rx, float ry, float alpha = 0.55f) {
  r.fill([&](float x, float y) { return std::max(sdf::ellipse(x, y, cx, cy, rx, ry), f(x, y) + 2); },
         Rgba{1, 1, 1, alpha}, around(cx, cy, rx, ry), 2.5f);
}

inline void sparkle(Raster& r, float cx, float cy, float size, Rgba c = {1, 1, 1, 1}) {
  const auto pts = sdf::star_points(cx, cy, size, size * 0.18f, 4);
  r.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, size * 0.7f); }, with_alpha(c, 0.25f),
         around(cx, cy, size, size), size * 0.5f);
  r.fill([&](float x, float y) { return sdf::polygon(x, y, pts); }, c, poly_box(pts));
}

template <class Paint>
inline void paint_all(Raster& r, const Paint& paint) {
  r.fill([](float, float) { return -1.f; }, paint, r.all());
}

}  // namespace plonky::window::art
