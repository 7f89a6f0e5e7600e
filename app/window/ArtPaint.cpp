// The painted pictures. Every design works in a square of side S centred in
// the picture (icons) or over the whole picture (backgrounds, bars, glows).
#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/window/Art.h"

namespace plonky::window {

namespace {

constexpr float kPi = 3.14159265f;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
bool has(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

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
Sq square_of(const Raster& r, float fill = 1.f) {
  const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
  const float S = std::min(w, h) * fill;
  return {S, (w - S) * 0.5f, (h - S) * 0.5f};
}

Box around(float cx, float cy, float rx, float ry, float margin = 3) {
  return {cx - rx - margin, cy - ry - margin, cx + rx + margin, cy + ry + margin};
}
Box grow(Box b, float m) { return {b.x0 - m, b.y0 - m, b.x1 + m, b.y1 + m}; }
Box poly_box(const std::vector<sdf::Pt>& pts, float margin = 3) {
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
auto vgrad(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](float, float y) { return mix(top, bottom, clamp01((y - y0) / std::max(1.f, y1 - y0))); };
}

// Fills a shape with a dark outline around it.
template <class F, class P>
void outlined(Raster& r, const F& f, const P& paint, float ow, Rgba line, Box b) {
  r.fill([&](float x, float y) { return f(x, y) - ow; }, line, grow(b, ow + 2));
  r.fill(f, paint, b);
}

// A soft white shine inside a shape's upper part.
template <class F>
void shine(Raster& r, const F& f, float cx, float cy, float rx, float ry, float alpha = 0.55f) {
  r.fill([&](float x, float y) { return std::max(sdf::ellipse(x, y, cx, cy, rx, ry), f(x, y) + 2); },
         Rgba{1, 1, 1, alpha}, around(cx, cy, rx, ry), 2.5f);
}

void sparkle(Raster& r, float cx, float cy, float size, Rgba c = {1, 1, 1, 1}) {
  const auto pts = sdf::star_points(cx, cy, size, size * 0.18f, 4);
  r.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, size * 0.7f); }, with_alpha(c, 0.25f),
         around(cx, cy, size, size), size * 0.5f);
  r.fill([&](float x, float y) { return sdf::polygon(x, y, pts); }, c, poly_box(pts));
}

// ------------------------------------------------------------------ Tovakers

struct Body {
  std::string shape;
  float cx, cy, S;
  std::vector<sdf::Pt> poly;
  float operator()(float x, float y) const {
    const float u = S;
    if (shape == "tall") return sdf::round_box(x, y, cx, cy, 0.25f * u, 0.37f * u, 0.22f * u);
    if (shape == "square") return sdf::round_box(x, y, cx, cy, 0.33f * u, 0.3f * u, 0.1f * u);
    if (shape == "tri" || shape == "star") return sdf::polygon(x, y, poly) - 0.06f * u;
    if (shape == "blob") {
      float d = sdf::circle(x, y, cx, cy + 0.04f * u, 0.27f * u);
      d = sdf::smooth_union(d, sdf::circle(x, y, cx - 0.17f * u, cy - 0.1f * u, 0.17f * u), 0.08f * u);
      d = sdf::smooth_union(d, sdf::circle(x, y, cx + 0.16f * u, cy - 0.13f * u, 0.18f * u), 0.08f * u);
      d = sdf::smooth_union(d, sdf::circle(x, y, cx - 0.12f * u, cy + 0.2f * u, 0.15f * u), 0.08f * u);
      d = sdf::smooth_union(d, sdf::circle(x, y, cx + 0.14f * u, cy + 0.18f * u, 0.16f * u), 0.08f * u);
      return d;
    }
    if (shape == "bean") {
      const float a = sdf::circle(x, y, cx - 0.08f * u, cy - 0.11f * u, 0.24f * u);
      const float b = sdf::circle(x, y, cx + 0.07f * u, cy + 0.12f * u, 0.25f * u);
      return sdf::smooth_union(a, b, 0.16f * u);
    }
    return sdf::circle(x, y, cx, cy, 0.34f * u);
  }
};

Body make_body(const std::string& shape, float cx, float cy, float S) {
  Body b{shape, cx, cy, S, {}};
  if (shape == "tri")
    b.poly = {{cx, cy - 0.33f * S}, {cx + 0.34f * S, cy + 0.29f * S}, {cx - 0.34f * S, cy + 0.29f * S}};
  if (shape == "star") b.poly = sdf::star_points(cx, cy + 0.03f * S, 0.41f * S, 0.25f * S, 5);
  return b;
}

// The first y (from above) where the body begins at column x, or cy.
float body_top(const Body& b, float x) {
  for (float y = b.cy - b.S; y < b.cy; y += 0.5f)
    if (b(x, y) < 0) return y;
  return b.cy;
}
float body_bottom(const Body& b, float x) {
  for (float y = b.cy + b.S; y > b.cy; y -= 0.5f)
    if (b(x, y) < 0) return y;
  return b.cy;
}
float body_half_width(const Body& b, float y) {
  for (float x = b.cx + b.S; x > b.cx; x -= 0.5f)
    if (b(x, y) < 0) return x - b.cx;
  return 0;
}

}  // namespace

void paint_tovaker(Raster& r, const TovakerLook& look, std::uint32_t seed, bool model) {
  const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
  const float cx = w * 0.5f;
  // How far the feature reaches above the body, and the feet and shadow below it, in S.
  const std::string& feature = look.feature;
  const float above = feature == "crest" || feature == "antenna" ? 0.25f
                      : feature == "hat" || feature == "spikes" ? 0.22f
                      : feature == "horns" ? 0.2f
                      : feature == "halo" ? 0.16f
                      : feature == "ears" ? 0.14f
                                          : 0.04f;
  const float below = model ? 0.14f : 0.08f;
  // The largest figure whose top and bottom both fit, centred in the picture.
  float S = model ? std::min(w, h * 0.84f) * 0.92f : std::min(w, h) * 0.9f;
  float cy = h * 0.5f;
  for (int attempt = 0; attempt < 12; ++attempt) {
    const Body trial = make_body(look.shape, cx, h * 0.5f, S);
    const float t = body_top(trial, cx) - h * 0.5f - above * S;  // relative to the centre
    const float b = body_bottom(trial, cx) - h * 0.5f + below * S;
    const float side = std::max(body_half_width(trial, h * 0.5f), 0.34f * S) + 0.12f * S;
    if (b - t <= h * 0.94f && 2 * side <= w * 0.98f) {
      cy = h * 0.5f - (t + b) * 0.5f;
      break;
    }
    S *= 0.94f;
  }
  Dice dice{seed | 1u};

  const Rgba body_c = saturate(hex_colour(look.body, rgb8(120, 180, 255)), 1.15f);
  const Rgba accent = saturate(hex_colour(look.accent, rgb8(255, 200, 60)), 1.15f);
  const Rgba line = darken(saturate(body_c, 1.3f), 0.68f);
  const float ow = std::max(1.5f, 0.028f * S);
  const Body body = make_body(look.shape, cx, cy, S);
  const float top = body_top(body, cx);
  const float bottom = body_bottom(body, cx);
  const float eye_y = cy - (look.shape == "tri" ? -0.03f : look.shape == "tall" ? 0.1f : 0.05f) * S;
  const float half = std::max(0.12f * S, body_half_width(body, eye_y + 0.12f * S));
  const Box full = r.all();

  // Ground shadow.
  if (model) {
    const float gy = bottom + 0.05f * S;
    r.fill([&](float x, float y) { return sdf::ellipse(x, y, cx, gy, 0.36f * S, 0.07f * S); },
           Rgba{0.02f, 0.02f, 0.1f, 0.35f}, around(cx, gy, 0.4f * S, 0.1f * S), 0.05f * S);
  }

  // Features behind the body.
  const std::string& f = look.feature;
  if (f == "ears") {
    for (float s : {-1.f, 1.f}) {
      const float ex = cx + s * std::min(half, 0.24f * S), ey = top + 0.09f * S;
      const bool pointy = seed % 2 == 0;
      if (pointy) {
        const std::vector<sdf::Pt> p{{ex - 0.09f * S, ey + 0.06f * S}, {ex + s * 0.05f * S, ey - 0.2f * S},
                                     {ex + 0.09f * S, ey + 0.06f * S}};
        outlined(r, [&](float x, float y) { return sdf::polygon(x, y, p) - 0.02f * S; }, body_c, ow, line, poly_box(p, 0.03f * S));
        const std::vector<sdf::Pt> q{{ex - 0.04f * S, ey + 0.02f * S}, {ex + s * 0.035f * S, ey - 0.13f * S},
                                     {ex + 0.04f * S, ey + 0.02f * S}};
        r.fill([&](float x, float y) { return sdf::polygon(x, y, q); }, accent, poly_box(q));
      } else {
        outlined(r, [&](float x, float y) { return sdf::ellipse(x, y, ex, ey - 0.04f * S, 0.1f * S, 0.12f * S); },
                 body_c, ow, line, around(ex, ey - 0.04f * S, 0.1f * S, 0.12f * S));
        r.fill([&](float x, float y) { return sdf::ellipse(x, y, ex, ey - 0.04f * S, 0.055f * S, 0.07f * S); },
               lighten(accent, 0.2f), around(ex, ey - 0.04f * S, 0.06f * S, 0.08f * S));
      }
    }
  } else if (f == "horns") {
    for (float s : {-1.f, 1.f}) {
      const std::vector<sdf::Pt> p{{cx + s * 0.07f * S, top + 0.07f * S},
                                   {cx + s * 0.2f * S, top + 0.1f * S},
                                   {cx + s * 0.27f * S, top - 0.17f * S}};
      outlined(r, [&](float x, float y) { return sdf::polygon(x, y, p) - 0.012f * S; },
               vgrad(lighten(accent, 0.35f), accent, top - 0.17f * S, top + 0.1f * S), ow, line, poly_box(p, 0.02f * S));
    }
  } else if (f == "spikes") {
    for (int i = 0; i < 5; ++i) {
      const float a = (-150.f + 30.f * static_cast<float>(i)) * kPi / 180.f;
      const float dx = std::cos(a), dy = std::sin(a);
      float edge = 0;
      for (float t = 0; t < S; t += 0.5f)
        if (body(cx + dx * t, cy + dy * t) > 0) {
          edge = t;
          break;
        }
      const float bx = cx + dx * (edge - 0.05f * S), by = cy + dy * (edge - 0.05f * S);
      const float px = -dy, py = dx;
      const float len = 0.15f * S, wid = 0.075f * S;
      const std::vector<sdf::Pt> p{{bx + px * wid, by + py * wid}, {bx + dx * (len + 0.05f * S), by + dy * (len + 0.05f * S)},
                                   {bx - px * wid, by - py * wid}};
      outlined(r, [&](float x, float y) { return sdf::polygon(x, y, p) - 0.01f * S; }, lighten(accent, 0.1f), ow, line,
               poly_box(p, 0.02f * S));
    }
  } else if (f == "crest") {
    const float hs[3] = {0.15f, 0.22f, 0.16f};
    for (int i = 0; i < 3; ++i) {
      const float x0 = cx + (static_cast<float>(i) - 1.f) * 0.085f * S;
      const float t0 = body_top(body, x0);
      const std::vector<sdf::Pt> p{{x0 - 0.06f * S, t0 + 0.06f * S}, {x0 + 0.02f * S, t0 - hs[i] * S},
                                   {x0 + 0.06f * S, t0 + 0.06f * S}};
      outlined(r, [&](float x, float y) { return sdf::polygon(x, y, p) - 0.012f * S; },
               vgrad(lighten(accent, 0.3f), accent, t0 - hs[i] * S, t0), ow, line, poly_box(p, 0.02f * S));
    }
  } else if (f == "antenna") {
    r.fill([&](float x, float y) { return sdf::segment(x, y, cx, top + 0.03f * S, cx + 0.07f * S, top - 0.17f * S, 0.018f * S); },
           line, around(cx + 0.035f * S, top - 0.07f * S, 0.06f * S, 0.13f * S));
  }

  // Arms and feet.
  const Rgba limb = darken(body_c, 0.1f);
  const float arm_y = eye_y + 0.2f * S;
  for (float s : {-1.f, 1.f}) {
    const float ax = cx + s * (half - 0.03f * S);
    const float bx = cx + s * (half + 0.06f * S);
    const float by = arm_y + 0.09f * S;
    outlined(r, [&](float x, float y) { return sdf::segment(x, y, ax, arm_y, bx, by, 0.05f * S); }, limb, ow, line,
             around((ax + bx) * 0.5f, (arm_y + by) * 0.5f, 0.2f * S, 0.15f * S));
    const float fx = cx + s * 0.13f * S, fy = bottom - 0.01f * S;
    outlined(r, [&](float x, float y) { return sdf::ellipse(x, y, fx, fy, 0.1f * S, 0.06f * S); },
             darken(body_c, 0.2f), ow, line, around(fx, fy, 0.11f * S, 0.07f * S));
  }

  // The body, shaded from a light top to a darker rim.
  outlined(r, body,
           [&](float x, float y) {
             const float t = clamp01((y - top) / std::max(1.f, bottom - top));
             Rgba c = mix(lighten(body_c, 0.22f), darken(body_c, 0.16f), t);
             const float rim = smoothstep(-0.09f * S, 0.f, body(x, y));
             return mix(c, darken(body_c, 0.32f), rim * 0.55f);
           },
           ow, line, full);
  // Belly patch in the accent colour.
  const float belly_y = std::min(bottom - 0.14f * S, eye_y + 0.3f * S);
  r.fill([&](float x, float y) {
           return std::max(sdf::ellipse(x, y, cx, belly_y, 0.17f * S, 0.12f * S), body(x, y) + ow);
         },
         with_alpha(lighten(accent, 0.25f), 0.9f), around(cx, belly_y, 0.18f * S, 0.13f * S));
  // Shine.
  shine(r, body, cx - 0.13f * S, top + 0.1f * S, 0.11f * S, 0.06f * S, 0.5f);

  // Cheeks.
  if (dice.next() % 3 != 0)
    for (float s : {-1.f, 1.f}) {
      const float kx = cx + s * 0.19f * S, ky = eye_y + 0.12f * S;
      r.fill([&](float x, float y) { return std::max(sdf::ellipse(x, y, kx, ky, 0.05f * S, 0.03f * S), body(x, y)); },
             Rgba{1, 0.45f, 0.55f, 0.5f}, around(kx, ky, 0.06f * S, 0.04f * S), 2.5f);
    }

  // Eyes.
  const int eyes = std::clamp(look.eyes, 1, 3);
  struct Eye {
    float x, y, r;
  };
  std::vector<Eye> eye_list;
  if (eyes == 1) eye_list = {{cx, eye_y, 0.11f * S}};
  else if (eyes == 2) eye_list = {{cx - 0.11f * S, eye_y, 0.075f * S}, {cx + 0.11f * S, eye_y, 0.075f * S}};
  else
    eye_list = {{cx - 0.13f * S, eye_y + 0.02f * S, 0.06f * S},
                {cx + 0.13f * S, eye_y + 0.02f * S, 0.06f * S},
                {cx, eye_y - 0.1f * S, 0.055f * S}};
  const float look_x = dice.range(-0.15f, 0.2f), look_y = dice.range(0.f, 0.2f);
  const Rgba iris = mix(darken(accent, 0.35f), rgb8(40, 30, 60), 0.35f);
  const bool angry = dice.next() % 4 == 0;
  for (const Eye& e : eye_list) {
    r.fill([&](float x, float y) { return sdf::circle(x, y, e.x, e.y, e.r + ow * 0.8f); }, line, around(e.x, e.y, e.r + ow, e.r + ow));
    r.fill([&](float x, float y) { return sdf::circle(x, y, e.x, e.y, e.r); }, vgrad(Rgba{1, 1, 1, 1}, rgb8(220, 228, 240), e.y - e.r, e.y + e.r),
           around(e.x, e.y, e.r, e.r));
    const float ix = e.x + look_x * e.r, iy = e.y + look_y * e.r;
    r.fill([&](float x, float y) { return std::max(sdf::circle(x, y, ix, iy, e.r * 0.62f), sdf::circle(x, y, e.x, e.y, e.r)); },
           iris, around(ix, iy, e.r * 0.62f, e.r * 0.62f));
    r.fill([&](float x, float y) { return sdf::circle(x, y, ix, iy, e.r * 0.34f); }, rgb8(12, 10, 24), around(ix, iy, e.r * 0.34f, e.r * 0.34f));
    r.fill([&](float x, float y) { return sdf::circle(x, y, ix - e.r * 0.22f, iy - e.r * 0.25f, e.r * 0.17f); }, Rgba{1, 1, 1, 0.95f},
           around(ix - e.r * 0.22f, iy - e.r * 0.25f, e.r * 0.2f, e.r * 0.2f));
    if (angry) {
      const float s = e.x < cx ? 1.f : e.x > cx ? -1.f : 0.f;
      r.fill([&](float x, float y) {
               return sdf::segment(x, y, e.x - e.r * 1.0f, e.y - e.r * (1.25f + 0.3f * s), e.x + e.r * 1.0f,
                                   e.y - e.r * (1.25f - 0.3f * s), 0.022f * S);
             },
             line, around(e.x, e.y - e.r * 1.25f, e.r * 1.3f, e.r * 0.8f));
    }
  }

  // Mouth.
  const float my = eye_y + (eyes == 1 ? 0.19f : 0.15f) * S;
  const Rgba mouth_c = rgb8(90, 16, 40);
  switch (dice.next() % 4) {
    case 0: {  // a wide smile
      const float R = 0.1f * S, ccy = my - 0.06f * S;
      auto smile = [&](float x, float y) {
        return std::max(std::fabs(sdf::circle(x, y, cx, ccy, R)) - 0.017f * S, (ccy + 0.03f * S) - y);
      };
      r.fill(smile, line, around(cx, my, 0.13f * S, 0.08f * S));
      break;
    }
    case 1: {  // open, with a tongue
      auto mouth = [&](float x, float y) { return std::max(sdf::ellipse(x, y, cx, my - 0.02f * S, 0.085f * S, 0.075f * S), (my - 0.02f * S) - y); };
      outlined(r, mouth, mouth_c, ow * 0.7f, line, around(cx, my + 0.02f * S, 0.1f * S, 0.08f * S));
      r.fill([&](float x, float y) { return std::max(sdf::ellipse(x, y, cx + 0.01f * S, my + 0.045f * S, 0.05f * S, 0.03f * S), mouth(x, y)); },
             rgb8(255, 110, 140), around(cx, my + 0.045f * S, 0.06f * S, 0.04f * S));
      break;
    }
    case 2: {  // a toothy grin
      auto mouth = [&](float x, float y) { return sdf::round_box(x, y, cx, my, 0.1f * S, 0.045f * S, 0.04f * S); };
      outlined(r, mouth, mouth_c, ow * 0.7f, line, around(cx, my, 0.11f * S, 0.06f * S));
      r.fill([&](float x, float y) { return std::max(mouth(x, y), y - (my - 0.005f * S)); }, Rgba{1, 1, 1, 1},
             around(cx, my, 0.11f * S, 0.06f * S));
      break;
    }
    default: {  // a surprised "o"
      outlined(r, [&](float x, float y) { return sdf::ellipse(x, y, cx, my, 0.04f * S, 0.05f * S); }, mouth_c, ow * 0.7f, line,
               around(cx, my, 0.05f * S, 0.06f * S));
      break;
    }
  }

  // Features in front.
  if (f == "hat") {
    const Rgba hat = accent;
    auto crown = [&](float x, float y) { return sdf::round_box(x, y, cx, top - 0.08f * S, 0.14f * S, 0.11f * S, 0.035f * S); };
    auto brim = [&](float x, float y) { return sdf::round_box(x, y, cx, top + 0.02f * S, 0.23f * S, 0.03f * S, 0.03f * S); };
    outlined(r, crown, vgrad(lighten(hat, 0.2f), darken(hat, 0.15f), top - 0.19f * S, top + 0.03f * S), ow, line,
             around(cx, top - 0.08f * S, 0.15f * S, 0.12f * S));
    r.fill([&](float x, float y) { return sdf::round_box(x, y, cx, top - 0.015f * S, 0.14f * S, 0.022f * S, 0.01f * S); },
           mix(body_c, Rgba{1, 1, 1, 1}, 0.4f), around(cx, top, 0.15f * S, 0.04f * S));
    outlined(r, brim, darken(hat, 0.1f), ow, line, around(cx, top + 0.02f * S, 0.24f * S, 0.04f * S));
    shine(r, crown, cx - 0.06f * S, top - 0.14f * S, 0.04f * S, 0.025f * S, 0.45f);
  } else if (f == "halo") {
    const float hy = top - 0.08f * S;
    auto ring = [&](float x, float y) { return std::fabs(sdf::ellipse(x, y, cx, hy, 0.17f * S, 0.05f * S)) - 0.018f * S; };
    r.fill(ring, with_alpha(lighten(rgb8(255, 220, 80), 0.3f), 0.35f), around(cx, hy, 0.22f * S, 0.1f * S), 0.05f * S);
    outlined(r, ring, rgb8(255, 214, 64), ow * 0.6f, darken(rgb8(255, 180, 0), 0.45f), around(cx, hy, 0.2f * S, 0.08f * S));
  } else if (f == "antenna") {
    const float bx = cx + 0.07f * S, by = top - 0.17f * S;
    r.fill([&](float x, float y) { return sdf::circle(x, y, bx, by, 0.09f * S); }, with_alpha(accent, 0.35f),
           around(bx, by, 0.1f * S, 0.1f * S), 0.05f * S);
    outlined(r, [&](float x, float y) { return sdf::circle(x, y, bx, by, 0.05f * S); },
             vgrad(lighten(accent, 0.5f), accent, by - 0.05f * S, by + 0.05f * S), ow, line, around(bx, by, 0.06f * S, 0.06f * S));
  }
}

