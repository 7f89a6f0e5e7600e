/*
 * Reads the roster from a JSON file and refuses it whole at the first fault, with the reason in
 * the error text. load_roster_content parses the file and hands it to read_all, which takes the
 * Tovakers, then the skin catalogue, then the road list and the pass names; later steps look
 * things up in what earlier ones stored, so the order matters. The result is gathered in a local
 * RosterContent and replaces the caller's only on success. picture_names and model_names then
 * derive name lists from a loaded roster.
 */
#include "content/roster_content.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#ifndef PLONKY_CONTENT_DIR
#define PLONKY_CONTENT_DIR "content"
#endif

namespace plonky {

namespace {

using nlohmann::json;

constexpr std::array<const char*, 7> kShapes = {"round", "tall", "square", "tri", "blob", "star", "bean"};
// "none" has to be written out: a look whose feature is missing is refused.
constexpr std::array<const char*, 8> kFeatures = {"horns", "antenna", "hat", "crest", "ears", "halo", "spikes", "none"};

template <std::size_t N>
bool one_of(const std::array<const char*, N>& words, const std::string& s) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return s == w; });
}

// The result points into obj, so the JSON must outlive it. A key that holds JSON null gives a
// non-null pointer, which is why callers test the type as well.
const json* field(const json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// Only a JSON integer that fits an int counts, so 3.0, "3" and 3000000000 all give nothing. The
// parser keeps non-negative numbers as unsigned; they are compared before the cast, because one
// above the signed 64-bit range would turn into a different number.
std::optional<int> int_field(const json& obj, const char* key) {
  const json* v = field(obj, key);
  if (v == nullptr || !v->is_number_integer()) return std::nullopt;
  std::int64_t n = 0;
  if (v->is_number_unsigned()) {
    const std::uint64_t u = v->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    n = static_cast<std::int64_t>(u);
  } else {
    n = v->get<std::int64_t>();
  }
  if (n < INT_MIN || n > INT_MAX) return std::nullopt;
  return static_cast<int>(n);
}

std::optional<std::string> string_field(const json& obj, const char* key) {
  const json* v = field(obj, key);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

bool is_hex_colour(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return false;
  return std::all_of(s.begin() + 1, s.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); });
}

// Reads a look object; on a fault returns false with the reason in `why`.
bool read_look(const json& entry, TovakerLook& look, std::string& why) {
  const json* l = field(entry, "look");
  if (l == nullptr || !l->is_object()) {
    why = "missing look";
    return false;
  }
  // Absent fields and fields of a wrong type both come back empty, so one test below covers
  // either. look is filled only after all five have passed.
  auto body = string_field(*l, "body");
  auto accent = string_field(*l, "accent");
  auto shape = string_field(*l, "shape");
  auto feature = string_field(*l, "feature");
  auto eyes = int_field(*l, "eyes");
  if (!body || !is_hex_colour(*body)) {
    why = "look.body is not a #RRGGBB colour";
    return false;
  }
  if (!accent || !is_hex_colour(*accent)) {
    why = "look.accent is not a #RRGGBB colour";
    return false;
  }
  if (!shape || !one_of(kShapes, *shape)) {
    why = "look.shape is not a known shape";
    return false;
  }
  if (!feature || !one_of(kFeatures, *feature)) {
    why = "look.feature is not a known feature";
    return false;
  }
  if (!eyes || *eyes < 1 || *eyes > 3) {
    why = "look.eyes is not 1 to 3";
    return false;
  }
  look.body = *body;
  look.accent = *accent;
  look.shape = *shape;
  look.feature = *feature;
  look.eyes = *eyes;
  return true;
}

std::string in_quotes(const std::string& s) { return "\"" + s + "\""; }

// Also works on an entry that is not an object, since string_field then gives nothing; callers
// make the label before they check that.
std::string tovaker_label(std::size_t index, const json& entry) {
  std::string label = "tovakers[" + std::to_string(index) + "]";
  if (auto name = string_field(entry, "weapName")) label += " " + in_quotes(*name);
  return label;
}

std::string skin_label(std::size_t index, const json& entry) {
  std::string label = "skins[" + std::to_string(index) + "]";
  if (auto name = string_field(entry, "name")) label += " " + in_quotes(*name);
  return label;
}

// Returns false so that a caller can report and leave in one statement.
bool fail(std::string& error, const std::string& where, const std::string& why) {
  error = where + ": " + why;
  return false;
}

