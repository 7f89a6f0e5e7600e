/*
 * Lays one JSON description over another to get the full description of a derived object.
 * derive_object() starts a recursive merge that goes down through nested objects and, under
 * "children", through lists matched by name; it works on copies and leaves both inputs unchanged.
 */
#include "platform/screen_derive.h"

namespace plonky {

using json = nlohmann::json;

namespace {

json merge(const json& base, const json& overrides);

const json* named(const json& o) {
  if (!o.is_object()) return nullptr;
  auto it = o.find("name");
  return it != o.end() && it->is_string() ? &*it : nullptr;
}

// The search runs over out, not base, so two overrides with the same new name give one child: the
// first is appended and the second merges into it.
json merge_children(const json& base, const json& overrides) {
  json out = base;
  for (const json& child : overrides) {
    const json* name = named(child);
    json* same = nullptr;
    if (name)
      for (json& c : out)
        if (const json* n = named(c); n && *n == *name) {
          same = &c;
          break;
        }
    if (same) *same = merge(*same, child);
    else out.push_back(child);
  }
  return out;
}

// Over {"image": {"picture": "a", "color": "red"}} the override {"image": {"color": null}} leaves
// {"image": {"picture": "a"}}.
json merge(const json& base, const json& overrides) {
  if (!base.is_object() || !overrides.is_object()) return overrides;
  json out = base;
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    const std::string& key = it.key();
    const json& value = it.value();
    auto at = out.find(key);
    if (value.is_null()) {
      if (at != out.end()) out.erase(at);
    } else if (at == out.end()) {
      out[key] = value;
    } else if (key == "children" && at->is_array() && value.is_array()) {
      *at = merge_children(*at, value);
    } else if (at->is_object() && value.is_object()) {
      *at = merge(*at, value);
    } else {
      *at = value;
    }
  }
  return out;
}

}  // namespace

json derive_object(const json& base, const json& overrides) {
  json out = merge(base, overrides);
  // Just the outer key goes; a child's own "like" stays until its list is built.
  if (out.is_object()) out.erase("like");
  return out;
}

}  // namespace plonky
