// Icons: coins, gems, trophies, boxes, rank shields, locks and marks, the
// milestone medals, star powers and gadgets. Each is designed in a square
// centred in its picture.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "app/window/Art.h"
#include "app/window/ArtKit.h"
#include "app/window/ArtPainters.h"

namespace plonky::window::art {

// ------------------------------------------------------------------ icons

void paint_coin(Raster& r, bool big) {
  // The big coin is laid out in a smaller square, which leaves room around it for the glow and for
  // the two sparkles that sit near its edge.
  const Sq q = square_of(r, big ? 0.8f : 0.96f);
  const float cx = q.x(0.5f), cy = q.y(0.5f), R = q.l(0.44f), ow = std::max(1.5f, q.l(0.04f));
  if (big) {
    // The glow is sized from the whole picture rather than from the square, and it goes down first
    // so that the coin covers its middle and the light shows around the rim.
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    r.fill([&](float x, float y) { return sdf::circle(x, y, W / 2, H / 2, std::min(W, H) * 0.3f); },
           Rgba{1, 0.85f, 0.3f, 0.35f}, r.all(), std::min(W, H) * 0.18f);
  }
  auto rim = [&](float x, float y) { return sdf::circle(x, y, cx, cy, R); };
  outlined(r, rim, vgrad(rgb8(255, 232, 110), rgb8(226, 140, 0), cy - R, cy + R), ow, rgb8(130, 72, 0), around(cx, cy, R, R));
  auto face = [&](float x, float y) { return sdf::circle(x, y, cx, cy, R * 0.76f); };
  r.fill(face, vgrad(rgb8(255, 206, 50), rgb8(255, 236, 130), cy - R, cy + R), around(cx, cy, R, R));
  r.stroke(face, q.l(0.03f), rgb8(200, 120, 0), around(cx, cy, R, R));
  // Two copies of the same star, one set 0.03 of the square lower. The lower, darker one is filled
  // first and peeks out under the pale one, so the star looks raised. Both are grown by 0.01,
  // which also rounds their points.
  const auto star = sdf::star_points(cx, cy + q.l(0.01f), R * 0.46f, R * 0.2f, 5);
  const auto star_shadow = sdf::star_points(cx, cy + q.l(0.04f), R * 0.46f, R * 0.2f, 5);
  r.fill([&](float x, float y) { return sdf::polygon(x, y, star_shadow) - q.l(0.01f); }, rgb8(205, 125, 0), poly_box(star_shadow));
  r.fill([&](float x, float y) { return sdf::polygon(x, y, star) - q.l(0.01f); }, rgb8(255, 248, 200), poly_box(star));
  // Passing the rim shape ties the highlight to the coin's outline; it comes after the face and
  // star so that it lies on top of them.
  shine(r, rim, cx - R * 0.35f, cy - R * 0.5f, R * 0.3f, R * 0.16f, 0.6f);
  if (big) {
    sparkle(r, cx + R * 0.75f, cy - R * 0.8f, q.l(0.11f));
    sparkle(r, cx - R * 0.9f, cy + R * 0.55f, q.l(0.07f));
  }
}

// Paints one solid green pentagon with an outline, then lays six lighter and darker facets over
// it. The facets share their corner points and together tile the pentagon, so moving a corner
// means changing it in the outline and in each facet that uses it.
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
  // Adding 0.4 to the distance shrinks each facet by 0.4 of a picture unit on all sides.
  // Neighbours therefore don't quite touch, and the base green shows through as a fine seam
  // between them.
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

// Builds the trophy from back to front: handles, stem, base, cup, star. Each later part hides the
// rough joint of the one before, so the order of the calls matters.
void paint_trophy(Raster& r) {
  const Sq q = square_of(r);
  const Rgba g0 = rgb8(255, 236, 120), g1 = rgb8(232, 150, 0), line = rgb8(120, 66, 0);
  const float ow = std::max(1.5f, q.l(0.035f));
  for (float s : {-1.f, 1.f}) {
    const float hx = q.x(0.5f + s * 0.28f), hy = q.y(0.34f);
    // The absolute distance to a circle, less 0.035, gives a ring 0.07 thick and not a filled
    // disc. The ring's centre is at 0.22 on the left while the cup's side is at 0.24, so the cup
    // drawn later covers the inner part and leaves an ear showing.
    auto handle = [&](float x, float y) { return std::fabs(sdf::circle(x, y, hx, hy, q.l(0.1f))) - q.l(0.035f); };
    outlined(r, handle, g1, ow, line, around(hx, hy, q.l(0.16f), q.l(0.16f)));
  }
  // A rounded box forms the straight upper part, from 0.15 to 0.39, and an ellipse reaching down
  // to 0.60 forms the rounded bottom. The max keeps just the part of the ellipse below 0.3; the
  // min joins the two into one shape with a single outline.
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
  // The stem runs from 0.57 to 0.77. The base starts at 0.74 and the cup ends at 0.60, so both
  // overlap it and hide its ends once they are drawn.
  outlined(r, stem, g1, ow, line, around(q.x(0.5f), q.y(0.67f), q.l(0.08f), q.l(0.12f)));
  outlined(r, base, vgrad(rgb8(200, 110, 40), rgb8(130, 60, 20), q.y(0.74f), q.y(0.92f)), ow, line,
           around(q.x(0.5f), q.y(0.83f), q.l(0.25f), q.l(0.1f)));
  outlined(r, cup, vgrad(g0, g1, q.y(0.15f), q.y(0.6f)), ow, line, around(q.x(0.5f), q.y(0.37f), q.l(0.28f), q.l(0.24f)));
  const auto star = sdf::star_points(q.x(0.5f), q.y(0.36f), q.l(0.11f), q.l(0.05f), 5);
  r.fill([&](float x, float y) { return sdf::polygon(x, y, star); }, rgb8(255, 250, 215), poly_box(star));
  shine(r, cup, q.x(0.38f), q.y(0.22f), q.l(0.06f), q.l(0.04f), 0.6f);
}

// The name picks the colours and extras, and the drawing below is the same for all boxes. "mega"
// is tested before "big", so a name holding both is painted as mega. A name holding "tovak" and
// neither of those keeps the blue body.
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
    // Other names take their hue from the name's hash, so no table has to be kept. The remainder
    // is divided by 360 to give a hue from 0 to just under 1: a remainder of 90 gives 0.25.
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
  // The lid reaches down to 0.48 and the lower part starts at 0.43. Drawing the lid second hides
  // the lower part's top edge.
  outlined(r, lid, vgrad(lighten(body, 0.3f), body, q.y(0.22f), q.y(0.48f)), ow, line, around(q.x(0.5f), q.y(0.35f), q.l(0.39f), q.l(0.14f)));
  // One belt across the seam and two upright straps, joined with min. The outer max clips them to
  // the union of lid and lower part. Without it the belt, as wide as the lid (0.12 to 0.88), would
  // stick out past the narrower lower part (0.14 to 0.86).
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
  // The clamp keeps the index inside the eight entries, so a tier of -1 gives the first colour and
  // a tier of 9 the last. Its upper bound must follow the length of the table.
  return kTiers[std::clamp(tier, 0, 7)];
}

