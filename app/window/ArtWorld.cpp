// The mini-games' pictures: how-to-play hints, their skies, platforms,
// pipes, clouds and ground.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "app/window/ArtKit.h"
#include "app/window/ArtPainters.h"

namespace plonky::window::art {

// ---------------------------------------------------------------- how-to-play pictures
// What the first match of each game shows: a phone to tilt, arrow keys, a
// stick, a finger or a key held. Drawn large and plain, to read at a glance.

namespace {

// Ink is the one outline colour shared by the hint drawings, and gold fills their arrows, so a
// change here restyles the whole set.
const Rgba kHintInk = rgb8(30, 36, 78);
const Rgba kHintGold = rgb8(255, 200, 60);

// A fat arrow from (ax, ay) toward (bx, by), its head at b.
void hint_arrow(Raster& r, const Sq& q, float ax, float ay, float bx, float by) {
  // Points are fractions of the picture's square. The floor on the length keeps the divisions
  // finite when both points coincide.
  const float dx = bx - ax, dy = by - ay, len = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
  const float ux = dx / len, uy = dy / len, head = 0.14f;
  // The shaft ends at the head's base, 0.14 short of the tip. From (0.5, 0.5) to (0.5, 0.1) the
  // direction is (0, -1), so the base lies at y 0.24 with corners at x 0.6 and 0.4. An arrow
  // shorter than 0.14 would put the base behind its own start.
  const float hx = bx - ux * head, hy = by - uy * head;
  const std::vector<sdf::Pt> tip{{q.x(bx), q.y(by)}, {q.x(hx - uy * 0.1f), q.y(hy + ux * 0.1f)},
                                 {q.x(hx + uy * 0.1f), q.y(hy - ux * 0.1f)}};
  auto shape = [&](float x, float y) {
    // Taking the smaller distance joins shaft and head into one shape. Outlined separately, they
    // would show an ink line where they meet.
    return std::min(sdf::segment(x, y, q.x(ax), q.y(ay), q.x(hx), q.y(hy), q.l(0.04f)), sdf::polygon(x, y, tip));
  };
  outlined(r, shape, kHintGold, q.l(0.02f), kHintInk, r.all());
}

// A key cap with its mark drawn by `mark` (in the cap's own square).
template <class Mark>
void hint_key(Raster& r, const Sq& q, float cx, float cy, float hw, float hh, const Mark& mark) {
  auto cap = [&](float x, float y) { return sdf::round_box(x, y, q.x(cx), q.y(cy), q.l(hw), q.l(hh), q.l(0.05f)); };
  // The same box, 0.035 lower and painted first, stays visible only as a strip under the cap,
  // which gives the key its thickness.
  r.fill([&](float x, float y) { return sdf::round_box(x, y, q.x(cx), q.y(cy + 0.035f), q.l(hw), q.l(hh), q.l(0.05f)); },
         rgb8(120, 130, 170), r.all());
  outlined(r, cap, vgrad(Rgba{1, 1, 1, 1}, rgb8(215, 220, 238), q.y(cy - hh), q.y(cy + hh)), q.l(0.018f), kHintInk, r.all());
  // The mark gets no arguments, so nothing moves it to the cap: the caller must place it in q's
  // coordinates. It runs last or the cap would cover it.
  mark();
}

void hint_triangle(Raster& r, const Sq& q, float cx, float cy, float size, bool right) {
  const float s = right ? 1.f : -1.f;
  // The sign mirrors the triangle about cx. The tip lies a full size ahead and the base 0.7 of it
  // behind: pointing left from 0.26 with size 0.09, they fall at 0.17 and 0.323.
  const std::vector<sdf::Pt> t{{q.x(cx + s * size), q.y(cy)}, {q.x(cx - s * size * 0.7f), q.y(cy - size)},
                               {q.x(cx - s * size * 0.7f), q.y(cy + size)}};
  r.fill([&](float x, float y) { return sdf::polygon(x, y, t); }, kHintInk, poly_box(t));
}

void hint_phone(Raster& r, const Sq& q, float cx, float cy) {
  auto body = [&](float x, float y) { return sdf::round_box(x, y, q.x(cx), q.y(cy), q.l(0.19f), q.l(0.33f), q.l(0.06f)); };
  outlined(r, body, rgb8(60, 70, 120), q.l(0.02f), kHintInk, r.all());
  // The screen is centred 0.01 above the body, leaving a margin of 0.05 at the top and 0.07 at the
  // bottom.
  r.fill([&](float x, float y) { return sdf::round_box(x, y, q.x(cx), q.y(cy - 0.01f), q.l(0.155f), q.l(0.27f), q.l(0.03f)); },
         vgrad(rgb8(150, 215, 255), rgb8(90, 160, 240), q.y(cy - 0.27f), q.y(cy + 0.27f)), r.all());
  // A little platform and a star on the screen: the game itself.
  r.fill([&](float x, float y) { return sdf::round_box(x, y, q.x(cx - 0.03f), q.y(cy + 0.12f), q.l(0.08f), q.l(0.018f), q.l(0.01f)); },
         rgb8(90, 190, 80), r.all());
  const auto star = sdf::star_points(q.x(cx + 0.02f), q.y(cy - 0.06f), q.l(0.07f), q.l(0.03f), 5);
  r.fill([&](float x, float y) { return sdf::polygon(x, y, star); }, kHintGold, poly_box(star));
}

}  // namespace

// The first matching word decides the picture, and a name that matches none of them gets the round
// button of the last branch.
void paint_hint(Raster& r, const std::string& n) {
  const Sq q = square_of(r);
  if (has(n, "tiltphone")) {
    hint_phone(r, q, 0.5f, 0.46f);
    // The two arrows mirror each other about x 0.5, both rising outward, so the phone reads as
    // tilting either way.
    hint_arrow(r, q, 0.26f, 0.88f, 0.05f, 0.74f);
    hint_arrow(r, q, 0.74f, 0.88f, 0.95f, 0.74f);
  } else if (has(n, "arrowkeys")) {
    hint_key(r, q, 0.27f, 0.5f, 0.2f, 0.2f, [&] { hint_triangle(r, q, 0.26f, 0.5f, 0.09f, false); });
    hint_key(r, q, 0.73f, 0.5f, 0.2f, 0.2f, [&] { hint_triangle(r, q, 0.74f, 0.5f, 0.09f, true); });
  } else if (has(n, "stick")) {
    // Body and grips are merged before outlining, so one ink line runs round the whole pad.
    auto pad = [&](float x, float y) {
      float d = sdf::round_box(x, y, q.x(0.5f), q.y(0.56f), q.l(0.3f), q.l(0.15f), q.l(0.13f));
      d = std::min(d, sdf::circle(x, y, q.x(0.24f), q.y(0.68f), q.l(0.14f)));
      return std::min(d, sdf::circle(x, y, q.x(0.76f), q.y(0.68f), q.l(0.14f)));
    };
    outlined(r, pad, vgrad(rgb8(90, 100, 160), rgb8(55, 62, 110), q.y(0.4f), q.y(0.82f)), q.l(0.02f), kHintInk, r.all());
    // The dark well goes first. Well and knob share their top at 0.465, but the well reaches down
    // to 0.615 and the knob only to 0.575, so the difference shows as a shadow below.
    r.fill([&](float x, float y) { return sdf::circle(x, y, q.x(0.36f), q.y(0.54f), q.l(0.075f)); }, rgb8(30, 30, 50), r.all());
    outlined(r, [&](float x, float y) { return sdf::circle(x, y, q.x(0.36f), q.y(0.52f), q.l(0.055f)); },
             rgb8(200, 205, 225), q.l(0.012f), kHintInk, r.all());
    for (int i = 0; i < 4; ++i)
      r.fill([&](float x, float y) {
        return sdf::circle(x, y, q.x(0.66f + (i % 2 ? 0.055f : 0) - (i == 2 ? 0.055f : 0)), q.y(0.5f + (i == 0 ? -0.05f : i == 3 ? 0.05f : 0)), q.l(0.028f));
      }, i == 3 ? rgb8(90, 200, 90) : rgb8(220, 225, 240), r.all());
    // The arrows start 0.06 to either side of x 0.36, the centre of the stick they explain.
    hint_arrow(r, q, 0.3f, 0.2f, 0.08f, 0.2f);
    hint_arrow(r, q, 0.42f, 0.2f, 0.64f, 0.2f);
  } else if (has(n, "holdscreen")) {
    hint_phone(r, q, 0.44f, 0.5f);
    // The fingertip starts at x 0.6, right beside the screen's edge at 0.44 + 0.155 = 0.595. It
    // must be painted after the phone to lie over it.
    auto finger = [&](float x, float y) {
      float d = sdf::segment(x, y, q.x(0.6f), q.y(0.56f), q.x(0.72f), q.y(0.84f), q.l(0.06f));
      return std::min(d, sdf::round_box(x, y, q.x(0.79f), q.y(0.9f), q.l(0.11f), q.l(0.075f), q.l(0.06f)));
    };
    outlined(r, finger, vgrad(rgb8(255, 224, 196), rgb8(236, 190, 160), q.y(0.5f), q.y(1.f)), q.l(0.018f), kHintInk, r.all());
    // The head spreads 0.1 to each side, reaching x 0.24, just short of the phone's left edge at
    // 0.25 before outlines are counted.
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
      // At y 0.71 the legs are 65% of the way down, at x 0.448 and 0.552, so the crossbar's ends
      // at 0.455 and 0.545 sink into their strokes.
      return std::min(d, sdf::segment(x, y, q.x(0.455f), q.y(0.71f), q.x(0.545f), q.y(0.71f), q.l(0.022f)));
    }, Rgba{1, 1, 1, 1}, r.all());
    hint_arrow(r, q, 0.5f, 0.42f, 0.5f, 0.06f);
  }
}

