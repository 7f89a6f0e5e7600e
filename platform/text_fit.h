#pragma once
// Fitting a label's text into its rectangle: wrapping, then shrinking.
//
// The layout pass calls fit_text for every shown label whose text or rectangle
// changed. It wraps the text at word boundaries (Chinese and Japanese too),
// shrinks it step by step down to the label's floor size until every line fits
// the width and all lines fit the height, and records the result in
// `label.fitted`. At the floor, text that still does not fit is marked
// `overflow` (the console's `overflow` lists such labels); it is never drawn
// outside its rectangle.
//
// Widths come from a TextMeasure: the window's fonts in the game (headless too,
// so a console check sees what a player sees), a rough estimate in unit tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/components.h"

namespace plonky {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Width in canvas pixels of one line of UTF-8 text drawn at `size` pixels.
  virtual float width(std::string_view utf8, float size) const = 0;
  // Distance from one line's baseline to the next at `size` pixels.
  virtual float line_height(float size) const = 0;
  // The language texts are measured in from now on (a BCP 47 tag): a front end
  // may draw some languages with faces of their own. The layout pass tells it.
  virtual void set_language(std::string_view /*tag*/) const {}
};

// An estimate for builds without fonts: every character half the size wide
// (CJK characters the full size), lines 1.2 times the size apart.
class RoughTextMeasure : public TextMeasure {
 public:
  float width(std::string_view utf8, float size) const override;
  float line_height(float size) const override { return size * 1.2f; }
};

// Splits a text into lines no wider than `max_width` as `width` tells. A '\n'
// always breaks. Lines break at spaces and, in Chinese and Japanese, between
// words as platform/text_fit_words.h finds them (Korean breaks at spaces). A
// closing mark (、。！？」… and ASCII ,.!?:;) never starts a line and an opening
// bracket never ends one; a CJK line of one word and its marks is not left alone
// at the end of a paragraph (the word before it comes down too). A word longer
// than a line is broken between characters: for a word of a spaced script
// `broke_word` (when given) is set; for a Chinese or Japanese word the byte
// offset of each such break goes to `split_at` (when given). max_width <= 0:
// only '\n' breaks. Spaces at the edges of a wrapped line are dropped.
std::vector<std::string> wrap_text(std::string_view utf8, float max_width,
                                   const std::function<float(std::string_view)>& width,
                                   bool* broke_word = nullptr, std::vector<std::size_t>* split_at = nullptr);

// Fills label.fitted for a rectangle of `box` canvas pixels (a zero side: no
// limit that way). The largest size from `size` down to the floor at which the
// lines fit is kept; a size that fits without breaking inside a word is
// preferred over one that needs it. Does nothing when the text, the box, the
// marks, the sizes, the language and the measure are those of the last fit.
//  - `caps`: the text is put in capitals by `language`'s rules first.
//  - `one_line`: never wrapped (a '\n' reads as a space); shrunk down to the
//    floor, then cut with an ellipsis at a whole character.
//  - `cap` > 0: no larger than that (the size its size group shares).
// `language` is a BCP 47 tag ("tr", "ar"); empty: no language's own rules.
void fit_text(TextLabel& label, Vec2 box, const TextMeasure& measure, std::string_view language = {}, float cap = 0);

// The text a player reads on the label, before it is broken into lines: in
// capitals when it is so marked, cut with its ellipsis when a one-line text was.
std::string shown_text(const TextLabel& label);

}  // namespace plonky