namespace {

// ------------------------------------------------------------------ icons

void paint_coin(Raster& r, bool big) {
  const Sq q = square_of(r, big ? 0.8f : 0.96f);
  const float cx = q.x(0.5f), cy = q.y(0.5f), R = q.l(0.44f), ow = std::max(1.5f, q.l(0.04f));
  if (big) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    r.fill([&](float x, float y) { return sdf::circle(x, y, W / 2, H / 2, std::min(W, H) * 0.3f); },
           Rgba{1, 0.85f, 0.3f, 0.35f}, r.all(), std::min(W, H) * 0.18f);
  }
  auto rim = [&](float x, float y) { return sdf::circle(x, y, cx, cy, R); };
  outlined(r, rim, vgrad(rgb8(255, 232, 110), rgb8(226, 140, 0), cy - R, cy + R), ow, rgb8(130, 72, 0), around(cx, cy, R, R));
  auto face = [&](float x, float y) { return sdf::circle(x, y, cx, cy, R * 0.76f); };
  r.fill(face, vgrad(rgb8(255, 206, 50), rgb8(255, 236, 130), cy - R, cy + R), around(cx, cy, R, R));
  r.stroke(face, q.l(0.03f), rgb8(200, 120, 0), around(cx, cy, R, R));
  const auto star = sdf::star_points(cx, cy + q.l(0.01f), R * 0.46f, R * 0.2f, 5);
  const auto star_shadow = sdf::star_points(cx, cy + q.l(0.04f), R * 0.46f, R * 0.2f, 5);
  r.fill([&](float x, float y) { return sdf::polygon(x, y, star_shadow) - q.l(0.01f); }, rgb8(205, 125, 0), poly_box(star_shadow));
  r.fill([&](float x, float y) { return sdf::polygon(x, y, star) - q.l(0.01f); }, rgb8(255, 248, 200), poly_box(star));
  shine(r, rim, cx - R * 0.35f, cy - R * 0.5f, R * 0.3f, R * 0.16f, 0.6f);
  if (big) {
    sparkle(r, cx + R * 0.75f, cy - R * 0.8f, q.l(0.11f));
    sparkle(r, cx - R * 0.9f, cy + R * 0.55f, q.l(0.07f));
  }
}

void paint_gem(Raster& r, bool big) {
  const Sq q = square_of(r, big ? 0.82f : 0.98f);
  auto P = [&](float u, float v) { return sdf::Pt{q.x(u), q.y(v)}; };
  if (big) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    r.fill([&](float x, float y) { return sdf::circle(x, y, W / 2, H / 2, std::min(W, H) * 0.3f); },
           Rgba{0.4f, 1, 0.7f, 0.35f}, r.all(), std::min(W, H) * 0.18f);
  }
  const std::vector<sdf::Pt> outline{P(0.3f, 0.16f), P(0.7f, 0.16f), P(0.9f, 0.4f), P(0.5f, 0.9f), P(0.1f, 0.4f)};
  const Rgba base = rgb8(40, 226, 140);
  const float ow = std::max(1.5f, q.l(0.035f));
  outlined(r, [&](float x, float y) { return sdf::polygon(x, y, outline) - q.l(0.01f); }, base, ow, rgb8(6, 90, 60),
           poly_box(outline));
  auto facet = [&](std::vector<sdf::Pt> p, Rgba c) {
    r.fill([&](float x, float y) { return sdf::polygon(x, y, p) + 0.4f; }, c, poly_box(p));
  };
  facet({P(0.3f, 0.16f), P(0.7f, 0.16f), P(0.6f, 0.4f), P(0.4f, 0.4f)}, rgb8(170, 255, 215));
  facet({P(0.3f, 0.16f), P(0.4f, 0.4f), P(0.1f, 0.4f)}, rgb8(110, 245, 185));
  facet({P(0.7f, 0.16f), P(0.9f, 0.4f), P(0.6f, 0.4f)}, rgb8(30, 190, 120));
  facet({P(0.1f, 0.4f), P(0.4f, 0.4f), P(0.5f, 0.9f)}, rgb8(50, 215, 140));
  facet({P(0.4f, 0.4f), P(0.6f, 0.4f), P(0.5f, 0.9f)}, rgb8(70, 235, 160));
  facet({P(0.6f, 0.4f), P(0.9f, 0.4f), P(0.5f, 0.9f)}, rgb8(16, 160, 100));
  sparkle(r, q.x(0.36f), q.y(0.25f), q.l(big ? 0.1f : 0.08f));
  if (big) sparkle(r, q.x(0.86f), q.y(0.14f), q.l(0.08f));
}

void paint_trophy(Raster& r) {
  const Sq q = square_of(r);
  const Rgba g0 = rgb8(255, 236, 120), g1 = rgb8(232, 150, 0), line = rgb8(120, 66, 0);
  const float ow = std::max(1.5f, q.l(0.035f));
  for (float s : {-1.f, 1.f}) {
    const float hx = q.x(0.5f + s * 0.28f), hy = q.y(0.34f);
    auto handle = [&](float x, float y) { return std::fabs(sdf::circle(x, y, hx, hy, q.l(0.1f))) - q.l(0.035f); };
    outlined(r, handle, g1, ow, line, around(hx, hy, q.l(0.16f), q.l(0.16f)));
  }
  auto cup = [&](float x, float y) {
    const float a = sdf::round_box(x, y, q.x(0.5f), q.y(0.27f), q.l(0.26f), q.l(0.12f), q.l(0.04f));
    const float b = sdf::ellipse(x, y, q.x(0.5f), q.y(0.38f), q.l(0.26f), q.l(0.22f));
    return std::min(a, std::max(b, q.y(0.3f) - y));
  };
  auto stem = [&](float x, float y) { return sdf::round_box(x, y, q.x(0.5f), q.y(0.67f), q.l(0.055f), q.l(0.1f), q.l(0.02f)); };
  auto base = [&](float x, float y) {
    return std::min(sdf::round_box(x, y, q.x(0.5f), q.y(0.79f), q.l(0.17f), q.l(0.05f), q.l(0.02f)),
                    sdf::round_box(x, y, q.x(0.5f), q.y(0.87f), q.l(0.23f), q.l(0.045f), q.l(0.02f)));
  };
  outlined(r, stem, g1, ow, line, around(q.x(0.5f), q.y(0.67f), q.l(0.08f), q.l(0.12f)));
  outlined(r, base, vgrad(rgb8(200, 110, 40), rgb8(130, 60, 20), q.y(0.74f), q.y(0.92f)), ow, line,
           around(q.x(0.5f), q.y(0.83f), q.l(0.25f), q.l(0.1f)));
  outlined(r, cup, vgrad(g0, g1, q.y(0.15f), q.y(0.6f)), ow, line, around(q.x(0.5f), q.y(0.37f), q.l(0.28f), q.l(0.24f)));
  const auto star = sdf::star_points(q.x(0.5f), q.y(0.36f), q.l(0.11f), q.l(0.05f), 5);
  r.fill([&](float x, float y) { return sdf::polygon(x, y, star); }, rgb8(255, 250, 215), poly_box(star));
  shine(r, cup, q.x(0.38f), q.y(0.22f), q.l(0.06f), q.l(0.04f), 0.6f);
}

