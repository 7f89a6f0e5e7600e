// The game controller's and the accelerometer's mapping onto the game, and the
// window's remembered size, place and fullscreen switch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <unistd.h>

#include "app/window/PadMapping.h"
#include "app/window/WindowState.h"

namespace plonky::window {
namespace {

namespace fs = std::filesystem;

// The last two inputs lie outside SDL's range of buttons: SDL_CONTROLLER_BUTTON_INVALID is -1 and
// 999 is past the end, so pad_action has to answer None for a number it does not know rather than
// use it as an index.
TEST(PadMapping, ButtonsPlayHoldBackAndPause) {
  struct Case {
    int button;
    PadAction action;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, PadAction::Hold},     {SDL_CONTROLLER_BUTTON_B, PadAction::Back},
      {SDL_CONTROLLER_BUTTON_START, PadAction::Pause}, {SDL_CONTROLLER_BUTTON_X, PadAction::None},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadAction::None}, {SDL_CONTROLLER_BUTTON_INVALID, PadAction::None},
      {999, PadAction::None},
  };
  for (const Case& c : cases) EXPECT_EQ(pad_action(c.button), c.action) << c.button;
}

TEST(PadMapping, StickAndDpadTiltUpToOneG) {
  struct Case {
    int axis;
    float tilt;
  };
  // A ramp measured from the stick's centre would give 0.5 at 16384. The expected 0.39 comes from
  // a ramp that starts at the edge of the dead zone, so the tilt grows from nothing there instead
  // of jumping.
  const Case cases[] = {
      {0, 0},         {3000, 0},  {-5800, 0},  // inside the dead zone: nothing
      {32767, 1},     {-32768, -1},            // the end of its travel: a full g
      {16384, 0.39f}, {-16384, -0.39f},        // halfway: past the dead zone, evenly
  };
  for (const Case& c : cases) EXPECT_NEAR(stick_tilt(c.axis), c.tilt, 0.01f) << c.axis;
  // Starting at 0 makes the first comparison also demand that a stick at rest gives no negative
  // tilt. Steps of 512 stop at 32256, so the very end of the travel is covered by the table above.
  float last = 0;
  for (int a = 0; a <= 32767; a += 512) {  // never backwards, never past 1 g
    const float t = stick_tilt(a);
    EXPECT_GE(t, last);
    EXPECT_LE(t, 1.0f);
    last = t;
  }
  // The first argument is left and the second right. Holding both cancels out to 0 instead of
  // letting one side win.
  EXPECT_EQ(dpad_tilt(true, false), -1);
  EXPECT_EQ(dpad_tilt(false, true), 1);
  EXPECT_EQ(dpad_tilt(true, true), 0);
  EXPECT_EQ(dpad_tilt(false, false), 0);
}

