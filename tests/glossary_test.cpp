// The glossary of content/text/glossary.tsv: every language names the game's
// own things (Tovaker, Tovak Box, Plonky Pass, trophies, ...) with one word,
// wherever the English text names them, and never with a variant that reads
// wrong (a "pasta" for the pass, a second spelling of Tovaker).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/TextTable.h"
#include "core/localized_text.h"

namespace plonky {
namespace {

// ---------------------------------------------------------------- lower case

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t lower(char32_t c) {
  // Turkish writes i/İ and ı/I: all four read as one letter here.
  if (c == 'I' || c == 0x130 || c == 0x131) return 'i';
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // Latin-1 capitals
  // Latin Extended-A pairs a capital and its small letter, the capital on the
  // even code in two runs and on the odd code in the others.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c >= 0x410 && c <= 0x42F) return c + 32;   // Cyrillic А..Я
  if (c >= 0x400 && c <= 0x40F) return c + 80;   // Ѐ..Џ (Ё)
  return c;
}

// The text in lower case, for the scripts of the 13 languages (the others have no case).
std::string folded(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (i + static_cast<std::size_t>(n) > s.size()) break;
    char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    append_utf8(out, lower(c));
    i += static_cast<std::size_t>(n);
  }
  return out;
}

// ---------------------------------------------------------------- the glossary

struct Glossary {
  std::map<std::string, std::regex> english;                           // thing -> finds it in English
  std::map<std::pair<std::string, std::string>, std::regex> forms;     // (thing, language) -> its word
  std::map<std::pair<std::string, std::string>, std::regex> avoid;     // (thing, language) -> wrong variants
  std::map<std::pair<std::string, std::string>, std::string> avoid_source;
  std::vector<std::string> problems;
};

Glossary read_glossary(const std::string& body) {
  Glossary g;
  std::istringstream in(body);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
      cells.push_back(line.substr(from, tab - from));
    cells.push_back(line.substr(from));
    const std::string where = "line " + std::to_string(number) + ": ";
    if (cells.size() != 4) {
      g.problems.push_back(where + "needs four columns, has " + std::to_string(cells.size()));
      continue;
    }
    const std::string& thing = cells[0];
    const std::string& language = cells[1];
    if (language_index(language) < 0) {
      g.problems.push_back(where + "\"" + language + "\" is none of the 13 languages");
      continue;
    }
    if (cells[2].empty()) {
      g.problems.push_back(where + "gives no form");
      continue;
    }
    try {
      if (language == "English") {
        if (!g.english.emplace(thing, std::regex(cells[2], std::regex::icase)).second)
          g.problems.push_back(where + thing + " in English twice");
        continue;
      }
      if (!g.forms.emplace(std::pair{thing, language}, std::regex(cells[2])).second)
        g.problems.push_back(where + thing + " in " + language + " twice");
      if (!cells[3].empty()) {
        g.avoid.emplace(std::pair{thing, language}, std::regex(cells[3]));
        g.avoid_source.emplace(std::pair{thing, language}, cells[3]);
      }
    } catch (const std::regex_error&) {
      g.problems.push_back(where + "a form is no regular expression");
    }
  }
  for (const auto& [thing, re] : g.english)
    for (std::size_t i = 1; i < kLanguages.size(); ++i)
      if (!g.forms.count({thing, std::string(kLanguages[i])}))
        g.problems.push_back(thing + " has no word in " + std::string(kLanguages[i]));
  for (const auto& [key, re] : g.forms)
    if (!g.english.count(key.first)) g.problems.push_back(key.first + " has no English line");
  return g;
}

const Glossary& shipped_glossary() {
  static const Glossary g = [] {
    std::ifstream in(std::filesystem::path(PLONKY_CONTENT_DIR) / "text" / "glossary.tsv");
    std::stringstream body;
    body << in.rdbuf();
    return read_glossary(body.str());
  }();
  return g;
}