void paint_box(Raster& r, const std::string& n) {
  const Sq q = square_of(r);
  Rgba body = rgb8(40, 120, 255), trim = rgb8(255, 206, 50);
  bool glow = false, gems = false;
  if (has(n, "mega")) {
    body = rgb8(240, 50, 110);
    glow = gems = true;
  } else if (has(n, "big")) {
    body = rgb8(150, 60, 255);
    glow = true;
  } else if (!has(n, "tovak")) {
    body = hsv(static_cast<float>(name_hash(n) % 360) / 360.f, 0.7f, 0.95f);
  }
  const Rgba line = darken(saturate(body, 1.3f), 0.65f);
  const float ow = std::max(1.5f, q.l(0.03f));
  if (glow) {
    const Rgba gc = has(n, "mega") ? Rgba{1, 0.5f, 0.7f, 0.45f} : Rgba{0.8f, 0.6f, 1, 0.4f};
    r.fill([&](float x, float y) { return sdf::circle(x, y, q.x(0.5f), q.y(0.5f), q.l(0.38f)); }, gc, r.all(), q.l(0.14f));
  }
  auto lower = [&](float x, float y) { return sdf::round_box(x, y, q.x(0.5f), q.y(0.63f), q.l(0.36f), q.l(0.2f), q.l(0.05f)); };
  auto lid = [&](float x, float y) { return sdf::round_box(x, y, q.x(0.5f), q.y(0.35f), q.l(0.38f), q.l(0.13f), q.l(0.1f)); };
  outlined(r, lower, vgrad(body, darken(body, 0.3f), q.y(0.45f), q.y(0.83f)), ow, line, around(q.x(0.5f), q.y(0.63f), q.l(0.37f), q.l(0.21f)));
  outlined(r, lid, vgrad(lighten(body, 0.3f), body, q.y(0.22f), q.y(0.48f)), ow, line, around(q.x(0.5f), q.y(0.35f), q.l(0.39f), q.l(0.14f)));
  auto bands = [&](float x, float y) {
    float d = sdf::round_box(x, y, q.x(0.5f), q.y(0.47f), q.l(0.38f), q.l(0.03f), q.l(0.01f));
    for (float bx : {0.25f, 0.75f}) d = std::min(d, sdf::round_box(x, y, q.x(bx), q.y(0.52f), q.l(0.04f), q.l(0.31f), q.l(0.015f)));
    return std::max(d, std::min(lower(x, y), lid(x, y)));
  };
  r.fill(bands, vgrad(lighten(trim, 0.3f), darken(trim, 0.15f), q.y(0.22f), q.y(0.83f)), r.all());
  auto plate = [&](float x, float y) { return sdf::round_box(x, y, q.x(0.5f), q.y(0.52f), q.l(0.09f), q.l(0.1f), q.l(0.03f)); };
  outlined(r, plate, vgrad(lighten(trim, 0.4f), trim, q.y(0.42f), q.y(0.62f)), ow, darken(trim, 0.6f), around(q.x(0.5f), q.y(0.52f), q.l(0.1f), q.l(0.11f)));
  const auto star = sdf::star_points(q.x(0.5f), q.y(0.525f), q.l(0.06f), q.l(0.027f), 5);
  r.fill([&](float x, float y) { return sdf::polygon(x, y, star); }, darken(trim, 0.45f), poly_box(star));
  shine(r, lid, q.x(0.32f), q.y(0.28f), q.l(0.14f), q.l(0.04f), 0.5f);
  if (gems) {
    sparkle(r, q.x(0.85f), q.y(0.15f), q.l(0.09f));
    sparkle(r, q.x(0.13f), q.y(0.2f), q.l(0.06f));
    sparkle(r, q.x(0.9f), q.y(0.75f), q.l(0.05f));
  }
}

Rgba rank_colour(int tier) {
  static const Rgba kTiers[] = {rgb8(176, 112, 64), rgb8(214, 130, 60), rgb8(190, 204, 222), rgb8(255, 200, 60),
                                rgb8(46, 214, 120),  rgb8(60, 130, 255),  rgb8(180, 80, 255),  rgb8(255, 60, 100)};
  return kTiers[std::clamp(tier, 0, 7)];
}

void paint_shield(Raster& r, Rgba c, bool wings) {
  const Sq q = square_of(r);
  auto P = [&](float u, float v) { return sdf::Pt{q.x(u), q.y(v)}; };
  const Rgba line = darken(saturate(c, 1.2f), 0.7f);
  const float ow = std::max(1.5f, q.l(0.035f));
  if (wings)
    for (float s : {-1.f, 1.f}) {
      const std::vector<sdf::Pt> wing{P(0.5f + s * 0.3f, 0.25f), P(0.5f + s * 0.48f, 0.18f), P(0.5f + s * 0.42f, 0.5f),
                                      P(0.5f + s * 0.3f, 0.6f)};
      outlined(r, [&](float x, float y) { return sdf::polygon(x, y, wing) - q.l(0.01f); }, lighten(c, 0.3f), ow, line, poly_box(wing));
    }
  const std::vector<sdf::Pt> shield{P(0.5f, 0.08f), P(0.86f, 0.2f), P(0.82f, 0.58f), P(0.5f, 0.92f), P(0.18f, 0.58f), P(0.14f, 0.2f)};
  auto outer = [&](float x, float y) { return sdf::polygon(x, y, shield) - q.l(0.02f); };
  outlined(r, outer, vgrad(lighten(c, 0.35f), darken(c, 0.2f), q.y(0.08f), q.y(0.92f)), ow, line, poly_box(shield, q.l(0.03f)));
  std::vector<sdf::Pt> inner;
  for (const auto& p : shield) inner.push_back({q.x(0.5f) + (p.x - q.x(0.5f)) * 0.72f, q.y(0.48f) + (p.y - q.y(0.48f)) * 0.72f});
  r.fill([&](float x, float y) { return sdf::polygon(x, y, inner) - q.l(0.02f); },
         vgrad(darken(saturate(c, 1.3f), 0.45f), darken(saturate(c, 1.3f), 0.25f), q.y(0.2f), q.y(0.8f)), poly_box(inner));
  shine(r, outer, q.x(0.35f), q.y(0.2f), q.l(0.12f), q.l(0.05f), 0.5f);
}

// ------------------------------------------------------------------ the trophy road
//
// League shields climb from bronze through silver and gold to gems and a
// starry crown; a step's card is warm and bright while it waits to be
// collected, quiet once it is collected or still ahead.

Rgba league_colour(int k) {
  static const Rgba kLeagues[11] = {rgb8(205, 127, 50),  rgb8(196, 204, 220), rgb8(255, 196, 40),  rgb8(60, 210, 130),
                                    rgb8(60, 150, 255),  rgb8(170, 90, 240),  rgb8(240, 60, 90),   rgb8(90, 235, 245),
                                    rgb8(90, 60, 140),   rgb8(255, 120, 200), rgb8(255, 230, 120)};
  return kLeagues[std::clamp(k, 0, 10)];
}

void paint_road_league(Raster& r, const std::string& n) {
  const Sq q = square_of(r);
  const std::string digits = n.substr(std::min(n.size(), std::string("roadleague").size()));
  if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits[0]))) {
    // No league yet: an empty grey shield.
    paint_shield(r, rgb8(120, 130, 150), false);
    return;
  }
  const int k = std::clamp(std::atoi(digits.c_str()), 0, 10);
  const Rgba c = league_colour(k);
  paint_shield(r, c, k >= 4);
  // The emblem: one star, and from league 7 a crown of small stars above it.
  const auto star = sdf::star_points(q.x(0.5f), q.y(0.47f), q.l(0.17f), q.l(0.075f), 5);
  outlined(r, [&](float x, float y) { return sdf::polygon(x, y, star); }, lighten(c, 0.6f), std::max(1.f, q.l(0.02f)),
           darken(saturate(c, 1.3f), 0.6f), poly_box(star, q.l(0.03f)));
  const int crowns = k >= 7 ? k - 6 : 0;
  for (int i = 0; i < crowns; ++i) {
    const float cx = q.x(0.5f + (static_cast<float>(i) - (crowns - 1) * 0.5f) * 0.13f);
    sparkle(r, cx, q.y(0.1f), q.l(0.06f), lighten(c, 0.7f));
  }
}

void paint_road_card(Raster& r, const std::string& n) {
  const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
  const float m = std::max(2.f, std::min(w, h) * 0.03f);
  const bool open = has(n, "open");
  const bool done = has(n, "done");
  const Rgba top = open ? rgb8(255, 214, 90) : done ? rgb8(70, 86, 140) : rgb8(40, 56, 120);
  const Rgba bottom = open ? rgb8(250, 140, 40) : done ? rgb8(44, 56, 100) : rgb8(26, 36, 86);
  const Rgba line = open ? rgb8(255, 250, 220) : rgb8(90, 110, 190);
  auto card = [&](float x, float y) {
    return sdf::round_box(x, y, w * 0.5f, h * 0.5f, w * 0.5f - m * 2, h * 0.5f - m * 2, std::min(w, h) * 0.12f);
  };
  outlined(r, card, vgrad(top, bottom, 0, h), m, line, r.all());
  if (open) {
    shine(r, card, w * 0.5f, h * 0.16f, w * 0.34f, h * 0.06f, 0.55f);
    sparkle(r, w * 0.18f, h * 0.14f, std::min(w, h) * 0.07f);
    sparkle(r, w * 0.84f, h * 0.12f, std::min(w, h) * 0.05f);
  }
}

void paint_road_multiplier(Raster& r) {
  const Sq q = square_of(r);
  const Rgba c = rgb8(150, 70, 240);
  auto disc = [&](float x, float y) { return sdf::circle(x, y, q.x(0.5f), q.y(0.5f), q.l(0.44f)); };
  outlined(r, disc, vgrad(lighten(c, 0.35f), darken(c, 0.25f), q.y(0.06f), q.y(0.94f)), std::max(1.5f, q.l(0.04f)),
           darken(c, 0.6f), r.all());
  // A play arrow with a small "x" beside it: more plays.
  const std::vector<sdf::Pt> play{{q.x(0.28f), q.y(0.3f)}, {q.x(0.28f), q.y(0.7f)}, {q.x(0.56f), q.y(0.5f)}};
  r.fill([&](float x, float y) { return sdf::polygon(x, y, play) - q.l(0.02f); }, rgb8(255, 255, 255), poly_box(play));
  const float t = q.l(0.045f);
  r.fill([&](float x, float y) {
    return std::min(sdf::segment(x, y, q.x(0.6f), q.y(0.4f), q.x(0.76f), q.y(0.6f), t),
                    sdf::segment(x, y, q.x(0.76f), q.y(0.4f), q.x(0.6f), q.y(0.6f), t));
  }, rgb8(255, 230, 120), r.all());
  shine(r, disc, q.x(0.38f), q.y(0.2f), q.l(0.16f), q.l(0.06f), 0.45f);
}

void paint_road_remind(Raster& r) {
  const Sq q = square_of(r);
  auto disc = [&](float x, float y) { return sdf::circle(x, y, q.x(0.5f), q.y(0.5f), q.l(0.45f)); };
  outlined(r, disc, vgrad(rgb8(255, 110, 110), rgb8(210, 30, 50), q.y(0.05f), q.y(0.95f)), std::max(1.5f, q.l(0.05f)),
           rgb8(255, 255, 255), r.all());
}

void paint_lock(Raster& r, bool grey) {
  const Sq q = square_of(r);
  const float ow = std::max(1.5f, q.l(0.04f));
  const Rgba line = rgb8(50, 40, 30);
  auto shackle = [&](float x, float y) {
    return std::max(std::fabs(sdf::circle(x, y, q.x(0.5f), q.y(0.4f), q.l(0.17f))) - q.l(0.05f), y - q.y(0.45f));
  };
  auto legs = [&](float x, float y) {
    return std::min(sdf::round_box(x, y, q.x(0.33f), q.y(0.47f), q.l(0.05f), q.l(0.07f), 0),
                    sdf::round_box(x, y, q.x(0.67f), q.y(0.47f), q.l(0.05f), q.l(0.07f), 0));
  };
  auto sh = [&](float x, float y) { return std::min(shackle(x, y), legs(x, y)); };
  outlined(r, sh, vgrad(rgb8(235, 240, 250), rgb8(150, 160, 180), q.y(0.2f), q.y(0.55f)), ow, line, around(q.x(0.5f), q.y(0.4f), q.l(0.25f), q.l(0.25f)));
  auto body = [&](float x, float y) { return sdf::round_box(x, y, q.x(0.5f), q.y(0.66f), q.l(0.27f), q.l(0.2f), q.l(0.06f)); };
  const Rgba b0 = grey ? rgb8(200, 205, 215) : rgb8(255, 214, 70), b1 = grey ? rgb8(120, 125, 140) : rgb8(220, 140, 0);
  outlined(r, body, vgrad(b0, b1, q.y(0.46f), q.y(0.86f)), ow, line, around(q.x(0.5f), q.y(0.66f), q.l(0.28f), q.l(0.21f)));
  r.fill([&](float x, float y) {
           return std::min(sdf::circle(x, y, q.x(0.5f), q.y(0.62f), q.l(0.05f)),
                           sdf::round_box(x, y, q.x(0.5f), q.y(0.7f), q.l(0.02f), q.l(0.06f), q.l(0.01f)));
         },
         line, around(q.x(0.5f), q.y(0.66f), q.l(0.07f), q.l(0.12f)));
  shine(r, body, q.x(0.38f), q.y(0.54f), q.l(0.1f), q.l(0.03f), 0.5f);
}

template <class F>
void disc_icon(Raster& r, Rgba c, const F& emblem) {
  const Sq q = square_of(r);
  const float cx = q.x(0.5f), cy = q.y(0.5f), R = q.l(0.44f);
  auto disc = [&](float x, float y) { return sdf::circle(x, y, cx, cy, R); };
  outlined(r, disc, vgrad(lighten(c, 0.3f), darken(c, 0.15f), cy - R, cy + R), std::max(1.5f, q.l(0.04f)), darken(saturate(c, 1.2f), 0.65f),
           around(cx, cy, R, R));
  emblem(q);
  shine(r, disc, cx - R * 0.35f, cy - R * 0.55f, R * 0.35f, R * 0.15f, 0.45f);
}

void paint_check(Raster& r) {
  disc_icon(r, rgb8(60, 214, 80), [&](const Sq& q) {
    auto tick = [&](float x, float y) {
      return std::min(sdf::segment(x, y, q.x(0.29f), q.y(0.52f), q.x(0.44f), q.y(0.67f), q.l(0.055f)),
                      sdf::segment(x, y, q.x(0.44f), q.y(0.67f), q.x(0.72f), q.y(0.35f), q.l(0.055f)));
    };
    r.fill([&](float x, float y) { return tick(x, y - q.l(0.03f)); }, rgb8(20, 110, 40), r.all());
    r.fill(tick, Rgba{1, 1, 1, 1}, r.all());
  });
}

void paint_arrow(Raster& r) {
  const Sq q = square_of(r);
  auto P = [&](float u, float v) { return sdf::Pt{q.x(u), q.y(v)}; };
  const std::vector<sdf::Pt> a{P(0.5f, 0.08f), P(0.9f, 0.5f), P(0.65f, 0.5f), P(0.65f, 0.9f), P(0.35f, 0.9f), P(0.35f, 0.5f), P(0.1f, 0.5f)};
  auto f = [&](float x, float y) { return sdf::polygon(x, y, a) - q.l(0.02f); };
  outlined(r, f, vgrad(rgb8(190, 255, 90), rgb8(40, 180, 40), q.y(0.08f), q.y(0.9f)), std::max(1.5f, q.l(0.045f)), rgb8(10, 80, 20), poly_box(a, q.l(0.04f)));
  shine(r, f, q.x(0.42f), q.y(0.3f), q.l(0.08f), q.l(0.05f), 0.5f);
}

