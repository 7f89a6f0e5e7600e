#include "platform/text_utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace plonky::utf8 {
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

TEST(TextUtf8, RepairPutsTheReplacementCharacterForEachBadByte) {
  const struct {
    std::string_view s;
    std::string_view repaired;
  } cases[] = {
      {"", ""},
      {"привет", "привет"},
      {"a\xff" "b", "a\xef\xbf\xbd" "b"},
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(repair(c.s), c.repaired) << testing::PrintToString(std::string(c.s));
    EXPECT_TRUE(valid(repair(c.s)));
  }
}

TEST(TextUtf8, PrintableKeepsOnlyWhatPrintsAsItself) {
  const struct {
    std::string_view s;
    std::string_view kept;
  } cases[] = {
      {"Pip", "Pip"},
      {"a\0b"sv, "ab"},
      {"a\x07\x1b\x7f\x0a\x09" "b", "ab"},
      {"a\xc2\x85" "b", "ab"},           // NEXT LINE, a C1 control
      {"a\xe2\x80\x8b" "b", "ab"},       // zero-width space
      {"a\xe2\x80\x8d" "b", "ab"},       // zero-width joiner
      {"a\xe2\x80\xae" "b", "ab"},       // right-to-left override
      {"a\xe2\x80\xa8" "b", "ab"},       // line separator
      {"a\xef\xbb\xbf" "b", "ab"},       // byte order mark
      {"a\xff\xc0\xaf" "b", "ab"},       // invalid bytes
      {"Жук 日本 😀", "Жук 日本 😀"},
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.s), c.kept) << testing::PrintToString(std::string(c.s));
}

// What draws as nothing: trimmed off the ends, and a text of only such
// characters has nothing visible.
TEST(TextUtf8, BlankCharactersAreTrimmedAndCountAsInvisible) {
  const struct {
    std::string_view s;
    std::string_view trimmed;
  } cases[] = {
      {"Pip", "Pip"},
      {"  Pip  ", "Pip"},
      {"\xe3\x80\x80Pip\xe3\x80\x80", "Pip"},      // ideographic space
      {"\xe3\x85\xa4\xe3\x85\xa4Pip", "Pip"},      // Hangul filler
      {"Pip\xe1\x85\x9f\xe1\x85\xa0", "Pip"},      // choseong and jungseong fillers
      {"\xef\xbe\xa0Pip\xe2\xa0\x80", "Pip"},      // half-width filler, braille blank
      {"\xc2\xa0\xe2\x80\x83Pip", "Pip"},           // no-break space, em space
      {"\xe2\x80\x8bPip\xe2\x80\x8d", "Pip"},      // zero-width space and joiner
      {"Pip Po", "Pip Po"},                           // inside, a space stays
      {"Pip\xe3\x85\xa4Po", "Pip\xe3\x85\xa4Po"},
      {"   ", ""},
      {"\xe3\x80\x80\xe3\x85\xa4\xe2\xa0\x80", ""},
      {"", ""},
      {" Жук ", "Жук"},
      {" \xff ", "\xff"},                            // a bad byte draws a mark
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.s)));
    EXPECT_EQ(trim_blank(c.s), c.trimmed);
    EXPECT_EQ(has_visible(c.s), !c.trimmed.empty());
  }
}

TEST(TextUtf8, FirstCharsAndFirstBytesNeverCutACharacter) {
  EXPECT_EQ(first_chars("Жук日本", 4), "Жук日");
  EXPECT_EQ(first_chars("ab", 5), "ab");
  EXPECT_EQ(first_chars("ab", 0), "");
  EXPECT_EQ(first_bytes("Жук", 3), "Ж");  // the second letter would be cut in half
  EXPECT_EQ(first_bytes("Жук", 4), "Жу");
  EXPECT_EQ(first_bytes("abc", 10), "abc");
}

}  // namespace
}  // namespace plonky::utf8
