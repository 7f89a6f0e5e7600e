// Whole-picture designs: skies, star fields and tiles, glows, patterns and
// reveal backgrounds, banners, frames, bars, candy buttons, the mode cards
// and the badge a name nobody drew gets.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "app/window/Art.h"
#include "app/window/ArtKit.h"
#include "app/window/ArtPainters.h"

namespace plonky::window::art {

// The sky is a three-stop vertical gradient with two soft lights laid over it. Places are shares
// of the width and height, so a smaller raster shows the same sky. The lights' radii use the width
// alone, which keeps them round in a tall picture.
void paint_sky(Raster& r) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const Rgba a = rgb8(24, 26, 96), b = rgb8(44, 84, 214), c = rgb8(112, 52, 196);
  paint_all(r, [&](float, float y) {
    const float t = y / H;
    // Each branch stretches its part of the height to 0..1, and both give b at 0.55, so no seam
    // shows. With H = 1000, y = 275 is halfway from a to b and y = 775 halfway from b to c.
    return t < 0.55f ? mix(a, b, t / 0.55f) : mix(b, c, (t - 0.55f) / 0.45f);
  });
  r.fill([&](float x, float y) { return sdf::circle(x, y, W * 0.2f, H * 0.25f, W * 0.45f); }, Rgba{0.4f, 0.8f, 1, 0.18f}, r.all(), W * 0.35f);
  r.fill([&](float x, float y) { return sdf::circle(x, y, W * 0.85f, H * 0.75f, W * 0.5f); }, Rgba{1, 0.45f, 0.8f, 0.16f}, r.all(), W * 0.4f);
}

void paint_star_field(Raster& r, std::uint32_t seed, float density) {
  for (const FieldStar& s : field_stars(static_cast<float>(r.width()), static_cast<float>(r.height()), seed, density)) {
    // Each dot fills only the box around itself, so the cost follows the size of the stars and not
    // that of the raster.
    if (s.sparkle) sparkle(r, s.x, s.y, s.radius, s.colour);
    else r.fill([&](float px, float py) { return sdf::circle(px, py, s.x, s.y, s.radius); }, s.colour, around(s.x, s.y, s.radius, s.radius));
  }
}

// The menu's drifting backdrop lays copies of this tile side by side as they
// drift in, not always on the tile's own grid, so no mark may cross an edge:
// a mark cut there would show as a hard seam where two copies meet. The shifted
// rows leave out the mark that would sit on the right edge.
void paint_star_tile(Raster& r) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const int cols = 6, rows = 6;
  // The shorter cell side sets the size of the marks, so they stay undistorted and inside their
  // cell when the tile is not square.
  const float s = std::min(W / cols, H / rows);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      const float cx = (static_cast<float>(i) + 0.5f + (j % 2 ? 0.5f : 0.f)) * W / cols;
      const float cy = (static_cast<float>(j) + 0.5f) * H / rows;
      // 0.3 s covers the widest mark, a star of 0.26 s grown by 0.02 s. In a 96 pixel tile s is
      // 16: the last mark of a shifted row has cx = 96 and is left out, while that of a plain row
      // has cx = 88 and ends before 92.8.
      if (cx + s * 0.3f > W) continue;
      if ((i + j) % 2 == 0) {
        const auto star = sdf::star_points(cx, cy, s * 0.26f, s * 0.12f, 5, 0.05f * static_cast<float>(i));
        // Taking s * 0.02 off the distance grows the star by that much and rounds its points. The
        // box is padded by more than that, so the growth is not cut.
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
    // Each axis is divided by its own half side, so d = 1 is the ellipse touching all four edges,
    // and the corners stay clear.
    const float dx = (x - W / 2) / (W / 2), dy = (y - H / 2) / (H / 2);
    const float d = std::sqrt(dx * dx + dy * dy);
    // This has to come before the powers below: a negative 1 - d raised to 1.7 is not a number.
    if (d >= 1) return Rgba{0, 0, 0, 0};
    const float fall = std::pow(1 - d, 1.7f);
    const float a = std::atan2(dy, dx);
    // atan2 gives -pi..pi, so the hue runs from -0.5 to 0.5. That is one full turn whose ends meet
    // on the left, and hsv has to accept the negative half.
    Rgba c = colour ? *colour : hsv(a / (2 * kPi), 0.75f, 1);
    c = mix(c, Rgba{1, 1, 1, 1}, std::pow(1 - d, 4.f) * 0.8f);
    float alpha = fall * 0.75f;
    if (rays) {
      // The count of rays must be a whole number, or the pattern would break on the left, where
      // the angle jumps from pi to -pi.
      const float ray = smoothstep(0.25f, 0.75f, 0.5f + 0.5f * std::cos(a * 14));
      // Replaces the plain 0.75: a ray keeps the whole falloff and the gaps between rays keep 0.35
      // of it.
      alpha = fall * (0.35f + 0.65f * ray);
    }
    return with_alpha(c, clamp01(alpha * strength));
  });
}

