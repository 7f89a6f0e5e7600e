#include "platform/text_utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace plonky::text {
namespace {

using namespace std::string_view_literals;

TEST(TextUtf8, LengthCountsCodePointsAndEachInvalidByte) {
  const struct {
    std::string_view s;
    std::size_t length;
  } cases[] = {
      {"", 0},
      {"ab", 2},
      {"абв", 3},
      {"日本", 2},
      {"😀", 1},                  // four bytes
      {"a\xff" "b", 3},           // an invalid byte counts one
      {"\xff\xfe", 2},
      {"\xd0", 1},                // a lead byte with its continuation cut off
      {"\xd0" "a", 2},
      {"\xe6\x97", 2},            // three-byte character cut short: two stray bytes
      {"\x80\x80", 2},            // stray continuation bytes
      {"\xc0\xaf", 2},            // an overlong '/' is not a character
      {"\xed\xa0\x80", 3},        // an encoded surrogate is not a character
      {"a\0b"sv, 3},              // a NUL is a character like any other
  };
  for (const auto& c : cases) EXPECT_EQ(length(c.s), c.length) << c.s;
}

TEST(TextUtf8, UpperIsUnicodeUpperCasingPerCodePoint) {
  const struct {
    std::string_view s;
    std::string_view upper;
  } cases[] = {
      {"", ""},
      {"myBadName", "MYBADNAME"},
      {"привет", "ПРИВЕТ"},
      {"ПРИВЕТ", "ПРИВЕТ"},
      {"Ёжик їжак ґ", "ЁЖИК ЇЖАК Ґ"},
      {"mixЖук_42 日本", "MIXЖУК_42 日本"},  // digits, marks and CJK have no case
      {"ǆ", "Ǆ"},
      {"ı", "I"},    // dotless i gets shorter in bytes: two become one
      {"ɐ", "Ɐ"},    // and this one longer: two become three
      // Casing maps one code point to one, so sharp s never becomes "SS"; the
      // casing library gives the capital sharp s U+1E9E, which stays as it is.
      // Either way a name and its upper-cased form compare the same.
      {"straße", "STRAẞE"},
      {"STRAẞE", "STRAẞE"},
      {"a\xff" "b\xd0", "A\xff" "B\xd0"},  // invalid bytes pass unchanged
      {"a\0b"sv, "A\0B"sv},
  };
  for (const auto& c : cases) EXPECT_EQ(upper(c.s), c.upper) << c.s;
}

TEST(TextUtf8, RemoveAllTakesOutEveryOccurrenceLeftToRight) {
  const struct {
    std::string_view s;
    std::string_view what;
    std::string_view result;
  } cases[] = {
      {"Ravlen", "", "Ravlen"},  // removing nothing
      {"", "", ""},
      {"", "x", ""},
      {"abc", "abc", ""},
      {"abc", "abcd", "abc"},
      {"xaxbx", "x", "ab"},
      {"aaa", "aa", "a"},       // non-overlapping, from the left
      {"aaaa", "aa", ""},
      {"abab", "ab", ""},
      {"aabb", "ab", "ab"},     // one pass: what is left is not searched again
      {"RavlenRavlen", "Ravlen", ""},
      {"my Ravlen name", "Ravlen", "my  name"},
      {"ravlen", "Ravlen", "ravlen"},  // case matters
      {"приветпривет!", "привет", "!"},
      {"日本語日本", "日本", "語"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(remove_all(c.s, c.what), c.result) << "'" << c.s << "' - '" << c.what << "'";
}

TEST(TextUtf8, Contains) {
  const struct {
    std::string_view s;
    std::string_view what;
    bool found;
  } cases[] = {
      {"myRavlenName", "Ravlen", true},
      {"myravlenname", "Ravlen", false},
      {"Ravle", "Ravlen", false},
      {"Тесмарков", "марк", true},
      {"anything", "", true},
      {"", "", true},
      {"", "a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(contains(c.s, c.what), c.found) << c.s << " / " << c.what;
}

TEST(TextUtf8, Valid) {
  const struct {
    std::string_view s;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"привет 日本 😀", true},
      {"a\0b"sv, true},
      {"\xff", false},
      {"ab\xd0", false},           // cut off at the end
      {"\xd0\xd0", false},
      {"\x80", false},
      {"\xc0\x80", false},         // overlong NUL
      {"\xed\xa0\x80", false},     // surrogate
      {"\xf4\x90\x80\x80", false}, // past U+10FFFF
      {"\xf4\x8f\xbf\xbf", true},  // U+10FFFF itself
  };
  for (const auto& c : cases) EXPECT_EQ(valid(c.s), c.valid) << testing::PrintToString(std::string(c.s));
}

}  // namespace
}  // namespace plonky::text
