#pragma once
// Whether a label's line breaks fall inside a word.
//
// Chinese and Japanese write words without spaces, and the wrapper may break
// between any two of their characters; a break inside a word ("新 / しい")
// reads as badly as "wo / rd" does in English. With ICU in the build a break is
// inside a word when ICU's word boundaries (a dictionary for Chinese and
// Japanese) have none there. Without ICU a simpler rule stands in: a break
// inside a run of katakana, between a Han character and the hiragana that
// follows it (the inflected ending of one word), or before a mark that never
// starts a line (small kana, the long-vowel mark).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plonky {

// The byte offsets into `text` where a break between two of `lines` (as the
// wrapper made them from `text`: pieces of it in order, spaces at the breaks
// dropped) falls inside a word. Breaks at spaces and at '\n' never do.
std::vector<std::size_t> breaks_inside_words(std::string_view text, const std::vector<std::string>& lines);

// Whether the build decides word boundaries with ICU.
bool word_breaks_use_icu();

}  // namespace plonky