void paint_pattern(Raster& r, const std::string& n) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const Rgba base{0.78f, 0.78f, 0.8f, 0.92f}, motif{1, 1, 1, 1}, soft{0.9f, 0.9f, 0.92f, 1};
  paint_all(r, [&](float x, float y) {
    // Diagonal stripes with a period of W / 3, so the left and right edges match when copies lie
    // side by side. The added 4 W is twelve whole periods and moves nothing. With W = 96, x + y =
    // 10 falls in a light stripe and 20 does not.
    const float stripe = std::fmod(x + y + 4 * W, W / 3) < W / 6 ? 0.03f : 0.f;
    return Rgba{base.r + stripe, base.g + stripe, base.b + stripe, base.a};
  });
  const float s = std::min(W, H);
  const float cx = W / 2, cy = H / 2;
  // Only a quarter of each disc lands inside the raster; four copies laid edge to edge complete
  // it.
  for (const sdf::Pt& p : {sdf::Pt{0, 0}, sdf::Pt{W, 0}, sdf::Pt{0, H}, sdf::Pt{W, H}})
    r.fill([&](float x, float y) { return sdf::circle(x, y, p.x, p.y, s * 0.12f); }, soft, around(p.x, p.y, s * 0.13f, s * 0.13f));
  // The first word that matches decides the motif, so a name with both "coin" and "star" gets the
  // coin.
  if (has(n, "coin")) {
    r.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, s * 0.3f); }, motif, around(cx, cy, s * 0.31f, s * 0.31f));
    const auto star = sdf::star_points(cx, cy, s * 0.15f, s * 0.07f, 5);
    r.fill([&](float x, float y) { return sdf::polygon(x, y, star); }, base, poly_box(star));
  } else if (has(n, "star") || has(n, "green")) {
    const auto star = sdf::star_points(cx, cy, s * 0.34f, s * 0.16f, 5);
    r.fill([&](float x, float y) { return sdf::polygon(x, y, star) - s * 0.02f; }, motif, poly_box(star, s * 0.04f));
  } else if (has(n, "gadget")) {
    const auto teeth = sdf::star_points(cx, cy, s * 0.32f, s * 0.24f, 8);
    // The max with the negated circle cuts a hole out of the gear, so the striped ground shows
    // through instead of being painted again.
    r.fill([&](float x, float y) { return std::max(sdf::polygon(x, y, teeth) - s * 0.02f, -sdf::circle(x, y, cx, cy, s * 0.1f)); }, motif,
           poly_box(teeth, s * 0.05f));
  } else {  // a little box
    // Body, lid and latch are painted in that order: the lid overlaps the top of the body by 0.03
    // s, and the latch lies across the joint in the ground's colour.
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
    // The hue goes from 0.55 to 1.55 between the top left and bottom right corners, one whole
    // turn, so both corners have the same colour.
    paint_all(r, [&](float x, float y) { return hsv((x / W + y / H) * 0.5f + 0.55f, 0.7f, 1); });
  } else if (has(n, "green")) {
    paint_all(r, vgrad(rgb8(90, 240, 110), rgb8(10, 120, 60), 0, H));
  } else if (has(n, "gradient")) {
    // The sum reaches 1.2 in the bottom right corner, so the clamp holds the end colour there; on
    // the right edge it is reached at y = 0.75 H.
    paint_all(r, [&](float x, float y) { return mix(rgb8(110, 60, 240), rgb8(255, 130, 60), clamp01((x / W * 0.4f + y / H * 0.8f))); });
  } else {
    paint_all(r, vgrad(Rgba{1, 1, 1, 1}, Rgba{0.72f, 0.74f, 0.8f, 1}, 0, H));
  }
  // A light in the middle and faint rays around it.
  paint_all(r, [&](float x, float y) {
    // Both axes are divided by the width, unlike in paint_glow, so this light is a circle even in
    // a tall picture.
    const float dx = (x - W / 2) / W, dy = (y - H * 0.42f) / W;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float ray = smoothstep(0.4f, 0.6f, 0.5f + 0.5f * std::cos(std::atan2(dy, dx) * 12));
    // The light ends at d = 0.625, and the clamp stops it going negative beyond. At d = 0.25 a ray
    // has alpha 0.6 * 0.34, about 0.2, and a gap 0.6 * 0.22, about 0.13.
    return Rgba{1, 1, 1, clamp01((1 - d * 1.6f)) * (0.22f + 0.12f * ray)};
  });
}

