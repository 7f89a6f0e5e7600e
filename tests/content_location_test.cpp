// Where the game finds its content folder, and the options that name it.
#include "app/ContentLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/GameOptions.h"

namespace plonky {
namespace {

namespace fs = std::filesystem;

// The option shuts out all other places, and the environment shuts out the built-in ones. With
// neither, the installed folder is worked out from the binary's: /opt/ps/bin leads to
// /opt/ps/share/plonky-stars/content.
TEST(ContentLocation, CandidatesInOrder) {
  struct Case {
    const char* name;
    ContentSearch search;
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {"installed binary, then beside it, then the build's own",
       {"", "", "/opt/ps/bin", "/src/content"},
       {"/opt/ps/share/plonky-stars/content", "/opt/ps/bin/content", "/src/content"}},
      {"the option is the only folder tried", {"/my/content", "/env/content", "/opt/ps/bin", "/src/content"},
       {"/my/content"}},
      {"then the environment", {"", "/env/content", "/opt/ps/bin", "/src/content"}, {"/env/content"}},
      {"binary's folder unknown", {"", "", "", "/src/content"}, {"/src/content"}},
  };
  for (const Case& c : cases) EXPECT_EQ(content_candidates(c.search), c.expect) << c.name;
}

TEST(ContentLocation, TheFirstFolderWithARosterWins) {
  // The process number in the name keeps test runs going on at the same time apart.
  const fs::path root = fs::temp_directory_path() / ("plonky-content-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "bin");
  fs::create_directories(root / "share/plonky-stars/content");
  fs::create_directories(root / "src");
  std::ofstream(root / "src/roster.json") << "{}";
  ContentSearch s{"", "", (root / "bin").string(), (root / "src").string()};
  std::string error;
  // The share folder exists but has no roster.json, so the search moves on to src, the last
  // candidate.
  EXPECT_EQ(find_content_dir(s, error), (root / "src").string()) << "an empty installed folder is passed over";
  std::ofstream(root / "share/plonky-stars/content/roster.json") << "{}";
  EXPECT_EQ(find_content_dir(s, error), (root / "share/plonky-stars/content").string());
  // Both earlier folders now hold a roster, yet a requested folder that fails is not replaced by
  // either; the error names the folder and the option.
  s.requested = (root / "nowhere").string();
  EXPECT_EQ(find_content_dir(s, error), "");
  EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
  EXPECT_NE(error.find("--content-dir"), std::string::npos) << error;
  // Reached even after a failed check, since the checks above are all non-fatal.
  fs::remove_all(root);
}

TEST(GameOptions, HelpVersionAndContentDir) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    bool help, version;
    std::string content_dir;
  };
  const Case cases[] = {
      {{"--help"}, true, true, false, ""},
      {{"-h"}, true, true, false, ""},
      {{"--version"}, true, false, true, ""},
      {{"--headless", "--content-dir", "/c"}, true, false, false, "/c"},
      {{"--content-dir"}, false, false, false, ""},
  };
  for (const Case& c : cases) {
    // Fresh options for each row, so that flags set by one row cannot satisfy the next.
    GameOptions o;
    std::string error;
    EXPECT_EQ(parse_options(c.args, o, error), c.ok) << c.args[0];
    EXPECT_EQ(o.show_help, c.help) << c.args[0];
    EXPECT_EQ(o.show_version, c.version) << c.args[0];
    EXPECT_EQ(o.content_dir, c.content_dir) << c.args[0];
  }
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(version_text().rfind("plonky-stars ", 0), 0u);
}

}  // namespace
}  // namespace plonky