// Draws the optional wings, the outer shield, a smaller dark field inside it and a highlight, with
// all shades derived from the one colour given. The field is left empty.
void paint_shield(Raster& r, Rgba c, bool wings) {
  const Sq q = square_of(r);
  auto P = [&](float u, float v) { return sdf::Pt{q.x(u), q.y(v)}; };
  const Rgba line = darken(saturate(c, 1.2f), 0.7f);
  const float ow = std::max(1.5f, q.l(0.035f));
  // The wings go first because their inner corners, at 0.2 and 0.8 across, lie inside the shield,
  // which then covers them. The factor s mirrors one set of points for the left and right sides.
  if (wings)
    for (float s : {-1.f, 1.f}) {
      const std::vector<sdf::Pt> wing{P(0.5f + s * 0.3f, 0.25f), P(0.5f + s * 0.48f, 0.18f), P(0.5f + s * 0.42f, 0.5f),
                                      P(0.5f + s * 0.3f, 0.6f)};
      outlined(r, [&](float x, float y) { return sdf::polygon(x, y, wing) - q.l(0.01f); }, lighten(c, 0.3f), ow, line, poly_box(wing));
    }
  const std::vector<sdf::Pt> shield{P(0.5f, 0.08f), P(0.86f, 0.2f), P(0.82f, 0.58f), P(0.5f, 0.92f), P(0.18f, 0.58f), P(0.14f, 0.2f)};
  auto outer = [&](float x, float y) { return sdf::polygon(x, y, shield) - q.l(0.02f); };
  // The shape is grown by 0.02 beyond its points, so the box it is painted in is widened by 0.03
  // to avoid cutting off the rounded edge.
  outlined(r, outer, vgrad(lighten(c, 0.35f), darken(c, 0.2f), q.y(0.08f), q.y(0.92f)), ow, line, poly_box(shield, q.l(0.03f)));
  std::vector<sdf::Pt> inner;
  // Shrinks each corner to 0.72 of its distance from the point (0.5, 0.48). The top corner at 0.08
  // moves to about 0.19 and the bottom one at 0.92 to about 0.80, which is the span the inner
  // gradient uses.
  for (const auto& p : shield) inner.push_back({q.x(0.5f) + (p.x - q.x(0.5f)) * 0.72f, q.y(0.48f) + (p.y - q.y(0.48f)) * 0.72f});
  r.fill([&](float x, float y) { return sdf::polygon(x, y, inner) - q.l(0.02f); },
         vgrad(darken(saturate(c, 1.3f), 0.45f), darken(saturate(c, 1.3f), 0.25f), q.y(0.2f), q.y(0.8f)), poly_box(inner));
  shine(r, outer, q.x(0.35f), q.y(0.2f), q.l(0.12f), q.l(0.05f), 0.5f);
}

