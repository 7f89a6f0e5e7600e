#include "app/GameOptions.h"

#include <gtest/gtest.h>

namespace plonky {
namespace {

TEST(GameOptions, WindowSize) {
  struct Case {
    const char* value;
    bool ok;
    int w, h;
  };
  const Case cases[] = {
      {"1080x1920", true, 1080, 1920},
      {"540x960", true, 540, 960},
      {"1080", false, 0, 0},
      {"1080x", false, 0, 0},
      {"x1920", false, 0, 0},
      {"1080x1920x3", false, 0, 0},
      {"-5x100", false, 0, 0},
      {"99x960", false, 0, 0},
      {"540x99999", false, 0, 0},
      {"big", false, 0, 0},
  };
  for (const Case& c : cases) {
    GameOptions o;
    std::string error;
    EXPECT_EQ(parse_options({"--window-size", c.value}, o, error), c.ok) << c.value;
    if (c.ok) {
      EXPECT_EQ(o.window_width, c.w) << c.value;
      EXPECT_EQ(o.window_height, c.h) << c.value;
    } else {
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
