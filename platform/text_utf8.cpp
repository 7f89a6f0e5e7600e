#include "platform/text_utf8.h"

#include <utf8proc.h>

namespace plonky::utf8 {

namespace {

// Walks `s` one code point at a time; an invalid byte is reported as one step
// with `cp` = -1, and the walk goes on at the next byte.
template <typename Visit>
void each_code_point(std::string_view s, Visit&& visit) {
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
  std::size_t at = 0;
  while (at < s.size()) {
    utf8proc_int32_t cp = -1;
    const utf8proc_ssize_t n =
        utf8proc_iterate(p + at, static_cast<utf8proc_ssize_t>(s.size() - at), &cp);
    if (n <= 0) {
      visit(s.substr(at, 1), utf8proc_int32_t{-1});
      ++at;
    } else {
      visit(s.substr(at, static_cast<std::size_t>(n)), cp);
      at += static_cast<std::size_t>(n);
    }
  }
}

}  // namespace

std::size_t length(std::string_view s) {
  std::size_t n = 0;
  each_code_point(s, [&](std::string_view, utf8proc_int32_t) { ++n; });
  return n;
}

std::string upper(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  each_code_point(s, [&](std::string_view bytes, utf8proc_int32_t cp) {
    if (cp < 0) {
      out.append(bytes);
      return;
    }
    utf8proc_uint8_t buf[4];
    const utf8proc_ssize_t n = utf8proc_encode_char(utf8proc_toupper(cp), buf);
    if (n <= 0)
      out.append(bytes);
    else
      out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
  });
  return out;
}

// Matching is byte for byte. For valid UTF-8 on both sides a match always starts
// and ends on character boundaries, so nothing is cut in half.
std::string remove_all(std::string_view s, std::string_view what) {
  if (what.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(what, from)) != std::string_view::npos; from = at + what.size())
    out.append(s.substr(from, at - from));
  out.append(s.substr(from));
  return out;
}

bool contains(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

bool valid(std::string_view s) {
  bool ok = true;
  each_code_point(s, [&](std::string_view, utf8proc_int32_t cp) { ok = ok && cp >= 0; });
  return ok;
}

std::string repair(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  each_code_point(s, [&](std::string_view bytes, utf8proc_int32_t cp) {
    if (cp < 0) out += "\xEF\xBF\xBD";
    else out.append(bytes);
  });
  return out;
}

std::string printable(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  each_code_point(s, [&](std::string_view bytes, utf8proc_int32_t cp) {
    if (cp < 0) return;
    switch (utf8proc_category(cp)) {
      case UTF8PROC_CATEGORY_CC:
      case UTF8PROC_CATEGORY_CF:
      case UTF8PROC_CATEGORY_ZL:
      case UTF8PROC_CATEGORY_ZP: return;
      default: out.append(bytes);
    }
  });
  return out;
}

bool visible(char32_t cp) {
  switch (cp) {
    case 0x115F:  // Hangul choseong filler
    case 0x1160:  // Hangul jungseong filler
    case 0x3164:  // Hangul filler
    case 0xFFA0:  // half-width Hangul filler
    case 0x2800:  // braille pattern blank
      return false;
    default: break;
  }
  if (cp > 0x10FFFF) return true;
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF: return false;
    default: return true;
  }
}

namespace {
bool visible_step(utf8proc_int32_t cp) { return cp < 0 || visible(static_cast<char32_t>(cp)); }
}  // namespace

std::string trim_blank(std::string_view s) {
  // Offsets of the first byte of the first visible character and one past the
  // last byte of the last one.
  std::size_t at = 0;
  std::size_t begin = std::string_view::npos;
  std::size_t end = 0;
  each_code_point(s, [&](std::string_view bytes, utf8proc_int32_t cp) {
    if (visible_step(cp)) {
      if (begin == std::string_view::npos) begin = at;
      end = at + bytes.size();
    }
    at += bytes.size();
  });
  if (begin == std::string_view::npos) return {};
  return std::string(s.substr(begin, end - begin));
}

bool has_visible(std::string_view s) {
  bool any = false;
  each_code_point(s, [&](std::string_view, utf8proc_int32_t cp) { any = any || visible_step(cp); });
  return any;
}

std::string first_chars(std::string_view s, std::size_t max_chars) {
  std::size_t n = 0;
  std::size_t end = 0;
  each_code_point(s, [&](std::string_view bytes, utf8proc_int32_t) {
    if (n++ < max_chars) end += bytes.size();
  });
  return std::string(s.substr(0, end));
}

std::string first_bytes(std::string_view s, std::size_t max_bytes) {
  if (s.size() <= max_bytes) return std::string(s);
  std::size_t end = max_bytes;
  // Back off continuation bytes so no character is cut in half.
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return std::string(s.substr(0, end));
}

}  // namespace plonky::utf8
