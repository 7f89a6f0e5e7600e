#include "core/TextTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "menu/LanguageLabels.h"
#include "platform/text_fit_words.h"

namespace plonky {
namespace {

TEST(TextTable, ReadsEntriesAndLeavesOutMissingLanguages) {
  TextTable t;
  auto problems = t.load_json("shop.json", R"({"buy": {"English": "Buy", "Russian": "Купить"}})");
  EXPECT_TRUE(problems.empty());
  const LocalizedText* buy = t.find("buy");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->pick("Russian"), std::optional<std::string>("Купить"));
  EXPECT_EQ(buy->pick("German"), std::nullopt);  // left out: nothing to show
  // Dutch is not among the thirteen languages, yet pick() answers just as it does for a language
  // left out, with no value.
  EXPECT_EQ(buy->pick("Dutch"), std::nullopt);
  EXPECT_EQ(t.file_of("buy"), "shop.json");
  EXPECT_EQ(t.find("sell"), nullptr);
}

TEST(TextTable, RefusesBadFilesByName) {
  // A problem reads as file, id, reason, with "(file)" in place of the id when the file as a whole
  // is refused. The texts are compared in full, so rewording a message means changing it here too.
  const struct {
    const char* json;
    const char* problem;
  } cases[] = {
      {"{", "a.json: (file): not valid JSON"},
      {"[]", "a.json: (file): must be one object of ids"},
      {R"({"x": "text"})", "a.json: x: must be an object of languages"},
      {R"({"x": {"Dutch": "Kopen"}})", "a.json: x: \"Dutch\" is none of the 13 languages"},
      {R"({"x": {"English": 3}})", "a.json: x: English: must be a string"},
  };
  for (const auto& c : cases) {
    // A new table for each case, so an x from one case can't count as a duplicate in the next.
    TextTable t;
    auto problems = t.load_json("a.json", c.json);
    ASSERT_EQ(problems.size(), 1u) << c.json;
    EXPECT_EQ(problems[0], c.problem);
  }
}

TEST(TextTable, AnIdGivenTwiceKeepsTheFirst) {
  TextTable t;
  t.load_json("a.json", R"({"x": {"English": "first"}})");
  auto problems = t.load_json("b.json", R"({"x": {"English": "second"}})");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "b.json: x: already given in a.json");
  // The later entry changes nothing, so which text is shown depends on the order of loading.
  EXPECT_EQ(t.find("x")->pick("English"), std::optional<std::string>("first"));
}

TEST(TextTable, UnknownIdShowsItselfInEveryLanguage) {
  const LocalizedText& t = text("no.such.text.id");
  EXPECT_EQ(t.pick("Japanese"), std::optional<std::string>("no.such.text.id"));
  // Addresses are compared, not contents: asking again for an unknown id must give the same
  // object.
  EXPECT_EQ(&t, &text("no.such.text.id"));  // the same view every time
}

TEST(TextTable, ShippedFilesHaveNoProblems) {
  TextTable t;
  auto problems = t.load_folder(PLONKY_CONTENT_DIR "/text");
  // One failure for each problem, so a single run lists them all.
  for (const auto& p : problems) ADD_FAILURE() << p;
}

// Loading the game's texts hands the glossary's Chinese and Japanese names to the
// line breaker: "托瓦克" never breaks, while other Chinese characters still may.
TEST(TextTable, TheGlossarysChineseNamesNeverBreak) {
  (void)game_texts();
  EXPECT_EQ(breaks_inside_words("获得新托瓦克", {"获得新托", "瓦克"}).size(), 1u);
  EXPECT_EQ(breaks_inside_words("获得新托瓦克", {"获得新", "托瓦克"}).size(), 0u);
  EXPECT_EQ(breaks_inside_words("获得新托瓦克", {"获得", "新托瓦克"}).size(), 0u);
}

// ---------------------------------------------------------------- the shipped table

const TextTable& shipped() {
  // Built on the first call and shared by the tests after it. What load_folder returns is dropped
  // here, since ShippedFilesHaveNoProblems reports it.
  static const TextTable table = [] {
    TextTable t;
    t.load_folder(PLONKY_CONTENT_DIR "/text");
    return t;
  }();
  return table;
}

// The languages an entry gives, as a set of names.
std::set<std::string> languages_of(const LocalizedText& t) {
  std::set<std::string> out;
  // texts runs in the order of kLanguages, and a null pointer marks a language the entry doesn't
  // give.
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    if (t.texts[i]) out.insert(std::string(kLanguages[i]));
  return out;
}

