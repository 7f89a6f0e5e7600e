#pragma once
// What a nickname may hold. Whatever is typed (or found in an old save) is
// cleaned before it is stored: bytes that are not UTF-8, control characters
// (NUL, BEL, ESC, DEL, line breaks), format characters (zero-width spaces and
// joiners, direction marks) and separators are dropped, characters that draw as
// nothing (spaces, Hangul fillers, the blank braille pattern) are trimmed from
// both ends, and the name is cut to kNicknameMaxChars characters. A name of
// only such characters cleans to the empty string. Every rule about names (the length test, the
// reserved names) looks at the cleaned text, so nothing invisible can slip a
// name past them.
#include <cstddef>
#include <string>
#include <string_view>

namespace plonky {

// Long enough for any real name in any of the 13 languages, short enough for
// the name labels of the menu and the profile.
inline constexpr std::size_t kNicknameMaxChars = 20;

std::string clean_nickname(std::string_view typed);

}  // namespace plonky