// Paints the ribbon without its words: Art::upload stamps them on the main thread at 40% of the
// height, which fits the band's 60%. Changing the band's size means checking stamp_text's limits
// too.
void paint_banner(Raster& r, const std::string& n) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const bool gold = has(n, "level");
  const Rgba c0 = gold ? rgb8(255, 214, 60) : rgb8(255, 80, 120), c1 = gold ? rgb8(240, 120, 0) : rgb8(190, 20, 70);
  const Rgba line = darken(c1, 0.55f);
  // The floor of 1.5 pixels keeps the outline visible on small banners: at H = 30 the share alone
  // would give 1.2.
  const float ow = std::max(1.5f, H * 0.04f);
  for (float s : {-1.f, 1.f}) {
    // The tails start at 0.4 W from the middle and the band ends at 0.42 W, so the band, painted
    // after them, hides the joint. With W = 400 the right tail runs from 360 to 396 and the band
    // ends at 368.
    const float ex = W / 2 + s * W * 0.4f;
    const std::vector<sdf::Pt> tail{{ex, H * 0.3f}, {ex + s * W * 0.09f, H * 0.3f}, {ex + s * W * 0.05f, H * 0.55f},
                                    {ex + s * W * 0.09f, H * 0.82f}, {ex, H * 0.82f}};
    outlined(r, [&](float x, float y) { return sdf::polygon(x, y, tail); }, darken(c1, 0.2f), ow, line, poly_box(tail));
  }
  auto band = [&](float x, float y) { return sdf::round_box(x, y, W / 2, H / 2, W * 0.42f, H * 0.3f, H * 0.1f); };
  // The gradient spans 0.2 H to 0.8 H, exactly the band's top and bottom, so both end colours are
  // reached.
  outlined(r, band, vgrad(c0, c1, H * 0.2f, H * 0.8f), ow, line, r.all());
  shine(r, band, W * 0.5f, H * 0.3f, W * 0.36f, H * 0.06f, 0.35f);
}

void paint_frame(Raster& r) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const float t = std::min(W, H) * 0.06f;
  // The absolute distance turns the solid box into a ring 1.2 t wide and leaves the inside clear.
  // For a 100 pixel square t is 6, and the ring lies between 2.4 and 9.6 pixels from the edge.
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
           // fmod keeps the sign of its first argument, and x - y can go down to about -H. Without
           // the 8 H each negative remainder would count as light and fill the lower left corner.
           // With H = 20, x = 0 and y = 4 give 156 mod 24 = 12, which is plain.
           if (std::fmod(x - y + 8 * H, H * 1.2f) < H * 0.45f) c = lighten(c, 0.18f);
           return c;
         },
         r.all());
  // Adding 2 draws the edge in by two pixels, and the max keeps only what lies above 0.4 H, so the
  // gloss never touches the rim.
  r.fill([&](float x, float y) { return std::max(bar(x, y) + 2, y - H * 0.4f); }, Rgba{1, 1, 1, 0.3f}, r.all());
}

void paint_candy(Raster& r, Rgba c, float corner) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const float ow = std::max(1.5f, std::min(W, H) * 0.035f);
  // The body is inset by the rim's width and one pixel more, so the rim, grown outwards by ow,
  // still ends a pixel inside the raster and its edge is not cut.
  auto shape = [&](float x, float y) { return sdf::round_box(x, y, W / 2, H / 2, W / 2 - ow - 1, H / 2 - ow - 1, corner); };
  const float lip = H * 0.12f;
  r.fill([&](float x, float y) { return shape(x, y) - ow; }, darken(saturate(c, 1.2f), 0.65f), r.all());
  r.fill(shape, darken(c, 0.35f), r.all());
  // The face stops short of the body's bottom, and the darker body left showing below it is the
  // lip. For a 100 pixel square ow is 3.5 and the lip 12: the body ends at 95.5 and the face at
  // 83.5.
  r.fill([&](float x, float y) { return std::max(shape(x, y), y - (H - ow - 1 - lip)); }, vgrad(lighten(c, 0.15f), darken(c, 0.08f), 0, H), r.all());
  // The gloss fades out down to its lower edge: cut off flat, its corners left
  // a notch in the rim wherever a frame's middle is covered (the colour swatches).
  r.fill([&](float x, float y) { return std::max(shape(x, y) + ow, y - H * 0.42f); },
         vgrad(Rgba{1, 1, 1, 0.36f}, Rgba{1, 1, 1, 0}, 0, H * 0.42f), r.all());
}

