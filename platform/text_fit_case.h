#pragma once
// Capitals and ellipses for labels, by the rules of the text's language.
//
// Languages are BCP 47 tags ("en", "tr", "ar", "zh-Hans"); only the primary
// subtag decides. Scripts without case (Arabic, Chinese, Japanese, Korean)
// pass through unchanged.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plonky {

// `text` in capitals: Unicode upper-casing, with the rules a plain code-point
// mapping misses: Turkish and Azerbaijani dotted i (i → İ), German sharp s
// (ß → SS) and the Latin ligatures (ﬁ → FI).
std::string to_capitals(std::string_view text, std::string_view language);

// Byte offsets where each user-perceived character (grapheme cluster) of
// `text` starts, and the text's size at the end: a cut at any of them never
// splits a UTF-8 sequence, a letter from its accents or an emoji from its
// modifiers.
std::vector<std::size_t> grapheme_starts(std::string_view text);

inline constexpr std::string_view kEllipsis = "\u2026";

// The longest start of `text`, whole characters only and without trailing
// spaces, that with an ellipsis after it is no wider than `max_width`, plus the
// ellipsis; the text itself when it fits whole; the ellipsis alone when not even
// one character fits.
std::string cut_with_ellipsis(std::string_view text, float max_width,
                              const std::function<float(std::string_view)>& width);

// True for languages written right to left (Arabic, Hebrew, Persian, Urdu).
bool right_to_left_language(std::string_view language);

}  // namespace plonky