void paint_crown(Raster& r) {
  const Sq q = square_of(r);
  auto P = [&](float u, float v) { return sdf::Pt{q.x(u), q.y(v)}; };
  const std::vector<sdf::Pt> c{P(0.12f, 0.78f), P(0.1f, 0.32f), P(0.32f, 0.52f), P(0.5f, 0.2f), P(0.68f, 0.52f), P(0.9f, 0.32f), P(0.88f, 0.78f)};
  auto f = [&](float x, float y) { return sdf::polygon(x, y, c) - q.l(0.02f); };
  const float ow = std::max(1.5f, q.l(0.04f));
  for (const sdf::Pt& tip : {P(0.1f, 0.3f), P(0.5f, 0.18f), P(0.9f, 0.3f)})
    outlined(r, [&](float x, float y) { return sdf::circle(x, y, tip.x, tip.y, q.l(0.06f)); }, rgb8(255, 230, 100), ow, rgb8(120, 66, 0),
             around(tip.x, tip.y, q.l(0.07f), q.l(0.07f)));
  outlined(r, f, vgrad(rgb8(255, 236, 120), rgb8(230, 140, 0), q.y(0.2f), q.y(0.8f)), ow, rgb8(120, 66, 0), poly_box(c, q.l(0.04f)));
  const Rgba jewels[3] = {rgb8(255, 60, 90), rgb8(60, 160, 255), rgb8(60, 220, 120)};
  for (int i = 0; i < 3; ++i) {
    const float jx = q.x(0.3f + 0.2f * static_cast<float>(i)), jy = q.y(0.64f);
    r.fill([&](float x, float y) { return sdf::circle(x, y, jx, jy, q.l(0.055f)); }, jewels[i], around(jx, jy, q.l(0.06f), q.l(0.06f)));
  }
  shine(r, f, q.x(0.35f), q.y(0.5f), q.l(0.1f), q.l(0.03f), 0.5f);
}

void paint_star_icon(Raster& r, Rgba c, float fill = 1.f) {
  const Sq q = square_of(r, fill);
  const auto star = sdf::star_points(q.x(0.5f), q.y(0.53f), q.l(0.47f), q.l(0.22f), 5);
  auto f = [&](float x, float y) { return sdf::polygon(x, y, star) - q.l(0.02f); };
  outlined(r, f, vgrad(lighten(c, 0.4f), darken(c, 0.1f), q.y(0.05f), q.y(0.95f)), std::max(1.2f, q.l(0.05f)), darken(saturate(c, 1.3f), 0.65f),
           poly_box(star, q.l(0.05f)));
  shine(r, f, q.x(0.42f), q.y(0.35f), q.l(0.08f), q.l(0.05f), 0.5f);
}

// ------------------------------------------------------------------ milestone icons
//
// A profile icon earned by a milestone: a medal whose rim climbs from bronze
// to gold and beyond as the milestone grows, the thing counted (a box for
// boxes opened, a cup for trophies) in its middle, and the number to reach on
// a ribbon across the bottom, so a player reads "700 boxes" or "5K trophies".

// The strokes of one character of a milestone number, in a w x h cell with its
// top-left corner at (x, y): seven-segment digits and a K for thousands.
float glyph(float px, float py, char c, float x, float y, float w, float h, float t) {
  const float l = x, rr = x + w, top = y, mid = y + h * 0.5f, bot = y + h;
  auto seg = [&](float ax, float ay, float bx, float by) { return sdf::segment(px, py, ax, ay, bx, by, t); };
  if (c == 'K')
    return std::min({seg(l, top, l, bot), seg(rr, top, l + w * 0.15f, mid), seg(l + w * 0.3f, mid - h * 0.08f, rr, bot)});
  // A one stands in the middle of its cell with a small flag, not at the right edge.
  if (c == '1')
    return std::min(seg(x + w * 0.55f, top, x + w * 0.55f, bot), seg(x + w * 0.55f, top, x + w * 0.2f, top + h * 0.25f));
  // A seven leans, so it never reads as a one.
  if (c == '7') return std::min(seg(l, top, rr, top), seg(rr, top, l + w * 0.3f, bot));
  static const char* const kSegs[10] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
  if (c < '0' || c > '9') return 1e9f;
  float d = 1e9f;
  for (const char* s = kSegs[c - '0']; *s; ++s) {
    switch (*s) {
      case 'a': d = std::min(d, seg(l, top, rr, top)); break;
      case 'b': d = std::min(d, seg(rr, top, rr, mid)); break;
      case 'c': d = std::min(d, seg(rr, mid, rr, bot)); break;
      case 'd': d = std::min(d, seg(l, bot, rr, bot)); break;
      case 'e': d = std::min(d, seg(l, mid, l, bot)); break;
      case 'f': d = std::min(d, seg(l, top, l, mid)); break;
      case 'g': d = std::min(d, seg(l, mid, rr, mid)); break;
      default: break;
    }
  }
  return d;
}

// The number written centred at (cx, cy), each character h tall.
void paint_number(Raster& r, const std::string& text, float cx, float cy, float h) {
  if (text.empty()) return;
  const float w = h * 0.55f, gap = h * 0.25f, t = h * 0.085f;
  const float total = static_cast<float>(text.size()) * w + static_cast<float>(text.size() - 1) * gap;
  const float x0 = cx - total / 2, y0 = cy - h / 2;
  auto f = [&](float x, float y) {
    float d = 1e9f;
    for (std::size_t i = 0; i < text.size(); ++i)
      d = std::min(d, glyph(x, y, text[i], x0 + static_cast<float>(i) * (w + gap), y0, w, h, t));
    return d;
  };
  const Box b{x0 - h * 0.3f, y0 - h * 0.3f, x0 + total + h * 0.3f, y0 + h * 1.3f};
  outlined(r, f, rgb8(255, 255, 255), std::max(1.f, h * 0.08f), rgb8(30, 20, 10), b);
}

// Rim colour of the milestone's medal: step 0..7 from bronze through silver and gold to ruby.
Rgba medal_colour(int step) {
  static const Rgba kSteps[8] = {rgb8(205, 127, 50), rgb8(190, 196, 210), rgb8(255, 200, 40), rgb8(80, 220, 140),
                                 rgb8(70, 160, 255), rgb8(170, 100, 255), rgb8(255, 90, 190), rgb8(240, 50, 60)};
  return kSteps[std::clamp(step, 0, 7)];
}

void paint_milestone(Raster& r, const std::string& n) {
  const Sq q = square_of(r);
  const float cx = q.x(0.5f), cy = q.y(0.5f), R = q.l(0.46f), ow = std::max(1.5f, q.l(0.035f));
  int number = 0;
  for (char c : n)
    if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
  const bool boxes = has(n, "boxes"), trophies = has(n, "trophies");
  if (!boxes && !trophies) {
    // The icon every player starts with: a cheerful star on a blue medal.
    auto disc = [&](float x, float y) { return sdf::circle(x, y, cx, cy, R); };
    outlined(r, disc, vgrad(rgb8(110, 170, 255), rgb8(40, 80, 200), cy - R, cy + R), ow, rgb8(14, 30, 90), around(cx, cy, R, R));
    const auto star = sdf::star_points(cx, cy + q.l(0.02f), R * 0.72f, R * 0.34f, 5);
    outlined(r, [&](float x, float y) { return sdf::polygon(x, y, star) - q.l(0.015f); },
             vgrad(rgb8(255, 240, 140), rgb8(255, 180, 20), cy - R, cy + R), ow, rgb8(120, 66, 0), poly_box(star, ow + 4));
    for (float s : {-1.f, 1.f})
      r.fill([&](float x, float y) { return sdf::ellipse(x, y, cx + s * R * 0.14f, cy - R * 0.02f, R * 0.05f, R * 0.09f); },
             rgb8(60, 30, 0), around(cx, cy, R * 0.3f, R * 0.3f));
    r.stroke([&](float x, float y) {
               return std::max(sdf::circle(x, y, cx, cy + R * 0.08f, R * 0.16f), cy + R * 0.1f - y);
             },
             q.l(0.018f), rgb8(60, 30, 0), around(cx, cy + R * 0.1f, R * 0.2f, R * 0.2f));
    shine(r, disc, cx - R * 0.35f, cy - R * 0.55f, R * 0.35f, R * 0.15f, 0.4f);
    return;
  }
  // How far along its ladder the milestone is: boxes 100..700, trophies 500..13000.
  static const int kTrophySteps[8] = {500, 1000, 2000, 3000, 5000, 7000, 10000, 13000};
  int step = 0;
  if (boxes) step = std::clamp(number / 100 - 1, 0, 6);
  else
    for (int i = 0; i < 8; ++i)
      if (number >= kTrophySteps[i]) step = i;
  const Rgba rim = medal_colour(step);
  auto disc = [&](float x, float y) { return sdf::circle(x, y, cx, cy, R); };
  outlined(r, disc, vgrad(lighten(rim, 0.35f), darken(rim, 0.25f), cy - R, cy + R), ow, darken(rim, 0.7f), around(cx, cy, R, R));
  auto face = [&](float x, float y) { return sdf::circle(x, y, cx, cy, R * 0.8f); };
  r.fill(face, boxes ? vgrad(rgb8(40, 60, 150), rgb8(20, 30, 90), cy - R, cy + R)
                     : vgrad(rgb8(150, 40, 60), rgb8(80, 16, 40), cy - R, cy + R),
         around(cx, cy, R, R));
  // Rays behind the emblem for the higher steps.
  if (step >= 3)
    for (int k = 0; k < 12; ++k) {
      const float a = static_cast<float>(k) * kPi / 6;
      const float ex = cx + std::cos(a) * R * 0.75f, ey = cy - R * 0.12f + std::sin(a) * R * 0.75f;
      r.fill([&](float x, float y) { return sdf::segment(x, y, cx, cy - R * 0.12f, ex, ey, q.l(0.012f)); },
             with_alpha(lighten(rim, 0.5f), 0.35f), around(cx, cy, R, R));
    }
  const float ex = cx, ey = cy - R * 0.18f, E = R * 0.42f;
  if (boxes) {
    // A reward box with a gold band and lid.
    auto body = [&](float x, float y) { return sdf::round_box(x, y, ex, ey + E * 0.2f, E * 0.9f, E * 0.6f, E * 0.12f); };
    auto lid = [&](float x, float y) { return sdf::round_box(x, y, ex, ey - E * 0.5f, E * 1.0f, E * 0.22f, E * 0.1f); };
    outlined(r, body, vgrad(rgb8(70, 150, 255), rgb8(30, 80, 200), ey - E, ey + E), ow, rgb8(10, 20, 60), around(ex, ey, E * 1.1f, E * 1.1f));
    outlined(r, lid, vgrad(rgb8(110, 190, 255), rgb8(50, 120, 240), ey - E, ey), ow, rgb8(10, 20, 60), around(ex, ey - E * 0.5f, E * 1.1f, E * 0.4f));
    r.fill([&](float x, float y) { return sdf::round_box(x, y, ex, ey, E * 0.16f, E * 0.78f, E * 0.04f); }, rgb8(255, 206, 50),
           around(ex, ey, E * 0.2f, E));
    shine(r, lid, ex - E * 0.5f, ey - E * 0.58f, E * 0.3f, E * 0.07f, 0.6f);
  } else {
    // A trophy cup with its star.
    auto cup = [&](float x, float y) {
      const float bowl = std::max(sdf::ellipse(x, y, ex, ey - E * 0.35f, E * 0.75f, E * 0.85f), ey - E * 0.45f - y);
      const float stem = sdf::round_box(x, y, ex, ey + E * 0.55f, E * 0.14f, E * 0.3f, 0);
      const float foot = sdf::round_box(x, y, ex, ey + E * 0.9f, E * 0.5f, E * 0.12f, E * 0.05f);
      return std::min({bowl, stem, foot});
    };
    for (float s : {-1.f, 1.f}) {
      const float hx = ex + s * E * 0.75f, hy = ey - E * 0.1f;
      outlined(r, [&](float x, float y) { return std::fabs(sdf::circle(x, y, hx, hy, E * 0.28f)) - E * 0.08f; },
               rgb8(232, 150, 0), ow, rgb8(120, 66, 0), around(hx, hy, E * 0.4f, E * 0.4f));
    }
    outlined(r, cup, vgrad(rgb8(255, 236, 120), rgb8(232, 150, 0), ey - E * 0.5f, ey + E), ow, rgb8(120, 66, 0), around(ex, ey, E * 1.2f, E * 1.2f));
    const auto star = sdf::star_points(ex, ey + E * 0.02f, E * 0.3f, E * 0.13f, 5);
    r.fill([&](float x, float y) { return sdf::polygon(x, y, star); }, rgb8(255, 250, 215), poly_box(star));
  }
  // The ribbon with the number.
  const float ry = cy + R * 0.52f;
  auto ribbon = [&](float x, float y) { return sdf::round_box(x, y, cx, ry, R * 0.88f, R * 0.22f, R * 0.08f); };
  outlined(r, ribbon, vgrad(lighten(rim, 0.15f), darken(rim, 0.35f), ry - R * 0.22f, ry + R * 0.22f), ow, darken(rim, 0.7f),
           around(cx, ry, R * 0.9f, R * 0.25f));
  std::string label = std::to_string(number);
  if (number >= 1000 && number % 1000 == 0) label = std::to_string(number / 1000) + "K";
  paint_number(r, label, cx, ry, R * 0.26f);
  shine(r, disc, cx - R * 0.35f, cy - R * 0.6f, R * 0.3f, R * 0.12f, 0.4f);
}

void paint_info(Raster& r) {
  disc_icon(r, rgb8(60, 150, 255), [&](const Sq& q) {
    r.fill([&](float x, float y) {
             return std::min(sdf::circle(x, y, q.x(0.5f), q.y(0.3f), q.l(0.07f)),
                             sdf::round_box(x, y, q.x(0.5f), q.y(0.6f), q.l(0.06f), q.l(0.17f), q.l(0.03f)));
           },
           Rgba{1, 1, 1, 1}, r.all());
  });
}

void paint_flip(Raster& r) {
  const Sq q = square_of(r);
  const float cx = q.x(0.5f), cy = q.y(0.5f), R = q.l(0.28f);
  const Rgba line = rgb8(20, 30, 80);
  auto arcs = [&](float x, float y) {
    const float ring = std::fabs(sdf::circle(x, y, cx, cy, R)) - q.l(0.06f);
    const float gap = std::fabs(y - cy) - q.l(0.08f);  // gaps at both sides
    return std::max(ring, -gap);
  };
  const std::vector<sdf::Pt> head1{{cx + R - q.l(0.15f), cy - q.l(0.06f)}, {cx + R + q.l(0.15f), cy - q.l(0.06f)}, {cx + R, cy + q.l(0.14f)}};
  const std::vector<sdf::Pt> head2{{cx - R - q.l(0.15f), cy + q.l(0.06f)}, {cx - R + q.l(0.15f), cy + q.l(0.06f)}, {cx - R, cy - q.l(0.14f)}};
  auto all = [&](float x, float y) { return std::min({arcs(x, y), sdf::polygon(x, y, head1), sdf::polygon(x, y, head2)}); };
  outlined(r, all, Rgba{1, 1, 1, 1}, std::max(1.2f, q.l(0.035f)), line, r.all());
}

void paint_close(Raster& r) {
  const Sq q = square_of(r);
  auto x_mark = [&](float x, float y) {
    return std::min(sdf::segment(x, y, q.x(0.25f), q.y(0.25f), q.x(0.75f), q.y(0.75f), q.l(0.085f)),
                    sdf::segment(x, y, q.x(0.75f), q.y(0.25f), q.x(0.25f), q.y(0.75f), q.l(0.085f)));
  };
  r.fill([&](float x, float y) { return x_mark(x, y - q.l(0.04f)) - q.l(0.02f); }, Rgba{0.3f, 0, 0.05f, 0.6f}, r.all());
  outlined(r, x_mark, Rgba{1, 1, 1, 1}, std::max(1.2f, q.l(0.03f)), rgb8(120, 10, 30), r.all());
}

