#include "platform/text_fit_words.h"

#include <utf8proc.h>

#include <memory>

#if PLONKY_HAVE_ICU
#include <unicode/brkiter.h>
#include <unicode/utext.h>
#endif

namespace plonky {

namespace {

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }
bool han(char32_t c) {
  return in(c, 0x4E00, 0x9FFF) || in(c, 0x3400, 0x4DBF) || in(c, 0xF900, 0xFAFF) || in(c, 0x20000, 0x2FFFF);
}
bool hiragana(char32_t c) { return in(c, 0x3041, 0x309F); }
bool katakana(char32_t c) { return (in(c, 0x30A0, 0x30FF) && c != 0x30FB) || in(c, 0x31F0, 0x31FF); }
bool never_starts(char32_t c) {
  switch (c) {
    case 0x30FC: case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083:
    case 0x3085: case 0x3087: case 0x308E: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7: case 0x30A9:
    case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE: case 0x30F5: case 0x30F6:
      return true;
    default:
      return false;
  }
}

// The code point ending just before `at` and the one starting at it.
char32_t before(std::string_view s, std::size_t at) {
  std::size_t b = at;
  while (b > 0) {
    --b;
    if ((static_cast<unsigned char>(s[b]) & 0xC0) != 0x80) break;
  }
  utf8proc_int32_t cp = -1;
  utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data() + b), static_cast<utf8proc_ssize_t>(at - b), &cp);
  return cp < 0 ? 0 : static_cast<char32_t>(cp);
}
char32_t after(std::string_view s, std::size_t at) {
  utf8proc_int32_t cp = -1;
  utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data() + at), static_cast<utf8proc_ssize_t>(s.size() - at),
                   &cp);
  return cp < 0 ? 0 : static_cast<char32_t>(cp);
}

// A letter or digit of a script that puts spaces between its words (Latin,
// Cyrillic, Arabic, Hangul…): two of them side by side are one word.
bool spaced_word_character(char32_t c) {
  if (c == 0 || han(c) || hiragana(c) || katakana(c)) return false;
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU: case UTF8PROC_CATEGORY_LL: case UTF8PROC_CATEGORY_LT: case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO: case UTF8PROC_CATEGORY_MN: case UTF8PROC_CATEGORY_MC: case UTF8PROC_CATEGORY_ND:
      return true;
    default:
      return false;
  }
}

bool inside_by_rule(std::string_view s, std::size_t at) {
  const char32_t a = before(s, at), b = after(s, at);
  return (katakana(a) && katakana(b)) || (han(a) && hiragana(b)) || never_starts(b) ||
         (spaced_word_character(a) && spaced_word_character(b));
}

#if PLONKY_HAVE_ICU
// One word iterator for the thread, made once (making one reads ICU's rules).
icu::BreakIterator* word_iterator() {
  thread_local std::unique_ptr<icu::BreakIterator> it = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();
  return it.get();
}
#endif

}  // namespace

bool word_breaks_use_icu() {
#if PLONKY_HAVE_ICU
  return word_iterator() != nullptr;
#else
  return false;
#endif
}

std::vector<std::size_t> breaks_inside_words(std::string_view text, const std::vector<std::string>& lines) {
  std::vector<std::size_t> out;
  if (lines.size() < 2) return out;
  // Where each break falls: the end of one line when the next starts right there.
  std::vector<std::size_t> joins;
  std::size_t cursor = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::size_t at = lines[k].empty() ? cursor : text.find(lines[k], cursor);
    if (at == std::string_view::npos) return out;  // not pieces of this text: nothing to say
    if (k > 0 && at == cursor && at > 0 && at < text.size()) joins.push_back(at);
    cursor = at + lines[k].size();
  }
  if (joins.empty()) return out;
#if PLONKY_HAVE_ICU
  if (icu::BreakIterator* it = word_iterator()) {
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_SUCCESS(status)) {
      it->setText(ut, status);
      if (U_SUCCESS(status)) {
        for (std::size_t at : joins)
          if (!it->isBoundary(static_cast<int32_t>(at))) out.push_back(at);
        utext_close(ut);
        return out;
      }
      utext_close(ut);
    }
  }
#endif
  for (std::size_t at : joins)
    if (inside_by_rule(text, at)) out.push_back(at);
  return out;
}

}  // namespace plonky