void paint_lock(Raster& r, bool grey) {
  const Sq q = square_of(r);
  const float ow = std::max(1.5f, q.l(0.04f));
  const Rgba line = rgb8(50, 40, 30);
  // A ring of radius 0.17 and thickness 0.1, cut off below 0.45 so that just the arch remains.
  auto shackle = [&](float x, float y) {
    return std::max(std::fabs(sdf::circle(x, y, q.x(0.5f), q.y(0.4f), q.l(0.17f))) - q.l(0.05f), y - q.y(0.45f));
  };
  // The legs stand at 0.33 and 0.67, which is the arch's radius to either side of the middle, and
  // have its thickness, so they carry it on downwards without a step. They end at 0.54, and the
  // body, which starts at 0.46 and is drawn later, hides their ends.
  auto legs = [&](float x, float y) {
    return std::min(sdf::round_box(x, y, q.x(0.33f), q.y(0.47f), q.l(0.05f), q.l(0.07f), 0),
                    sdf::round_box(x, y, q.x(0.67f), q.y(0.47f), q.l(0.05f), q.l(0.07f), 0));
  };
  auto sh = [&](float x, float y) { return std::min(shackle(x, y), legs(x, y)); };
  outlined(r, sh, vgrad(rgb8(235, 240, 250), rgb8(150, 160, 180), q.y(0.2f), q.y(0.55f)), ow, line, around(q.x(0.5f), q.y(0.4f), q.l(0.25f), q.l(0.25f)));
  auto body = [&](float x, float y) { return sdf::round_box(x, y, q.x(0.5f), q.y(0.66f), q.l(0.27f), q.l(0.2f), q.l(0.06f)); };
  const Rgba b0 = grey ? rgb8(200, 205, 215) : rgb8(255, 214, 70), b1 = grey ? rgb8(120, 125, 140) : rgb8(220, 140, 0);
  outlined(r, body, vgrad(b0, b1, q.y(0.46f), q.y(0.86f)), ow, line, around(q.x(0.5f), q.y(0.66f), q.l(0.28f), q.l(0.21f)));
  // The keyhole is a round hole joined to a narrow slot, filled with the outline colour.
  r.fill([&](float x, float y) {
           return std::min(sdf::circle(x, y, q.x(0.5f), q.y(0.62f), q.l(0.05f)),
                           sdf::round_box(x, y, q.x(0.5f), q.y(0.7f), q.l(0.02f), q.l(0.06f), q.l(0.01f)));
         },
         line, around(q.x(0.5f), q.y(0.66f), q.l(0.07f), q.l(0.12f)));
  shine(r, body, q.x(0.38f), q.y(0.54f), q.l(0.1f), q.l(0.03f), 0.5f);
}

namespace {

// Shared frame for the round icons. It draws the disc, calls emblem with the square, then lays the
// shine over both. The emblem does its own drawing on the raster it has captured, and must use the
// square it is handed to stay lined up with the disc.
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

}  // namespace

void paint_check(Raster& r) {
  disc_icon(r, rgb8(60, 214, 80), [&](const Sq& q) {
    // Two thick strokes that share the point (0.44, 0.67). Their rounded ends overlap there, so
    // the corner of the tick has no notch.
    auto tick = [&](float x, float y) {
      return std::min(sdf::segment(x, y, q.x(0.29f), q.y(0.52f), q.x(0.44f), q.y(0.67f), q.l(0.055f)),
                      sdf::segment(x, y, q.x(0.44f), q.y(0.67f), q.x(0.72f), q.y(0.35f), q.l(0.055f)));
    };
    // Sampling the tick at y less 0.03 moves it down by 0.03. In dark green and drawn before the
    // white one, it becomes a drop shadow.
    r.fill([&](float x, float y) { return tick(x, y - q.l(0.03f)); }, rgb8(20, 110, 40), r.all());
    r.fill(tick, Rgba{1, 1, 1, 1}, r.all());
  });
}