// ------------------------------------------------------------------ the mini-games' world

namespace {

void puffs(Raster& r, float y, float size, Rgba c, std::uint32_t seed, bool flat_bottom) {
  const float W = static_cast<float>(r.width());
  Dice d{seed};
  // Steps are at most 0.8 of size while two neighbouring radii add up to at least 0.9, so the row
  // has no gaps. It starts and ends beyond the edges. Size must be above zero, or x would not
  // advance.
  for (float x = -size * 0.5f; x < W + size; x += size * d.range(0.55f, 0.8f)) {
    const float rr = size * d.range(0.45f, 0.7f);
    // With the centre raised, a puff of radius 50 reaches 65 above y and 35 below it.
    const float cy = y - rr * 0.3f;
    auto puff = [&](float px, float py) {
      const float circle = sdf::circle(px, py, x, cy, rr);
      return flat_bottom ? std::max(circle, py - y) : circle;
    };
    r.fill(puff, c, around(x, cy, rr, rr));
  }
}

}  // namespace

// Painted back to front: sky, sun, glow, clouds, then hills. Radii follow the width alone, so the
// sun stays round at any height.
void paint_day_sky(Raster& r) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  paint_all(r, vgrad(rgb8(70, 170, 255), rgb8(170, 230, 255), 0, H));
  r.fill([&](float x, float y) { return sdf::circle(x, y, W * 0.78f, H * 0.14f, W * 0.1f); }, rgb8(255, 240, 150),
         r.all());
  r.fill([&](float x, float y) { return sdf::circle(x, y, W * 0.78f, H * 0.14f, W * 0.2f); }, Rgba{1, 0.95f, 0.6f, 0.3f},
         r.all(), W * 0.1f);
  for (int i = 0; i < 4; ++i) {
    // Each cloud has its own seed, so changing the draws of one leaves the others alone. Within a
    // cloud, cx is drawn before s, and swapping them changes the picture.
    Dice d{static_cast<std::uint32_t>(31 + i * 17)};
    const float cy = H * (0.25f + 0.17f * static_cast<float>(i)), cx = d.range(0, W), s = W * d.range(0.08f, 0.13f);
    // Three circles in a row, the middle one raised by 0.4 s, are cut flat at 0.4 s below cy. They
    // reach 2 s sideways and 1.4 s up, which the box of 2.2 s by 1.5 s just contains.
    for (int k = -1; k <= 1; ++k)
      r.fill([&](float x, float y) { return std::max(sdf::circle(x, y, cx + static_cast<float>(k) * s, cy - (k == 0 ? s * 0.4f : 0), s), y - cy - s * 0.4f); },
             Rgba{1, 1, 1, 0.85f}, around(cx, cy, s * 2.2f, s * 1.5f));
  }
  // Far hills.
  r.fill([&](float x, float y) { return (H * 0.86f + std::sin(x / W * 9.f) * H * 0.02f) - y; }, rgb8(120, 210, 130), r.all());
  // y grows downward, so the distance is negative, and filled, below the wave. This nearer ridge
  // runs between 0.905 and 0.935 of the height and must follow the farther one to overlap it.
  r.fill([&](float x, float y) { return (H * 0.92f + std::sin(x / W * 13.f + 1) * H * 0.015f) - y; }, rgb8(80, 185, 100), r.all());
}

