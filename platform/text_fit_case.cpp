#include "platform/text_fit_case.h"

#include <utf8proc.h>

#include <vector>

namespace plonky {

namespace {

std::string_view primary(std::string_view tag) {
  const std::size_t dash = tag.find_first_of("-_");
  return dash == std::string_view::npos ? tag : tag.substr(0, dash);
}

void append(std::string& out, char32_t c) {
  utf8proc_uint8_t buf[4];
  const utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buf);
  out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

}  // namespace

std::string to_capitals(std::string_view text, std::string_view language) {
  const std::string_view lang = primary(language);
  const bool dotted_i = lang == "tr" || lang == "az";
  std::string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    utf8proc_int32_t cp = -1;
    const utf8proc_ssize_t n = utf8proc_iterate(p + at, static_cast<utf8proc_ssize_t>(text.size() - at), &cp);
    if (n <= 0) {  // an invalid byte passes as it is
      out += text[at];
      ++at;
      continue;
    }
    at += static_cast<std::size_t>(n);
    const char32_t c = static_cast<char32_t>(cp);
    if (dotted_i && c == 'i') append(out, 0x0130);
    else if (c == 0x00DF) out += "SS";
    else if (c == 0xFB00) out += "FF";
    else if (c == 0xFB01) out += "FI";
    else if (c == 0xFB02) out += "FL";
    else if (c == 0xFB03) out += "FFI";
    else if (c == 0xFB04) out += "FFL";
    else append(out, static_cast<char32_t>(utf8proc_toupper(cp)));
  }
  return out;
}

std::vector<std::size_t> grapheme_starts(std::string_view text) {
  std::vector<std::size_t> starts;
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_int32_t state = 0, prev = -1;
  for (std::size_t at = 0; at < text.size();) {
    utf8proc_int32_t cp = -1;
    const utf8proc_ssize_t n = utf8proc_iterate(p + at, static_cast<utf8proc_ssize_t>(text.size() - at), &cp);
    if (n <= 0) {  // an invalid byte stands alone
      starts.push_back(at);
      ++at;
      prev = -1;
      state = 0;
      continue;
    }
    if (prev < 0 || utf8proc_grapheme_break_stateful(prev, cp, &state)) starts.push_back(at);
    prev = cp;
    at += static_cast<std::size_t>(n);
  }
  starts.push_back(text.size());
  return starts;
}

std::string cut_with_ellipsis(std::string_view text, float max_width,
                              const std::function<float(std::string_view)>& width) {
  if (width(text) <= max_width) return std::string(text);
  const std::vector<std::size_t> starts = grapheme_starts(text);
  // The widest fitting start, found by halving over whole characters.
  std::size_t lo = 0, hi = starts.size() - 1;  // indexes into starts: lo fits (the empty start always does)
  auto with_mark = [&](std::size_t k) {
    std::string s(text.substr(0, starts[k]));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s + std::string(kEllipsis);
  };
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    if (width(with_mark(mid)) <= max_width) lo = mid;
    else hi = mid;
  }
  return with_mark(lo);
}

bool right_to_left_language(std::string_view language) {
  const std::string_view lang = primary(language);
  return lang == "ar" || lang == "he" || lang == "fa" || lang == "ur";
}

}  // namespace plonky