void paint_mode_jump(Raster& r) {
  const Sq q = square_of(r);
  auto tile = [&](float x, float y) { return sdf::round_box(x, y, q.x(0.5f), q.y(0.5f), q.l(0.46f), q.l(0.46f), q.l(0.14f)); };
  outlined(r, tile, vgrad(rgb8(120, 230, 255), rgb8(40, 130, 240), q.y(0.04f), q.y(0.96f)), q.l(0.03f), rgb8(20, 50, 120), r.all());
  for (const auto& p : {sdf::Pt{0.3f, 0.8f}, sdf::Pt{0.68f, 0.58f}, sdf::Pt{0.34f, 0.36f}})
    outlined(r, [&](float x, float y) { return sdf::round_box(x, y, q.x(p.x), q.y(p.y), q.l(0.14f), q.l(0.035f), q.l(0.035f)); },
             vgrad(rgb8(140, 255, 120), rgb8(40, 170, 60), q.y(p.y - 0.04f), q.y(p.y + 0.04f)), q.l(0.02f), rgb8(20, 80, 30), r.all());
  TovakerLook hero{"#FFC83D", "#FF6B6B", "round", "none", 2};
  // paint_tovaker takes no position, so the hero gets a raster of his own, which is then blended
  // over the tile and platforms.
  Raster h(static_cast<int>(q.l(0.42f)), static_cast<int>(q.l(0.42f)));
  paint_tovaker(h, hero, 7, false);
  const int hx = static_cast<int>(q.x(0.5f) - q.l(0.21f)), hy = static_cast<int>(q.y(0.12f));
  for (int y = 0; y < h.height(); ++y)
    for (int x = 0; x < h.width(); ++x) {
      const Rgba c = h.at(x, y);
      // Clear pixels are skipped, and the bounds are checked because the hero's raster is placed
      // by an offset of its own.
      if (c.a > 0 && hx + x >= 0 && hy + y >= 0 && hx + x < r.width() && hy + y < r.height()) r.blend(hx + x, hy + y, c, 1);
    }
  shine(r, tile, q.x(0.3f), q.y(0.12f), q.l(0.2f), q.l(0.05f), 0.35f);
}

void paint_mode_fly(Raster& r) {
  const Sq q = square_of(r);
  auto tile = [&](float x, float y) { return sdf::round_box(x, y, q.x(0.5f), q.y(0.5f), q.l(0.46f), q.l(0.46f), q.l(0.14f)); };
  outlined(r, tile, vgrad(rgb8(255, 190, 90), rgb8(240, 80, 120), q.y(0.04f), q.y(0.96f)), q.l(0.03f), rgb8(110, 20, 50), r.all());
  for (float px : {0.2f, 0.8f}) {
    // The two openings sit at different heights, and each is 0.2 high: the pipes' centres are 0.35
    // from its middle and their half height is 0.25. The left one runs from 0.32 to 0.52.
    const float gap = px < 0.5f ? 0.42f : 0.6f;
    auto pipe = [&](float x, float y) {
      // The min joins the upper and lower pipe into one shape; the max with the tile trims the
      // ends that run past its rounded edge.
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

// Everything about the badge comes from the hash, so a name gets the same badge each time. h =
// 70000 gives hue 210 / 997, shape 68 % 3 = 2, the hexagon, and emblem 1 % 3 = 1, the
// four-cornered one.
void paint_badge(Raster& r, std::uint32_t h) {
  const Sq q = square_of(r);
  const Rgba c = hsv(static_cast<float>(h % 997) / 997.f, 0.65f, 0.98f);
  // Shape and emblem are read from higher bits than the hue's remainder starts from, so names
  // close in colour can still differ in form.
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

// The first match wins, so the order matters: a name with both "green" and "power" is green.
// `rainbow` is set on every call, whatever colour is returned; paint_glow shows a rainbow only
// when it is handed a null colour.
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

}  // namespace plonky::window::art
