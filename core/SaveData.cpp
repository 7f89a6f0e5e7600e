#include "core/SaveData.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/saturating.h"
#include "platform/console_form.h"

namespace plonky {

std::string json_form(const Tovakers& t) {
  std::string o = "{";
  o += "\"knifeID\":" + json_form(t.knifeID);
  o += ",\"sortid\":" + json_form(t.sortid);
  o += ",\"choosenum\":" + json_form(t.choosenum);
  o += ",\"cups\":" + json_form(t.cups);
  o += ",\"rank\":" + json_form(t.rank);
  o += ",\"powerpoint\":" + json_form(t.powerpoint);
  o += ",\"power\":" + json_form(t.power);
  o += ",\"bought\":" + json_form(t.bought);
  o += ",\"choosen\":" + json_form(t.choosen);
  o += ",\"starpower\":" + json_form(t.starpower);
  o += ",\"gadjet\":" + json_form(t.gadjet);
  o += ",\"weapName\":" + json_form(t.weapName);
  o += ",\"klass\":" + json_form(t.klass);
  o += ",\"fillamountrank\":" + json_form(t.fillamountrank);
  o += ",\"fillamountpower\":" + json_form(t.fillamountpower);
  o += ",\"type\":" + json_form(t.type);
  o += ",\"skins\":" + json_form(t.skins);
  o += "}";
  return o;
}

std::string to_json_text(const SaveData& d) {
  std::string o = "{";
  o += "\"shopList\":" + json_form(d.shopList);
  o += ",\"gotpas\":" + json_form(d.gotpas);
  o += ",\"gotpas2\":" + json_form(d.gotpas2);
  o += ",\"gottr\":" + json_form(d.gottr);
  o += ",\"name\":" + json_form(d.name);
  o += ",\"money\":" + json_form(d.money);
  o += ",\"crystals\":" + json_form(d.crystals);
  o += ",\"donate\":" + json_form(d.donate);
  o += ",\"ads\":" + json_form(d.ads);
  o += ",\"ban\":" + json_form(d.ban);
  o += ",\"totalcups\":" + json_form(d.totalcups);
  o += ",\"tkb\":" + json_form(d.tkb);
  o += ",\"bib\":" + json_form(d.bib);
  o += ",\"meb\":" + json_form(d.meb);
  o += ",\"coln\":" + json_form(d.coln);
  o += ",\"token\":" + json_form(d.token);
  o += ",\"tier\":" + json_form(d.tier);
  o += ",\"pass\":" + json_form(d.pass);
  o += ",\"curpass\":" + json_form(d.curpass);
  o += "}";
  return o;
}

namespace {

using json = nlohmann::json;

// Reads member `key` of `obj` into `out`; a missing member or null keeps the default.
class Reader {
 public:
  explicit Reader(std::string& error) : error_(error) {}
  bool ok() const { return error_.empty(); }

