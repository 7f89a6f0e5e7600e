/*
 * Turns a JSON file of three text lists into a SceneTables, reporting failures as lines appended
 * to the caller's `problems` instead of throwing. Each list is checked on its own by texts().
 */
#include "scene/SceneTables.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace plonky {

namespace {

using json = nlohmann::json;

bool hex_colour(const std::string& s) {
  // The length test comes first, so s[0] is not looked at in an empty text; "#FFF" fails here,
  // having 4 characters instead of 7.
  if (s.size() != 7 || s[0] != '#') return false;
  // isxdigit is undefined for negative values, which a non-ASCII byte can be as a plain char,
  // hence the cast.
  for (std::size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// A list of texts, none empty (removing an empty text from a name would never end) and each
// passing `ok` when given.
std::vector<std::string> texts(const json& j, const std::string& file, const char* key, bool (*ok)(const std::string&),
                               const char* want, std::vector<std::string>& problems) {
  auto it = j.find(key);
  std::vector<std::string> out;
  if (it == j.end() || !it->is_array()) {
    problems.push_back(file + ": " + key + ": expected a list of " + want);
    return {};
  }
  for (const json& e : *it) {
    // is_string must be tested first, since get<std::string>() throws on another type.
    if (!e.is_string() || e.get<std::string>().empty() || (ok && !ok(e.get<std::string>()))) {
      problems.push_back(file + ": " + key + ": every entry is " + want);
      // One bad entry drops the entries already collected too, and ends the list with a single
      // problem line.
      return {};
    }
    out.push_back(e.get<std::string>());
  }
  return out;
}

}  // namespace

SceneTables read_scene_tables(const std::string& path, std::vector<std::string>& problems) {
  SceneTables t;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A file that did not open leaves the text empty, which parses to a discarded value and so fails
  // the is_object test below.
  if (in.is_open()) text << in.rdbuf();
  const json j = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    problems.push_back(path + ": (file): cannot be read as a JSON object");
    return t;
  }
  // An unknown key is only reported; a misspelt one therefore gives two lines, this one and the
  // missing list's.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "nicknameForbiddenWords" && it.key() != "nicknameForbiddenSymbols" && it.key() != "skinOfferColours")
      problems.push_back(path + ": " + it.key() + ": unknown key");
  t.forbidden_words = texts(j, path, "nicknameForbiddenWords", nullptr, "non-empty text", problems);
  t.forbidden_symbols = texts(j, path, "nicknameForbiddenSymbols", nullptr, "non-empty text", problems);
  t.skin_colours = texts(j, path, "skinOfferColours", hex_colour, "a colour \"#RRGGBB\"", problems);
  return t;
}

}  // namespace plonky
