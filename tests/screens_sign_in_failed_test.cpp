// The sign-in failure card, which a console scenario cannot reach (it needs a
// device without an identifier): it names the support address from the
// settings, lies in the modal layer, and its retry is the only button a touch
// reaches; nothing on it overlaps, leaves the canvas or spills.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/Console.h"
#include "app/GameApp.h"

namespace plonky {
namespace {

namespace fs = std::filesystem;

TEST(SignInFailedCard, ShowsTheSupportAddressAndOnlyItsRetry) {
  const fs::path dir = fs::temp_directory_path() / ("plonky-signin-failed-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "settings.json") << R"({"supportEmail": "desk@example.test"})";
  GameOptions options;
  options.headless = true;
  options.data_dir = (dir / "data").string();
  options.settings_file = (dir / "settings.json").string();
  options.seed = 5;
  options.device_id = "";  // no identifier: the sign-in cannot succeed
  {
    GameApp app(options, false);
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    std::ostringstream out, err;
    Console con(app, out, err);
    for (const char* line : {"wait 2", "call WindowManager.BackWindow @AutManager.autpan", "call AutManager.Auth",
                             "shown @AutManager.errorpanauth", "text @AutManager.errorpanauth/Info", "buttons",
                             "layoutcheck"})
      ASSERT_EQ(con.run_line(line), Console::Status::Ok) << line << ": " << err.str();
    const std::string all = out.str();
    const std::string head =
        "true\n"
        "Failed to connect to the database. Try restarting the game. Please contact our support team - "
        "desk@example.test\n"
        "/Canvas/SignInFailed/Retry\n";
    EXPECT_EQ(all.substr(0, head.size()), head);
    // The card itself is sound (what the menu under its dim shows is the menu's business).
    EXPECT_EQ(all.find("/Canvas/SignInFailed", head.size()), std::string::npos) << all;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace plonky