  void integer(const json& obj, const char* key, int& out) {
    const json* v = member(obj, key);
    if (!v) return;
    if (v->is_number_unsigned()) {
      std::uint64_t u = v->get<std::uint64_t>();
      out = u > 2147483647u ? 2147483647 : static_cast<int>(u);
    } else if (v->is_number_integer()) {
      out = saturate32(v->get<std::int64_t>());
    } else if (v->is_number_float()) {
      double d = v->get<double>();
      if (!std::isfinite(d)) return fail(key);
      out = d >= 2147483647.0 ? 2147483647 : d <= -2147483648.0 ? -2147483647 - 1 : static_cast<int>(d);
    } else {
      fail(key);
    }
  }
  void decimal(const json& obj, const char* key, float& out) {
    const json* v = member(obj, key);
    if (!v) return;
    if (!v->is_number()) return fail(key);
    double d = v->get<double>();
    if (!std::isfinite(d)) return fail(key);
    // The shortest text of the largest float reads back a hair above it as a double.
    constexpr double kMax = std::numeric_limits<float>::max();
    out = d > kMax ? std::numeric_limits<float>::max() : d < -kMax ? -std::numeric_limits<float>::max()
                                                                 : static_cast<float>(d);
  }
  void boolean(const json& obj, const char* key, bool& out) {
    const json* v = member(obj, key);
    if (!v) return;
    if (!v->is_boolean()) return fail(key);
    out = v->get<bool>();
  }
  void text(const json& obj, const char* key, std::string& out) {
    const json* v = member(obj, key);
    if (!v) return;
    if (!v->is_string()) return fail(key);
    out = v->get<std::string>();
  }
  void integers(const json& obj, const char* key, std::vector<int>& out) {
    const json* v = member(obj, key);
    if (!v) return;
    if (!v->is_array()) return fail(key);
    out.clear();
    for (const json& e : *v) {
      json wrap = json::object({{"v", e}});
      int x = 0;
      integer(wrap, "v", x);
      if (!ok()) return;
      out.push_back(x);
    }
  }
  void texts(const json& obj, const char* key, std::vector<std::string>& out) {
    const json* v = member(obj, key);
    if (!v) return;
    if (!v->is_array()) return fail(key);
    out.clear();
    for (const json& e : *v) {
      if (!e.is_string()) return fail(key);
      out.push_back(e.get<std::string>());
    }
  }
  void tovaker(const json& obj, Tovakers& t) {
    if (!obj.is_object()) return fail("shopList");
    integer(obj, "knifeID", t.knifeID);
    integer(obj, "sortid", t.sortid);
    integer(obj, "choosenum", t.choosenum);
    integer(obj, "cups", t.cups);
    integer(obj, "rank", t.rank);
    integer(obj, "powerpoint", t.powerpoint);
    integer(obj, "power", t.power);
    boolean(obj, "bought", t.bought);
    boolean(obj, "choosen", t.choosen);
    boolean(obj, "starpower", t.starpower);
    boolean(obj, "gadjet", t.gadjet);
    text(obj, "weapName", t.weapName);
    text(obj, "klass", t.klass);
    decimal(obj, "fillamountrank", t.fillamountrank);
    decimal(obj, "fillamountpower", t.fillamountpower);
    text(obj, "type", t.type);
    texts(obj, "skins", t.skins);
  }

 private:
  const json* member(const json& obj, const char* key) {
    if (!ok()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
  }
  void fail(const char* key) {
    if (ok()) error_ = std::string("field '") + key + "' has the wrong type";
  }
  std::string& error_;
};

}  // namespace

bool parse_save_data(const std::string& text, SaveData& out, std::string& error) {
  error.clear();
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  SaveData d;
  Reader r(error);
  if (auto it = doc.find("shopList"); it != doc.end() && !it->is_null()) {
    if (!it->is_array()) {
      error = "field 'shopList' has the wrong type";
      return false;
    }
    for (const json& e : *it) {
      Tovakers t;
      r.tovaker(e, t);
      if (!r.ok()) return false;
      d.shopList.push_back(std::move(t));
    }
  }
  r.integers(doc, "gotpas", d.gotpas);
  r.integers(doc, "gotpas2", d.gotpas2);
  r.integers(doc, "gottr", d.gottr);
  r.text(doc, "name", d.name);
  r.integer(doc, "money", d.money);
  r.integer(doc, "crystals", d.crystals);
  r.integer(doc, "donate", d.donate);
  r.integer(doc, "ads", d.ads);
  r.integer(doc, "ban", d.ban);
  r.integer(doc, "totalcups", d.totalcups);
  r.integer(doc, "tkb", d.tkb);
  r.integer(doc, "bib", d.bib);
  r.integer(doc, "meb", d.meb);
  r.integer(doc, "coln", d.coln);
  r.integer(doc, "token", d.token);
  r.integer(doc, "tier", d.tier);
  r.integer(doc, "pass", d.pass);
  r.integer(doc, "curpass", d.curpass);
  if (!r.ok()) return false;
  out = std::move(d);
  return true;
}

}  // namespace plonky
