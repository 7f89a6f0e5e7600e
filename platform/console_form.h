#pragma once
// How values print on the console and in field tables: integers in decimal,
// decimals in their shortest form, booleans as true/false, lists as JSON arrays.
// Game types add their own `console_form` / `json_form` overloads beside the type
// (found by argument-dependent lookup).
#include <string>
#include <vector>

namespace plonky {

class SceneObject;

std::string shortest_float(float v);    // the shortest text that reads back to the same float
std::string shortest_double(double v);  // the same for double
std::string json_quote(const std::string& s);  // "..." with the standard JSON escapes; always valid UTF-8
std::string object_path(const SceneObject* o); // "/Canvas/Panel" or "null"

inline std::string json_form(int v) { return std::to_string(v); }
inline std::string json_form(long v) { return std::to_string(v); }
inline std::string json_form(long long v) { return std::to_string(v); }
inline std::string json_form(unsigned v) { return std::to_string(v); }
inline std::string json_form(bool v) { return v ? "true" : "false"; }
inline std::string json_form(float v) { return shortest_float(v); }
inline std::string json_form(double v) { return shortest_double(v); }
inline std::string json_form(const std::string& v) { return json_quote(v); }
inline std::string json_form(const SceneObject* o) { return o ? json_quote(object_path(o)) : "null"; }

template <class E>
std::string json_form(const std::vector<E>& v) {
  std::string out = "[";
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    out += json_form(v[i]);
  }
  out += ']';
  return out;
}

// Console form: like JSON, but a lone text prints as it is and an object as its path.
template <class V>
std::string console_form(const V& v) { return json_form(v); }
inline std::string console_form(const std::string& v) { return v; }
inline std::string console_form(SceneObject* const& o) { return object_path(o); }

}  // namespace plonky
