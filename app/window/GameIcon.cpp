#include "app/window/GameIcon.h"

namespace plonky::window {

Raster paint_game_icon(int size) {
  Raster r(size, size);
  const float s = static_cast<float>(size);
  const float c = s * 0.5f;
  const float soft = std::max(1.f, s / 128.f);
  // The tile: a rounded square, lighter at the top.
  const Rgba top = rgb8(72, 112, 236), bottom = rgb8(28, 34, 110);
  r.fill([&](float x, float y) { return sdf::round_box(x, y, c, c, s * 0.47f, s * 0.47f, s * 0.2f); },
         [&](float, float y) { return mix(top, bottom, y / s); }, r.all(), soft);
  // The star, with a darker rim so that it stands out on any panel.
  const std::vector<sdf::Pt> star = sdf::star_points(c, c * 1.04f, s * 0.40f, s * 0.18f, 5, 0.5f);
  auto star_sdf = [&](float x, float y) { return sdf::polygon(x, y, star); };
  const Rgba gold = rgb8(255, 204, 48), rim = rgb8(196, 118, 20);
  r.fill(star_sdf, [&](float, float y) { return mix(lighten(gold, 0.25f), gold, (y - c * 0.5f) / c); }, r.all(),
         soft);
  if (size >= 24) r.stroke(star_sdf, s * 0.03f, rim, r.all(), soft);
  // Two eyes and a smile: the game's stars are cheerful.
  if (size >= 32) {
    const Rgba ink = rgb8(70, 40, 20);
    for (float side : {-1.f, 1.f})
      r.fill([&](float x, float y) { return sdf::ellipse(x, y, c + side * s * 0.075f, c * 0.98f, s * 0.03f, s * 0.045f); },
             ink, r.all(), soft);
    r.fill([&](float x, float y) {
             // The lower half of a thin ring under the eyes.
             const float ring = std::fabs(sdf::circle(x, y, c, c * 1.02f, s * 0.11f)) - s * 0.018f;
             return std::max(ring, c * 1.08f - y);
           },
           ink, r.all(), soft);
  }
  return r;
}

}  // namespace plonky::window
