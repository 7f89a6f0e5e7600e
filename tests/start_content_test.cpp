// The content the game will not start without: every text file, and a road
// file with a step for every step the road's rules know. Each is refused at
// start with "FILE: problem", by the game and by the program.
#include "app/StartContent.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "app/GameApp.h"
#include "content/content_dir.h"

namespace plonky {
namespace {

namespace fs = std::filesystem;

class StartContent : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "plonky-start-content-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A fresh copy of the game's content, changed by `edit`.
  fs::path content(const std::function<void(const fs::path&)>& edit) {
    const fs::path c = dir_ / "content";
    fs::remove_all(c);
    fs::copy(content_dir(), c, fs::copy_options::recursive);
    edit(c);
    return c;
  }
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::trunc) << text; }
  static std::string road_of(int steps) {
    std::string t = "{\"trophyarray\": [";
    for (int i = 0; i < steps; ++i) t += i ? ",0" : "0";
    return t + "]}";
  }
  fs::path dir_;
};

TEST_F(StartContent, TheShippedContentIsWhole) {
  EXPECT_EQ(start_content_problems(content_dir()), std::vector<std::string>{});
  // Every shipped text file is on the list, so none can go missing unnoticed.
  std::set<std::string> shipped, listed(std::begin(kGameTextFiles), std::end(kGameTextFiles));
  for (const auto& e : fs::directory_iterator(fs::path(content_dir()) / "text"))
    if (e.path().extension() == ".json") shipped.insert(e.path().filename().string());
  EXPECT_EQ(shipped, listed);
}

TEST_F(StartContent, AMissingOrEmptyTextFileOrAWrongRoadIsRefused) {
  const struct {
    const char* why;
    std::function<void(const fs::path&)> edit;
    std::string problem;  // FILE: problem, FILE under the content folder
  } cases[] = {
      {"a text file gone", [](const fs::path& c) { fs::remove(c / "text/labels.json"); }, "text/labels.json: missing"},
      {"a text file of nothing", [](const fs::path& c) { write(c / "text/messages.json", ""); }, "text/messages.json: empty"},
      {"a text file of blanks", [](const fs::path& c) { write(c / "text/shops.json", " \n\t\n"); }, "text/shops.json: empty"},
      {"a text file of no entry", [](const fs::path& c) { write(c / "text/road.json", "{ }"); }, "text/road.json: empty"},
      {"a text file that is not JSON", [](const fs::path& c) { write(c / "text/ads.json", "{\"a\": "); },
       "text/ads.json: not a JSON object of texts"},
      {"a folder in a text file's place",
       [](const fs::path& c) {
         fs::remove(c / "text/pass.json");
         fs::create_directories(c / "text/pass.json");
       },
       "text/pass.json: missing"},
      {"a road one step short", [](const fs::path& c) { write(c / "tracks/road.json", road_of(164)); },
       "tracks/road.json: trophyarray: 164 steps; the road needs at least 165"},
      {"an empty road", [](const fs::path& c) { write(c / "tracks/road.json", road_of(0)); },
       "tracks/road.json: trophyarray: 0 steps; the road needs at least 165"},
      {"no road", [](const fs::path& c) { fs::remove(c / "tracks/road.json"); }, "tracks/road.json: cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const fs::path folder = content(c.edit);
    const std::string expected = (folder / c.problem).string();
    EXPECT_EQ(start_content_problems(folder.string()), std::vector<std::string>{expected});
    // The game does not start on it, and says which file and why.
    GameOptions options;
    options.headless = true;
    options.data_dir = (dir_ / "data").string();
    options.content_dir = folder.string();
    options.settings_file = (dir_ / "none.json").string();
    GameApp app(options, false);
    std::string error;
    EXPECT_FALSE(app.start(error));
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    EXPECT_FALSE(app.running());
  }
}

// Steps after the 165th stay at the last threshold: a longer road is a road.
TEST_F(StartContent, ALongerRoadIsAccepted) {
  const fs::path folder = content([](const fs::path& c) { write(c / "tracks/road.json", road_of(170)); });
  EXPECT_TRUE(start_content_problems(folder.string()).empty());
}

// The program says it on standard error and ends with a non-zero status.
TEST_F(StartContent, TheProgramRefusesToStart) {
  const fs::path folder = content([](const fs::path& c) { write(c / "text/labels.json", ""); });
  const fs::path err = dir_ / "stderr.txt";
  const std::string cmd = std::string("echo quit | '") + PLONKY_GAME_BINARY + "' --headless --data-dir '" +
                          (dir_ / "data").string() + "' --content-dir '" + folder.string() + "' >/dev/null 2>'" +
                          err.string() + "'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  std::ifstream in(err);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(said.find((folder / "text/labels.json").string() + ": empty"), std::string::npos) << said;
}

}  // namespace
}  // namespace plonky
