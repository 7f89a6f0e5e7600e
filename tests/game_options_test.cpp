#include <gtest/gtest.h>

#include "app/GameOptions.h"

namespace plonky {
namespace {

// The window size option: screenshots at phone sizes need it exact, and a typo
// must be refused rather than open a window of some other size.
TEST(GameOptions, WindowSize) {
  struct Case {
    const char* value;
    bool ok;
    int w, h;
  };
  const Case cases[] = {
      {"540x960", true, 540, 960},   {"1080x1920", true, 1080, 1920}, {"180x320", true, 180, 320},
      {"179x320", false, 0, 0},      {"540", false, 0, 0},            {"540x", false, 0, 0},
      {"x960", false, 0, 0},         {"540x960px", false, 0, 0},      {"-540x960", false, 0, 0},
      {"99999x960", false, 0, 0},    {"540X960", false, 0, 0},        {"1080x1920x3", false, 0, 0},
      {"big", false, 0, 0},          {"99x960", false, 0, 0},
  };
  for (const Case& c : cases) {
    GameOptions o;
    std::string error;
    const bool ok = parse_options({"--window-size", c.value}, o, error);
    EXPECT_EQ(ok, c.ok) << c.value;
    EXPECT_EQ(o.window_width, c.w) << c.value;
    EXPECT_EQ(o.window_height, c.h) << c.value;
    if (!c.ok) {
      EXPECT_NE(error.find("--window-size"), std::string::npos) << c.value;
    }
  }
  GameOptions o;
  std::string error;
  EXPECT_TRUE(parse_options({}, o, error));
  // Not given: the window opens at its remembered size (540x960 the first time).
  EXPECT_EQ(o.window_width, 0);
  EXPECT_EQ(o.window_height, 0);
  EXPECT_FALSE(parse_options({"--window-size"}, o, error));
}

}  // namespace
}  // namespace plonky