// Paints a dark see-through plate and a ring of eight dots that grow and brighten from tail to
// head, as one still picture of a spinner.
void paint_saving_dots(Raster& r) {
  const Sq q = square_of(r);
  const float cx = q.x(0.5f), cy = q.y(0.5f);
  r.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, q.l(0.48f)); }, Rgba{0.05f, 0.06f, 0.16f, 0.72f},
         r.all());
  constexpr int kDots = 8;
  for (int i = 0; i < kDots; ++i) {
    // This divides by seven so that the last dot reaches exactly 1, while the angle below divides
    // by eight so that the dots are 45 degrees apart and the head doesn't land on the tail.
    const float k = static_cast<float>(i) / (kDots - 1);  // 0 the tail, 1 the head
    const float a = 2 * kPi * static_cast<float>(i) / kDots;
    // The sine is subtracted because y grows downwards, so the dots advance anticlockwise: dot 0
    // is at the right, dot 2 at the top.
    const float dx = cx + std::cos(a) * q.l(0.31f), dy = cy - std::sin(a) * q.l(0.31f);
    // The radius doubles along the ring, from 0.045 at the tail to 0.09 at the head, and the
    // opacity rises from 0.25 to 1 in step with it.
    const float radius = q.l(0.045f + 0.045f * k);
    r.fill([&](float x, float y) { return sdf::circle(x, y, dx, dy, radius); }, Rgba{1, 1, 1, 0.25f + 0.75f * k},
           around(dx, dy, radius, radius));
  }
}

void paint_arrow(Raster& r) {
  const Sq q = square_of(r);
  auto P = [&](float u, float v) { return sdf::Pt{q.x(u), q.y(v)}; };
  // The points run once round the outline from the tip at the top: a head from 0.1 to 0.9 across
  // and a shaft from 0.35 to 0.65.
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
  // The balls are centred 0.02 above the crown's three points and painted before it, so the crown
  // covers their lower parts and they seem to sit on the tips.
  for (const sdf::Pt& tip : {P(0.1f, 0.3f), P(0.5f, 0.18f), P(0.9f, 0.3f)})
    outlined(r, [&](float x, float y) { return sdf::circle(x, y, tip.x, tip.y, q.l(0.06f)); }, rgb8(255, 230, 100), ow, rgb8(120, 66, 0),
             around(tip.x, tip.y, q.l(0.07f), q.l(0.07f)));
  outlined(r, f, vgrad(rgb8(255, 236, 120), rgb8(230, 140, 0), q.y(0.2f), q.y(0.8f)), ow, rgb8(120, 66, 0), poly_box(c, q.l(0.04f)));
  const Rgba jewels[3] = {rgb8(255, 60, 90), rgb8(60, 160, 255), rgb8(60, 220, 120)};
  for (int i = 0; i < 3; ++i) {
    // Places the jewels at 0.3, 0.5 and 0.7 across, all on the solid band below the crown's
    // notches, which reach down to 0.52.
    const float jx = q.x(0.3f + 0.2f * static_cast<float>(i)), jy = q.y(0.64f);
    r.fill([&](float x, float y) { return sdf::circle(x, y, jx, jy, q.l(0.055f)); }, jewels[i], around(jx, jy, q.l(0.06f), q.l(0.06f)));
  }
  shine(r, f, q.x(0.35f), q.y(0.5f), q.l(0.1f), q.l(0.03f), 0.5f);
}