// What is wrong with `translation` in `language` of a text whose English is
// `english`: one line per thing it misnames.
std::vector<std::string> misnamed(const Glossary& g, const std::string& english, const std::string& language,
                                  const std::string& translation) {
  std::vector<std::string> out;
  const std::string text = folded(translation);
  for (const auto& [thing, finds] : g.english) {
    const std::pair key{thing, language};
    if (std::regex_search(english, finds)) {
      const auto word = g.forms.find(key);
      if (word != g.forms.end() && !std::regex_search(text, word->second)) out.push_back(thing + " not named by its word");
    }
    const auto wrong = g.avoid.find(key);
    if (wrong != g.avoid.end() && std::regex_search(text, wrong->second))
      out.push_back(thing + " named by a variant (" + g.avoid_source.at(key) + ")");
  }
  return out;
}

// ---------------------------------------------------------------- tests

TEST(Glossary, LowerCaseOfEveryScriptWithCase) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"TOVAK BOX", "tovak box"},
      {"ТОВАК-ЯЩИК ЁЛКА", "товак-ящик ёлка"},
      {"DUŻA SKRZYNKA ĄĆĘŁŃŚŹ", "duża skrzynka ąćęłńśź"},
      {"BÜYÜK KUTU BİLGİSİ", "büyük kutu bilgisi"},
      {"TOPLAM ALTIN", "toplam altin"},  // dotless ı and I as i
      {"ÉPIQUE GRÖSSE ÇA", "épique grösse ça"},
      {"トヴァカー 托瓦克", "トヴァカー 托瓦克"},
  };
  for (const auto& c : cases) EXPECT_EQ(folded(c.in), c.out) << c.in;
}

TEST(Glossary, RefusesMalformedLines) {
  const struct {
    const char* body;
    const char* problem;  // the first problem reported
  } cases[] = {
      {"gems\tEnglish\tgems?\t\n", "gems has no word in Russian"},
      {"gems\tEnglish\tgems?\t\ngems\tDutch\tedelstenen\t\n", "line 2: \"Dutch\" is none of the 13 languages"},
      {"gems\tEnglish\n", "line 1: needs four columns, has 2"},
      {"gems\tEnglish\t(gems\t\n", "line 1: a form is no regular expression"},
      {"gems\tRussian\t\t\n", "line 1: gives no form"},
      {"gems\tRussian\tкристалл\t\n", "gems has no English line"},
  };
  for (const auto& c : cases) {
    const Glossary g = read_glossary(c.body);
    ASSERT_FALSE(g.problems.empty()) << c.body;
    EXPECT_EQ(g.problems.front(), c.problem) << c.body;
  }
}

TEST(Glossary, ShippedGlossaryIsWellFormed) {
  const Glossary& g = shipped_glossary();
  for (const std::string& p : g.problems) ADD_FAILURE() << p;
  const std::set<std::string> things = {"tovaker",     "tovak_box",   "big_box",        "mega_box", "plonky_pass",
                                        "trophy_road", "road_to_plonky", "trophies", "tokens",   "gems",
                                        "coins"};
  std::set<std::string> given;
  for (const auto& [thing, re] : g.english) given.insert(thing);
  EXPECT_EQ(given, things);
}

