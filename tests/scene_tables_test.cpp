// The scene's data tables: the shipped file gives the nickname filter and the
// skin tiles their lists, and a broken one is named and leaves only its broken
// list empty.
#include "scene/SceneTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/content_dir.h"

namespace plonky {
namespace {

// Flattens a problem list into one string, so a single comparison checks count, order and wording,
// and a failure prints the whole list. Each entry ends with its own newline, the last one too: no
// problems gives "", and "a", "b" gives "a\nb\n".
std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(SceneTables, TheShippedTablesReadWhole) {
  std::vector<std::string> problems;
  const SceneTables t = read_scene_tables(content_dir() + "/scene_tables.json", problems);
  EXPECT_EQ(joined(problems), "");
  EXPECT_NE(std::find(t.forbidden_words.begin(), t.forbidden_words.end(), "bad"), t.forbidden_words.end());
  // This is one real newline character, so the JSON escape has to arrive decoded, not as a
  // backslash and an n.
  EXPECT_NE(std::find(t.forbidden_symbols.begin(), t.forbidden_symbols.end(), "\n"), t.forbidden_symbols.end());
  // An exact count: adding or removing a shipped colour means changing this number too.
  EXPECT_EQ(t.skin_colours.size(), 6u);
}

TEST(SceneTables, ABrokenListIsNamedAndLeftEmpty) {
  const std::string good_words = R"("nicknameForbiddenWords": ["bad"])";
  const std::string good_symbols = R"("nicknameForbiddenSymbols": ["<"])";
  const std::string good_colours = R"("skinOfferColours": ["#102030"])";
  struct Case {
    const char* what;
    std::string text;
    // An empty string means the case expects no problem at all.
    const char* problem;  // after "FILE: "
    // Expected list sizes after reading. One bad entry empties its whole list: ["bad", ""] expects
    // 0 words, not 1, while the other two lists keep their 1.
    std::size_t words, symbols, colours;
  };
  const Case cases[] = {
      {"all good", "{" + good_words + ", " + good_symbols + ", " + good_colours + "}", "", 1, 1, 1},
      {"an empty word would never be removed", R"({"nicknameForbiddenWords": ["bad", ""], )" + good_symbols + ", " + good_colours + "}",
       "nicknameForbiddenWords: every entry is non-empty text", 0, 1, 1},
      {"a symbol that is no text", "{" + good_words + R"(, "nicknameForbiddenSymbols": [3], )" + good_colours + "}",
       "nicknameForbiddenSymbols: every entry is non-empty text", 1, 0, 1},
      {"a colour that is no #RRGGBB", "{" + good_words + ", " + good_symbols + R"(, "skinOfferColours": ["#12345G"]})",
       "skinOfferColours: every entry is a colour \"#RRGGBB\"", 1, 1, 0},
      {"a missing list", "{" + good_words + ", " + good_symbols + "}", "skinOfferColours: expected a list of a colour \"#RRGGBB\"",
       1, 1, 0},
      {"an unknown key", "{" + good_words + ", " + good_symbols + ", " + good_colours + R"(, "colours": []})",
       "colours: unknown key", 1, 1, 1},
      {"not JSON", "{nicknameForbiddenWords", "(file): cannot be read as a JSON object", 0, 0, 0},
  };
  const std::string path = (std::filesystem::temp_directory_path() / "plonky_scene_tables_test.json").string();
  for (const Case& c : cases) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below. Opening truncates, so nothing of a longer earlier case
    // remains.
    std::ofstream(path, std::ios::binary) << c.text;
    std::vector<std::string> problems;
    const SceneTables t = read_scene_tables(path, problems);
    // The full list is compared, so a second, unexpected problem fails the case as well.
    EXPECT_EQ(joined(problems), *c.problem ? path + ": " + c.problem + "\n" : "") << c.what;
    EXPECT_EQ(t.forbidden_words.size(), c.words) << c.what;
    EXPECT_EQ(t.forbidden_symbols.size(), c.symbols) << c.what;
    EXPECT_EQ(t.skin_colours.size(), c.colours) << c.what;
  }
  std::remove(path.c_str());
  std::vector<std::string> problems;
  // Nothing here ever writes this name, so the read meets an absent file. It must report the same
  // problem as text that is not JSON.
  read_scene_tables(path + ".missing", problems);
  EXPECT_EQ(joined(problems), path + ".missing: (file): cannot be read as a JSON object\n");
}

}  // namespace
}  // namespace plonky