TEST(PadMapping, AccelerometerReadingsBecomeTiltInG) {
  struct Case {
    float x;
    float tilt;
  };
  // The sign is turned round and the reading divided by gravity, so half a g on the positive side
  // becomes -0.5. Unlike the stick, the result is not cut at 1. NaN and infinity must come out as
  // 0; a NaN passed through would fail the comparison.
  const Case cases[] = {
      {0, 0},
      {-SDL_STANDARD_GRAVITY, 1},        // lying on its right side: a full tilt right
      {SDL_STANDARD_GRAVITY * 0.5f, -0.5f},
      {-3 * SDL_STANDARD_GRAVITY, 3},    // shaken: more than a g, as a phone reads
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(accel_tilt(c.x), c.tilt, 1e-5f) << c.x;
}

class WindowStateFile : public ::testing::Test {
 protected:
  // The process number keeps test runs going on at the same time out of each other's folder.
  // Nothing is created here, so a test starts with no file and no folder, and the first save has
  // to make both.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("plonky-window-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path() const { return (dir_ / "plonky-stars" / "window.json").string(); }
  fs::path dir_;
};

TEST_F(WindowStateFile, RemembersSizePlaceAndFullscreen) {
  std::string note, error;
  // A missing file is an ordinary first start: the defaults come back and the note stays empty,
  // unlike the damaged files in the next test, which must leave a note.
  EXPECT_EQ(load_window_state(path(), note), WindowState{}) << "nothing yet: the defaults";
  EXPECT_TRUE(note.empty());
  WindowState s;
  s.width = 720;
  s.height = 1280;
  s.x = 40;
  // A negative place is valid, since a screen may lie above or to the left of the main one, so the
  // sign has to survive the round trip.
  s.y = -20;
  s.fullscreen = true;
  ASSERT_TRUE(save_window_state(path(), s, error)) << error;
  EXPECT_EQ(load_window_state(path(), note), s);
  s.fullscreen = false;
  // Clearing the place after 40 and -20 were saved shows that an absent value is stored as absent
  // and the old numbers do not linger in the file.
  s.x = s.y = std::nullopt;
  ASSERT_TRUE(save_window_state(path(), s, error)) << error;
  EXPECT_EQ(load_window_state(path(), note), s) << "a later state replaces the earlier one";
  int leftovers = 0;
  for (const auto& e : fs::directory_iterator(dir_ / "plonky-stars")) leftovers += e.path().filename() != "window.json";
  EXPECT_EQ(leftovers, 0) << "no temporary file left behind";
}

TEST_F(WindowStateFile, AnUnreadableFileIsKeptAsideAndTheDefaultsUsed) {
  // Only the first text is broken JSON. The others parse but hold the wrong thing: a list at the
  // top, a word or a number too big for an int as the width, and a number where a switch belongs.
  const char* texts[] = {"{ not json", "[]", R"({"width": "wide"})", R"({"width": 1e12})", R"({"fullscreen": 1})"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    fs::create_directories(dir_ / "plonky-stars");
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // loaded.
    std::ofstream(path()) << text;
    std::string note;
    EXPECT_EQ(load_window_state(path(), note), WindowState{});
    EXPECT_NE(note.find("moved to"), std::string::npos) << note;
    // Each round uses the same aside name, so from the second text on this also checks that a
    // newer damaged file takes the place of the older one.
    std::ifstream aside(path() + ".unreadable");
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, text) << "the damaged file is kept as it was";
  }
}

TEST(WindowStateFit, KeepsTheWindowOnTheScreensThereAre) {
  const std::vector<ScreenRect> one{{0, 0, 1920, 1080}};
  const std::vector<ScreenRect> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* name;
    WindowState in;
    std::vector<ScreenRect> screens;
    WindowState out;
  };
  auto st = [](int w, int h, std::optional<int> x, std::optional<int> y) {
    WindowState s;
    s.width = w;
    s.height = h;
    s.x = x;
    s.y = y;
    return s;
  };
  // Width and height are limited separately, so 1080x1920 becomes 1080x1080 with no regard for its
  // shape. A bad place is dropped, not moved: at y -300 the lower 660 pixels would still show, yet
  // x and y are both cleared. With no screens the minimum size still applies, but there is nothing
  // to cut 5000 down to.
  const Case cases[] = {
      {"fits as it is", st(540, 960, 100, 50), one, st(540, 960, 100, 50)},
      {"too small", st(10, 10, 100, 50), one, st(kMinWindowWidth, kMinWindowHeight, 100, 50)},
      {"taller than the screen", st(1080, 1920, 100, 0), one, st(1080, 1080, 100, 0)},
      {"on the second screen", st(540, 960, 2000, 30), two, st(540, 960, 2000, 30)},
      {"the second screen has gone", st(540, 960, 2000, 30), one, st(540, 960, std::nullopt, std::nullopt)},
      {"title bar above the screen", st(540, 960, 100, -300), one, st(540, 960, std::nullopt, std::nullopt)},
      {"no screens known", st(10, 5000, 7, 7), {}, st(kMinWindowWidth, 5000, std::nullopt, std::nullopt)},
  };
  for (const Case& c : cases) EXPECT_EQ(fit_to_screens(c.in, c.screens), c.out) << c.name;
}

}  // namespace
}  // namespace plonky::window
