// The designer's reload (F5 in the window, `reload screens` in the console):
// clean files rebuild the scene from what is on disk now; a broken file keeps
// the running scene, logs the problem and says so in a toast.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameApp.h"
#include "content/content_dir.h"
#include "core/ManagerDataBase.h"
#include "core/slots.h"
#include "menu/MajorSc.h"

namespace plonky {
namespace {

namespace fs = std::filesystem;

// Runs a whole headless game on a private copy of the content directory, so a test can damage a
// screen file without touching the real ones. app_ is declared after dir_ and works on the files
// below it.
class ScreenReload : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time in separate
    // directories.
    dir_ = fs::temp_directory_path() / ("plonky-reload-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    // The game's content, copied so a test may break a screen file.
    fs::copy(content_dir(), dir_ / "content", fs::copy_options::recursive);
    std::ofstream(dir_ / "settings.json") << "{}";
    GameOptions options;
    options.headless = true;
    options.data_dir = (dir_ / "data").string();
    options.content_dir = (dir_ / "content").string();
    options.settings_file = (dir_ / "settings.json").string();
    options.seed = 1;
    options.device_id = "abc";
    app_ = std::make_unique<GameApp>(options, false);
    std::string error;
    ASSERT_TRUE(app_->start(error)) << error;
    app_->advance_frames(90);
    // Empties the log of start-up lines, so that a later take_new() returns only what the test
    // itself caused.
    app_->log().take_new();
  }
  void TearDown() override {
    // The app goes first because its data and content directories lie inside the one being
    // removed.
    app_.reset();
    // With an error code, remove_all reports a failure there instead of throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Rewrites one screen file of the copy with `from` replaced by `to`.
  void edit(const std::string& file, const std::string& from, const std::string& to) {
    const fs::path path = dir_ / "content" / "screens" / file;
    std::stringstream ss;
    ss << std::ifstream(path).rdbuf();
    std::string text = ss.str();
    // Only the first match is replaced. A text that is not found fails the test here, which
    // catches a shipped file that has changed; the file is then left unwritten.
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path) << text;
  }
  static std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }

  fs::path dir_;
  std::unique_ptr<GameApp> app_;
};

TEST_F(ScreenReload, ABrokenFileKeepsTheRunningSceneAndSaysWhy) {
  const std::uint64_t reloads = app_->engine().reloads();
  // The address is kept to prove later that the canvas is the very same object, not an equal one
  // built anew.
  SceneObject* canvas_before = app_->scene().find("/Canvas");
  edit("sign_in_failed.json", "\"size\": 44", "\"size\": \"big\"");
  std::vector<std::string> errors;
  EXPECT_FALSE(app_->reload_screens(errors, true));
  ASSERT_EQ(errors.size(), 1u) << joined(errors);
  EXPECT_NE(errors[0].find("sign_in_failed.json: SignInFailed/Info: text.size: expected a number, got text"),
            std::string::npos)
      << errors[0];
  // Runs two more frames so that a reload put off to the end of a frame would show in the counter
  // before it is compared.
  app_->advance_frames(2);
  EXPECT_EQ(app_->engine().reloads(), reloads);
  EXPECT_EQ(app_->scene().find("/Canvas"), canvas_before);
  const std::string log = joined(app_->log().take_new());
  EXPECT_NE(log.find("text.size: expected a number"), std::string::npos) << log;
  EXPECT_NE(log.find("the running scene is kept"), std::string::npos) << log;
  bool toast = false;
  // Searches the children of the toast container for a Notification whose first child holds the
  // text; the position of the toast does not matter.
  for (SceneObject* o : slots().mainMenu->object().children())
    toast = toast || (o->name == "Notification" && o->child(0) &&
                      o->child(0)->text->text.find("Screen files: 1 problem") != std::string::npos);
  EXPECT_TRUE(toast);
}

TEST_F(ScreenReload, CleanFilesRebuildTheSceneFromWhatIsOnDiskNow) {
  const std::uint64_t reloads = app_->engine().reloads();
  edit("connection_error.json", "\"CONNECTION\"", "\"NO CONNECTION\"");
  std::vector<std::string> errors;
  ASSERT_TRUE(app_->reload_screens(errors, true)) << joined(errors);
  // With true as the second argument the reload has happened by the time the call returns; no
  // frame is advanced before the counter is read.
  EXPECT_EQ(app_->engine().reloads(), reloads + 1);
  // Fetched through slots() after the reload, because pointers into the scene taken before it
  // would refer to replaced objects.
  SceneObject* panel = slots().dBManager->errorpan;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->find_child("Title")->text->text, "NO CONNECTION");
}

TEST_F(ScreenReload, TheWindowsReloadWaitsForTheEndOfTheFrame) {
  const std::uint64_t reloads = app_->engine().reloads();
  std::vector<std::string> errors;
  // Without the second argument a true result means only that the files are clean and the reload
  // is due. The counter stays the same until one frame has run, so the scene is not replaced under
  // code still working in the current frame.
  ASSERT_TRUE(app_->reload_screens(errors));
  EXPECT_EQ(app_->engine().reloads(), reloads);
  app_->advance_frames(1);
  EXPECT_EQ(app_->engine().reloads(), reloads + 1);
}

}  // namespace
}  // namespace plonky
