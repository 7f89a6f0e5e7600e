#pragma once
// UTF-8 text helpers. Nicknames and every text field hold UTF-8; lengths count
// characters (code points), and upper-casing is Unicode upper-casing, so a
// Cyrillic name behaves like a Latin one.
#include <cstddef>
#include <string>
#include <string_view>

namespace plonky::text {

// Number of code points. Invalid bytes count one each.
std::size_t length(std::string_view s);
// Unicode simple upper-casing of every code point; invalid bytes pass unchanged.
std::string upper(std::string_view s);
// Every occurrence of `what` removed (non-overlapping, left to right). An empty
// `what` removes nothing.
std::string remove_all(std::string_view s, std::string_view what);
bool contains(std::string_view s, std::string_view what);
// True when `s` is valid UTF-8.
bool valid(std::string_view s);

}  // namespace plonky::text