// Checks one entry and appends it to the parallel lists: tovakers, looks and both descriptions
// grow together at the end, so one index fits all four. pips is appended earlier, so a later fault
// can leave c uneven; load_roster_content then drops it.
bool read_tovaker(std::size_t i, const json& e, RosterContent& c, std::string& error) {
  const std::string where = tovaker_label(i, e);
  if (!e.is_object()) return fail(error, where, "not an object");

  auto id = int_field(e, "knifeID");
  if (!id) return fail(error, where, "missing knifeID");
  // Ids count up from 0 without gaps, because later steps use an id as an index into tovakers:
  // entry 4 must have knifeID 4.
  if (*id < 0 || static_cast<std::size_t>(*id) != i)
    return fail(error, where, "knifeID " + std::to_string(*id) + " does not equal its position " + std::to_string(i));
  auto sortid = int_field(e, "sortid");
  if (!sortid) return fail(error, where, "missing sortid");
  auto name = string_field(e, "weapName");
  if (!name || name->empty()) return fail(error, where, "missing weapName");
  auto klass = string_field(e, "klass");
  if (!klass) return fail(error, where, "missing klass");
  if (!is_class_word(*klass)) return fail(error, where, "unknown class " + in_quotes(*klass));
  auto type = string_field(e, "type");
  if (!type) return fail(error, where, "missing type");
  if (!is_rarity_type(*type)) return fail(error, where, "unknown type " + in_quotes(*type));

  const json* skins = field(e, "skins");
  // At least one name is required, because read_all takes skins[0] as the default skin without
  // another check.
  if (skins == nullptr || !skins->is_array() || skins->empty())
    return fail(error, where, "skins must list the default skin");
  std::vector<std::string> skin_names;
  for (const json& s : *skins) {
    if (!s.is_string() || s.get<std::string>().empty()) return fail(error, where, "skins holds a non-name");
    skin_names.push_back(s.get<std::string>());
  }

  TovakerLook look;
  std::string why;
  if (!read_look(e, look, why)) return fail(error, where, why);

  const json* pips = field(e, "pips");
  // The rated ids are the first kRatedTovakers, and ids follow positions, so pips[id] belongs to
  // that Tovaker. A later id has no place in that list, so pips given for it are refused.
  if (*id < kRatedTovakers) {
    if (pips == nullptr || !pips->is_array() || pips->size() != 4)
      return fail(error, where, "pips must hold four counts");
    std::array<int, 4> counts{};
    for (std::size_t k = 0; k < 4; ++k) {
      const json& p = (*pips)[k];
      if (!p.is_number_integer()) return fail(error, where, "pips must be whole numbers");
      const std::int64_t v = p.get<std::int64_t>();
      const std::int64_t lowest = (k == 0 || k == 3) ? 2 : 1;  // offence and super never show a single pip
      // With k = 0 a count of 1 is refused and 2 passes; with k = 1 both pass.
      if (v < lowest || v > 5) return fail(error, where, "pips out of range");
      counts[k] = static_cast<int>(v);
    }
    c.pips.push_back(counts);
  } else if (pips != nullptr) {
    return fail(error, where, "pips given for an id that has no rating");
  }

  auto en = string_field(e, "descriptionEn");
  auto ru = string_field(e, "descriptionRu");
  if (!en || en->empty()) return fail(error, where, "missing descriptionEn");
  if (!ru || ru->empty()) return fail(error, where, "missing descriptionRu");

  Tovakers t;
  t.knifeID = *id;
  t.sortid = *sortid;
  t.weapName = *name;
  t.klass = *klass;
  t.type = *type;
  t.skins = std::move(skin_names);
  c.tovakers.push_back(std::move(t));
  c.looks.push_back(std::move(look));
  c.descriptionEn.push_back(*en);
  c.descriptionRu.push_back(*ru);
  return true;
}