void paint_hand(Raster& r) {
  const Sq q = square_of(r);
  for (float rr : {0.2f, 0.3f})
    r.stroke([&](float x, float y) { return sdf::circle(x, y, q.x(0.42f), q.y(0.18f), q.l(rr)); }, q.l(0.025f),
             Rgba{1, 1, 1, rr < 0.25f ? 0.6f : 0.35f}, r.all());
  auto hand = [&](float x, float y) {
    float d = sdf::segment(x, y, q.x(0.42f), q.y(0.2f), q.x(0.42f), q.y(0.58f), q.l(0.075f));
    d = std::min(d, sdf::round_box(x, y, q.x(0.54f), q.y(0.7f), q.l(0.2f), q.l(0.17f), q.l(0.09f)));
    for (float fx : {0.56f, 0.68f}) d = std::min(d, sdf::segment(x, y, q.x(fx), q.y(0.5f), q.x(fx), q.y(0.62f), q.l(0.065f)));
    return d;
  };
  outlined(r, hand, vgrad(Rgba{1, 1, 1, 1}, rgb8(220, 225, 240), q.y(0.1f), q.y(0.9f)), std::max(1.5f, q.l(0.04f)), rgb8(40, 40, 70), r.all());
}

// ---------------------------------------------------------------- how-to-play pictures
// What the first match of each game shows: a phone to tilt, arrow keys, a
// stick, a finger or a key held. Drawn large and plain, to read at a glance.

const Rgba kHintInk = rgb8(30, 36, 78);
const Rgba kHintGold = rgb8(255, 200, 60);

// A fat arrow from (ax, ay) toward (bx, by), its head at b.
void hint_arrow(Raster& r, const Sq& q, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay, len = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
  const float ux = dx / len, uy = dy / len, head = 0.14f;
  const float hx = bx - ux * head, hy = by - uy * head;
  const std::vector<sdf::Pt> tip{{q.x(bx), q.y(by)}, {q.x(hx - uy * 0.1f), q.y(hy + ux * 0.1f)},
                                 {q.x(hx + uy * 0.1f), q.y(hy - ux * 0.1f)}};
  auto shape = [&](float x, float y) {
    return std::min(sdf::segment(x, y, q.x(ax), q.y(ay), q.x(hx), q.y(hy), q.l(0.04f)), sdf::polygon(x, y, tip));
  };
  outlined(r, shape, kHintGold, q.l(0.02f), kHintInk, r.all());
}

// A key cap with its mark drawn by `mark` (in the cap's own square).
template <class Mark>
void hint_key(Raster& r, const Sq& q, float cx, float cy, float hw, float hh, const Mark& mark) {
  auto cap = [&](float x, float y) { return sdf::round_box(x, y, q.x(cx), q.y(cy), q.l(hw), q.l(hh), q.l(0.05f)); };
  r.fill([&](float x, float y) { return sdf::round_box(x, y, q.x(cx), q.y(cy + 0.035f), q.l(hw), q.l(hh), q.l(0.05f)); },
         rgb8(120, 130, 170), r.all());
  outlined(r, cap, vgrad(Rgba{1, 1, 1, 1}, rgb8(215, 220, 238), q.y(cy - hh), q.y(cy + hh)), q.l(0.018f), kHintInk, r.all());
  mark();
}

void hint_triangle(Raster& r, const Sq& q, float cx, float cy, float size, bool right) {
  const float s = right ? 1.f : -1.f;
  const std::vector<sdf::Pt> t{{q.x(cx + s * size), q.y(cy)}, {q.x(cx - s * size * 0.7f), q.y(cy - size)},
                               {q.x(cx - s * size * 0.7f), q.y(cy + size)}};
  r.fill([&](float x, float y) { return sdf::polygon(x, y, t); }, kHintInk, poly_box(t));
}

void hint_phone(Raster& r, const Sq& q, float cx, float cy) {
  auto body = [&](float x, float y) { return sdf::round_box(x, y, q.x(cx), q.y(cy), q.l(0.19f), q.l(0.33f), q.l(0.06f)); };
  outlined(r, body, rgb8(60, 70, 120), q.l(0.02f), kHintInk, r.all());
  r.fill([&](float x, float y) { return sdf::round_box(x, y, q.x(cx), q.y(cy - 0.01f), q.l(0.155f), q.l(0.27f), q.l(0.03f)); },
         vgrad(rgb8(150, 215, 255), rgb8(90, 160, 240), q.y(cy - 0.27f), q.y(cy + 0.27f)), r.all());
  // A little platform and a star on the screen: the game itself.
  r.fill([&](float x, float y) { return sdf::round_box(x, y, q.x(cx - 0.03f), q.y(cy + 0.12f), q.l(0.08f), q.l(0.018f), q.l(0.01f)); },
         rgb8(90, 190, 80), r.all());
  const auto star = sdf::star_points(q.x(cx + 0.02f), q.y(cy - 0.06f), q.l(0.07f), q.l(0.03f), 5);
  r.fill([&](float x, float y) { return sdf::polygon(x, y, star); }, kHintGold, poly_box(star));
}

void paint_hint(Raster& r, const std::string& n) {
  const Sq q = square_of(r);
  if (has(n, "tiltphone")) {
    hint_phone(r, q, 0.5f, 0.46f);
    hint_arrow(r, q, 0.26f, 0.88f, 0.05f, 0.74f);
    hint_arrow(r, q, 0.74f, 0.88f, 0.95f, 0.74f);
  } else if (has(n, "arrowkeys")) {
    hint_key(r, q, 0.27f, 0.5f, 0.2f, 0.2f, [&] { hint_triangle(r, q, 0.26f, 0.5f, 0.09f, false); });
    hint_key(r, q, 0.73f, 0.5f, 0.2f, 0.2f, [&] { hint_triangle(r, q, 0.74f, 0.5f, 0.09f, true); });
  } else if (has(n, "stick")) {
    auto pad = [&](float x, float y) {
      float d = sdf::round_box(x, y, q.x(0.5f), q.y(0.56f), q.l(0.3f), q.l(0.15f), q.l(0.13f));
      d = std::min(d, sdf::circle(x, y, q.x(0.24f), q.y(0.68f), q.l(0.14f)));
      return std::min(d, sdf::circle(x, y, q.x(0.76f), q.y(0.68f), q.l(0.14f)));
    };
    outlined(r, pad, vgrad(rgb8(90, 100, 160), rgb8(55, 62, 110), q.y(0.4f), q.y(0.82f)), q.l(0.02f), kHintInk, r.all());
    r.fill([&](float x, float y) { return sdf::circle(x, y, q.x(0.36f), q.y(0.54f), q.l(0.075f)); }, rgb8(30, 30, 50), r.all());
    outlined(r, [&](float x, float y) { return sdf::circle(x, y, q.x(0.36f), q.y(0.52f), q.l(0.055f)); },
             rgb8(200, 205, 225), q.l(0.012f), kHintInk, r.all());
    for (int i = 0; i < 4; ++i)
      r.fill([&](float x, float y) {
        return sdf::circle(x, y, q.x(0.66f + (i % 2 ? 0.055f : 0) - (i == 2 ? 0.055f : 0)), q.y(0.5f + (i == 0 ? -0.05f : i == 3 ? 0.05f : 0)), q.l(0.028f));
      }, i == 3 ? rgb8(90, 200, 90) : rgb8(220, 225, 240), r.all());
    hint_arrow(r, q, 0.3f, 0.2f, 0.08f, 0.2f);
    hint_arrow(r, q, 0.42f, 0.2f, 0.64f, 0.2f);
  } else if (has(n, "holdscreen")) {
    hint_phone(r, q, 0.44f, 0.5f);
    auto finger = [&](float x, float y) {
      float d = sdf::segment(x, y, q.x(0.6f), q.y(0.56f), q.x(0.72f), q.y(0.84f), q.l(0.06f));
      return std::min(d, sdf::round_box(x, y, q.x(0.79f), q.y(0.9f), q.l(0.11f), q.l(0.075f), q.l(0.06f)));
    };
    outlined(r, finger, vgrad(rgb8(255, 224, 196), rgb8(236, 190, 160), q.y(0.5f), q.y(1.f)), q.l(0.018f), kHintInk, r.all());
    hint_arrow(r, q, 0.14f, 0.4f, 0.14f, 0.06f);
  } else if (has(n, "holdkey")) {
    hint_key(r, q, 0.5f, 0.72f, 0.42f, 0.12f, [&] {
      r.fill([&](float x, float y) { return sdf::round_box(x, y, q.x(0.5f), q.y(0.74f), q.l(0.2f), q.l(0.012f), q.l(0.01f)); },
             kHintInk, r.all());
    });
    hint_arrow(r, q, 0.5f, 0.5f, 0.5f, 0.1f);
  } else {  // holdpad: the A button, held
    outlined(r, [&](float x, float y) { return sdf::circle(x, y, q.x(0.5f), q.y(0.68f), q.l(0.2f)); },
             vgrad(rgb8(120, 220, 110), rgb8(60, 160, 70), q.y(0.48f), q.y(0.88f)), q.l(0.022f), kHintInk, r.all());
    // An "A" drawn as strokes.
    r.fill([&](float x, float y) {
      float d = sdf::segment(x, y, q.x(0.5f), q.y(0.58f), q.x(0.42f), q.y(0.78f), q.l(0.025f));
      d = std::min(d, sdf::segment(x, y, q.x(0.5f), q.y(0.58f), q.x(0.58f), q.y(0.78f), q.l(0.025f)));
      return std::min(d, sdf::segment(x, y, q.x(0.455f), q.y(0.71f), q.x(0.545f), q.y(0.71f), q.l(0.022f)));
    }, Rgba{1, 1, 1, 1}, r.all());
    hint_arrow(r, q, 0.5f, 0.42f, 0.5f, 0.06f);
  }
}

void paint_bolt_disc(Raster& r) {
  disc_icon(r, rgb8(150, 70, 255), [&](const Sq& q) {
    auto P = [&](float u, float v) { return sdf::Pt{q.x(u), q.y(v)}; };
    const std::vector<sdf::Pt> bolt{P(0.56f, 0.14f), P(0.3f, 0.55f), P(0.48f, 0.55f), P(0.42f, 0.86f), P(0.7f, 0.42f), P(0.52f, 0.42f)};
    outlined(r, [&](float x, float y) { return sdf::polygon(x, y, bolt); }, vgrad(rgb8(255, 255, 200), rgb8(255, 210, 60), q.y(0.14f), q.y(0.86f)),
             std::max(1.2f, q.l(0.03f)), rgb8(70, 20, 120), poly_box(bolt));
  });
}

void paint_star_power(Raster& r, const std::string& n) {
  const bool locked = has(n, "locked"), missing = has(n, "missing") || has(n, "empty");
  if (missing) {
    const Sq q = square_of(r);
    r.fill([&](float x, float y) { return sdf::circle(x, y, q.x(0.5f), q.y(0.5f), q.l(0.44f)); }, Rgba{0.05f, 0.08f, 0.2f, 0.6f}, r.all());
    const auto star = sdf::star_points(q.x(0.5f), q.y(0.53f), q.l(0.3f), q.l(0.14f), 5);
    r.stroke([&](float x, float y) { return sdf::polygon(x, y, star); }, q.l(0.04f), Rgba{1, 1, 1, 0.5f}, r.all());
    return;
  }
  const Rgba c = locked ? rgb8(130, 135, 150) : rgb8(255, 200, 40);
  disc_icon(r, c, [&](const Sq& q) {
    const auto star = sdf::star_points(q.x(0.5f), q.y(0.53f), q.l(0.3f), q.l(0.14f), 5);
    r.fill([&](float x, float y) { return sdf::polygon(x, y, star) - q.l(0.01f); }, locked ? rgb8(220, 222, 230) : Rgba{1, 1, 0.9f, 1},
           poly_box(star));
  });
  if (has(n, "big") || has(n, "owned")) {
    const Sq q = square_of(r);
    sparkle(r, q.x(0.84f), q.y(0.16f), q.l(0.1f));
  }
}

void paint_gadget(Raster& r, const std::string& n) {
  const bool locked = has(n, "locked");
  const Rgba c = locked ? rgb8(130, 135, 150) : rgb8(40, 210, 90);
  if (has(n, "ready")) {
    const Sq q = square_of(r);
    r.fill([&](float x, float y) { return sdf::circle(x, y, q.x(0.5f), q.y(0.5f), q.l(0.48f)); }, Rgba{0.6f, 1, 0.5f, 0.5f}, r.all(), q.l(0.08f));
  }
  disc_icon(r, c, [&](const Sq& q) {
    const auto teeth = sdf::star_points(q.x(0.5f), q.y(0.5f), q.l(0.3f), q.l(0.22f), 8);
    r.fill([&](float x, float y) {
             return std::max(sdf::polygon(x, y, teeth) - q.l(0.02f), -sdf::circle(x, y, q.x(0.5f), q.y(0.5f), q.l(0.09f)));
           },
           locked ? rgb8(220, 222, 230) : Rgba{1, 1, 1, 1}, poly_box(teeth, q.l(0.05f)));
  });
}

// ------------------------------------------------------------------ whole-picture designs

template <class Paint>
void paint_all(Raster& r, const Paint& paint) {
  r.fill([](float, float) { return -1.f; }, paint, r.all());
}

void paint_sky(Raster& r) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const Rgba a = rgb8(24, 26, 96), b = rgb8(44, 84, 214), c = rgb8(112, 52, 196);
  paint_all(r, [&](float, float y) {
    const float t = y / H;
    return t < 0.55f ? mix(a, b, t / 0.55f) : mix(b, c, (t - 0.55f) / 0.45f);
  });
  r.fill([&](float x, float y) { return sdf::circle(x, y, W * 0.2f, H * 0.25f, W * 0.45f); }, Rgba{0.4f, 0.8f, 1, 0.18f}, r.all(), W * 0.35f);
  r.fill([&](float x, float y) { return sdf::circle(x, y, W * 0.85f, H * 0.75f, W * 0.5f); }, Rgba{1, 0.45f, 0.8f, 0.16f}, r.all(), W * 0.4f);
}

void paint_star_field(Raster& r, std::uint32_t seed, float density) {
  for (const FieldStar& s : field_stars(static_cast<float>(r.width()), static_cast<float>(r.height()), seed, density)) {
    if (s.sparkle) sparkle(r, s.x, s.y, s.radius, s.colour);
    else r.fill([&](float px, float py) { return sdf::circle(px, py, s.x, s.y, s.radius); }, s.colour, around(s.x, s.y, s.radius, s.radius));
  }
}