TEST(ShippedTexts, EveryEntryHasAllThirteenOrOneOfTheReducedSets) {
  // Some panels have English and Russian texts only, some English, Russian
  // and Turkish; every other text exists in all 13.
  const std::set<std::string> all(kLanguages.begin(), kLanguages.end());
  const std::set<std::string> english_russian = {"English", "Russian"};
  const std::set<std::string> with_turkish = {"English", "Russian", "Turkish"};
  // With an empty table the loop below would pass without checking anything.
  ASSERT_GT(shipped().size(), 150u);
  for (const std::string& id : shipped().ids()) {
    const auto given = languages_of(*shipped().find(id));
    EXPECT_TRUE(given == all || given == english_russian || given == with_turkish)
        << shipped().file_of(id) << ": " << id << " gives " << given.size() << " languages";
    for (const char* t : shipped().find(id)->texts) {
      if (t) {
        // An empty string is not null, so languages_of counts it as given; it has to be caught
        // here.
        EXPECT_STRNE(t, "") << id;
      }
    }
  }
}

// What a translation must keep of the English text: its line breaks, its
// numbers, its spliced-in names ("{settings.supportEmail}") and e-mail
// addresses, each as a sorted list.
std::multiset<std::string> markers(const std::string& text) {
  // A placeholder is taken whole, so digits inside its braces don't count as numbers of their own.
  // Repeated markers are kept, so a number used twice in English must appear twice in the
  // translation.
  static const std::regex kMarker(R"(\n|[0-9]+|\{[^}]*\}|[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+)");
  std::multiset<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kMarker); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

