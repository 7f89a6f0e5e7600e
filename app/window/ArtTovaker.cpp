// The Tovakers, painted from their look: a portrait (head and body, for
// lists) or a model (the whole figure on its shadow).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/window/Art.h"
#include "app/window/ArtKit.h"

namespace plonky::window {

namespace {

using namespace art;

// The figure's outline as a callable signed distance: negative inside, zero on the edge, positive
// outside. It can therefore be passed straight to outlined() and shine(), and the measuring
// functions below probe it for the sign. Sizes are fractions of S, so one shape scales to any
// picture.
struct Body {
  std::string shape;
  float cx, cy, S;
  // Corner points for "tri" and "star", empty for the other shapes. make_body() fills them in
  // absolute coordinates, so changing cx, cy or S afterwards would leave them behind.
  std::vector<sdf::Pt> poly;
  float operator()(float x, float y) const {
    const float u = S;
    if (shape == "tall") return sdf::round_box(x, y, cx, cy, 0.25f * u, 0.37f * u, 0.22f * u);
    if (shape == "square") return sdf::round_box(x, y, cx, cy, 0.33f * u, 0.3f * u, 0.1f * u);
    // Subtracting a constant grows the polygon by 0.06 S and rounds its corners, so the drawn body
    // is larger than its points suggest.
    if (shape == "tri" || shape == "star") return sdf::polygon(x, y, poly) - 0.06f * u;
    if (shape == "blob") {
      // Five overlapping circles; the smooth unions melt the joins over a width of 0.08 S so that
      // no creases show.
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
    // "round" has no test of its own and ends here, as does a shape name that is not recognised.
    return sdf::circle(x, y, cx, cy, 0.34f * u);
  }
};

// Bodies should be built here, because "tri" and "star" need their points worked out for the given
// centre and scale. y grows downwards, so the triangle's first point is its tip; with the rounding
// in Body it reaches 0.39 S above the centre.
Body make_body(const std::string& shape, float cx, float cy, float S) {
  Body b{shape, cx, cy, S, {}};
  if (shape == "tri")
    b.poly = {{cx, cy - 0.33f * S}, {cx + 0.34f * S, cy + 0.29f * S}, {cx - 0.34f * S, cy + 0.29f * S}};
  if (shape == "star") b.poly = sdf::star_points(cx, cy + 0.03f * S, 0.41f * S, 0.25f * S, 5);
  return b;
}

// The first y (from above) where the body begins at column x, or cy.
float body_top(const Body& b, float x) {
  // Steps down half a unit at a time, so the result is that precise. Starting a full S above the
  // centre is high enough because the shapes stay well within that distance.
  for (float y = b.cy - b.S; y < b.cy; y += 0.5f)
    if (b(x, y) < 0) return y;
  return b.cy;
}
// The mirror of body_top(), scanning up from a full S below the centre. It returns cy when the
// column meets no body in the lower half.
float body_bottom(const Body& b, float x) {
  for (float y = b.cy + b.S; y > b.cy; y -= 0.5f)
    if (b(x, y) < 0) return y;
  return b.cy;
}
// Measures along row y from the right towards the centre line and returns the distance from cx, or
// 0 if the row misses the body. The left side is not measured, so for lopsided shapes such as
// "blob" the result describes the right side.
float body_half_width(const Body& b, float y) {
  for (float x = b.cx + b.S; x > b.cx; x -= 0.5f)
    if (b(x, y) < 0) return x - b.cx;
  return 0;
}

// Where a figure stands in its picture and the colours it is drawn in, all
// derived once from the look; every part below is placed relative to these.
struct Figure {
  // S is the unit that the parts below are measured in; cx and cy are the body's centre in picture
  // coordinates.
  float S = 0, cx = 0, cy = 0;
  Body body;
  Rgba body_c, accent, line;
  float ow = 0;                     // outline width
  float top = 0, bottom = 0;        // the body's extent on the centre line
  float eye_y = 0, half = 0;        // eye height, and the body's half width just below it
};

// How far the feature reaches above the body, in S.
float feature_reach(const std::string& feature) {
  // These heights must cover what the feature painters draw above the body. The hat's crown ends
  // 0.19 S above it and the outline adds about 0.03 S, hence 0.22. If a painter is made to reach
  // higher, raise its value here too, or place_figure() will leave too little room.
  return feature == "crest" || feature == "antenna" ? 0.25f
         : feature == "hat" || feature == "spikes"  ? 0.22f
         : feature == "horns"                       ? 0.2f
         : feature == "halo"                        ? 0.16f
         : feature == "ears"                        ? 0.14f
                                                    : 0.04f;
}

// The largest figure whose top (with its feature) and bottom (with feet and
// shadow) both fit, centred in the picture.
Figure place_figure(const TovakerLook& look, float w, float h, bool model) {
  const float cx = w * 0.5f;
  const float above = feature_reach(look.feature);
  // Room below the body. The feet reach 0.05 S down plus their outline, which needs 0.08; the
  // model's shadow reaches 0.12 S plus its soft edge.
  const float below = model ? 0.14f : 0.08f;
  // The first size to try. A 100 by 100 picture starts at 90 for a portrait and at 84 * 0.92,
  // about 77, for a model.
  float S = model ? std::min(w, h * 0.84f) * 0.92f : std::min(w, h) * 0.9f;
  float cy = h * 0.5f;
  // Each failed try shrinks the figure by 6%, down to about 48% of the first size after twelve. If
  // none of them fits, the last size is used with the body's centre at mid-height.
  for (int attempt = 0; attempt < 12; ++attempt) {
    const Body trial = make_body(look.shape, cx, h * 0.5f, S);
    // t is negative, being the distance up from the middle to the top of the feature, and b is the
    // distance down to the feet or shadow. Both are relative to the body's centre, so they still
    // hold when cy moves.
    const float t = body_top(trial, cx) - h * 0.5f - above * S;  // relative to the centre
    const float b = body_bottom(trial, cx) - h * 0.5f + below * S;
    // Half the width including arms. The floor of 0.34 S covers bodies that are narrow at the
    // middle row, and 0.12 S is the allowance for an arm.
    const float side = std::max(body_half_width(trial, h * 0.5f), 0.34f * S) + 0.12f * S;
    if (b - t <= h * 0.94f && 2 * side <= w * 0.98f) {
      // Moves the body so that its whole extent is centred, not the body alone. A round portrait
      // without a feature at S = 90 has t near -34.2 and b near 37.8, so the body sits 1.8 above
      // the middle.
      cy = h * 0.5f - (t + b) * 0.5f;
      break;
    }
    S *= 0.94f;
  }
  Figure g;
  g.S = S;
  g.cx = cx;
  g.cy = cy;
  g.body_c = saturate(hex_colour(look.body, rgb8(120, 180, 255)), 1.15f);
  g.accent = saturate(hex_colour(look.accent, rgb8(255, 200, 60)), 1.15f);
  g.line = darken(saturate(g.body_c, 1.3f), 0.68f);
  // Outlines scale with the figure but never get thinner than 1.5, a floor that takes over below
  // an S of about 54.
  g.ow = std::max(1.5f, 0.028f * S);
  // The trial bodies stood at mid-height, so the final one is built again at the chosen centre.
  // The measurements below depend on it and on each other: eye_y must be set before `half`.
  g.body = make_body(look.shape, cx, cy, S);
  g.top = body_top(g.body, cx);
  g.bottom = body_bottom(g.body, cx);
  // Eyes sit a little above the centre, higher on a tall body. The triangle's negative value puts
  // them 0.03 S below it, where the shape is wider.
  g.eye_y = cy - (look.shape == "tri" ? -0.03f : look.shape == "tall" ? 0.1f : 0.05f) * S;
  // Measured 0.12 S below the eyes. The floor keeps the arms apart when the body is very narrow at
  // that row.
  g.half = std::max(0.12f * S, body_half_width(g.body, g.eye_y + 0.12f * S));
  return g;
}

// Painted before the other parts so that the feet and body cover it. It is centred slightly below
// the body, at foot level, with a soft edge.
void paint_ground_shadow(Raster& r, const Figure& g) {
  const float S = g.S, cx = g.cx, gy = g.bottom + 0.05f * S;
  r.fill([&](float x, float y) { return sdf::ellipse(x, y, cx, gy, 0.36f * S, 0.07f * S); },
         Rgba{0.02f, 0.02f, 0.1f, 0.35f}, around(cx, gy, 0.4f * S, 0.1f * S), 0.05f * S);
}

// Ears: pointy with an accent inside when the seed is even, else round.
void paint_ears(Raster& r, const Figure& g, std::uint32_t seed) {
  const float S = g.S, cx = g.cx, ow = g.ow;
  const Rgba body_c = g.body_c, accent = g.accent, line = g.line;
  for (float s : {-1.f, 1.f}) {
    // The ears sit at most 0.24 S from the centre line, closer on a narrow body. Their base lies
    // below the top of the head, where the torso painted later can hide it.
    const float ex = cx + s * std::min(g.half, 0.24f * S), ey = g.top + 0.09f * S;
    // Reads the seed itself, not the dice: the dice are started with the low bit set, so whether
    // the seed was even is lost there.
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
}

void paint_horns(Raster& r, const Figure& g) {
  const float S = g.S, cx = g.cx, top = g.top;
  for (float s : {-1.f, 1.f}) {
    // The first two points are the base, below the top of the body, and the third is the tip, 0.17
    // S above it. Multiplying by s mirrors the horn to the other side.
    const std::vector<sdf::Pt> p{{cx + s * 0.07f * S, top + 0.07f * S},
                                 {cx + s * 0.2f * S, top + 0.1f * S},
                                 {cx + s * 0.27f * S, top - 0.17f * S}};
    outlined(r, [&](float x, float y) { return sdf::polygon(x, y, p) - 0.012f * S; },
             vgrad(lighten(g.accent, 0.35f), g.accent, top - 0.17f * S, top + 0.1f * S), g.ow, g.line, poly_box(p, 0.02f * S));
  }
}

// Five spikes fanned over the top, each rooted just inside the body's edge.
void paint_spikes(Raster& r, const Figure& g) {
  const float S = g.S, cx = g.cx, cy = g.cy;
  for (int i = 0; i < 5; ++i) {
    // Angles run from -150 to -30 degrees in steps of 30. With y growing downwards, -90 points
    // straight up, which is the middle spike.
    const float a = (-150.f + 30.f * static_cast<float>(i)) * kPi / 180.f;
    const float dx = std::cos(a), dy = std::sin(a);
    // Walks outwards from the centre until the distance turns positive, which finds the edge to
    // within half a unit for any body shape.
    float edge = 0;
    for (float t = 0; t < S; t += 0.5f)
      if (g.body(cx + dx * t, cy + dy * t) > 0) {
        edge = t;
        break;
      }
    // The base is set 0.05 S inside the edge so that the torso hides it. The tip adds the same
    // 0.05 S back and therefore ends 0.15 S outside the edge.
    const float bx = cx + dx * (edge - 0.05f * S), by = cy + dy * (edge - 0.05f * S);
    // The spike's direction turned by a quarter, used to spread the two base corners to either
    // side.
    const float px = -dy, py = dx;
    const float len = 0.15f * S, wid = 0.075f * S;
    const std::vector<sdf::Pt> p{{bx + px * wid, by + py * wid}, {bx + dx * (len + 0.05f * S), by + dy * (len + 0.05f * S)},
                                 {bx - px * wid, by - py * wid}};
    outlined(r, [&](float x, float y) { return sdf::polygon(x, y, p) - 0.01f * S; }, lighten(g.accent, 0.1f), g.ow, g.line,
             poly_box(p, 0.02f * S));
  }
}

void paint_crest(Raster& r, const Figure& g) {
  const float S = g.S;
  const float hs[3] = {0.15f, 0.22f, 0.16f};
  for (int i = 0; i < 3; ++i) {
    const float x0 = g.cx + (static_cast<float>(i) - 1.f) * 0.085f * S;
    // Each of the three spikes starts from the body's top at its own column, so the crest follows
    // a curved or sloping head instead of floating beside it.
    const float t0 = body_top(g.body, x0);
    const std::vector<sdf::Pt> p{{x0 - 0.06f * S, t0 + 0.06f * S}, {x0 + 0.02f * S, t0 - hs[i] * S},
                                 {x0 + 0.06f * S, t0 + 0.06f * S}};
    outlined(r, [&](float x, float y) { return sdf::polygon(x, y, p) - 0.012f * S; },
             vgrad(lighten(g.accent, 0.3f), g.accent, t0 - hs[i] * S, t0), g.ow, g.line, poly_box(p, 0.02f * S));
  }
}

// The antenna's stalk goes behind the body; its bulb is drawn in front.
void paint_antenna_stalk(Raster& r, const Figure& g) {
  const float S = g.S, cx = g.cx, top = g.top;
  r.fill([&](float x, float y) { return sdf::segment(x, y, cx, top + 0.03f * S, cx + 0.07f * S, top - 0.17f * S, 0.018f * S); },
         g.line, around(cx + 0.035f * S, top - 0.07f * S, 0.06f * S, 0.13f * S));
}

// Draws what the torso must overlap, so it has to run before paint_torso(). Hats and halos have no
// part here, and a feature name that is not listed draws nothing.
void paint_features_behind(Raster& r, const Figure& g, const std::string& f, std::uint32_t seed) {
  if (f == "ears") paint_ears(r, g, seed);
  else if (f == "horns") paint_horns(r, g);
  else if (f == "spikes") paint_spikes(r, g);
  else if (f == "crest") paint_crest(r, g);
  else if (f == "antenna") paint_antenna_stalk(r, g);
}

// Runs before the torso, which then covers the inner ends of the arms and the upper part of the
// feet. Arms hang from the eye height and feet from the body's bottom, so both follow the shape.
void paint_limbs(Raster& r, const Figure& g) {
  const float S = g.S, cx = g.cx;
  const Rgba limb = darken(g.body_c, 0.1f);
  const float arm_y = g.eye_y + 0.2f * S;
  for (float s : {-1.f, 1.f}) {
    // The shoulder starts 0.03 S inside the measured half width so that no gap opens between arm
    // and body.
    const float ax = cx + s * (g.half - 0.03f * S);
    const float bx = cx + s * (g.half + 0.06f * S);
    const float by = arm_y + 0.09f * S;
    outlined(r, [&](float x, float y) { return sdf::segment(x, y, ax, arm_y, bx, by, 0.05f * S); }, limb, g.ow, g.line,
             around((ax + bx) * 0.5f, (arm_y + by) * 0.5f, 0.2f * S, 0.15f * S));
    const float fx = cx + s * 0.13f * S, fy = g.bottom - 0.01f * S;
    outlined(r, [&](float x, float y) { return sdf::ellipse(x, y, fx, fy, 0.1f * S, 0.06f * S); },
             darken(g.body_c, 0.2f), g.ow, g.line, around(fx, fy, 0.11f * S, 0.07f * S));
  }
}

// The body, shaded from a light top to a darker rim, its belly patch and shine.
void paint_torso(Raster& r, const Figure& g) {
  const float S = g.S, cx = g.cx, top = g.top, bottom = g.bottom;
  const Body& body = g.body;
  const Rgba body_c = g.body_c;
  outlined(r, body,
           [&](float x, float y) {
             // 0 at the top of the body and 1 at the bottom. The floor of 1 avoids a division by
             // zero on a tiny figure.
             const float t = clamp01((y - top) / std::max(1.f, bottom - top));
             Rgba c = mix(lighten(body_c, 0.22f), darken(body_c, 0.16f), t);
             // Rises from 0 at a depth of 0.09 S to 1 on the edge, where the colour is pulled 55%
             // of the way to the dark tone.
             const float rim = smoothstep(-0.09f * S, 0.f, body(x, y));
             return mix(c, darken(body_c, 0.32f), rim * 0.55f);
           },
           g.ow, g.line, r.all());
  // Sits 0.3 S below the eyes but at least 0.14 S above the bottom. On a round body the second
  // limit decides: 0.2 S below the centre instead of 0.25 S.
  const float belly_y = std::min(bottom - 0.14f * S, g.eye_y + 0.3f * S);
  r.fill([&](float x, float y) {
           // Adding the outline width shrinks the body for this test, so the patch stops short of
           // the rim.
           return std::max(sdf::ellipse(x, y, cx, belly_y, 0.17f * S, 0.12f * S), body(x, y) + g.ow);
         },
         with_alpha(lighten(g.accent, 0.25f), 0.9f), around(cx, belly_y, 0.18f * S, 0.13f * S));
  shine(r, body, cx - 0.13f * S, top + 0.1f * S, 0.11f * S, 0.06f * S, 0.5f);
}

// Rosy cheeks on two figures in three.
void paint_cheeks(Raster& r, const Figure& g, Dice& dice) {
  // The roll is made whether or not cheeks follow, so the eyes and mouth get the same later rolls
  // either way.
  if (dice.next() % 3 == 0) return;
  const float S = g.S;
  for (float s : {-1.f, 1.f}) {
    const float kx = g.cx + s * 0.19f * S, ky = g.eye_y + 0.12f * S;
    r.fill([&](float x, float y) { return std::max(sdf::ellipse(x, y, kx, ky, 0.05f * S, 0.03f * S), g.body(x, y)); },
           Rgba{1, 0.45f, 0.55f, 0.5f}, around(kx, ky, 0.06f * S, 0.04f * S), 2.5f);
  }
}

struct Eye {
  float x, y, r;
};

// Gives centres and radii for one, two or three eyes; a count other than 1 or 2 gets three, the
// third one higher and on the centre line. More eyes means smaller ones.
std::vector<Eye> eye_places(const Figure& g, int eyes) {
  const float S = g.S, cx = g.cx, eye_y = g.eye_y;
  if (eyes == 1) return {{cx, eye_y, 0.11f * S}};
  if (eyes == 2) return {{cx - 0.11f * S, eye_y, 0.075f * S}, {cx + 0.11f * S, eye_y, 0.075f * S}};
  return {{cx - 0.13f * S, eye_y + 0.02f * S, 0.06f * S},
          {cx + 0.13f * S, eye_y + 0.02f * S, 0.06f * S},
          {cx, eye_y - 0.1f * S, 0.055f * S}};
}

// Eyes that all look the same way, with a frowning brow on one figure in four.
void paint_eyes(Raster& r, const Figure& g, int eyes, Dice& dice) {
  const float S = g.S, cx = g.cx, ow = g.ow;
  const Rgba line = g.line;
  // Rolled once, before the loop, so that the eyes share one gaze. Three rolls are used here
  // whatever the number of eyes, so the mouth's roll does not depend on that number.
  const float look_x = dice.range(-0.15f, 0.2f), look_y = dice.range(0.f, 0.2f);
  const Rgba iris = mix(darken(g.accent, 0.35f), rgb8(40, 30, 60), 0.35f);
  const bool angry = dice.next() % 4 == 0;
  for (const Eye& e : eye_places(g, eyes)) {
    // Each eye is built from the back: dark rim, white, iris, pupil, highlight. Changing the order
    // would hide the smaller discs.
    r.fill([&](float x, float y) { return sdf::circle(x, y, e.x, e.y, e.r + ow * 0.8f); }, line, around(e.x, e.y, e.r + ow, e.r + ow));
    r.fill([&](float x, float y) { return sdf::circle(x, y, e.x, e.y, e.r); }, vgrad(Rgba{1, 1, 1, 1}, rgb8(220, 228, 240), e.y - e.r, e.y + e.r),
           around(e.x, e.y, e.r, e.r));
    const float ix = e.x + look_x * e.r, iy = e.y + look_y * e.r;
    r.fill([&](float x, float y) { return std::max(sdf::circle(x, y, ix, iy, e.r * 0.62f), sdf::circle(x, y, e.x, e.y, e.r)); },
           iris, around(ix, iy, e.r * 0.62f, e.r * 0.62f));
    // Needs no clipping to the white: the gaze moves it by at most about 0.28 of the eye's radius,
    // and with its own 0.34 it stays inside.
    r.fill([&](float x, float y) { return sdf::circle(x, y, ix, iy, e.r * 0.34f); }, rgb8(12, 10, 24), around(ix, iy, e.r * 0.34f, e.r * 0.34f));
    r.fill([&](float x, float y) { return sdf::circle(x, y, ix - e.r * 0.22f, iy - e.r * 0.25f, e.r * 0.17f); }, Rgba{1, 1, 1, 0.95f},
           around(ix - e.r * 0.22f, iy - e.r * 0.25f, e.r * 0.2f, e.r * 0.2f));
    if (angry) {
      // Tilts the brow down towards the middle of the face. On the left eye the outer end is 1.55
      // radii above the centre and the inner end 0.95; the right eye mirrors this, and an eye on
      // the centre line gets a level brow.
      const float s = e.x < cx ? 1.f : e.x > cx ? -1.f : 0.f;
      r.fill([&](float x, float y) {
               return sdf::segment(x, y, e.x - e.r * 1.0f, e.y - e.r * (1.25f + 0.3f * s), e.x + e.r * 1.0f,
                                   e.y - e.r * (1.25f - 0.3f * s), 0.022f * S);
             },
             line, around(e.x, e.y - e.r * 1.25f, e.r * 1.3f, e.r * 0.8f));
    }
  }
}

// One of four mouths: a wide smile, open with a tongue, a toothy grin or a surprised "o".
void paint_mouth(Raster& r, const Figure& g, int eyes, Dice& dice) {
  const float S = g.S, cx = g.cx, ow = g.ow;
  const Rgba line = g.line;
  // A single eye is larger, so the mouth moves down by another 0.04 S to clear it.
  const float my = g.eye_y + (eyes == 1 ? 0.19f : 0.15f) * S;
  const Rgba mouth_c = rgb8(90, 16, 40);
  switch (dice.next() % 4) {
    case 0: {
      const float R = 0.1f * S, ccy = my - 0.06f * S;
      auto smile = [&](float x, float y) {
        // A ring 0.034 S thick, cut so that the part lower than 0.03 S below its centre remains:
        // the lower arc is the smile.
        return std::max(std::fabs(sdf::circle(x, y, cx, ccy, R)) - 0.017f * S, (ccy + 0.03f * S) - y);
      };
      r.fill(smile, line, around(cx, my, 0.13f * S, 0.08f * S));
      break;
    }
    case 1: {
      // The lower half of an ellipse, cut flat at the level of its centre.
      auto mouth = [&](float x, float y) { return std::max(sdf::ellipse(x, y, cx, my - 0.02f * S, 0.085f * S, 0.075f * S), (my - 0.02f * S) - y); };
      outlined(r, mouth, mouth_c, ow * 0.7f, line, around(cx, my + 0.02f * S, 0.1f * S, 0.08f * S));
      // The tongue is clipped to the mouth's shape, so it cannot spill over the lower lip.
      r.fill([&](float x, float y) { return std::max(sdf::ellipse(x, y, cx + 0.01f * S, my + 0.045f * S, 0.05f * S, 0.03f * S), mouth(x, y)); },
             rgb8(255, 110, 140), around(cx, my + 0.045f * S, 0.06f * S, 0.04f * S));
      break;
    }
    case 2: {
      auto mouth = [&](float x, float y) { return sdf::round_box(x, y, cx, my, 0.1f * S, 0.045f * S, 0.04f * S); };
      outlined(r, mouth, mouth_c, ow * 0.7f, line, around(cx, my, 0.11f * S, 0.06f * S));
      // Fills the upper part of the mouth with white for the teeth and leaves the dark colour
      // below.
      r.fill([&](float x, float y) { return std::max(mouth(x, y), y - (my - 0.005f * S)); }, Rgba{1, 1, 1, 1},
             around(cx, my, 0.11f * S, 0.06f * S));
      break;
    }
    default: {
      outlined(r, [&](float x, float y) { return sdf::ellipse(x, y, cx, my, 0.04f * S, 0.05f * S); }, mouth_c, ow * 0.7f, line,
               around(cx, my, 0.05f * S, 0.06f * S));
      break;
    }
  }
}

// Layered as crown, band, then brim: the brim comes last and covers the crown's bottom edge and
// the lower part of the band. It rests just below the top of the body, so the hat looks worn.
void paint_hat(Raster& r, const Figure& g) {
  const float S = g.S, cx = g.cx, top = g.top, ow = g.ow;
  const Rgba hat = g.accent;
  auto crown = [&](float x, float y) { return sdf::round_box(x, y, cx, top - 0.08f * S, 0.14f * S, 0.11f * S, 0.035f * S); };
  auto brim = [&](float x, float y) { return sdf::round_box(x, y, cx, top + 0.02f * S, 0.23f * S, 0.03f * S, 0.03f * S); };
  outlined(r, crown, vgrad(lighten(hat, 0.2f), darken(hat, 0.15f), top - 0.19f * S, top + 0.03f * S), ow, g.line,
           around(cx, top - 0.08f * S, 0.15f * S, 0.12f * S));
  r.fill([&](float x, float y) { return sdf::round_box(x, y, cx, top - 0.015f * S, 0.14f * S, 0.022f * S, 0.01f * S); },
         mix(g.body_c, Rgba{1, 1, 1, 1}, 0.4f), around(cx, top, 0.15f * S, 0.04f * S));
  outlined(r, brim, darken(hat, 0.1f), ow, g.line, around(cx, top + 0.02f * S, 0.24f * S, 0.04f * S));
  shine(r, crown, cx - 0.06f * S, top - 0.14f * S, 0.04f * S, 0.025f * S, 0.45f);
}

void paint_halo(Raster& r, const Figure& g) {
  const float S = g.S, cx = g.cx, hy = g.top - 0.08f * S;
  // The absolute value of the ellipse's distance turns it into a hollow ring, 0.018 S thick to
  // each side of the line. The same shape is filled first with a wide soft edge as a glow, then
  // drawn sharply.
  auto ring = [&](float x, float y) { return std::fabs(sdf::ellipse(x, y, cx, hy, 0.17f * S, 0.05f * S)) - 0.018f * S; };
  r.fill(ring, with_alpha(lighten(rgb8(255, 220, 80), 0.3f), 0.35f), around(cx, hy, 0.22f * S, 0.1f * S), 0.05f * S);
  outlined(r, ring, rgb8(255, 214, 64), g.ow * 0.6f, darken(rgb8(255, 180, 0), 0.45f), around(cx, hy, 0.2f * S, 0.08f * S));
}

void paint_antenna_bulb(Raster& r, const Figure& g) {
  // Must match the upper end of the line in paint_antenna_stalk(), or the bulb comes off its
  // stalk.
  const float S = g.S, bx = g.cx + 0.07f * S, by = g.top - 0.17f * S;
  r.fill([&](float x, float y) { return sdf::circle(x, y, bx, by, 0.09f * S); }, with_alpha(g.accent, 0.35f),
         around(bx, by, 0.1f * S, 0.1f * S), 0.05f * S);
  outlined(r, [&](float x, float y) { return sdf::circle(x, y, bx, by, 0.05f * S); },
           vgrad(lighten(g.accent, 0.5f), g.accent, by - 0.05f * S, by + 0.05f * S), g.ow, g.line, around(bx, by, 0.06f * S, 0.06f * S));
}

// Runs after the torso and face, for features that lie on top of the body. The antenna is the one
// feature with a part both here and behind.
void paint_features_front(Raster& r, const Figure& g, const std::string& f) {
  if (f == "hat") paint_hat(r, g);
  else if (f == "halo") paint_halo(r, g);
  else if (f == "antenna") paint_antenna_bulb(r, g);
}

}  // namespace

// Paints from back to front, so the order of the calls decides what covers what. Cheeks, eyes and
// mouth share one Dice and draw from it in turn; swapping them would change the faces that
// existing seeds produce. The figure is measured once and is not changed afterwards.
void paint_tovaker(Raster& r, const TovakerLook& look, std::uint32_t seed, bool model) {
  const Figure g = place_figure(look, static_cast<float>(r.width()), static_cast<float>(r.height()), model);
  // The low bit is set because the generator cannot leave zero. The ears get the unchanged seed
  // instead, since they depend on that bit.
  Dice dice{seed | 1u};
  if (model) paint_ground_shadow(r, g);
  paint_features_behind(r, g, look.feature, seed);
  paint_limbs(r, g);
  paint_torso(r, g);
  paint_cheeks(r, g, dice);
  // Brings the count into the range the face painters handle: 0 becomes 1 and 5 becomes 3. The
  // eyes and mouth use the same value so that their spacing agrees.
  const int eyes = std::clamp(look.eyes, 1, 3);
  paint_eyes(r, g, eyes, dice);
  paint_mouth(r, g, eyes, dice);
  paint_features_front(r, g, look.feature);
}

}  // namespace plonky::window
