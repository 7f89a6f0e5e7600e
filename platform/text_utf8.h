#pragma once
// UTF-8 text helpers. Nicknames and every text field hold UTF-8; lengths count
// characters (code points), and upper-casing is Unicode upper-casing, so a
// Cyrillic name behaves like a Latin one.
#include <cstddef>
#include <string>
#include <string_view>

namespace plonky::utf8 {

// Number of code points. Invalid bytes count one each.
std::size_t length(std::string_view s);
// Unicode simple upper-casing of every code point; invalid bytes pass unchanged.
std::string upper(std::string_view s);
// Every occurrence of `what` removed (non-overlapping, left to right). An empty
// `what` removes nothing.
std::string remove_all(std::string_view s, std::string_view what);
bool contains(std::string_view s, std::string_view what);
// True when `s` is valid UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool valid(std::string_view s);
// `s` with every invalid byte replaced by U+FFFD, so it is always valid UTF-8.
std::string repair(std::string_view s);
// `s` without invalid bytes, control characters (NUL, BEL, ESC, DEL, ...),
// format characters (zero-width spaces and joiners, direction marks, ...) and
// line or paragraph separators: only what prints as itself stays.
std::string printable(std::string_view s);
// True when the character draws as ink: false for spaces (Zs), format
// characters (Cf), controls and separators, and for the letters that fonts draw
// as blank space (the Hangul fillers U+115F, U+1160, U+3164, U+FFA0 and the
// empty braille pattern U+2800). Invalid bytes count as visible (they draw as
// a replacement mark).
bool visible(char32_t cp);
// `s` without the characters that are not visible at its start and its end.
std::string trim_blank(std::string_view s);
// True when `s` holds at least one visible character.
bool has_visible(std::string_view s);
// The first `max_chars` code points of `s` (all of it when shorter).
std::string first_chars(std::string_view s, std::size_t max_chars);
// At most `max_bytes` bytes of `s`, cut on a character boundary.
std::string first_bytes(std::string_view s, std::size_t max_bytes);

}  // namespace plonky::utf8
