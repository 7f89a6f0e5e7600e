#pragma once
// A small painter for the game's procedural pictures: shapes given as signed
// distance functions (negative inside, in pixels) are filled with antialiased
// edges, in any paint, onto a premultiplied RGBA canvas. No SDL here, so every
// picture can be made and checked in a unit test.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace plonky::window {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;  // straight (not premultiplied), 0..1
};

Rgba hex_colour(std::string_view hex, Rgba fallback = {1, 1, 1, 1});  // "#RRGGBB"
Rgba rgb8(int r, int g, int b, float a = 1);
Rgba mix(Rgba a, Rgba b, float t);
Rgba lighten(Rgba c, float t);  // toward white, alpha kept
Rgba darken(Rgba c, float t);   // toward black, alpha kept
Rgba with_alpha(Rgba c, float a);
Rgba hsv(float h, float s, float v, float a = 1);  // h in turns (0..1)
Rgba saturate(Rgba c, float amount);              // >1 more vivid, <1 greyer

inline float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
inline float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class Raster {
 public:
  Raster(int width, int height) : w_(width), h_(height), px_(static_cast<std::size_t>(width * height)) {}

  int width() const { return w_; }
  int height() const { return h_; }
  Box all() const { return {0, 0, static_cast<float>(w_), static_cast<float>(h_)}; }

  // Paints `paint(x, y)` where `sdf(x, y)` < 0, with an edge `soft` pixels wide,
  // over the pixels of `box` only. Sample points are pixel centres, y down.
  template <class Sdf, class Paint>
  void fill(const Sdf& sdf, const Paint& paint, Box box, float soft = 1.f) {
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
    const int x1 = std::min(w_, static_cast<int>(std::ceil(box.x1)));
    const int y1 = std::min(h_, static_cast<int>(std::ceil(box.y1)));
    const float inv = 1.f / std::max(soft, 1e-3f);
    for (int y = y0; y < y1; ++y) {
      const float fy = static_cast<float>(y) + 0.5f;
      for (int x = x0; x < x1; ++x) {
        const float fx = static_cast<float>(x) + 0.5f;
        const float d = sdf(fx, fy);
        const float cover = clamp01(0.5f - d * inv);
        if (cover <= 0) continue;
        blend(x, y, paint(fx, fy), cover);
      }
    }
  }
  template <class Sdf>
  void fill(const Sdf& sdf, Rgba colour, Box box, float soft = 1.f) {
    fill(sdf, [colour](float, float) { return colour; }, box, soft);
  }
  // Paints a band `width` pixels wide along the shape's edge.
  template <class Sdf>
  void stroke(const Sdf& sdf, float width, Rgba colour, Box box, float soft = 1.f) {
    fill([&](float x, float y) { return std::fabs(sdf(x, y)) - width * 0.5f; }, colour, box, soft);
  }

  void blend(int x, int y, Rgba c, float cover) {
    Premul& p = px_[static_cast<std::size_t>(y * w_ + x)];
    const float a = clamp01(c.a * cover);
    const float k = 1 - a;
    p.r = unit(c.r * a + real(p.r) * k);
    p.g = unit(c.g * a + real(p.g) * k);
    p.b = unit(c.b * a + real(p.b) * k);
    p.a = unit(a + real(p.a) * k);
  }
  // Adds light (for glows): colour * amount, alpha raised as well.
  void add(int x, int y, Rgba c, float amount) {
    Premul& p = px_[static_cast<std::size_t>(y * w_ + x)];
    const float a = clamp01(c.a * amount);
    p.r = unit(real(p.r) + c.r * a);
    p.g = unit(real(p.g) + c.g * a);
    p.b = unit(real(p.b) + c.b * a);
    p.a = unit(real(p.a) + a);
  }

  Rgba at(int x, int y) const;                     // straight colour
  std::vector<std::uint32_t> argb() const;         // 0xAARRGGBB, straight alpha, row by row
  // The same pixels written straight into rows `pitch` bytes apart (an SDL surface's), with no copy between.
  void write_argb(void* rows, int pitch) const;
  std::size_t distinct_colours() const;            // of the argb() pixels
  float coverage() const;                          // share of pixels with alpha > 0.05

 private:
  // Premultiplied channels in 16 bits each: a quarter of the memory of floats, and
  // still far finer than the 8 bits a picture ends in, however many layers it has.
  struct Premul {
    std::uint16_t r = 0, g = 0, b = 0, a = 0;
  };
  static float real(std::uint16_t v) { return static_cast<float>(v) * (1.f / 65535.f); }
  static std::uint16_t unit(float v) { return static_cast<std::uint16_t>(clamp01(v) * 65535.f + 0.5f); }
  int w_, h_;
  std::vector<Premul> px_;
};

// Signed distance functions, in pixels.
namespace sdf {
inline float length(float x, float y) { return std::sqrt(x * x + y * y); }
inline float circle(float px, float py, float cx, float cy, float r) { return length(px - cx, py - cy) - r; }
float ellipse(float px, float py, float cx, float cy, float rx, float ry);
float round_box(float px, float py, float cx, float cy, float hw, float hh, float radius);
float segment(float px, float py, float ax, float ay, float bx, float by, float r);
struct Pt {
  float x, y;
};
float polygon(float px, float py, const std::vector<Pt>& pts);
std::vector<Pt> star_points(float cx, float cy, float r_out, float r_in, int n, float turn = 0);
std::vector<Pt> regular_points(float cx, float cy, float r, int n, float turn = 0);
inline float smooth_union(float a, float b, float k) {
  const float h = clamp01(0.5f + 0.5f * (b - a) / k);
  return b + (a - b) * h - k * h * (1 - h);
}
}  // namespace sdf

}  // namespace plonky::window
