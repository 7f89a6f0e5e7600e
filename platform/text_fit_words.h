#pragma once
// Where a line may break without cutting a word, and whether a label's lines do.
//
// Chinese and Japanese write words without spaces. A break inside a word
// ("新 / しい", "托 / 瓦克") reads as badly as "wo / rd" does in English, so the
// wrapper (platform/text_fit.h) breaks them only where this rule allows, and the
// console's check judges the drawn lines by the same rule. The rule is our own,
// the same in every build (the browser has no dictionary to ask):
//  - a run of katakana is one word ("トヴァクボックス"), as is a run of letters
//    and digits of a script that spaces its words (Latin, Cyrillic, Hangul…);
//  - in Japanese (a paragraph holding any kana) a word is a run of Han
//    characters or of katakana with the hiragana that follows it: its ending and
//    its particles ("新しい", "関係がなく", "コインが"); a line breaks before a Han
//    character or katakana that follows hiragana (but not after the polite
//    prefix お or ご: "お宝"), and between Han and katakana;
//  - in Chinese (no kana) a line may break between any two Han characters;
//  - small kana and the long-vowel mark never start a line;
//  - a word the game names (set_whole_words: "托瓦克") is never broken.
// A word longer than a whole line is still split as a last resort; the wrapper
// says where. With ICU in the build (-DPLONKY_ICU=ON, desktop only) the check
// asks ICU's dictionary instead: a second opinion on our rule, not what draws.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plonky {

// For each code point of `text`, whether it carries on the word the one before
// it is in (a line must not break before it). '\n' parts paragraphs; the first
// code point of a paragraph carries on nothing.
std::vector<bool> continues_word(std::u32string_view text);

// Words never broken across lines, in UTF-8: the names of the game's own things
// in Chinese and Japanese, which no rule can know. Set them before the first
// text is fitted (a label already fitted keeps its lines).
void set_whole_words(const std::vector<std::string>& words);

// The byte offsets into `text` where a break between two of `lines` (as the
// wrapper made them from `text`: pieces of it in order, spaces at the breaks
// dropped) falls inside a word. Breaks at spaces and at '\n' never do.
std::vector<std::size_t> breaks_inside_words(std::string_view text, const std::vector<std::string>& lines);

// Whether the build decides word boundaries with ICU.
bool word_breaks_use_icu();

}  // namespace plonky
