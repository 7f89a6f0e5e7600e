#include "platform/text_fit_words.h"

#include <utf8proc.h>

#include <algorithm>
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
// The middle dot (U+30FB) sits among katakana but parts two words.
bool katakana(char32_t c) {
  return (in(c, 0x30A0, 0x30FF) && c != 0x30FB) || in(c, 0x31F0, 0x31FF) || in(c, 0xFF66, 0xFF9F);
}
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

std::u32string decode(std::string_view s, std::vector<std::size_t>* starts = nullptr) {
  std::u32string out;
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
  for (std::size_t at = 0; at < s.size();) {
    utf8proc_int32_t cp = -1;
    const utf8proc_ssize_t n = utf8proc_iterate(p + at, static_cast<utf8proc_ssize_t>(s.size() - at), &cp);
    if (starts) starts->push_back(at);
    out.push_back(n <= 0 ? static_cast<char32_t>(0xFFFD) : static_cast<char32_t>(cp));
    at += n <= 0 ? 1 : static_cast<std::size_t>(n);
  }
  return out;
}

// Set once while the game starts, read by every wrap after.
std::vector<std::u32string>& whole_words() {
  static std::vector<std::u32string> words;
  return words;
}

// One paragraph (no '\n') of `text`, [first, last).
void mark_paragraph(std::u32string_view text, std::size_t first, std::size_t last, std::vector<bool>& out) {
  bool kana = false;  // Japanese: Han runs and their endings hold together
  for (std::size_t i = first; i < last && !kana; ++i) kana = hiragana(text[i]) || katakana(text[i]);
  for (std::size_t i = first + 1; i < last; ++i) {
    const char32_t a = text[i - 1], b = text[i];
    out[i] = never_starts(b) || (katakana(a) && katakana(b)) ||
             (spaced_word_character(a) && spaced_word_character(b)) ||
             (kana && hiragana(b) && (han(a) || hiragana(a) || katakana(a))) || (kana && han(a) && han(b)) ||
             (kana && (a == 0x304A || a == 0x3054) && han(b));  // the polite prefix: お宝, ご連絡
  }
  for (const std::u32string& w : whole_words()) {
    if (w.size() < 2) continue;
    for (std::size_t at = text.substr(0, last).find(w, first); at != std::u32string_view::npos && at + w.size() <= last;
         at = text.substr(0, last).find(w, at + 1))
      for (std::size_t i = at + 1; i < at + w.size(); ++i) out[i] = true;
  }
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

std::vector<bool> continues_word(std::u32string_view text) {
  std::vector<bool> out(text.size(), false);
  for (std::size_t first = 0; first < text.size();) {
    std::size_t last = text.find(U'\n', first);
    if (last == std::u32string_view::npos) last = text.size();
    mark_paragraph(text, first, last, out);
    first = last + 1;
  }
  return out;
}

void set_whole_words(const std::vector<std::string>& words) {
  std::vector<std::u32string>& to = whole_words();
  to.clear();
  for (const std::string& w : words)
    if (!w.empty()) to.push_back(decode(w));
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
  std::vector<std::size_t> starts;
  const std::u32string cps = decode(text, &starts);
  const std::vector<bool> inside = continues_word(cps);
  for (std::size_t at : joins) {
    const auto k = std::lower_bound(starts.begin(), starts.end(), at);
    if (k != starts.end() && *k == at && inside[static_cast<std::size_t>(k - starts.begin())]) out.push_back(at);
  }
  return out;
}

}  // namespace plonky
