/*
 * Measures each text once at the reference size, keeps the width and scales it to the size asked
 * for; until the fonts are open, a rough estimate stands in.
 */
#include "app/window/FontMeasure.h"

#include <algorithm>

namespace plonky::window {

bool FontMeasure::open(std::string& error) {
  if (!fonts_.open(error)) return false;
  float ratio = 0;
  for (FontFace face : {FontFace::Latin, FontFace::Cjk}) {
    TextScript s;
    s.face = face;
    ratio = std::max(ratio, static_cast<float>(fonts_.line_height(s, kReferencePx)) / kReferencePx);
  }
  if (ratio > 0) line_ratio_ = ratio;
  return true;
}

float FontMeasure::width(std::string_view utf8, float size) const {
  if (utf8.empty() || size <= 0) return 0;
  if (!fonts_.is_open()) return RoughTextMeasure().width(utf8, size);
  auto it = widths_.find(utf8);
  if (it == widths_.end()) {
    if (widths_.size() > 50000) widths_.clear();  // bounded: texts typed or numbers counting up
    const float w = fonts_.measure(utf8, fonts_.script_for(utf8), kReferencePx);
    it = widths_.emplace(std::string(utf8), w).first;
  }
  // A text 128 wide at the reference 64 px gives 128 * 16 / 64 = 32 at size 16.
  return it->second * size / kReferencePx;
}

}  // namespace plonky::window