void paint_paper_sky(Raster& r) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  // The width sets the spacing both ways, so the cells stay square and the last row may be cut
  // off.
  const float step = W / 9.f;
  paint_all(r, [&](float x, float y) {
    Rgba c = mix(rgb8(255, 246, 226), rgb8(214, 238, 255), y / H);
    // These are distances from the cell's centre, at most half a step. Beyond 0.47 counts as line:
    // with a step of 100, a line covers 97 to 103 around each border.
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
  // The inset of ow + 1 leaves room for the outline inside the picture.
  auto bar = [&](float x, float y) { return sdf::round_box(x, y, W / 2, H / 2, W / 2 - ow - 1, H / 2 - ow - 1, H * 0.35f); };
  if (has(n, "cloud")) {
    // A cloud is drawn whole here and returns, so the brick, spring and broken looks do not apply
    // to it.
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
  // Tested after brick, so spring's blue wins if a name holds both, though the brick joints are
  // still drawn.
  if (spring) top = body = rgb8(70, 130, 255);
  const Rgba line = darken(body, 0.6f);
  outlined(r, bar,
           [&](float x, float y) {
             Rgba c = mix(lighten(body, 0.15f), darken(body, 0.15f), y / H);
             // The grass edge waves between 0.37 and 0.53 of the height. Its wavelength follows H,
             // so a wider platform gets more waves, not stretched ones.
             if (!brick && !spring && y < H * 0.45f + std::sin(x / H * 3.f) * H * 0.08f) c = mix(lighten(top, 0.2f), top, y / H * 2);
             if (brick) {
               const float row = std::floor(y / (H * 0.5f));
               // The second row shifts by half a brick. At height 20, bricks are 24 long: upright
               // joints start at x 0 and 24 in the top row, and at 12 in the lower one.
               const float off = std::fmod(row, 2.f) * H * 0.6f;
               if (std::fmod(x + off, H * 1.2f) < H * 0.1f || std::fabs(y - H * 0.5f) < H * 0.05f) c = darken(body, 0.35f);
             }
             // fmod keeps the sign of its first argument. Without the added 10 W, x - y would be
             // negative toward the lower left, pass the test everywhere there and turn solid
             // yellow instead of striped.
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
    // The corners run down the left side and back up the right, so the outline does not cross
    // itself.
    const std::vector<sdf::Pt> crack{{W * 0.46f, 0}, {W * 0.52f, H * 0.45f}, {W * 0.47f, H}, {W * 0.55f, H}, {W * 0.6f, H * 0.5f}, {W * 0.56f, 0}};
    r.fill([&](float x, float y) { return sdf::polygon(x, y, crack); }, Rgba{0, 0, 0, 0.55f}, r.all());
  }
  shine(r, bar, W * 0.3f, H * 0.3f, W * 0.2f, H * 0.1f, 0.35f);
}

void paint_pipe(Raster& r, bool hangs_down) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const float ow = std::max(1.f, W * 0.05f);
  // The width caps the rim's height once the pipe is taller than 7.5 times its width.
  const float rim_h = std::min(H * 0.06f, W * 0.45f);
  // The rim marks the open end: the bottom of a hanging pipe, the top of a standing one. At 100 by
  // 400, ow is 5 and rim_h 24, giving a centre of 383 or 17.
  const float rim_y = hangs_down ? H - rim_h / 2 - ow : rim_h / 2 + ow;
  // Colour ignores y, so the highlight, brightest at 0.3 of the width, runs unbroken through shaft
  // and rim.
  auto paint = [&](float x, float) {
    const float t = x / W;
    const float light = std::exp(-((t - 0.3f) * (t - 0.3f)) * 30.f);
    return mix(rgb8(40, 160, 60), rgb8(170, 255, 150), light * 0.8f);
  };
  const Rgba line = rgb8(16, 70, 24);
  // The shaft overshoots both ends by four outline widths, which keeps its end lines out of the
  // picture.
  auto shaft = [&](float x, float y) { return sdf::round_box(x, y, W / 2, H / 2, W * 0.4f, H / 2 + ow * 4, 0); };
  outlined(r, shaft, paint, ow, line, r.all());
  auto rim = [&](float x, float y) { return sdf::round_box(x, y, W / 2, rim_y, W / 2 - ow - 1, rim_h / 2, ow); };
  outlined(r, rim, paint, ow, line, r.all());
}

void paint_cloud_bank(Raster& r) {
  const float H = static_cast<float>(r.height());
  // The bank hangs from the top edge. These bluish puffs go first and reach down to at most 0.97
  // of the height; the white ones stop by 0.745, leaving a blue fringe below them.
  puffs(r, H * 0.7f, H * 0.55f, rgb8(200, 220, 255), 11, false);
  puffs(r, H * 0.5f, H * 0.5f, Rgba{1, 1, 1, 1}, 23, false);
  // Negative above the middle, so this fills the upper half and closes the gaps over the white
  // puffs.
  r.fill([&](float, float y) { return y - H * 0.5f; }, Rgba{1, 1, 1, 1}, r.all());
}

// A strip of ground: grass over dirt with pebbles. A deep one (the jumping
// game's start ground, reaching below the view) keeps a thin band of grass
// and strews its pebbles all the way down.
void paint_ground(Raster& r, bool deep) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
  const float grass = deep ? std::min(H * 0.3f, W * 0.035f) : H * 0.3f;
  const float wave = deep ? grass * 0.2f : H * 0.06f;
  // Grass is 0.3 of a unit in both modes. A deep ground of 1000 by 600 has grass 35 and a unit of
  // about 117, so its details do not grow with the depth.
  const float unit = deep ? grass / 0.3f : H;  // the scale the pebbles and the stripes keep
  paint_all(r, [&](float x, float y) {
    // The wave is a fifth of the grass, so the edge stays between 0.24 and 0.36 of a unit. That
    // keeps both divisions below away from zero.
    const float edge = grass + std::sin(x / unit * 2.5f) * wave;
    if (y < edge) return mix(rgb8(150, 240, 90), rgb8(80, 190, 60), y / edge);
    Rgba dirt = mix(rgb8(170, 110, 60), rgb8(120, 72, 40), std::min(1.f, (y - edge) / (unit - edge)));
    if (std::fmod(x * 0.7f + y * 1.3f, unit * 0.9f) < unit * 0.08f) dirt = darken(dirt, 0.15f);
    return dirt;
  });
  Dice d{5};
  // Two pebbles per unit of width, and in deep ground per unit of depth too: 800 by 100 gives 16
  // when shallow, 1000 by 600 gives 88 when deep.
  const int pebbles = static_cast<int>(W / unit * 2 * (deep ? H / unit : 1));
  for (int i = 0; i < pebbles; ++i) {
    const float x = d.range(0, W), s = unit * d.range(0.05f, 0.1f);
    // Starting at 0.55 of a unit, even the largest pebble, 0.1 high above its centre, stays clear
    // of the grass.
    const float y = deep ? d.range(unit * 0.55f, H) : d.range(H * 0.55f, H * 0.9f);
    r.fill([&](float px, float py) { return sdf::ellipse(px, py, x, y, s * 1.4f, s); }, rgb8(200, 180, 160), around(x, y, s * 1.5f, s));
  }
}

}  // namespace plonky::window::art