TEST(Glossary, CatchesTheVariantsThatReadWrong) {
  const struct {
    const char* english;
    const char* language;
    const char* translation;
    bool right;
  } cases[] = {
      // The pass is no cake, and it keeps its own name in every language.
      {"Won on the road and the pass", "Turkish", "Yolda ve pasta kazanılır", false},
      {"Won on the road and the pass", "Turkish", "Yolda ve Plonky Pass'te kazanılır", true},
      {"Plonky Pass", "Russian", "Плонки Пасс", false},
      {"Plonky Pass", "Russian", "Plonky Pass", true},
      // One spelling of Tovaker and Tovak Box in Japanese.
      {"Rare Tovaker", "Japanese", "レアトバカー", false},
      {"Rare Tovaker", "Japanese", "レアトヴァカー", true},
      {"TOVAK BOX", "Japanese", "トバックボックス", false},
      {"TOVAK BOX", "Japanese", "TOVAKボックス", false},
      {"TOVAK BOX", "Japanese", "トヴァクボックス", true},
      // Russian: one compound for the Tovak Box, one word for a Tovaker, inflected.
      {"TOVAK BOX", "Russian", "ЯЩИК ТОВАКА", false},
      {"as many as ten Tovak Boxes", "Russian", "сколько десять ящиков Товак", false},
      {"as many as ten Tovak Boxes", "Russian", "сколько десять товак-ящиков", true},
      {"TOVAKERS", "Russian", "ТОВАКЕРЫ", false},
      {"1/10 Super Rare Tovakers", "Russian", "1/10 СВЕРХРЕДКИХ БОЙЦОВ", true},
      // Capitals fold to the small letters the words are written in.
      {"TOTAL COINS", "Turkish", "TOPLAM ALTIN", true},
      {"BIG BOX", "Polish", "DUŻA SKRZYNKA", true},
      {"BIG BOX INFO", "German", "BIG BOX INFO", false},
      // The cups of the reset card are the trophies.
      {"RESET CUPS", "Russian", "СБРОСИТЬ КУБКИ", false},
      {"RESET CUPS", "Russian", "СБРОСИТЬ ТРОФЕИ", true},
      // The road's name holds "trophy" without meaning the trophies themselves.
      {"TROPHY ROAD REWARD", "Russian", "НАГРАДА ПУТИ К СЛАВЕ", true},
      {"MEGA BOX", "German", "MEGA-BOX", false},
      // The road of the main menu keeps its one name, also in the house ad.
      {"climb the Road to Plonky!", "German", "erklimm die Straße nach Plonky!", false},
      {"climb the Road to Plonky!", "German", "erklimm den Weg nach Plonky!", true},
      {"climb the Road to Plonky!", "Russian", "поднимайся по Дороге Плонки!", false},
      {"climb the Road to Plonky!", "Korean", "플롱키 로드를 올라가세요!", false},
      {"ROAD TO PLONKY", "Polish", "DROGA DO PLONKY", true},
      // Tovaker is a common noun in Turkish: no apostrophe, front-vowel endings.
      {"Unlock Tovaker from Tovak Boxes", "Turkish", "Tovaker'ı Tovak Kutularından aç", false},
      {"Unlock Tovaker from Tovak Boxes", "Turkish", "Bu Tovakeri Tovak Kutularından aç", true},
  };
  for (const auto& c : cases) {
    const auto wrong = misnamed(shipped_glossary(), c.english, c.language, c.translation);
    EXPECT_EQ(wrong.empty(), c.right) << c.language << ": " << c.translation
                                      << (wrong.empty() ? std::string() : " - " + wrong.front());
  }
}

TEST(Glossary, EveryTextUsesItsLanguagesWords) {
  const TextTable& table = game_texts();
  ASSERT_GT(table.size(), 150u);
  for (const std::string& id : table.ids()) {
    const LocalizedText& t = *table.find(id);
    if (!t.english()) continue;
    for (std::size_t i = 1; i < kLanguages.size(); ++i) {
      if (!t.texts[i]) continue;
      for (const std::string& w : misnamed(shipped_glossary(), t.english(), std::string(kLanguages[i]), t.texts[i]))
        ADD_FAILURE() << table.file_of(id) << ": " << id << " in " << kLanguages[i] << ": " << w << ": " << t.texts[i];
    }
  }
}

TEST(Glossary, TextsOfTheOtherScriptsHoldNoEnglishWords) {
  // A Russian, Arabic, Chinese, Japanese or Korean text in Latin letters is an
  // English text left behind ("SELECT COLOR" in Russian); only names stay Latin.
  const std::set<std::string> names = {"Plonky", "Pass", "PLONKY", "STARS", "Stars", "ID", "OK", "VEV", "AZIZ"};
  const std::regex marker(R"(\{[^}]*\})");
  const std::regex latin_word("[A-Za-z]{2,}");
  const TextTable& table = game_texts();
  for (const std::string& id : table.ids()) {
    const LocalizedText& t = *table.find(id);
    for (const char* language : {"Russian", "Arabic", "Chinese", "Japanese", "Korean"}) {
      const auto shown = t.pick(language);
      if (!shown) continue;
      const std::string plain = std::regex_replace(*shown, marker, "");
      for (auto it = std::sregex_iterator(plain.begin(), plain.end(), latin_word); it != std::sregex_iterator(); ++it)
        if (!names.count(it->str())) ADD_FAILURE() << id << " in " << language << " holds \"" << it->str() << "\": " << *shown;
    }
  }
}

}  // namespace
}  // namespace plonky