bool read_all(const json& root, RosterContent& c, std::string& error) {
  if (!root.is_object()) return fail(error, "roster", "not a JSON object");

  const json* list = field(root, "tovakers");
  if (list == nullptr || !list->is_array() || list->empty()) return fail(error, "roster", "missing tovakers");
  for (std::size_t i = 0; i < list->size(); ++i)
    if (!read_tovaker(i, (*list)[i], c, error)) return false;

  // Pictures and models are found by name, so no name may stand for two things.
  std::map<std::string, int> owner;  // name -> owning Tovaker id
  std::set<int> sortids;
  for (const Tovakers& t : c.tovakers) {
    const std::string where = "tovakers[" + std::to_string(t.knifeID) + "] " + in_quotes(t.weapName);
    if (!sortids.insert(t.sortid).second)
      return fail(error, where, "sortid " + std::to_string(t.sortid) + " used twice");
    if (!owner.emplace(t.weapName, t.knifeID).second) return fail(error, where, "name used twice");
  }
  // All display names are in owner by now. emplace leaves an existing entry alone and returns it,
  // so a default skin equal to its own Tovaker's name passes, while one equal to another's name or
  // default skin is refused.
  for (const Tovakers& t : c.tovakers) {
    const std::string where = "tovakers[" + std::to_string(t.knifeID) + "] " + in_quotes(t.weapName);
    auto [it, fresh] = owner.emplace(t.skins[0], t.knifeID);
    if (!fresh && it->second != t.knifeID)
      return fail(error, where, "default skin " + in_quotes(t.skins[0]) + " is already another name");
  }

  const json* cat = field(root, "skins");
  if (cat == nullptr || !cat->is_array()) return fail(error, "roster", "missing skins catalogue");
  const int count = static_cast<int>(c.tovakers.size());
  for (std::size_t i = 0; i < cat->size(); ++i) {
    const json& e = (*cat)[i];
    const std::string where = skin_label(i, e);
    if (!e.is_object()) return fail(error, where, "not an object");
    auto id = int_field(e, "id");
    // count itself is out of range: with 10 Tovakers the owner ids run from 0 to 9.
    if (!id || *id < 0 || *id >= count) return fail(error, where, "owner id is not a Tovaker");
    auto cost = int_field(e, "cost");
    if (!cost || *cost < 0) return fail(error, where, "cost must be a whole number from 0");
    auto name = string_field(e, "name");
    if (!name || name->empty()) return fail(error, where, "missing name");
    // Stricter than for default skins: a name already held by the same owner is refused too, so
    // find_skin below has at most one match.
    if (!owner.emplace(*name, *id).second) return fail(error, where, "name already used");
    SkinEntry s;
    s.id = *id;
    s.cost = *cost;
    s.name = *name;
    std::string why;
    if (!read_look(e, s.look, why)) return fail(error, where, why);
    c.skins.push_back(std::move(s));
  }

  // A Tovaker may start with extra skins only from its own catalogue entries.
  for (const Tovakers& t : c.tovakers) {
    // Starts at 1 because skins[0] is the default. The catalogue names must already be in owner,
    // so this follows the catalogue loop. owner also holds the display name and default skin under
    // the same id, and the last two comparisons keep those from passing as catalogue skins.
    for (std::size_t k = 1; k < t.skins.size(); ++k) {
      auto it = owner.find(t.skins[k]);
      const bool own_catalogue =
          it != owner.end() && it->second == t.knifeID && t.skins[k] != t.skins[0] && t.skins[k] != t.weapName;
      if (!own_catalogue)
        return fail(error, "tovakers[" + std::to_string(t.knifeID) + "] " + in_quotes(t.weapName),
                    "starting skin " + in_quotes(t.skins[k]) + " is not one of its catalogue skins");
    }
  }

  const json* road = field(root, "trophyRoadTovakers");
  if (road == nullptr || !road->is_array()) return fail(error, "trophyRoadTovakers", "missing");
  std::set<int> seen;
  for (std::size_t i = 0; i < road->size(); ++i) {
    const json& v = (*road)[i];
    const std::string where = "trophyRoadTovakers[" + std::to_string(i) + "]";
    if (!v.is_number_integer()) return fail(error, where, "not an id");
    const std::int64_t id = v.get<std::int64_t>();
    // 0 is refused as well, because that Tovaker is owned from the start. The range is checked
    // before the id is used as an index.
    if (id <= 0 || id >= count) return fail(error, where, "id " + std::to_string(id) + " is not a road Tovaker");
    const Tovakers& t = c.tovakers[static_cast<std::size_t>(id)];
    if (t.type != "blue") return fail(error, where, in_quotes(t.weapName) + " is not a trophy-road rarity");
    if (!seen.insert(static_cast<int>(id)).second) return fail(error, where, in_quotes(t.weapName) + " listed twice");
    c.trophyRoadTovakers.push_back(static_cast<int>(id));
  }

  const json* pass = field(root, "passReserved");
  if (pass == nullptr || !pass->is_object()) return fail(error, "passReserved", "missing");
  auto skin_a = string_field(*pass, "passSkinA");
  auto tovaker_b = string_field(*pass, "passTovakerB");
  auto skin_b = string_field(*pass, "passSkinB");
  if (!skin_a || !tovaker_b || !skin_b)
    return fail(error, "passReserved", "needs passSkinA, passTovakerB and passSkinB");
  // Returns a pointer into c.skins, which stays valid because nothing is appended to that list
  // from here on.
  auto find_skin = [&](const std::string& name) -> const SkinEntry* {
    for (const SkinEntry& s : c.skins)
      if (s.name == name) return &s;
    return nullptr;
  };
  const SkinEntry* a = find_skin(*skin_a);
  // Cost 0 is the price that GetSkins in the skin shop passes over, so a skin with a price cannot
  // be reserved for the pass.
  if (a == nullptr || a->cost != 0)
    return fail(error, "passReserved.passSkinA", in_quotes(*skin_a) + " is not a catalogue skin with cost 0");
  // a->id was checked against the Tovaker count when the catalogue was read, so it can index
  // directly. "blue" is refused for the pass and is the one type the road list accepts, so the two
  // never share a Tovaker.
  if (c.tovakers[static_cast<std::size_t>(a->id)].type == "blue")
    return fail(error, "passReserved.passSkinA", in_quotes(*skin_a) + " belongs to a trophy-road rarity");
  auto b_it =
      std::find_if(c.tovakers.begin(), c.tovakers.end(), [&](const Tovakers& t) { return t.weapName == *tovaker_b; });
  if (b_it == c.tovakers.end())
    return fail(error, "passReserved.passTovakerB", in_quotes(*tovaker_b) + " is not a Tovaker");
  if (b_it->type == "blue")
    return fail(error, "passReserved.passTovakerB", in_quotes(*tovaker_b) + " is a trophy-road rarity");
  const SkinEntry* b = find_skin(*skin_b);
  // The id test ties the two names together: passSkinB must belong to passTovakerB, not just have
  // cost 0.
  if (b == nullptr || b->cost != 0 || b->id != b_it->knifeID)
    return fail(error, "passReserved.passSkinB",
                in_quotes(*skin_b) + " is not a cost-0 skin of " + in_quotes(*tovaker_b));
  c.passSkinA = *skin_a;
  c.passTovakerB = *tovaker_b;
  c.passSkinB = *skin_b;

  // A new player owns the starting Tovaker and has it selected.
  c.tovakers[0].bought = true;
  c.tovakers[0].choosen = true;
  return true;
}

