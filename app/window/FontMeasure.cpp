/*
 * Answers width and line height questions from the fonts held in fonts_. open sets the line ratio,
 * width fills a cache at the reference size and scales from it, and set_language adjusts the
 * ratio; after a change of language the next measured width empties the cache.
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
  if (ratio > 0) line_ratio_ = base_ratio_ = ratio;
  return true;
}

float FontMeasure::width(std::string_view utf8, float size) const {
  if (utf8.empty() || size <= 0) return 0;
  if (!fonts_.is_open()) return RoughTextMeasure().width(utf8, size);
  if (language_ != fonts_.language()) {  // another language may pick other faces
    language_ = fonts_.language();
    widths_.clear();
  }
  auto it = widths_.find(utf8);
  if (it == widths_.end()) {
    if (widths_.size() > 50000) widths_.clear();  // bounded: texts typed or numbers counting up
    const float w = fonts_.measure(utf8, fonts_.script_for(utf8), kReferencePx);
    it = widths_.emplace(std::string(utf8), w).first;
  }
  // A text 320 wide at 64 px comes out as 80 at size 16.
  return it->second * size / kReferencePx;
}

void FontMeasure::set_language(std::string_view tag) const {
  if (tag == fonts_.language()) return;
  fonts_.set_language(tag);
  // Lines far enough apart for the language's own Chinese, Japanese or Korean face too.
  const TextScript cjk = choose_font("\u4E00", tag);
  // Starts from the base ratio, so a taller face of the previous language does not linger.
  float ratio = base_ratio_;
  if (fonts_.is_open() && tag.substr(0, 2) != "" && (tag.rfind("ja", 0) == 0 || tag.rfind("ko", 0) == 0 || tag.rfind("zh", 0) == 0))
    ratio = std::max(ratio, static_cast<float>(fonts_.line_height(cjk, kReferencePx)) / kReferencePx);
  line_ratio_ = ratio;
}

}  // namespace plonky::window
