#include "platform/text_fit.h"

#include <string>

namespace plonky {

float RoughTextMeasure::width(std::string_view utf8, float size) const {
  float w = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    w += n >= 3 ? size : size * 0.5f;
    i += n;
  }
  return w;
}

// First version: one line at the label's size. Wrapping and shrinking follow.
void fit_text(TextLabel& label, Vec2 box, const TextMeasure& measure) {
  if (label.fitted.text == label.text && label.fitted.box == box && label.fitted.size > 0) return;
  label.fitted.text = label.text;
  label.fitted.box = box;
  label.fitted.size = label.size;
  label.fitted.lines = {label.text};
  label.fitted.overflow = box.x > 0 && measure.width(label.text, label.size) > box.x;
}

}  // namespace plonky