// insert succeeds only for a new name, so names keeps the order of first appearance without
// repeats. Both containers must be passed on together from call to call.
void add_once(std::vector<std::string>& names, std::set<std::string>& seen, const std::string& name) {
  if (seen.insert(name).second) names.push_back(name);
}

}  // namespace

bool is_rarity_type(const std::string& type) { return one_of(kRarityTypes, type); }

bool is_class_word(const std::string& klass) { return one_of(kClassWords, klass); }

bool load_roster_content(const std::string& path, RosterContent& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions switched off, broken text gives a discarded value, which is tested next.
  const json root = json::parse(text.str(), nullptr, false);
  if (root.is_discarded()) {
    error = path + ": not valid JSON";
    return false;
  }
  RosterContent content;
  if (!read_all(root, content, error)) return false;
  out = std::move(content);
  return true;
}

// Two adjacent literals are joined at compile time, so PLONKY_CONTENT_DIR must be a quoted string.
// This is the build's folder, even when the services name another.
std::string default_roster_path() { return PLONKY_CONTENT_DIR "/roster.json"; }

// Display names come first, then default skins, then the catalogue. A Tovaker named "A" with
// default skin "A" and a catalogue skin "A Red" gives just "A" and "A Red".
std::vector<std::string> picture_names(const RosterContent& content) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const Tovakers& t : content.tovakers) add_once(names, seen, t.weapName);
  for (const Tovakers& t : content.tovakers)
    if (!t.skins.empty()) add_once(names, seen, t.skins[0]);
  for (const SkinEntry& s : content.skins) add_once(names, seen, s.name);
  return names;
}

// Leaves out weapName, unlike picture_names: a display name that is not also a skin's name gets no
// entry here.
std::vector<std::string> model_names(const RosterContent& content) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const Tovakers& t : content.tovakers)
    if (!t.skins.empty()) add_once(names, seen, t.skins[0]);
  for (const SkinEntry& s : content.skins) add_once(names, seen, s.name);
  return names;
}

}  // namespace plonky
