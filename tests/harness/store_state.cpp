/*
 * Turns printed key lines into a map and reports how two such maps, or two snapshot texts, differ,
 * one readable line per difference. The map comparison walks the keys of both sides and hands the
 * JSON snapshot to a recursive comparison, which names each difference by its path. The
 * stored-against-live check takes the same route after stripping members that are free to differ.
 * One output vector and its limit travel down the recursion, which stops once the vector is full.
 */
#include "tests/harness/store_state.h"

#include <nlohmann/json.hpp>

namespace plonky::harness {

using nlohmann::json;

namespace {

const char* const kVaryingKeys[] = {"LastAd"};

std::string brief(const json& v) {
  std::string s = v.dump();
  return s.size() > 80 ? s.substr(0, 77) + "..." : s;
}

// `out` is shared by the whole recursion, so `limit` caps the total rather than each level. A
// change of type, or arrays not matched by id, end as the single line at the bottom.
void diff_json(const json& a, const json& b, const std::string& where, std::vector<std::string>& out,
               std::size_t limit) {
  if (out.size() >= limit || a == b) return;
  if (a.is_object() && b.is_object()) {
    for (const auto& [k, v] : a.items()) {
      if (!b.contains(k)) out.push_back(where + "." + k + ": " + brief(v) + " -> (none)");
      else diff_json(v, b.at(k), where + "." + k, out, limit);
      if (out.size() >= limit) return;
    }
    for (const auto& [k, v] : b.items())
      if (!a.contains(k) && out.size() < limit) out.push_back(where + "." + k + ": (none) -> " + brief(v));
    return;
  }
  // The roster: entries matched by their id, so one new Tovaker is one line.
  if (a.is_array() && b.is_array() && !a.empty() && a[0].is_object() && a[0].contains("knifeID")) {
    // A repeated id keeps its last entry, and an entry without one is filed under -1. An entry
    // that is no object makes value() throw, which the callers catch.
    std::map<int, const json*> left, right;
    for (const json& e : a) left[e.value("knifeID", -1)] = &e;
    for (const json& e : b) right[e.value("knifeID", -1)] = &e;
    for (const auto& [id, e] : left) {
      const std::string w = where + "[id " + std::to_string(id) + "]";
      if (!right.count(id)) out.push_back(w + ": owned -> (none)");
      else diff_json(*e, *right[id], w, out, limit);
      if (out.size() >= limit) return;
    }
    for (const auto& [id, e] : right)
      if (!left.count(id) && out.size() < limit) out.push_back(where + "[id " + std::to_string(id) + "]: (none) -> owned");
    return;
  }
  out.push_back(where + ": " + brief(a) + " -> " + brief(b));
}

// A printed string value ("..." with escapes) as its text.
std::string unquoted(const std::string& printed) {
  // Text that is not a printed JSON string comes back unchanged, so the caller need not know which
  // form it holds.
  try {
    const json j = json::parse(printed);
    if (j.is_string()) return j.get<std::string>();
  } catch (const json::exception&) {
  }
  return printed;
}

}  // namespace

StoreState parse_keys(const std::vector<std::string>& lines) {
  StoreState s;
  for (const std::string& l : lines) {
    // Only the first '=' splits: `A=b=c` gives key A with value `b=c`. A repeated key keeps its
    // last value.
    const std::size_t eq = l.find('=');
    if (eq == std::string::npos) continue;
    s[l.substr(0, eq)] = l.substr(eq + 1);
  }
  for (const char* k : kVaryingKeys) s.erase(k);
  return s;
}

std::vector<std::string> snapshot_differences(const std::string& a, const std::string& b, std::size_t limit) {
  std::vector<std::string> out;
  try {
    diff_json(json::parse(a), json::parse(b), "SaveData", out, limit);
  } catch (const json::exception&) {
    out.push_back("SaveData: " + a.substr(0, 60) + " -> " + b.substr(0, 60));
  }
  return out;
}

std::vector<std::string> disagreements(const std::string& stored, const std::string& live, std::size_t limit) {
  if (stored.empty()) return {};
  std::vector<std::string> out;
  try {
    json a = json::parse(stored), b = json::parse(live);
    // Both sides lose these members, since erasing them from one alone would itself count as a
    // difference.
    for (json* j : {&a, &b})
      if (j->contains("shopList") && (*j)["shopList"].is_array())
        for (json& t : (*j)["shopList"])
          if (t.is_object()) {
            t.erase("fillamountpower");
            t.erase("fillamountrank");
          }
    diff_json(a, b, "SaveData", out, limit);
  } catch (const json::exception&) {
    out.push_back("SaveData: " + stored.substr(0, 60) + " -> " + live.substr(0, 60));
  }
  return out;
}

std::vector<std::string> differences(const StoreState& a, const StoreState& b, std::size_t limit) {
  std::vector<std::string> out;
  auto value = [](const StoreState& s, const std::string& k) {
    const auto it = s.find(k);
    return it == s.end() ? std::string("(absent)") : it->second;
  };
  std::map<std::string, int> keys;
  for (const auto& [k, v] : a) keys[k] = 1;
  for (const auto& [k, v] : b) keys[k] = 1;
  for (const auto& [k, unused] : keys) {
    const std::string va = value(a, k), vb = value(b, k);
    if (va == vb) continue;
    // The nested comparison gets only the room left: with a limit of 12 and 3 lines written, it
    // may add 9.
    if (k == "SaveData" && a.count(k) && b.count(k)) {
      for (std::string& d : snapshot_differences(unquoted(va), unquoted(vb), limit - out.size()))
        out.push_back(std::move(d));
    } else {
      out.push_back(k + ": " + va + " -> " + vb);
    }
    if (out.size() >= limit) break;
  }
  return out;
}

}  // namespace plonky::harness
