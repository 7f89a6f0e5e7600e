#pragma once
// Label widths from the window's own fonts, for fitting text in the window and
// in headless runs alike, so a console check sees the lines a player sees.
//
// Each text is measured once, shaped with the face and script the window draws
// it with, at one reference size; other sizes scale that width linearly
// (opening a font at every size a fit tries would be slow). Needs SDL_ttf only,
// no window or renderer.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/window/Fonts.h"
#include "platform/text_fit.h"

namespace plonky::window {

class FontMeasure : public TextMeasure {
 public:
  static constexpr int kReferencePx = 64;

  // Opens the fonts; false (with the reason) when none is found.
  bool open(std::string& error);
  bool is_open() const { return fonts_.is_open(); }
  // The fonts measured with; the window draws with the same ones.
  Fonts& fonts() { return fonts_; }

  float width(std::string_view utf8, float size) const override;
  float line_height(float size) const override { return line_ratio_ * size; }
  void set_language(std::string_view tag) const override;

 private:
  mutable Fonts fonts_;
  // Line distance per pixel of size: the tallest of the Latin face, the shared
  // CJK face and the current language's own CJK face.
  mutable float line_ratio_ = 1.2f;
  float base_ratio_ = 1.2f;  // without a language's own face
  // Looked up by string_view without making a string each time.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Width at the reference size per text (the text decides its face and script).
  mutable std::unordered_map<std::string, float, Hash, std::equal_to<>> widths_;
  mutable std::string language_;  // the language the widths were measured in
};

}  // namespace plonky::window