void paint_star_tile(Raster& r) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const int cols = 6, rows = 6;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      const float cx = (static_cast<float>(i) + 0.5f + (j % 2 ? 0.5f : 0.f)) * W / cols;
      const float cy = (static_cast<float>(j) + 0.5f) * H / rows;
      const float s = std::min(W / cols, H / rows);
      if ((i + j) % 2 == 0) {
        const auto star = sdf::star_points(cx, cy, s * 0.26f, s * 0.12f, 5, 0.05f * static_cast<float>(i));
        r.fill([&](float x, float y) { return sdf::polygon(x, y, star) - s * 0.02f; }, Rgba{1, 1, 1, 0.1f}, poly_box(star, s * 0.05f));
      } else {
        r.stroke([&](float x, float y) { return sdf::circle(x, y, cx, cy, s * 0.16f); }, s * 0.05f, Rgba{1, 1, 1, 0.08f},
                 around(cx, cy, s * 0.2f, s * 0.2f));
      }
    }
}

// A soft light, optionally with rays; `colour` null means rainbow by angle.
void paint_glow(Raster& r, const Rgba* colour, bool rays, float strength) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  paint_all(r, [&](float x, float y) {
    const float dx = (x - W / 2) / (W / 2), dy = (y - H / 2) / (H / 2);
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d >= 1) return Rgba{0, 0, 0, 0};
    const float fall = std::pow(1 - d, 1.7f);
    const float a = std::atan2(dy, dx);
    Rgba c = colour ? *colour : hsv(a / (2 * kPi), 0.75f, 1);
    c = mix(c, Rgba{1, 1, 1, 1}, std::pow(1 - d, 4.f) * 0.8f);
    float alpha = fall * 0.75f;
    if (rays) {
      const float ray = smoothstep(0.25f, 0.75f, 0.5f + 0.5f * std::cos(a * 14));
      alpha = fall * (0.35f + 0.65f * ray);
    }
    return with_alpha(c, clamp01(alpha * strength));
  });
}

void paint_pattern(Raster& r, const std::string& n) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const Rgba base{0.78f, 0.78f, 0.8f, 0.92f}, motif{1, 1, 1, 1}, soft{0.9f, 0.9f, 0.92f, 1};
  paint_all(r, [&](float x, float y) {
    const float stripe = std::fmod(x + y + 4 * W, W / 3) < W / 6 ? 0.03f : 0.f;
    return Rgba{base.r + stripe, base.g + stripe, base.b + stripe, base.a};
  });
  const float s = std::min(W, H);
  const float cx = W / 2, cy = H / 2;
  for (const sdf::Pt& p : {sdf::Pt{0, 0}, sdf::Pt{W, 0}, sdf::Pt{0, H}, sdf::Pt{W, H}})
    r.fill([&](float x, float y) { return sdf::circle(x, y, p.x, p.y, s * 0.12f); }, soft, around(p.x, p.y, s * 0.13f, s * 0.13f));
  if (has(n, "coin")) {
    r.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, s * 0.3f); }, motif, around(cx, cy, s * 0.31f, s * 0.31f));
    const auto star = sdf::star_points(cx, cy, s * 0.15f, s * 0.07f, 5);
    r.fill([&](float x, float y) { return sdf::polygon(x, y, star); }, base, poly_box(star));
  } else if (has(n, "star") || has(n, "green")) {
    const auto star = sdf::star_points(cx, cy, s * 0.34f, s * 0.16f, 5);
    r.fill([&](float x, float y) { return sdf::polygon(x, y, star) - s * 0.02f; }, motif, poly_box(star, s * 0.04f));
  } else if (has(n, "gadget")) {
    const auto teeth = sdf::star_points(cx, cy, s * 0.32f, s * 0.24f, 8);
    r.fill([&](float x, float y) { return std::max(sdf::polygon(x, y, teeth) - s * 0.02f, -sdf::circle(x, y, cx, cy, s * 0.1f)); }, motif,
           poly_box(teeth, s * 0.05f));
  } else {  // a little box
    r.fill([&](float x, float y) { return sdf::round_box(x, y, cx, cy + s * 0.06f, s * 0.28f, s * 0.17f, s * 0.04f); }, motif,
           around(cx, cy, s * 0.3f, s * 0.3f));
    r.fill([&](float x, float y) { return sdf::round_box(x, y, cx, cy - s * 0.16f, s * 0.3f, s * 0.08f, s * 0.06f); }, motif,
           around(cx, cy - s * 0.16f, s * 0.31f, s * 0.1f));
    r.fill([&](float x, float y) { return sdf::round_box(x, y, cx, cy - s * 0.02f, s * 0.05f, s * 0.07f, s * 0.02f); }, base,
           around(cx, cy, s * 0.06f, s * 0.08f));
  }
}

void paint_reveal(Raster& r, const std::string& n) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  if (has(n, "chromatic")) {
    paint_all(r, [&](float x, float y) { return hsv((x / W + y / H) * 0.5f + 0.55f, 0.7f, 1); });
  } else if (has(n, "green")) {
    paint_all(r, vgrad(rgb8(90, 240, 110), rgb8(10, 120, 60), 0, H));
  } else if (has(n, "gradient")) {
    paint_all(r, [&](float x, float y) { return mix(rgb8(110, 60, 240), rgb8(255, 130, 60), clamp01((x / W * 0.4f + y / H * 0.8f))); });
  } else {
    paint_all(r, vgrad(Rgba{1, 1, 1, 1}, Rgba{0.72f, 0.74f, 0.8f, 1}, 0, H));
  }
  // A light in the middle and faint rays around it.
  paint_all(r, [&](float x, float y) {
    const float dx = (x - W / 2) / W, dy = (y - H * 0.42f) / W;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float ray = smoothstep(0.4f, 0.6f, 0.5f + 0.5f * std::cos(std::atan2(dy, dx) * 12));
    return Rgba{1, 1, 1, clamp01((1 - d * 1.6f)) * (0.22f + 0.12f * ray)};
  });
}

void paint_banner(Raster& r, const std::string& n) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const bool gold = has(n, "level");
  const Rgba c0 = gold ? rgb8(255, 214, 60) : rgb8(255, 80, 120), c1 = gold ? rgb8(240, 120, 0) : rgb8(190, 20, 70);
  const Rgba line = darken(c1, 0.55f);
  const float ow = std::max(1.5f, H * 0.04f);
  for (float s : {-1.f, 1.f}) {
    const float ex = W / 2 + s * W * 0.4f;
    const std::vector<sdf::Pt> tail{{ex, H * 0.3f}, {ex + s * W * 0.09f, H * 0.3f}, {ex + s * W * 0.05f, H * 0.55f},
                                    {ex + s * W * 0.09f, H * 0.82f}, {ex, H * 0.82f}};
    outlined(r, [&](float x, float y) { return sdf::polygon(x, y, tail); }, darken(c1, 0.2f), ow, line, poly_box(tail));
  }
  auto band = [&](float x, float y) { return sdf::round_box(x, y, W / 2, H / 2, W * 0.42f, H * 0.3f, H * 0.1f); };
  outlined(r, band, vgrad(c0, c1, H * 0.2f, H * 0.8f), ow, line, r.all());
  shine(r, band, W * 0.5f, H * 0.3f, W * 0.36f, H * 0.06f, 0.35f);
}

void paint_frame(Raster& r) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const float t = std::min(W, H) * 0.06f;
  r.fill([&](float x, float y) { return std::fabs(sdf::round_box(x, y, W / 2, H / 2, W / 2 - t, H / 2 - t, t * 2)) - t * 0.6f; },
         [&](float x, float y) { return hsv(std::atan2(y - H / 2, x - W / 2) / (2 * kPi), 0.8f, 1); }, r.all());
}

void paint_bar(Raster& r, const std::string& n) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const bool ready = has(n, "ready");
  const Rgba c0 = ready ? rgb8(255, 230, 90) : rgb8(120, 240, 100), c1 = ready ? rgb8(245, 150, 0) : rgb8(30, 170, 60);
  auto bar = [&](float x, float y) { return sdf::round_box(x, y, W / 2, H / 2, W / 2 - 1, H / 2 - 1, H * 0.45f); };
  r.fill(bar,
         [&](float x, float y) {
           Rgba c = mix(c0, c1, y / H);
           if (std::fmod(x - y + 8 * H, H * 1.2f) < H * 0.45f) c = lighten(c, 0.18f);
           return c;
         },
         r.all());
  r.fill([&](float x, float y) { return std::max(bar(x, y) + 2, y - H * 0.4f); }, Rgba{1, 1, 1, 0.3f}, r.all());
}

void paint_candy(Raster& r, Rgba c, float corner) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const float ow = std::max(1.5f, std::min(W, H) * 0.035f);
  auto shape = [&](float x, float y) { return sdf::round_box(x, y, W / 2, H / 2, W / 2 - ow - 1, H / 2 - ow - 1, corner); };
  const float lip = H * 0.12f;
  r.fill([&](float x, float y) { return shape(x, y) - ow; }, darken(saturate(c, 1.2f), 0.65f), r.all());
  r.fill(shape, darken(c, 0.35f), r.all());
  r.fill([&](float x, float y) { return std::max(shape(x, y), y - (H - ow - 1 - lip)); }, vgrad(lighten(c, 0.15f), darken(c, 0.08f), 0, H), r.all());
  r.fill([&](float x, float y) { return std::max(shape(x, y) + ow, y - H * 0.42f); }, Rgba{1, 1, 1, 0.28f}, r.all());
}

void paint_mode_jump(Raster& r) {
  const Sq q = square_of(r);
  auto tile = [&](float x, float y) { return sdf::round_box(x, y, q.x(0.5f), q.y(0.5f), q.l(0.46f), q.l(0.46f), q.l(0.14f)); };
  outlined(r, tile, vgrad(rgb8(120, 230, 255), rgb8(40, 130, 240), q.y(0.04f), q.y(0.96f)), q.l(0.03f), rgb8(20, 50, 120), r.all());
  for (const auto& p : {sdf::Pt{0.3f, 0.8f}, sdf::Pt{0.68f, 0.58f}, sdf::Pt{0.34f, 0.36f}})
    outlined(r, [&](float x, float y) { return sdf::round_box(x, y, q.x(p.x), q.y(p.y), q.l(0.14f), q.l(0.035f), q.l(0.035f)); },
             vgrad(rgb8(140, 255, 120), rgb8(40, 170, 60), q.y(p.y - 0.04f), q.y(p.y + 0.04f)), q.l(0.02f), rgb8(20, 80, 30), r.all());
  TovakerLook hero{"#FFC83D", "#FF6B6B", "round", "none", 2};
  Raster h(static_cast<int>(q.l(0.42f)), static_cast<int>(q.l(0.42f)));
  paint_tovaker(h, hero, 7, false);
  const int hx = static_cast<int>(q.x(0.5f) - q.l(0.21f)), hy = static_cast<int>(q.y(0.12f));
  for (int y = 0; y < h.height(); ++y)
    for (int x = 0; x < h.width(); ++x) {
      const Rgba c = h.at(x, y);
      if (c.a > 0 && hx + x >= 0 && hy + y >= 0 && hx + x < r.width() && hy + y < r.height()) r.blend(hx + x, hy + y, c, 1);
    }
  shine(r, tile, q.x(0.3f), q.y(0.12f), q.l(0.2f), q.l(0.05f), 0.35f);
}

void paint_mode_fly(Raster& r) {
  const Sq q = square_of(r);
  auto tile = [&](float x, float y) { return sdf::round_box(x, y, q.x(0.5f), q.y(0.5f), q.l(0.46f), q.l(0.46f), q.l(0.14f)); };
  outlined(r, tile, vgrad(rgb8(255, 190, 90), rgb8(240, 80, 120), q.y(0.04f), q.y(0.96f)), q.l(0.03f), rgb8(110, 20, 50), r.all());
  for (float px : {0.2f, 0.8f}) {
    const float gap = px < 0.5f ? 0.42f : 0.6f;
    auto pipe = [&](float x, float y) {
      return std::max(std::min(sdf::round_box(x, y, q.x(px), q.y(gap - 0.35f), q.l(0.08f), q.l(0.25f), q.l(0.02f)),
                               sdf::round_box(x, y, q.x(px), q.y(gap + 0.35f), q.l(0.08f), q.l(0.25f), q.l(0.02f))),
                      tile(x, y));
    };
    outlined(r, pipe, rgb8(80, 220, 90), q.l(0.02f), rgb8(20, 80, 30), r.all());
  }
  TovakerLook hero{"#6FD3FF", "#FFE14D", "bean", "antenna", 1};
  Raster h(static_cast<int>(q.l(0.46f)), static_cast<int>(q.l(0.46f)));
  paint_tovaker(h, hero, 3, false);
  const int hx = static_cast<int>(q.x(0.5f) - q.l(0.23f)), hy = static_cast<int>(q.y(0.28f));
  for (int y = 0; y < h.height(); ++y)
    for (int x = 0; x < h.width(); ++x) {
      const Rgba c = h.at(x, y);
      if (c.a > 0 && hx + x >= 0 && hy + y >= 0 && hx + x < r.width() && hy + y < r.height()) r.blend(hx + x, hy + y, c, 1);
    }
  shine(r, tile, q.x(0.3f), q.y(0.12f), q.l(0.2f), q.l(0.05f), 0.35f);
}

void paint_badge(Raster& r, std::uint32_t h) {
  const Sq q = square_of(r);
  const Rgba c = hsv(static_cast<float>(h % 997) / 997.f, 0.65f, 0.98f);
  const int shape = static_cast<int>((h >> 10) % 3);
  auto tile = [&](float x, float y) {
    if (shape == 0) return sdf::circle(x, y, q.x(0.5f), q.y(0.5f), q.l(0.44f));
    if (shape == 1) return sdf::round_box(x, y, q.x(0.5f), q.y(0.5f), q.l(0.42f), q.l(0.42f), q.l(0.14f));
    const auto hex = sdf::regular_points(q.x(0.5f), q.y(0.5f), q.l(0.46f), 6, 1.f / 12.f);
    return sdf::polygon(x, y, hex) - q.l(0.02f);
  };
  outlined(r, tile, vgrad(lighten(c, 0.3f), darken(c, 0.2f), q.y(0.05f), q.y(0.95f)), std::max(1.5f, q.l(0.04f)),
           darken(saturate(c, 1.3f), 0.65f), r.all());
  const int emblem = static_cast<int>((h >> 16) % 3);
  if (emblem == 0) {
    const auto star = sdf::star_points(q.x(0.5f), q.y(0.53f), q.l(0.26f), q.l(0.12f), 5);
    r.fill([&](float x, float y) { return sdf::polygon(x, y, star) - q.l(0.015f); }, Rgba{1, 1, 1, 0.95f}, poly_box(star));
  } else if (emblem == 1) {
    const auto dia = sdf::regular_points(q.x(0.5f), q.y(0.5f), q.l(0.24f), 4);
    r.fill([&](float x, float y) { return sdf::polygon(x, y, dia) - q.l(0.02f); }, Rgba{1, 1, 1, 0.95f}, poly_box(dia));
  } else {
    r.fill([&](float x, float y) { return std::fabs(sdf::circle(x, y, q.x(0.5f), q.y(0.5f), q.l(0.18f))) - q.l(0.05f); },
           Rgba{1, 1, 1, 0.95f}, r.all());
  }
  shine(r, tile, q.x(0.36f), q.y(0.22f), q.l(0.16f), q.l(0.06f), 0.45f);
}

