/*
 * Turns a SaveData into JSON text and back, driven by two tables that pair each JSON name with a
 * member pointer. Writing walks a table and lets the member's type pick the json_form overload.
 * Reading parses the whole text first, then a Reader fills a local record field by field and stops
 * at the first error. The caller's record is replaced only after every field has passed.
 */
#include "core/SaveData.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/saturating.h"
#include "platform/console_form.h"
#include "platform/text_utf8.h"

namespace plonky {

namespace {

// The names are the saved format: after a rename, older saves no longer match and the field reads
// as its default. A member of a new type also needs a json_form and a Reader::read overload.
constexpr SaveField kSaveFields[] = {
    {"shopList", &SaveData::shopList, StoreLink::Lists, nullptr},
    {"gotpas", &SaveData::gotpas, StoreLink::Lists, nullptr},
    {"gotpas2", &SaveData::gotpas2, StoreLink::Lists, nullptr},
    {"gottr", &SaveData::gottr, StoreLink::Lists, nullptr},
    {"name", &SaveData::name, StoreLink::Key, "username"},
    {"money", &SaveData::money, StoreLink::Key, "Coins"},
    {"crystals", &SaveData::crystals, StoreLink::Key, "Crystals"},
    {"donate", &SaveData::donate, StoreLink::Key, "donate"},
    {"ads", &SaveData::ads, StoreLink::Key, "noads"},
    {"ban", &SaveData::ban, StoreLink::Presence, "Ban"},
    {"totalcups", &SaveData::totalcups, StoreLink::Key, "TotalCups"},
    {"tkb", &SaveData::tkb, StoreLink::Key, "TovakB"},
    {"bib", &SaveData::bib, StoreLink::Key, "BigB"},
    {"meb", &SaveData::meb, StoreLink::Key, "MegaB"},
    {"coln", &SaveData::coln, StoreLink::Key, "Colorname"},
    {"token", &SaveData::token, StoreLink::Key, "Token"},
    {"tier", &SaveData::tier, StoreLink::Key, "Tier"},
    {"pass", &SaveData::pass, StoreLink::Key, "ActPass"},
    {"curpass", &SaveData::curpass, StoreLink::Season, "CurPass"},
};

// Entries marked false are still written and parsed like the rest; the flag matters only when a
// loaded entry is copied onto the scene's.
constexpr TovakerField kTovakerFields[] = {
    {"knifeID", &Tovakers::knifeID, true},
    {"sortid", &Tovakers::sortid, false},
    {"choosenum", &Tovakers::choosenum, true},
    {"cups", &Tovakers::cups, true},
    {"rank", &Tovakers::rank, true},
    {"powerpoint", &Tovakers::powerpoint, true},
    {"power", &Tovakers::power, true},
    {"bought", &Tovakers::bought, true},
    {"choosen", &Tovakers::choosen, true},
    {"starpower", &Tovakers::starpower, true},
    {"gadjet", &Tovakers::gadjet, true},
    {"weapName", &Tovakers::weapName, false},
    {"klass", &Tovakers::klass, false},
    {"fillamountrank", &Tovakers::fillamountrank, true},
    {"fillamountpower", &Tovakers::fillamountpower, true},
    {"type", &Tovakers::type, false},
    {"skins", &Tovakers::skins, true},
};

// Joins several lambdas into one visitor, so std::visit can treat one member type differently from
// the others.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// The tables live for the whole program, so the returned views never dangle.
std::span<const SaveField> save_fields() { return kSaveFields; }
std::span<const TovakerField> tovaker_fields() { return kTovakerFields; }

std::string json_form(const Tovakers& t) {
  std::string o = "{";
  // A length above 1 means something already follows the opening brace, so each field but the
  // first gets a comma before it.
  for (const TovakerField& f : kTovakerFields) {
    if (o.size() > 1) o += ',';
    o += '"';
    o += f.name;
    o += "\":";
    std::visit([&](auto member) { o += json_form(t.*member); }, f.member);
  }
  o += "}";
  return o;
}

std::string to_json_text(const SaveData& d) {
  std::string o = "{";
  // Only table entries are written, which is what keeps skins_missing out of the text.
  for (const SaveField& f : kSaveFields) {
    if (o.size() > 1) o += ',';
    o += '"';
    o += f.name;
    o += "\":";
    std::visit([&](auto member) { o += json_form(d.*member); }, f.member);
  }
  o += "}";
  return o;
}

namespace {

using json = nlohmann::json;

// Reads one value into its target; a missing member or null keeps the default.
// Nothing here copies a JSON value or descends into one it does not expect, so
// however deeply a hostile text nests, reading it never recurses.
class Reader {
 public:
  // The error string doubles as the state: empty means no failure so far. It must therefore be
  // empty when the Reader is built.
  explicit Reader(std::string& error) : error_(error) {}
  bool ok() const { return error_.empty(); }

