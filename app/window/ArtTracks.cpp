// The pictures of the two reward tracks: the trophy road's league shields,
// step cards and reminders, and the season pass's plates, tickets, circles
// and medal.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "app/window/ArtKit.h"
#include "app/window/ArtPainters.h"

namespace plonky::window::art {

// ------------------------------------------------------------------ the trophy road
//
// League shields climb from bronze through silver and gold to gems and a
// starry crown; a step's card is warm and bright while it waits to be
// collected, quiet once it is collected or still ahead.

namespace {

Rgba league_colour(int k) {
  static const Rgba kLeagues[11] = {rgb8(205, 127, 50),  rgb8(196, 204, 220), rgb8(255, 196, 40),  rgb8(60, 210, 130),
                                    rgb8(60, 150, 255),  rgb8(170, 90, 240),  rgb8(240, 60, 90),   rgb8(90, 235, 245),
                                    rgb8(90, 60, 140),   rgb8(255, 120, 200), rgb8(255, 230, 120)};
  return kLeagues[std::clamp(k, 0, 10)];
}

}  // namespace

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

// ------------------------------------------------------------------ the season pass
//
// Reward plates (the card behind a tier's reward, one colour per look), the
// pass ticket (button, lane, offer), the tier circle and the season medal.

namespace {

// A tier's reward plate: blue while ahead, gold (free) or violet (paid) while
// waiting to be collected, teal once collected; the tier button is blue or gold.
void paint_pass_plate(Raster& r, const std::string& n) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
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
  if (has(n, "empty")) {
    // The paid slot of a tier without a paid reward: a quiet sunken plate.
    top = rgb8(28, 36, 76);
    bottom = rgb8(22, 28, 62);
    edge = rgb8(52, 64, 118);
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
}

// The pass ticket, gold when it can be taken (and on the offer), grey-blue otherwise.
void paint_pass_ticket(Raster& r, const std::string& n) {
  const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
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
}

// A tier's circle on the track, gold once reached.
void paint_pass_circle(Raster& r, const std::string& n) {
  const Sq q = square_of(r);
  const bool reached = has(n, "reached");
  const float cx = q.x(0.5f), cy = q.y(0.5f), R = q.l(0.46f), ow = q.l(0.08f);
  r.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, R); }, reached ? rgb8(255, 200, 50) : rgb8(120, 134, 180),
         around(cx, cy, R, R));
  r.fill([&](float x, float y) { return sdf::circle(x, y, cx, cy, R - ow); },
         vgrad(reached ? rgb8(60, 80, 170) : rgb8(40, 50, 96), reached ? rgb8(24, 34, 96) : rgb8(26, 32, 64), cy - R, cy + R),
         around(cx, cy, R, R));
}

// The season medal: two ribbons and a gold disc with a star.
void paint_pass_medal(Raster& r) {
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
}

}  // namespace

void paint_pass(Raster& r, const std::string& n) {
  if (has(n, "plate")) paint_pass_plate(r, n);
  // The offer's picture ("PassLeft...", one per language variant) is the big ticket.
  else if (has(n, "ticket") || n.rfind("passleft", 0) == 0) paint_pass_ticket(r, n);
  else if (has(n, "circle")) paint_pass_circle(r, n);
  else paint_pass_medal(r);
}

}  // namespace plonky::window::art