// ------------------------------------------------------------------ the mini-games' world

void puffs(Raster& r, float y, float size, Rgba c, std::uint32_t seed, bool flat_bottom) {
  const float W = static_cast<float>(r.width());
  Dice d{seed};
  for (float x = -size * 0.5f; x < W + size; x += size * d.range(0.55f, 0.8f)) {
    const float rr = size * d.range(0.45f, 0.7f);
    const float cy = y - rr * 0.3f;
    auto puff = [&](float px, float py) {
      const float circle = sdf::circle(px, py, x, cy, rr);
      return flat_bottom ? std::max(circle, py - y) : circle;
    };
    r.fill(puff, c, around(x, cy, rr, rr));
  }
}

void paint_day_sky(Raster& r) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  paint_all(r, vgrad(rgb8(70, 170, 255), rgb8(170, 230, 255), 0, H));
  r.fill([&](float x, float y) { return sdf::circle(x, y, W * 0.78f, H * 0.14f, W * 0.1f); }, rgb8(255, 240, 150),
         r.all());
  r.fill([&](float x, float y) { return sdf::circle(x, y, W * 0.78f, H * 0.14f, W * 0.2f); }, Rgba{1, 0.95f, 0.6f, 0.3f},
         r.all(), W * 0.1f);
  for (int i = 0; i < 4; ++i) {
    Dice d{static_cast<std::uint32_t>(31 + i * 17)};
    const float cy = H * (0.25f + 0.17f * static_cast<float>(i)), cx = d.range(0, W), s = W * d.range(0.08f, 0.13f);
    for (int k = -1; k <= 1; ++k)
      r.fill([&](float x, float y) { return std::max(sdf::circle(x, y, cx + static_cast<float>(k) * s, cy - (k == 0 ? s * 0.4f : 0), s), y - cy - s * 0.4f); },
             Rgba{1, 1, 1, 0.85f}, around(cx, cy, s * 2.2f, s * 1.5f));
  }
  // Far hills.
  r.fill([&](float x, float y) { return (H * 0.86f + std::sin(x / W * 9.f) * H * 0.02f) - y; }, rgb8(120, 210, 130), r.all());
  r.fill([&](float x, float y) { return (H * 0.92f + std::sin(x / W * 13.f + 1) * H * 0.015f) - y; }, rgb8(80, 185, 100), r.all());
}

void paint_paper_sky(Raster& r) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const float step = W / 9.f;
  paint_all(r, [&](float x, float y) {
    Rgba c = mix(rgb8(255, 246, 226), rgb8(214, 238, 255), y / H);
    const float gx = std::fabs(std::fmod(x, step) - step * 0.5f), gy = std::fabs(std::fmod(y, step) - step * 0.5f);
    if (gx > step * 0.47f || gy > step * 0.47f) c = mix(c, rgb8(150, 190, 230), 0.35f);
    return c;
  });
  for (int i = 0; i < 6; ++i) {
    Dice d{static_cast<std::uint32_t>(7 + i * 13)};
    const float x = d.range(0, W), y = d.range(0, H), s = W * d.range(0.04f, 0.07f);
    const auto star = sdf::star_points(x, y, s, s * 0.45f, 5, d.unit());
    r.fill([&](float px, float py) { return sdf::polygon(px, py, star); }, Rgba{1, 0.8f, 0.3f, 0.35f}, poly_box(star));
  }
}

void paint_platform(Raster& r, const std::string& n) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const float ow = std::max(1.f, H * 0.07f);
  auto bar = [&](float x, float y) { return sdf::round_box(x, y, W / 2, H / 2, W / 2 - ow - 1, H / 2 - ow - 1, H * 0.35f); };
  if (has(n, "cloud")) {
    auto cloud = [&](float x, float y) {
      float d = sdf::round_box(x, y, W / 2, H * 0.62f, W * 0.46f, H * 0.3f, H * 0.3f);
      for (float k : {0.22f, 0.45f, 0.7f}) d = std::min(d, sdf::circle(x, y, W * k + W * 0.05f, H * 0.45f, H * 0.38f));
      return d;
    };
    outlined(r, cloud, vgrad(Rgba{1, 1, 1, 1}, rgb8(205, 225, 250), 0, H), ow, rgb8(120, 150, 200), r.all());
    return;
  }
  const bool brick = has(n, "brick"), broken = has(n, "broken"), spring = has(n, "spring");
  Rgba top = rgb8(120, 230, 70), body = rgb8(150, 95, 50);
  if (brick) top = body = rgb8(210, 80, 60);
  if (spring) top = body = rgb8(70, 130, 255);
  const Rgba line = darken(body, 0.6f);
  outlined(r, bar,
           [&](float x, float y) {
             Rgba c = mix(lighten(body, 0.15f), darken(body, 0.15f), y / H);
             if (!brick && !spring && y < H * 0.45f + std::sin(x / H * 3.f) * H * 0.08f) c = mix(lighten(top, 0.2f), top, y / H * 2);
             if (brick) {
               const float row = std::floor(y / (H * 0.5f));
               const float off = std::fmod(row, 2.f) * H * 0.6f;
               if (std::fmod(x + off, H * 1.2f) < H * 0.1f || std::fabs(y - H * 0.5f) < H * 0.05f) c = darken(body, 0.35f);
             }
             if (spring && std::fmod(x - y + 10 * W, H * 1.1f) < H * 0.45f) c = lighten(rgb8(255, 210, 60), 0.1f);
             return c;
           },
           ow, line, r.all());
  if (spring)
    for (float k : {0.3f, 0.5f, 0.7f}) {
      const std::vector<sdf::Pt> up{{W * k - H * 0.25f, H * 0.62f}, {W * k, H * 0.28f}, {W * k + H * 0.25f, H * 0.62f}};
      r.stroke([&](float x, float y) { return sdf::polygon(x, y, up); }, H * 0.08f, Rgba{1, 1, 1, 0.9f}, poly_box(up));
    }
  if (broken) {
    const std::vector<sdf::Pt> crack{{W * 0.46f, 0}, {W * 0.52f, H * 0.45f}, {W * 0.47f, H}, {W * 0.55f, H}, {W * 0.6f, H * 0.5f}, {W * 0.56f, 0}};
    r.fill([&](float x, float y) { return sdf::polygon(x, y, crack); }, Rgba{0, 0, 0, 0.55f}, r.all());
  }
  shine(r, bar, W * 0.3f, H * 0.3f, W * 0.2f, H * 0.1f, 0.35f);
}

void paint_pipe(Raster& r, bool hangs_down) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const float ow = std::max(1.f, W * 0.05f);
  const float rim_h = std::min(H * 0.06f, W * 0.45f);
  const float rim_y = hangs_down ? H - rim_h / 2 - ow : rim_h / 2 + ow;
  auto paint = [&](float x, float) {
    const float t = x / W;
    const float light = std::exp(-((t - 0.3f) * (t - 0.3f)) * 30.f);
    return mix(rgb8(40, 160, 60), rgb8(170, 255, 150), light * 0.8f);
  };
  const Rgba line = rgb8(16, 70, 24);
  auto shaft = [&](float x, float y) { return sdf::round_box(x, y, W / 2, H / 2, W * 0.4f, H / 2 + ow * 4, 0); };
  outlined(r, shaft, paint, ow, line, r.all());
  auto rim = [&](float x, float y) { return sdf::round_box(x, y, W / 2, rim_y, W / 2 - ow - 1, rim_h / 2, ow); };
  outlined(r, rim, paint, ow, line, r.all());
}

void paint_cloud_bank(Raster& r) {
  const float H = static_cast<float>(r.height());
  puffs(r, H * 0.7f, H * 0.55f, rgb8(200, 220, 255), 11, false);
  puffs(r, H * 0.5f, H * 0.5f, Rgba{1, 1, 1, 1}, 23, false);
  r.fill([&](float, float y) { return y - H * 0.5f; }, Rgba{1, 1, 1, 1}, r.all());
}

// A strip of ground: grass over dirt with pebbles. A deep one (the jumping
// game's start ground, reaching below the view) keeps a thin band of grass
// and strews its pebbles all the way down.
void paint_ground(Raster& r, bool deep) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const float grass = deep ? std::min(H * 0.3f, W * 0.035f) : H * 0.3f;
  const float wave = deep ? grass * 0.2f : H * 0.06f;
  const float unit = deep ? grass / 0.3f : H;  // the scale the pebbles and the stripes keep
  paint_all(r, [&](float x, float y) {
    const float edge = grass + std::sin(x / unit * 2.5f) * wave;
    if (y < edge) return mix(rgb8(150, 240, 90), rgb8(80, 190, 60), y / edge);
    Rgba dirt = mix(rgb8(170, 110, 60), rgb8(120, 72, 40), std::min(1.f, (y - edge) / (unit - edge)));
    if (std::fmod(x * 0.7f + y * 1.3f, unit * 0.9f) < unit * 0.08f) dirt = darken(dirt, 0.15f);
    return dirt;
  });
  Dice d{5};
  const int pebbles = static_cast<int>(W / unit * 2 * (deep ? H / unit : 1));
  for (int i = 0; i < pebbles; ++i) {
    const float x = d.range(0, W), s = unit * d.range(0.05f, 0.1f);
    const float y = deep ? d.range(unit * 0.55f, H) : d.range(H * 0.55f, H * 0.9f);
    r.fill([&](float px, float py) { return sdf::ellipse(px, py, x, y, s * 1.4f, s); }, rgb8(200, 180, 160), around(x, y, s * 1.5f, s));
  }
}

// The season pass's own pictures, by name: reward plates (the card behind a
// tier's reward, one colour per look), the pass ticket (button, lane, offer),
// the tier circle and the season medal.
void paint_pass(Raster& r, const std::string& n) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  if (has(n, "plate")) {
    Rgba top = rgb8(70, 88, 150), bottom = rgb8(42, 54, 104), edge = rgb8(110, 130, 200);
    const bool paid = has(n, "paid");
    if (has(n, "ready")) {
      top = paid ? rgb8(214, 110, 255) : rgb8(255, 226, 122);
      bottom = paid ? rgb8(128, 48, 214) : rgb8(238, 160, 30);
      edge = rgb8(255, 255, 255);
    } else if (has(n, "done")) {
      top = rgb8(52, 112, 110);
      bottom = rgb8(30, 72, 74);
      edge = rgb8(90, 170, 160);
    } else if (paid) {
      top = rgb8(104, 74, 140);
      bottom = rgb8(62, 44, 92);
      edge = rgb8(150, 110, 200);
    }
    if (has(n, "button")) {
      top = has(n, "ready") ? rgb8(255, 196, 60) : rgb8(90, 130, 240);
      bottom = has(n, "ready") ? rgb8(232, 120, 20) : rgb8(56, 86, 200);
    }
    const float rad = std::min(W, H) * 0.16f, ow = std::max(2.f, std::min(W, H) * 0.025f);
    auto shape = [&](float x, float y) { return sdf::round_box(x, y, W / 2, H / 2, W / 2 - 2, H / 2 - 2, rad); };
    r.fill(shape, edge, r.all());
    r.fill([&](float x, float y) { return shape(x, y) + ow; }, vgrad(top, bottom, 0, H), r.all());
    // A soft sheen over the upper third.
    r.fill([&](float x, float y) { return std::max(shape(x, y) + ow * 2, y - H * 0.32f); }, Rgba{1, 1, 1, 0.16f}, r.all());
    return;
  }
  // The offer's picture ("PassLeft...", one per language variant) is the big ticket.
  if (has(n, "ticket") || n.rfind("passleft", 0) == 0) {
    const bool ready = has(n, "ready") || has(n, "big") || n.rfind("passleft", 0) == 0;
    const Rgba body = ready ? rgb8(255, 200, 50) : rgb8(130, 150, 200);
    const Rgba deep = ready ? rgb8(226, 120, 20) : rgb8(80, 96, 150);
    const float hw = W * 0.44f, hh = std::min(H * 0.36f, hw * 0.62f), cx = W / 2, cy = H / 2;
    const float notch = hh * 0.34f;
    auto shape = [&](float x, float y) {
      float d = sdf::round_box(x, y, cx, cy, hw, hh, hh * 0.25f);
      d = std::max(d, -sdf::circle(x, y, cx - hw, cy, notch));
      return std::max(d, -sdf::circle(x, y, cx + hw, cy, notch));
    };
    const float ow = std::max(1.5f, hh * 0.07f);
    outlined(r, shape, vgrad(lighten(body, 0.2f), deep, cy - hh, cy + hh), ow, darken(deep, 0.5f),
             around(cx, cy, hw, hh));
    // The perforation beside the star, and the star itself.
    for (int k = 0; k < 5; ++k) {
      const float py = cy - hh * 0.7f + hh * 0.35f * static_cast<float>(k);
      r.fill([&](float x, float y) { return sdf::circle(x, y, cx - hw * 0.5f, py, hh * 0.06f); }, darken(deep, 0.3f),
             around(cx - hw * 0.5f, py, hh * 0.08f, hh * 0.08f));
    }
    const auto star = sdf::star_points(cx + hw * 0.18f, cy, hh * 0.62f, hh * 0.28f, 5);
    outlined(r, [&](float x, float y) { return sdf::polygon(x, y, star); },
             vgrad(rgb8(255, 255, 230), ready ? rgb8(255, 236, 120) : rgb8(220, 230, 255), cy - hh, cy + hh), ow,
             darken(deep, 0.55f), poly_box(star));
    return;
  }
  if (has(n, "circle")) {
    const Sq q = square_of(r);
    const bool reached = has(n, "reached");
    const float cx = q.x(0.5f), cy = q.y(0.5f), R = q.l(0.46f), ow = q.l(0.08f);
    r.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, R); }, reached ? rgb8(255, 200, 50) : rgb8(120, 134, 180),
           around(cx, cy, R, R));
    r.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, R - ow); },
           vgrad(reached ? rgb8(60, 80, 170) : rgb8(40, 50, 96), reached ? rgb8(24, 34, 96) : rgb8(26, 32, 64), cy - R, cy + R),
           around(cx, cy, R, R));
    return;
  }
  // The season medal: two ribbons and a gold disc with a star.
  const Sq q = square_of(r);
  const float cx = q.x(0.5f), cy = q.y(0.58f), R = q.l(0.3f);
  for (int side : {-1, 1}) {
    const std::vector<sdf::Pt> ribbon{{cx + side * q.l(0.04f), cy}, {cx + side * q.l(0.3f), q.y(0.04f)},
                                      {cx + side * q.l(0.12f), q.y(0.04f)}, {cx - side * q.l(0.1f), cy}};
    r.fill([&](float x, float y) { return sdf::polygon(x, y, ribbon); }, side < 0 ? rgb8(230, 60, 90) : rgb8(70, 120, 240),
           poly_box(ribbon));
  }
  outlined(r, [&](float x, float y) { return sdf::circle(x, y, cx, cy, R); },
           vgrad(rgb8(255, 236, 130), rgb8(224, 140, 20), cy - R, cy + R), q.l(0.03f), rgb8(120, 70, 10), around(cx, cy, R, R));
  const auto star = sdf::star_points(cx, cy, R * 0.62f, R * 0.27f, 5);
  r.fill([&](float x, float y) { return sdf::polygon(x, y, star); }, rgb8(255, 250, 220), poly_box(star));
  (void)W;
  (void)H;
}