  void read(const json& v, const char* key, int& out) {
    // Unsigned is tested first because the library also counts unsigned values as integers, and
    // one above the signed 64-bit range would turn negative there. 3000000000 becomes 2147483647.
    if (v.is_number_unsigned()) {
      std::uint64_t u = v.get<std::uint64_t>();
      out = u > 2147483647u ? 2147483647 : static_cast<int>(u);
    } else if (v.is_number_integer()) {
      out = saturate32(v.get<std::int64_t>());
    } else if (v.is_number_float()) {
      double d = v.get<double>();
      if (!std::isfinite(d)) return fail(key);
      // The range is checked before the cast, since casting an out-of-range double to int is
      // undefined. -2.9 becomes -2 and 1e10 becomes 2147483647.
      out = d >= 2147483647.0 ? 2147483647 : d <= -2147483648.0 ? -2147483647 - 1 : static_cast<int>(d);
    } else {
      fail(key);
    }
  }
  void read(const json& v, const char* key, float& out) {
    if (!v.is_number()) return fail(key);
    double d = v.get<double>();
    if (!std::isfinite(d)) return fail(key);
    // The shortest text of the largest float reads back a hair above it as a double.
    constexpr double kMax = std::numeric_limits<float>::max();
    out = d > kMax ? std::numeric_limits<float>::max() : d < -kMax ? -std::numeric_limits<float>::max()
                                                                 : static_cast<float>(d);
  }
  // Numbers are not taken as booleans: 0 or 1 here fails the whole text.
  void read(const json& v, const char* key, bool& out) {
    if (!v.is_boolean()) return fail(key);
    out = v.get<bool>();
  }
  void read(const json& v, const char* key, std::string& out) {
    if (!v.is_string()) return fail(key);
    out = v.get<std::string>();
  }
  void read(const json& v, const char* key, std::vector<int>& out) {
    if (!v.is_array()) return fail(key);
    out.clear();
    // [1, null, 2.7] reads as 1, 0, 2.
    for (const json& e : v) {
      int x = 0;  // a null element reads as 0
      if (!e.is_null()) read(e, key, x);
      if (!ok()) return;
      out.push_back(x);
    }
  }
  void read(const json& v, const char* key, std::vector<std::string>& out) {
    if (!v.is_array()) return fail(key);
    out.clear();
    for (const json& e : v) {
      // Unlike in a number list, a null element here is a failure.
      if (!e.is_string()) return fail(key);
      out.push_back(e.get<std::string>());
    }
  }
  void read(const json& v, const char* key, Tovakers& t) {
    if (!v.is_object()) return fail(key);
    for (const TovakerField& f : kTovakerFields) {
      // An absent or null member is skipped, so the field keeps the default it was constructed
      // with.
      if (const json* m = member(v, f.name)) std::visit([&](auto p) { read(*m, f.name, t.*p); }, f.member);
      if (!ok()) return;
    }
  }
  void read(const json& v, const char* key, std::vector<Tovakers>& out, std::vector<std::size_t>& skins_missing) {
    if (!v.is_array()) return fail(key);
    out.clear();
    for (const json& e : v) {
      Tovakers t;
      read(e, key, t);
      if (!ok()) return;
      // Noted before the push, so out.size() is this entry's own index: a second entry without
      // skins records 1. A null skins counts as missing too.
      if (!member(e, "skins")) skins_missing.push_back(out.size());
      out.push_back(std::move(t));
    }
  }

  const json* member(const json& obj, const char* key) {
    if (!ok()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
  }

 private:
  void fail(const char* key) {
    // Only the first failure is kept, so the reason names the field that stopped the read.
    if (ok()) error_ = std::string("field '") + key + "' has the wrong type";
  }
  std::string& error_;
};

bool parse_valid_text(const std::string& text, SaveData& out, std::string& error) {
  // With exceptions off, a syntax error comes back as a discarded value instead of being thrown.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // Filling a local record leaves `out` untouched when a later field fails.
  SaveData d;
  Reader r(error);
  for (const SaveField& f : kSaveFields) {
    const json* v = r.member(doc, f.name);
    if (!v) continue;
    // The Tovakers list matches the first lambda exactly, so it wins over the generic one and can
    // pass skins_missing along.
    std::visit(Overloaded{[&](std::vector<Tovakers> SaveData::*p) { r.read(*v, f.name, d.*p, d.skins_missing); },
                          [&](auto p) { r.read(*v, f.name, d.*p); }},
               f.member);
    if (!r.ok()) return false;
  }
  out = std::move(d);
  return true;
}

}  // namespace

bool parse_save_data(const std::string& text, SaveData& out, std::string& error) {
  // A reason left from an earlier call would make the Reader report failure from the start.
  error.clear();
  // Earlier builds could store a nickname with invalid UTF-8 as it was, which
  // no JSON reader accepts; such a text is read with U+FFFD in place of the
  // bad bytes rather than taken for a damaged save.
  if (!utf8::valid(text)) return parse_valid_text(utf8::repair(text), out, error);
  return parse_valid_text(text, out, error);
}

}  // namespace plonky
