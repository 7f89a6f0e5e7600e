/*
 * Makes the text pieces that the json_form and console_form overloads put together: numbers
 * through std::to_chars, which ignores the locale, strings escaped byte by byte, and objects as a
 * path gathered from child to parent and written out in reverse.
 */
#include "platform/console_form.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/scene_object.h"
#include "platform/text_utf8.h"

namespace plonky {

std::string shortest_float(float v) {
  if (!std::isfinite(v)) return "0";  // JSON has no infinities; a bar value never needs one
  // Without a precision, to_chars writes the fewest digits that read back to v: 0.1f gives 0.1,
  // not 0.100000001.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc{}) return "0";
  return std::string(buf, end);
}

std::string shortest_double(double v) {
  if (!std::isfinite(v)) return "0";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc{}) return "0";
  return std::string(buf, end);
}

// Invalid UTF-8 is written as U+FFFD, so the text is always valid JSON
// whatever bytes the string holds.
std::string json_quote(const std::string& raw) {
  const std::string s = utf8::valid(raw) ? raw : utf8::repair(raw);
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  // Unsigned, so the bytes of multi-byte characters (0x80 and up) do not turn negative and fall
  // under the c < 0x20 test.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char u[8];
          std::snprintf(u, sizeof u, "\\u%04x", c);
          out += u;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

std::string object_path(const SceneObject* o) {
  if (!o) return "null";
  std::vector<const SceneObject*> chain;
  // The walk stops at the object without a parent and leaves it out, so paths start below the
  // root.
  for (const SceneObject* p = o; p && p->parent(); p = p->parent()) chain.push_back(p);
  if (chain.empty()) return o->name.empty() ? "/" : "/" + o->name;
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) out += "/" + (*it)->name;
  return out;
}

}  // namespace plonky