Rgba glow_colour(const std::string& n, bool& rainbow) {
  rainbow = has(n, "chromatic") || has(n, "rainbow");
  if (has(n, "blue")) return rgb8(40, 170, 255);
  if (has(n, "red")) return rgb8(255, 70, 40);
  if (has(n, "purple")) return rgb8(230, 70, 255);
  if (has(n, "yellow") || has(n, "coin") || has(n, "gold")) return rgb8(255, 220, 40);
  if (has(n, "green")) return rgb8(90, 240, 90);
  if (has(n, "power")) return rgb8(160, 110, 255);
  return Rgba{1, 1, 1, 1};
}

}  // namespace

std::vector<FieldStar> field_stars(float width, float height, std::uint32_t seed, float density) {
  Dice d{seed | 1u};
  const int n = static_cast<int>(width * height / 2600.f * density);
  const float unit = std::max(width, height) / 512.f;
  std::vector<FieldStar> stars;
  stars.reserve(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    FieldStar s;
    s.x = d.range(0, width);
    s.y = d.range(0, height);
    const float a = d.range(0.35f, 0.95f);
    s.colour = d.unit() < 0.2f ? Rgba{1, 0.93f, 0.6f, a} : Rgba{1, 1, 1, a};
    s.sparkle = d.unit() < 0.12f;
    s.radius = s.sparkle ? d.range(3.f, 7.f) * unit : d.range(0.6f, 1.8f) * unit;
    stars.push_back(s);
  }
  return stars;
}

Raster paint_field_star(bool sparkle_shape, int size) {
  Raster r(size, size);
  const float c = static_cast<float>(size) / 2;
  if (sparkle_shape) sparkle(r, c, c, c * kFieldSparkleReach);
  else r.fill([&](float x, float y) { return sdf::circle(x, y, c, c, c * kFieldDotReach); }, Rgba{1, 1, 1, 1}, r.all());
  return r;
}

std::uint32_t name_hash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

ArtLooks looks_from(const RosterContent& content) {
  ArtLooks out;
  for (std::size_t i = 0; i < content.tovakers.size() && i < content.looks.size(); ++i) {
    out.by_name.emplace(content.tovakers[i].weapName, content.looks[i]);
    for (const std::string& skin : content.tovakers[i].skins) out.by_name.emplace(skin, content.looks[i]);
  }
  for (const SkinEntry& s : content.skins) out.by_name[s.name] = s.look;
  return out;
}

PictureKind picture_kind(std::string_view name, const ArtLooks& looks) {
  if (name.rfind("model:", 0) == 0) return PictureKind::Model;
  if (looks.by_name.count(std::string(name))) return PictureKind::Portrait;
  const std::string n = lower(name);
  if (n.rfind("milestone", 0) == 0) return PictureKind::Milestone;
  if (n.rfind("roadleague", 0) == 0) return PictureKind::RoadLeague;
  if (n.rfind("roadcard", 0) == 0) return PictureKind::RoadCard;
  if (n.rfind("roadmultiplier", 0) == 0) return PictureKind::RoadMultiplier;
  if (n.rfind("roadremind", 0) == 0) return PictureKind::RoadRemind;
  if (n.rfind("pass", 0) == 0 &&
      (has(n, "plate") || has(n, "ticket") || has(n, "circle") || has(n, "medal") || n.rfind("passleft", 0) == 0))
    return PictureKind::Pass;
  if (n.rfind("hint", 0) == 0) return PictureKind::Hint;
  if (has(n, "sky")) return PictureKind::Sky;
  if (has(n, "platform")) return PictureKind::Platform;
  if (has(n, "pipe")) return PictureKind::Pipe;
  if (has(n, "cloudbank")) return PictureKind::CloudBank;
  if (has(n, "ground")) return PictureKind::Ground;
  if (has(n, "starfield")) return PictureKind::StarField;
  if (has(n, "startile")) return PictureKind::StarTile;
  if (has(n, "menulight")) return PictureKind::MenuLight;
  if (n.rfind("pattern", 0) == 0) return PictureKind::Pattern;
  if (n.rfind("reveal", 0) == 0) return PictureKind::Reveal;
  if (n.rfind("glow", 0) == 0 || has(n, "light")) return PictureKind::Glow;
  if (has(n, "banner")) return PictureKind::Banner;
  if (has(n, "button")) return PictureKind::Button;
  if (has(n, "starpower")) return PictureKind::StarPower;
  if (has(n, "gadget")) return PictureKind::Gadget;
  if (has(n, "powerpoint")) return PictureKind::PowerPoint;
  if (has(n, "bar")) return PictureKind::Bar;
  if (has(n, "box")) return PictureKind::Box;
  if (has(n, "coin")) return PictureKind::Coin;
  if (has(n, "gem") || has(n, "cryst")) return PictureKind::Gem;
  if (has(n, "trophy") || has(n, "cup")) return PictureKind::Trophy;
  if (n.rfind("rank", 0) == 0) return PictureKind::Rank;
  if (has(n, "league")) return PictureKind::League;
  if (has(n, "lock")) return PictureKind::Lock;
  if (has(n, "check")) return PictureKind::Check;
  if (has(n, "arrow")) return PictureKind::Arrow;
  if (has(n, "maxlevel") || has(n, "crown")) return PictureKind::Crown;
  if (has(n, "star")) return PictureKind::StarMark;
  if (has(n, "info")) return PictureKind::Info;
  if (has(n, "flip")) return PictureKind::Flip;
  if (has(n, "close")) return PictureKind::Close;
  if (has(n, "hand")) return PictureKind::Hand;
  if (has(n, "shadow")) return PictureKind::Shadow;
  if (has(n, "frame")) return PictureKind::Frame;
  if (has(n, "jump")) return PictureKind::ModeJump;
  if (has(n, "fly")) return PictureKind::ModeFly;
  return PictureKind::Badge;
}

Raster paint_picture(std::string_view name, int width, int height, const ArtLooks& looks) {
  Raster r(std::max(1, width), std::max(1, height));
  const std::string n = lower(name);
  const std::uint32_t h = name_hash(name);
  switch (picture_kind(name, looks)) {
    case PictureKind::Model: {
      const std::string who(name.substr(6));
      auto it = looks.by_name.find(who);
      const TovakerLook look = it != looks.by_name.end() ? it->second
                                                          : TovakerLook{"#7FD1FF", "#FFB347", "round", "none", 2};
      paint_tovaker(r, look, name_hash(who), true);
      break;
    }
    case PictureKind::Portrait: paint_tovaker(r, looks.by_name.at(std::string(name)), h, false); break;
    case PictureKind::Sky:
      if (has(n, "fly")) paint_day_sky(r);
      else if (has(n, "jump")) paint_paper_sky(r);
      else paint_sky(r);
      break;
    case PictureKind::Platform: paint_platform(r, n); break;
    case PictureKind::Pipe: paint_pipe(r, has(n, "top")); break;
    case PictureKind::CloudBank: paint_cloud_bank(r); break;
    case PictureKind::Ground: paint_ground(r, has(n, "start")); break;
    case PictureKind::StarField: paint_star_field(r, h, 1.f); break;
    case PictureKind::StarTile: paint_star_tile(r); break;
    case PictureKind::MenuLight: {
      const Rgba white{1, 1, 1, 1};
      paint_glow(r, &white, false, 0.7f);
      break;
    }
    case PictureKind::Glow: {
      bool rainbow = false;
      const Rgba c = glow_colour(n, rainbow);
      const bool rays = has(n, "rays") || has(n, "end") || has(n, "power") || has(n, "main") || rainbow;
      paint_glow(r, rainbow ? nullptr : &c, rays, has(n, "extra") ? 1.f : 0.9f);
      break;
    }
    case PictureKind::Pattern: paint_pattern(r, n); break;
    case PictureKind::Reveal: paint_reveal(r, n); break;
    case PictureKind::Box: paint_box(r, n); break;
    case PictureKind::Coin: paint_coin(r, has(n, "big")); break;
    case PictureKind::Gem: paint_gem(r, has(n, "big")); break;
    case PictureKind::Trophy: paint_trophy(r); break;
    case PictureKind::Rank: {
      int number = 0;
      for (char c : n)
        if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
      paint_shield(r, rank_colour(number / 5), number >= 25);
      break;
    }
    case PictureKind::League: paint_shield(r, hsv(static_cast<float>(h % 360) / 360.f, 0.6f, 1), true); break;
    case PictureKind::Lock: paint_lock(r, has(n, "grey")); break;
    case PictureKind::Check: paint_check(r); break;
    case PictureKind::Arrow: paint_arrow(r); break;
    case PictureKind::Crown: paint_crown(r); break;
    case PictureKind::StarMark: paint_star_icon(r, rgb8(255, 210, 40), 0.96f); break;
    case PictureKind::Info: paint_info(r); break;
    case PictureKind::Flip: paint_flip(r); break;
    case PictureKind::Close: paint_close(r); break;
    case PictureKind::Hand: paint_hand(r); break;
    case PictureKind::Hint: paint_hint(r, n); break;
    case PictureKind::Shadow: {
      const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
      paint_all(r, [&](float x, float y) {
        const float dx = (x - W / 2) / (W / 2), dy = (y - H / 2) / (H / 2);
        return Rgba{0.02f, 0.02f, 0.08f, clamp01(1 - (dx * dx + dy * dy)) * 0.5f};
      });
      break;
    }
    case PictureKind::Banner: paint_banner(r, n); break;
    case PictureKind::PowerPoint: paint_bolt_disc(r); break;
    case PictureKind::StarPower: paint_star_power(r, n); break;
    case PictureKind::Gadget: paint_gadget(r, n); break;
    case PictureKind::Frame: paint_frame(r); break;
    case PictureKind::Bar: paint_bar(r, n); break;
    case PictureKind::Button: {
      Rgba c = hsv(static_cast<float>(h % 360) / 360.f, 0.6f, 0.95f);
      if (has(n, "active") || has(n, "on")) c = rgb8(80, 210, 70);
      if (has(n, "idle")) c = rgb8(70, 110, 230);
      if (has(n, "off")) c = rgb8(120, 130, 150);
      paint_candy(r, c, std::min(r.width(), r.height()) * 0.3f);
      break;
    }
    case PictureKind::ModeJump: paint_mode_jump(r); break;
    case PictureKind::ModeFly: paint_mode_fly(r); break;
    case PictureKind::Milestone: paint_milestone(r, n); break;
    case PictureKind::Pass: paint_pass(r, n); break;
    case PictureKind::Badge: paint_badge(r, h); break;
    case PictureKind::RoadLeague: paint_road_league(r, n); break;
    case PictureKind::RoadCard: paint_road_card(r, n); break;
    case PictureKind::RoadMultiplier: paint_road_multiplier(r); break;
    case PictureKind::RoadRemind: paint_road_remind(r); break;
  }
  return r;
}

Raster paint_ui(UiPiece piece, int size, int width) {
  switch (piece) {
    case UiPiece::Button: {
      Raster r(kUiSliceTexture, kUiSliceTexture);
      const float W = kUiSliceTexture;
      const float ow = 3;
      auto shape = [&](float x, float y) { return sdf::round_box(x, y, W / 2, W / 2, W / 2 - ow - 1, W / 2 - ow - 1, kUiSliceCorner - ow - 2); };
      r.fill([&](float x, float y) { return shape(x, y) - ow; }, Rgba{0.28f, 0.28f, 0.32f, 1}, r.all());
      r.fill(shape, Rgba{0.58f, 0.58f, 0.6f, 1}, r.all());
      r.fill([&](float x, float y) { return std::max(shape(x, y), y - (W - ow - 9)); }, vgrad(Rgba{0.98f, 0.98f, 0.98f, 1}, Rgba{0.8f, 0.8f, 0.82f, 1}, 0, W),
             r.all());
      r.fill([&](float x, float y) { return std::max(shape(x, y) + 4, y - W * 0.4f); }, Rgba{1, 1, 1, 0.55f}, r.all());
      return r;
    }
    case UiPiece::Panel: {
      Raster r(kUiSliceTexture, kUiSliceTexture);
      const float W = kUiSliceTexture;
      auto shape = [&](float x, float y) { return sdf::round_box(x, y, W / 2, W / 2, W / 2 - 1, W / 2 - 1, kUiSliceCorner - 6); };
      r.fill(shape, Rgba{1, 1, 1, 1}, r.all());
      r.fill([&](float x, float y) { return shape(x, y) + 4; }, vgrad(Rgba{0.9f, 0.9f, 0.92f, 1}, Rgba{0.8f, 0.8f, 0.84f, 1}, 0, W), r.all());
      return r;
    }
    case UiPiece::Border: {
      Raster r(kUiSliceTexture, kUiSliceTexture);
      const float W = kUiSliceTexture;
      auto shape = [&](float x, float y) { return sdf::round_box(x, y, W / 2, W / 2, W / 2 - 2, W / 2 - 2, kUiSliceCorner - 6); };
      r.fill([&](float x, float y) { return std::fabs(shape(x, y) + 4) - 4; }, Rgba{1, 1, 1, 1}, r.all());
      r.fill([&](float x, float y) { return std::fabs(shape(x, y) + 11) - 2; }, Rgba{1, 1, 1, 0.35f}, r.all());
      return r;
    }
    case UiPiece::Fill: {
      // A window's backdrop: light from the top centre and a few soft round lights.
      const int h = std::max(32, size);
      Raster r(width > 0 ? width : h * 9 / 16, h);
      const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
      paint_all(r, [&](float x, float y) {
        const float t = y / H;
        const float dx = (x - W / 2) / W, dy = (y - H * 0.18f) / H;
        const float glow = std::max(0.f, 1 - (dx * dx * 3 + dy * dy * 6));
        const float v = std::min(1.f, 0.9f - 0.2f * t + 0.12f * glow * glow);
        return Rgba{v, v, std::min(1.f, v * 1.02f), 1};
      });
      Dice d{12345};
      for (int i = 0; i < 9; ++i) {
        const float cx = d.range(0, W), cy = d.range(0, H), rr = d.range(0.05f, 0.13f) * W;
        r.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, rr); }, Rgba{1, 1, 1, 0.06f}, around(cx, cy, rr * 1.6f, rr * 1.6f), rr * 0.5f);
      }
      return r;
    }
    case UiPiece::Spark: {
      Raster r(32, 32);
      paint_all(r, [](float x, float y) {
        const float d = sdf::length(x - 16, y - 16) / 16;
        return Rgba{1, 1, 1, clamp01(1 - d) * clamp01(1 - d)};
      });
      const auto star = sdf::star_points(16, 16, 15, 3, 4);
      r.fill([&](float x, float y) { return sdf::polygon(x, y, star); }, Rgba{1, 1, 1, 1}, r.all());
      return r;
    }
    case UiPiece::ButtonSharp: return paint_ui(UiPiece::Button, size, width);
    case UiPiece::PanelSharp: return paint_ui(UiPiece::Panel, size, width);
  }
  return Raster(1, 1);
}

}  // namespace plonky::window