// Numbers the English spells out ("ten Tovak Boxes"), which a language may
// write in digits ("10個").
std::multiset<std::string> spelled_numbers(const std::string& english) {
  static const char* kWords[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
  std::multiset<std::string> out;
  for (int n = 0; n < 10; ++n) {
    // The word boundaries keep "one" from matching inside "phone", and icase lets "Ten" count like
    // "ten".
    const std::regex word(std::string("\\b") + kWords[n] + "\\b", std::regex::icase);
    for (auto it = std::sregex_iterator(english.begin(), english.end(), word); it != std::sregex_iterator(); ++it)
      out.insert(std::to_string(n + 1));
  }
  return out;
}

// The translation's markers that the English lacks, less those it spells out.
std::multiset<std::string> marker_difference(const std::string& english, const std::string& translation) {
  const auto e = markers(english), t = markers(translation);
  std::multiset<std::string> extra, missing;
  // set_difference needs sorted input, which a multiset gives. For "ten boxes" and "10個", extra
  // holds 10 and missing is empty.
  std::set_difference(t.begin(), t.end(), e.begin(), e.end(), std::inserter(extra, extra.end()));
  std::set_difference(e.begin(), e.end(), t.begin(), t.end(), std::inserter(missing, missing.end()));
  const auto spelled = spelled_numbers(english);
  std::multiset<std::string> unexplained;
  // Each spelled-out number excuses one equal number in digits: "ten" covers the 10 of "10個" but
  // not the 11 of "11個".
  std::set_difference(extra.begin(), extra.end(), spelled.begin(), spelled.end(),
                      std::inserter(unexplained, unexplained.end()));
  // Markers the translation lost count too, and nothing excuses them: "SEASON 24" against "СЕЗОН"
  // leaves 24.
  unexplained.insert(missing.begin(), missing.end());
  return unexplained;
}

TEST(ShippedTexts, TranslationsKeepTheEnglishFormatMarkers) {
  // The rule itself: 10, \n, {…} and the address count; a spelled-out number may become digits.
  EXPECT_EQ(markers("Tier 10\nof {settings.x} - a@b.c").size(), 4u);
  EXPECT_TRUE(marker_difference("ten boxes", "10個").empty());
  EXPECT_FALSE(marker_difference("ten boxes", "11個").empty());
  EXPECT_FALSE(marker_difference("SEASON 24", "СЕЗОН").empty());
  EXPECT_FALSE(marker_difference("A\nB", "A B").empty());
  for (const std::string& id : shipped().ids()) {
    const LocalizedText& t = *shipped().find(id);
    // Must stop the test, because marker_difference builds a string from this pointer and a null
    // one can't be read.
    ASSERT_NE(t.english(), nullptr) << id << " has no English text";
    // Starts at 1 because index 0 is English itself.
    for (std::size_t i = 1; i < kLanguages.size(); ++i) {
      if (t.texts[i]) {
        EXPECT_TRUE(marker_difference(t.english(), t.texts[i]).empty())
            << id << " in " << kLanguages[i] << ": " << t.texts[i];
      }
    }
  }
}

TEST(ShippedTexts, LabelsHoldExactlyTheLabelTable) {
  std::set<std::string> fields;
// The label list calls one of these three macros for each field, and #f turns the field's name
// into the id to look up. Fields and lists are collected; a copy is checked on the spot to have no
// entry of its own.
#define PLONKY_LABEL_FIELD(f) fields.insert(#f);
#define PLONKY_LABEL_LIST(f) fields.insert(#f);
#define PLONKY_LABEL_COPY(f, source) EXPECT_EQ(shipped().find(#f), nullptr) << #f << " copies " #source;
  PLONKY_LANGUAGE_LABELS(PLONKY_LABEL_FIELD, PLONKY_LABEL_LIST, PLONKY_LABEL_COPY)
#undef PLONKY_LABEL_FIELD
#undef PLONKY_LABEL_LIST
#undef PLONKY_LABEL_COPY
  EXPECT_EQ(fields.size(), 126u);  // 118 labels and 8 lists; the six copies have no text of their own
  for (const std::string& f : fields) {
    EXPECT_EQ(shipped().file_of(f), "labels.json") << f;
    // The language count needs an entry to read, so it is skipped for a field that has none.
    if (const LocalizedText* t = shipped().find(f)) {
      EXPECT_EQ(languages_of(*t).size(), 13u) << f;
    }
  }
  // The other direction: an entry in labels.json that belongs to no field fails as well.
  for (const std::string& id : shipped().ids()) {
    if (shipped().file_of(id) == "labels.json") {
      EXPECT_TRUE(fields.count(id)) << id << " is no label field";
    }
  }
}

TEST(ShippedTexts, TheSettingsButtonShowsEachLanguagesOwnName) {
  // Must follow the order of kLanguages and have a name for each of them, since one index reads
  // both.
  const char* own[] = {"English",  "Русский", "Deutsch", "Français", "Español", "Português", "Italiano",
                       "Polski",   "Türkçe",  "العربية", "中文",     "日本語",  "한국어"};
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    EXPECT_STREQ(shipped().find("settingsbut")->texts[i], own[i]) << kLanguages[i];
}

TEST(ShippedTexts, TheSameThingIsCalledTheSameEverywhere) {
  // A shop card and the confirmation it opens, a reveal line and the label of
  // its kind, must not name one thing two ways in any language.
  const struct {
    const char* a;
    const char* b;
  } same[] = {
      {"bigbox", "box.big_name"},    {"megabox", "box.mega_name"},         {"gadget", "word.gadget"},
      {"starpower", "word.star_power"}, {"upgrdbtn", "roster.upgrade_ready"}, {"tovakbox", "tovakboxtxt"},
      {"tkboxtxt", "tovakboxtxt"},   {"claim", "claimbtn"},                {"infopower", "infopoints"},
      {"powerpointstorew", "zagolovokpoints"},
  };
  // STREQ compares the characters, and two null pointers count as equal, so a pair may lack a
  // language only if both entries lack it.
  for (const auto& s : same)
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
      EXPECT_STREQ(shipped().find(s.a)->texts[i], shipped().find(s.b)->texts[i]) << s.a << " / " << s.b << " in " << kLanguages[i];
}

TEST(ShippedTexts, EveryIdTheCodeAndScreensAskForExists) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(PLONKY_CONTENT_DIR).parent_path();
  // In code: text("id") and TextId kName{"id"}; in screen files: "id": "..." of a label.
  const std::regex in_code(R"re((?:^|[^\w.>])text\("([^"]+)"\)|TextId\s+\w+\{"([^"]+)"\})re");
  // Matches by key alone, so any "id" with a string value in a screen file is taken for a text id.
  const std::regex in_screen(R"re("id":\s*"([^"]+)")re");
  int asked = 0;
  auto scan = [&](const fs::path& file, const std::regex& re) {
    std::ifstream in(file);
    std::stringstream body;
    body << in.rdbuf();
    // Kept in a variable because the regex iterators point into it during the whole loop.
    const std::string s = body.str();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it) {
      // Group 1 holds the id from text("...") or from a screen file, group 2 the one from a
      // TextId.
      const std::string id = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
      ++asked;
      EXPECT_NE(shipped().find(id), nullptr) << file.lexically_relative(root).string() << " asks for \"" << id << "\"";
    }
  };
  // The tests folder is not in this list; the unknown id that a test above passes to text() would
  // fail here.
  for (const char* dir : {"core", "menu", "boxes", "roster", "tracks", "minigames", "effects", "scene", "app"}) {
    // A directory iterator throws on a folder that doesn't exist.
    if (!fs::exists(root / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / dir))
      if (e.path().extension() == ".cpp" || e.path().extension() == ".h") scan(e.path(), in_code);
  }
  for (const auto& e : fs::directory_iterator(root / "content" / "screens"))
    if (e.path().extension() == ".json") scan(e.path(), in_screen);
  // Guards against a scan that finds next to nothing, such as after a pattern stops matching, and
  // so passes unnoticed.
  EXPECT_GT(asked, 40);
}

}  // namespace
}  // namespace plonky