// The colour given drives the whole icon: lighter at the top, slightly darker at the bottom, and a
// much darker, more saturated version for the outline. The fill value goes to square_of and so
// sets the size of the square the star is laid out in.
void paint_star_icon(Raster& r, Rgba c, float fill) {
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

namespace {

// The strokes of one character of a milestone number, in a w x h cell with its
// top-left corner at (x, y): seven-segment digits and a K for thousands.
float glyph(float px, float py, char c, float x, float y, float w, float h, float t) {
  // Returns the distance from (px, py) to the nearest stroke of the character, with t as half the
  // stroke's thickness. The strokes run along the cell's edges, so they spill over it by t on each
  // side.
  const float l = x, rr = x + w, top = y, mid = y + h * 0.5f, bot = y + h;
  auto seg = [&](float ax, float ay, float bx, float by) { return sdf::segment(px, py, ax, ay, bx, by, t); };
  // An upright, an upper arm falling from the top right to the middle, and a lower arm that starts
  // on the upper one, 0.3 of the way across, and runs to the bottom right.
  if (c == 'K')
    return std::min({seg(l, top, l, bot), seg(rr, top, l + w * 0.15f, mid), seg(l + w * 0.3f, mid - h * 0.08f, rr, bot)});
  // A one stands in the middle of its cell with a small flag, not at the right edge.
  if (c == '1')
    return std::min(seg(x + w * 0.55f, top, x + w * 0.55f, bot), seg(x + w * 0.55f, top, x + w * 0.2f, top + h * 0.25f));
  // A seven leans, so it never reads as a one.
  if (c == '7') return std::min(seg(l, top, rr, top), seg(rr, top, l + w * 0.3f, bot));
  // Each entry lists the segments of the digit at that index, with a to f running clockwise from
  // the top and g across the middle. For example, "abged" for 2 is top, upper right, middle, lower
  // left and bottom.
  static const char* const kSegs[10] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
  // Other characters give a huge distance, so they paint nothing but still take up a cell. This
  // test must stay ahead of the table lookup, which would otherwise index outside its ten entries.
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
  // The early return also protects the sum below: size() is unsigned, so size() - 1 on an empty
  // string would wrap to a huge number.
  if (text.empty()) return;
  const float w = h * 0.55f, gap = h * 0.25f, t = h * 0.085f;
  // A width for each character and a gap between neighbours. With h = 100, "700" takes 3 * 55 + 2
  // * 25 = 215, so it starts 107.5 left of the centre and each cell begins 80 after the last.
  const float total = static_cast<float>(text.size()) * w + static_cast<float>(text.size() - 1) * gap;
  const float x0 = cx - total / 2, y0 = cy - h / 2;
  auto f = [&](float x, float y) {
    float d = 1e9f;
    for (std::size_t i = 0; i < text.size(); ++i)
      d = std::min(d, glyph(x, y, text[i], x0 + static_cast<float>(i) * (w + gap), y0, w, h, t));
    return d;
  };
  // The margin of 0.3 h leaves space for the strokes' half thickness of 0.085 h and for the
  // outline around them.
  const Box b{x0 - h * 0.3f, y0 - h * 0.3f, x0 + total + h * 0.3f, y0 + h * 1.3f};
  outlined(r, f, rgb8(255, 255, 255), std::max(1.f, h * 0.08f), rgb8(30, 20, 10), b);
}

// Rim colour of the milestone's medal: step 0..7 from bronze through silver and gold to ruby.
Rgba medal_colour(int step) {
  static const Rgba kSteps[8] = {rgb8(205, 127, 50), rgb8(190, 196, 210), rgb8(255, 200, 40), rgb8(80, 220, 140),
                                 rgb8(70, 160, 255), rgb8(170, 100, 255), rgb8(255, 90, 190), rgb8(240, 50, 60)};
  return kSteps[std::clamp(step, 0, 7)];
}

}  // namespace

namespace {

// The icon every player starts with: a cheerful star on a blue medal.
void paint_first_medal(Raster& r, const Sq& q, float cx, float cy, float R, float ow) {
  auto disc = [&](float x, float y) { return sdf::circle(x, y, cx, cy, R); };
  outlined(r, disc, vgrad(rgb8(110, 170, 255), rgb8(40, 80, 200), cy - R, cy + R), ow, rgb8(14, 30, 90), around(cx, cy, R, R));
  const auto star = sdf::star_points(cx, cy + q.l(0.02f), R * 0.72f, R * 0.34f, 5);
  outlined(r, [&](float x, float y) { return sdf::polygon(x, y, star) - q.l(0.015f); },
           vgrad(rgb8(255, 240, 140), rgb8(255, 180, 20), cy - R, cy + R), ow, rgb8(120, 66, 0), poly_box(star, ow + 4));
  // The eyes: two small upright ellipses, mirrored by s.
  for (float s : {-1.f, 1.f})
    r.fill([&](float x, float y) { return sdf::ellipse(x, y, cx + s * R * 0.14f, cy - R * 0.02f, R * 0.05f, R * 0.09f); },
           rgb8(60, 30, 0), around(cx, cy, R * 0.3f, R * 0.3f));
  // The mouth is the part of a small disc that lies below cy + 0.1 R. The stroke follows the whole
  // edge of that shape, the flat cut as well as the curve, so it reads as an open smile.
  r.stroke([&](float x, float y) {
             return std::max(sdf::circle(x, y, cx, cy + R * 0.08f, R * 0.16f), cy + R * 0.1f - y);
           },
           q.l(0.018f), rgb8(60, 30, 0), around(cx, cy + R * 0.1f, R * 0.2f, R * 0.2f));
  shine(r, disc, cx - R * 0.35f, cy - R * 0.55f, R * 0.35f, R * 0.15f, 0.4f);
}

// A reward box with a gold band and lid, centred at (ex, ey), E its half size.
void paint_medal_box(Raster& r, float ex, float ey, float E, float ow) {
  auto body = [&](float x, float y) { return sdf::round_box(x, y, ex, ey + E * 0.2f, E * 0.9f, E * 0.6f, E * 0.12f); };
  // The lid is slightly wider than the body and overlaps its top, from 0.4 E to 0.28 E above the
  // centre, so it must be drawn after the body.
  auto lid = [&](float x, float y) { return sdf::round_box(x, y, ex, ey - E * 0.5f, E * 1.0f, E * 0.22f, E * 0.1f); };
  outlined(r, body, vgrad(rgb8(70, 150, 255), rgb8(30, 80, 200), ey - E, ey + E), ow, rgb8(10, 20, 60), around(ex, ey, E * 1.1f, E * 1.1f));
  outlined(r, lid, vgrad(rgb8(110, 190, 255), rgb8(50, 120, 240), ey - E, ey), ow, rgb8(10, 20, 60), around(ex, ey - E * 0.5f, E * 1.1f, E * 0.4f));
  // The band comes after both parts so that it crosses the seam between them in one piece.
  r.fill([&](float x, float y) { return sdf::round_box(x, y, ex, ey, E * 0.16f, E * 0.78f, E * 0.04f); }, rgb8(255, 206, 50),
         around(ex, ey, E * 0.2f, E));
  shine(r, lid, ex - E * 0.5f, ey - E * 0.58f, E * 0.3f, E * 0.07f, 0.6f);
}

// A trophy cup with its star, centred at (ex, ey), E its half size.
void paint_medal_cup(Raster& r, float ex, float ey, float E, float ow) {
  // Bowl, stem and foot overlap one another and are joined into one shape, so a single outline
  // runs round the whole cup. The bowl is an ellipse with its top cut off flat at 0.45 E above the
  // centre.
  auto cup = [&](float x, float y) {
    const float bowl = std::max(sdf::ellipse(x, y, ex, ey - E * 0.35f, E * 0.75f, E * 0.85f), ey - E * 0.45f - y);
    const float stem = sdf::round_box(x, y, ex, ey + E * 0.55f, E * 0.14f, E * 0.3f, 0);
    const float foot = sdf::round_box(x, y, ex, ey + E * 0.9f, E * 0.5f, E * 0.12f, E * 0.05f);
    return std::min({bowl, stem, foot});
  };
  // The rings are centred close to the bowl's sides and drawn first, so the cup hides their inner
  // halves.
  for (float s : {-1.f, 1.f}) {
    const float hx = ex + s * E * 0.75f, hy = ey - E * 0.1f;
    outlined(r, [&](float x, float y) { return std::fabs(sdf::circle(x, y, hx, hy, E * 0.28f)) - E * 0.08f; },
             rgb8(232, 150, 0), ow, rgb8(120, 66, 0), around(hx, hy, E * 0.4f, E * 0.4f));
  }
  outlined(r, cup, vgrad(rgb8(255, 236, 120), rgb8(232, 150, 0), ey - E * 0.5f, ey + E), ow, rgb8(120, 66, 0), around(ex, ey, E * 1.2f, E * 1.2f));
  const auto star = sdf::star_points(ex, ey + E * 0.02f, E * 0.3f, E * 0.13f, 5);
  r.fill([&](float x, float y) { return sdf::polygon(x, y, star); }, rgb8(255, 250, 215), poly_box(star));
}

}  // namespace

void paint_milestone(Raster& r, const std::string& n) {
  const Sq q = square_of(r);
  const float cx = q.x(0.5f), cy = q.y(0.5f), R = q.l(0.46f), ow = std::max(1.5f, q.l(0.035f));
  // All digits in the name are run together into one number, whatever stands between them:
  // "boxes700" gives 700, but two separate groups of digits would merge.
  int number = 0;
  for (char c : n)
    if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
  const bool boxes = has(n, "boxes"), trophies = has(n, "trophies");
  // A name with neither word gets the starting medal, and the number is ignored. From here on, a
  // name that isn't for boxes is for trophies, so the code below tests boxes alone; a name with
  // both words is treated as boxes.
  if (!boxes && !trophies) {
    paint_first_medal(r, q, cx, cy, R, ow);
    return;
  }
  // How far along its ladder the milestone is: boxes 100..700, trophies 500..13000.
  static const int kTrophySteps[8] = {500, 1000, 2000, 3000, 5000, 7000, 10000, 13000};
  // Boxes climb one step per hundred: 100 gives 0, 250 gives 1, and 700 or more gives 6, so the
  // last colour is left to trophies. For trophies the loop keeps the highest threshold reached,
  // which needs the table in rising order: 5500 gives step 4, and anything under 500 stays at 0.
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
  // The emblem is raised by 0.18 R and kept to a half size of 0.42 R. Its foot then ends about
  // 0.25 R below the centre, clear of the ribbon, which starts at 0.30 R.
  const float ex = cx, ey = cy - R * 0.18f, E = R * 0.42f;
  if (boxes) paint_medal_box(r, ex, ey, E, ow);
  else paint_medal_cup(r, ex, ey, E, ow);
  // The ribbon with the number.
  const float ry = cy + R * 0.52f;
  auto ribbon = [&](float x, float y) { return sdf::round_box(x, y, cx, ry, R * 0.88f, R * 0.22f, R * 0.08f); };
  outlined(r, ribbon, vgrad(lighten(rim, 0.15f), darken(rim, 0.35f), ry - R * 0.22f, ry + R * 0.22f), ow, darken(rim, 0.7f),
           around(cx, ry, R * 0.9f, R * 0.25f));
  std::string label = std::to_string(number);
  // Whole thousands are shortened and other numbers are written out in full: 5000 becomes "5K",
  // while 1500 stays "1500". The result holds just digits and K, which glyph can draw.
  if (number >= 1000 && number % 1000 == 0) label = std::to_string(number / 1000) + "K";
  paint_number(r, label, cx, ry, R * 0.26f);
  shine(r, disc, cx - R * 0.35f, cy - R * 0.6f, R * 0.3f, R * 0.12f, 0.4f);
}

void paint_info(Raster& r) {
  // The emblem is the letter i, a dot above a rounded bar, joined into one shape.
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
  // A ring with a level band taken out of it. The gap distance is negative inside the band, so its
  // negative in the max removes everything within 0.08 above or below the centre line and leaves
  // an upper and a lower arc.
  auto arcs = [&](float x, float y) {
    const float ring = std::fabs(sdf::circle(x, y, cx, cy, R)) - q.l(0.06f);
    const float gap = std::fabs(y - cy) - q.l(0.08f);  // gaps at both sides
    return std::max(ring, -gap);
  };
  // The right head points down from the end of the upper arc and the left one points up from the
  // end of the lower arc, so together they show a clockwise turn. Reversing one head alone would
  // break that.
  const std::vector<sdf::Pt> head1{{cx + R - q.l(0.15f), cy - q.l(0.06f)}, {cx + R + q.l(0.15f), cy - q.l(0.06f)}, {cx + R, cy + q.l(0.14f)}};
  const std::vector<sdf::Pt> head2{{cx - R - q.l(0.15f), cy + q.l(0.06f)}, {cx - R + q.l(0.15f), cy + q.l(0.06f)}, {cx - R, cy - q.l(0.14f)}};
  // The arcs and heads are merged before painting so that they share one outline.
  auto all = [&](float x, float y) { return std::min({arcs(x, y), sdf::polygon(x, y, head1), sdf::polygon(x, y, head2)}); };
  outlined(r, all, Rgba{1, 1, 1, 1}, std::max(1.2f, q.l(0.035f)), line, r.all());
}

void paint_close(Raster& r) {
  const Sq q = square_of(r);
  auto x_mark = [&](float x, float y) {
    return std::min(sdf::segment(x, y, q.x(0.25f), q.y(0.25f), q.x(0.75f), q.y(0.75f), q.l(0.085f)),
                    sdf::segment(x, y, q.x(0.75f), q.y(0.25f), q.x(0.25f), q.y(0.75f), q.l(0.085f)));
  };
  // The shadow is the same cross moved down by 0.04 and grown by 0.02, painted first so that the
  // white cross covers most of it.
  r.fill([&](float x, float y) { return x_mark(x, y - q.l(0.04f)) - q.l(0.02f); }, Rgba{0.3f, 0, 0.05f, 0.6f}, r.all());
  outlined(r, x_mark, Rgba{1, 1, 1, 1}, std::max(1.2f, q.l(0.03f)), rgb8(120, 10, 30), r.all());
}

void paint_hand(Raster& r) {
  const Sq q = square_of(r);
  // Two ripples around the fingertip. The comparison with 0.25 tells the radii apart, giving the
  // inner ring more opacity than the outer one.
  for (float rr : {0.2f, 0.3f})
    r.stroke([&](float x, float y) { return sdf::circle(x, y, q.x(0.42f), q.y(0.18f), q.l(rr)); }, q.l(0.025f),
             Rgba{1, 1, 1, rr < 0.25f ? 0.6f : 0.35f}, r.all());
  // A long pointing finger, a rounded palm and two short folded fingers, merged with min so that
  // no outlines appear where they meet.
  auto hand = [&](float x, float y) {
    float d = sdf::segment(x, y, q.x(0.42f), q.y(0.2f), q.x(0.42f), q.y(0.58f), q.l(0.075f));
    d = std::min(d, sdf::round_box(x, y, q.x(0.54f), q.y(0.7f), q.l(0.2f), q.l(0.17f), q.l(0.09f)));
    for (float fx : {0.56f, 0.68f}) d = std::min(d, sdf::segment(x, y, q.x(fx), q.y(0.5f), q.x(fx), q.y(0.62f), q.l(0.065f)));
    return d;
  };
  outlined(r, hand, vgrad(Rgba{1, 1, 1, 1}, rgb8(220, 225, 240), q.y(0.1f), q.y(0.9f)), std::max(1.5f, q.l(0.04f)), rgb8(40, 40, 70), r.all());
}

void paint_bolt_disc(Raster& r) {
  disc_icon(r, rgb8(150, 70, 255), [&](const Sq& q) {
    auto P = [&](float u, float v) { return sdf::Pt{q.x(u), q.y(v)}; };
    // The points trace the bolt's zigzag edge once round, down the left side from the top and back
    // up the right, so their order matters.
    const std::vector<sdf::Pt> bolt{P(0.56f, 0.14f), P(0.3f, 0.55f), P(0.48f, 0.55f), P(0.42f, 0.86f), P(0.7f, 0.42f), P(0.52f, 0.42f)};
    outlined(r, [&](float x, float y) { return sdf::polygon(x, y, bolt); }, vgrad(rgb8(255, 255, 200), rgb8(255, 210, 60), q.y(0.14f), q.y(0.86f)),
             std::max(1.2f, q.l(0.03f)), rgb8(70, 20, 120), poly_box(bolt));
  });
}

void paint_star_power(Raster& r, const std::string& n) {
  // An empty slot takes priority: with "missing" or "empty" in the name, a dim disc with a hollow
  // star is drawn and the function returns, so "locked", "big" and "owned" have no effect.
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
  // The sparkle is added after disc_icon has finished, so it lies over the disc's edge and shine.
  // It depends on the name alone, so a locked star with "big" in its name gets one too.
  if (has(n, "big") || has(n, "owned")) {
    const Sq q = square_of(r);
    sparkle(r, q.x(0.84f), q.y(0.16f), q.l(0.1f));
  }
}

void paint_gadget(Raster& r, const std::string& n) {
  const bool locked = has(n, "locked");
  const Rgba c = locked ? rgb8(130, 135, 150) : rgb8(40, 210, 90);
  // The glow must come before the disc. Its radius of 0.48 is a little more than the disc's 0.44,
  // so it shows as a soft green ring around the edge.
  if (has(n, "ready")) {
    const Sq q = square_of(r);
    r.fill([&](float x, float y) { return sdf::circle(x, y, q.x(0.5f), q.y(0.5f), q.l(0.48f)); }, Rgba{0.6f, 1, 0.5f, 0.5f}, r.all(), q.l(0.08f));
  }
  disc_icon(r, c, [&](const Sq& q) {
    // An eight-pointed star with shallow notches, 0.3 outside and 0.22 inside, serves as the gear.
    // Taking the max with the negated circle cuts a hole of radius 0.09 through its middle, where
    // the disc's colour shows.
    const auto teeth = sdf::star_points(q.x(0.5f), q.y(0.5f), q.l(0.3f), q.l(0.22f), 8);
    r.fill([&](float x, float y) {
             return std::max(sdf::polygon(x, y, teeth) - q.l(0.02f), -sdf::circle(x, y, q.x(0.5f), q.y(0.5f), q.l(0.09f)));
           },
           locked ? rgb8(220, 222, 230) : Rgba{1, 1, 1, 1}, poly_box(teeth, q.l(0.05f)));
  });
}

}  // namespace plonky::window::art
