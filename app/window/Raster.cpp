/*
 * Holds the colour arithmetic, the pixel read-out and the distance functions behind the painter.
 * Shapes come in as distances, negative inside, which Raster::fill turns into coverage and blends
 * into premultiplied 16-bit pixels. at undoes the premultiplication, and argb, write_argb and
 * distinct_colours all read through it, so they agree on each pixel's 8-bit value.
 */
#include "app/window/Raster.h"

#include <unordered_set>

namespace plonky::window {

// The leading # is optional. A wrong length or a single bad digit gives the whole fallback, not a
// partly read colour. "#FF8000" gives 255, 128, 0.
Rgba hex_colour(std::string_view hex, Rgba fallback) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6) return fallback;
  int v[6];
  for (int i = 0; i < 6; ++i) {
    const char c = hex[static_cast<std::size_t>(i)];
    if (c >= '0' && c <= '9') v[i] = c - '0';
    else if (c >= 'a' && c <= 'f') v[i] = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v[i] = c - 'A' + 10;
    else return fallback;
  }
  return rgb8(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
}

Rgba rgb8(int r, int g, int b, float a) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

Rgba mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba lighten(Rgba c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a}; }
Rgba darken(Rgba c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }
Rgba with_alpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

Rgba hsv(float h, float s, float v, float a) {
  // Wraps the hue, so -0.25 is the same as 0.75.
  h = h - std::floor(h);
  // i is the sixth of the colour wheel and f the place within it. At h = 0.5, i is 3 and f is 0,
  // so q equals v and full saturation gives cyan.
  const float i = std::floor(h * 6);
  const float f = h * 6 - i;
  const float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  switch (static_cast<int>(i) % 6) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
  }
}

Rgba saturate(Rgba c, float amount) {
  // The weights add up to 1, so a grey colour stays as it is whatever the amount.
  const float grey = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
  return {clamp01(grey + (c.r - grey) * amount), clamp01(grey + (c.g - grey) * amount),
          clamp01(grey + (c.b - grey) * amount), c.a};
}

// x and y must lie inside the raster; they are not checked. A fully clear pixel returns early,
// since there is no alpha to divide by.
Rgba Raster::at(int x, int y) const {
  const Premul& p = px_[static_cast<std::size_t>(y * w_ + x)];
  if (p.a == 0) return {0, 0, 0, 0};
  const float a = real(p.a);
  return {clamp01(real(p.r) / a), clamp01(real(p.g) / a), clamp01(real(p.b) / a), clamp01(a)};
}

std::vector<std::uint32_t> Raster::argb() const {
  std::vector<std::uint32_t> out(px_.size());
  write_argb(out.data(), w_ * 4);
  return out;
}

void Raster::write_argb(void* rows, int pitch) const {
  for (int y = 0; y < h_; ++y) {
    // Steps by pitch in bytes, which may be more than four times the width. y is widened first so
    // the product does not overflow an int.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(rows) + static_cast<std::ptrdiff_t>(y) * pitch);
    for (int x = 0; x < w_; ++x) {
      const Rgba c = at(x, y);
      auto b8 = [](float v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255.f)); };
      row[x] = (b8(c.a) << 24) | (b8(c.r) << 16) | (b8(c.g) << 8) | b8(c.b);
    }
  }
}

std::size_t Raster::distinct_colours() const {
  const std::vector<std::uint32_t> pixels = argb();
  return std::unordered_set<std::uint32_t>(pixels.begin(), pixels.end()).size();
}

float Raster::coverage() const {
  if (px_.empty()) return 0;
  std::size_t n = 0;
  for (const Premul& p : px_) n += real(p.a) > 0.05f;
  return static_cast<float>(n) / static_cast<float>(px_.size());
}

namespace sdf {

// An estimate of the distance: exact on the edge and for circles, approximate elsewhere.
float ellipse(float px, float py, float cx, float cy, float rx, float ry) {
  const float x = px - cx, y = py - cy;
  const float k0 = length(x / rx, y / ry);
  const float k1 = length(x / (rx * rx), y / (ry * ry));
  // At the very centre the estimate would be 0 / 0; the shorter radius is the true depth there.
  if (k1 <= 1e-6f) return -std::min(rx, ry);
  return k0 * (k0 - 1) / k1;
}

float round_box(float px, float py, float cx, float cy, float hw, float hh, float radius) {
  // A radius larger than the shorter half side would turn the box inside out; at the limit the
  // short ends are half circles.
  radius = std::min(radius, std::min(hw, hh));
  const float qx = std::fabs(px - cx) - hw + radius;
  const float qy = std::fabs(py - cy) - hh + radius;
  return length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
}

float segment(float px, float py, float ax, float ay, float bx, float by, float r) {
  const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
  const float len2 = bax * bax + bay * bay;
  // The nearest place along the segment, held between its ends. A segment of no length becomes a
  // circle of radius r.
  const float h = len2 > 0 ? clamp01((pax * bax + pay * bay) / len2) : 0;
  return length(pax - bax * h, pay - bay * h) - r;
}

float polygon(float px, float py, const std::vector<Pt>& v) {
  // Too few points enclose nothing; the huge distance makes fill paint nothing.
  if (v.size() < 3) return 1e9f;
  float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
  float s = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    const float wx = px - v[i].x, wy = py - v[i].y;
    const float len2 = ex * ex + ey * ey;
    const float h = len2 > 0 ? clamp01((wx * ex + wy * ey) / len2) : 0;
    const float bx = wx - ex * h, by = wy - ey * h;
    d = std::min(d, bx * bx + by * by);
    // Flips the sign whenever an edge crosses the point's row on one side of it, so an odd number
    // of crossings ends negative, inside. One end is compared with >= and the other with <, so a
    // shared corner is not counted twice.
    const bool c1 = py >= v[i].y, c2 = py < v[j].y, c3 = ex * wy > ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  // Distances were kept squared in the loop, so one square root is enough.
  return s * std::sqrt(d);
}

std::vector<Pt> star_points(float cx, float cy, float r_out, float r_in, int n, float turn) {
  std::vector<Pt> pts;
  for (int i = 0; i < n * 2; ++i) {
    // The quarter turn taken off puts the first point at the top, as y points down. turn is in
    // whole turns.
    const float a = (static_cast<float>(i) / static_cast<float>(n * 2) + turn) * 6.2831853f - 1.5707963f;
    const float r = i % 2 == 0 ? r_out : r_in;
    pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return pts;
}

std::vector<Pt> regular_points(float cx, float cy, float r, int n, float turn) {
  std::vector<Pt> pts;
  for (int i = 0; i < n; ++i) {
    const float a = (static_cast<float>(i) / static_cast<float>(n) + turn) * 6.2831853f - 1.5707963f;
    pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return pts;
}

}  // namespace sdf

}  // namespace plonky::window
