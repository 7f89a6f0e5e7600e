/*
 * Checks how a window of any size maps to and from the game's 1080x1920 canvas. Each test asks
 * fit_canvas for a Letterbox and then tries its scale, its drawn rectangle or its conversions.
 * Window points count from the top left with y down, canvas points from the centre with y up, and
 * the conversions must undo each other.
 */
#include "app/window/Letterbox.h"

#include <gtest/gtest.h>

namespace plonky::window {
namespace {

struct FitCase {
  const char* what;
  int w, h;
  float scale, left, top;
};

TEST(Letterbox, FitsTheCanvasAndCentresIt) {
  // The scale is the smaller of w / 1080 and h / 1920, and the space left over is halved. At
  // 800x960 that is 0.5, so the canvas is 540 wide and each bar (800 - 540) / 2 = 130.
  const FitCase cases[] = {
      {"the default portrait window", 540, 960, 0.5f, 0, 0},
      {"the reference size", 1080, 1920, 1, 0, 0},
      {"a landscape window: bars left and right", 1920, 1080, 0.5625f, (1920 - 607.5f) / 2, 0},
      {"a tall window: bars above and below", 540, 1200, 0.5f, 0, 120},
      {"a wide portrait window", 800, 960, 0.5f, 130, 0},
      {"one pixel", 1, 1, 1 / 1920.f, (1 - 1080 / 1920.f) / 2, 0},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Letterbox b = fit_canvas(c.w, c.h);
    EXPECT_FLOAT_EQ(b.scale, c.scale);
    EXPECT_NEAR(b.left, c.left, 1e-3);
    EXPECT_NEAR(b.top, c.top, 1e-3);
    EXPECT_NEAR(b.width, 1080 * c.scale, 1e-3);
    EXPECT_NEAR(b.height, 1920 * c.scale, 1e-3);
  }
}

TEST(Letterbox, CanvasOriginIsTheCentreWithYUp) {
  const Letterbox b = fit_canvas(1920, 1080);  // bars left and right
  struct Point {
    Vec2 canvas, window;
  };
  // The scale here is 1080 / 1920 = 0.5625, so 100 canvas units are 56.25 pixels, and a negative
  // canvas y moves down the window.
  const Point points[] = {
      {{0, 0}, {960, 540}},
      {{-540, 960}, {b.left, 0}},                  // top-left corner
      {{540, -960}, {b.left + b.width, 1080}},     // bottom-right corner
      {{0, 960}, {960, 0}},                        // y up: the top edge has the smallest window y
      {{100, -100}, {960 + 56.25f, 540 + 56.25f}},
  };
  for (const Point& p : points) {
    const Vec2 w = b.to_window(p.canvas);
    EXPECT_NEAR(w.x, p.window.x, 1e-3) << p.canvas.x << "," << p.canvas.y;
    EXPECT_NEAR(w.y, p.window.y, 1e-3) << p.canvas.x << "," << p.canvas.y;
    const Vec2 back = b.to_canvas(w);
    EXPECT_NEAR(back.x, p.canvas.x, 1e-3);
    EXPECT_NEAR(back.y, p.canvas.y, 1e-3);
  }
}

TEST(Letterbox, BarsAreNotCanvas) {
  const Letterbox b = fit_canvas(1920, 1080);
  EXPECT_FALSE(b.on_canvas({10, 540}));        // the left bar
  EXPECT_FALSE(b.on_canvas({1910, 540}));      // the right bar
  EXPECT_TRUE(b.on_canvas({960, 540}));
  EXPECT_TRUE(b.on_canvas({b.left, 0}));
  EXPECT_FALSE(b.on_canvas({b.left + b.width, 0}));  // the right edge belongs to the bar
}

TEST(Letterbox, AWindowWithNoAreaMapsEverythingToTheCentre) {
  // A scale of 0 cannot be divided by, so to_canvas needs its own answer here. The exact
  // comparison with 0 would also fail on NaN.
  for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 960}, std::pair{540, -5}}) {
    const Letterbox b = fit_canvas(w, h);
    EXPECT_EQ(b.scale, 0);
    const Vec2 c = b.to_canvas({123, 456});
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    EXPECT_FALSE(b.on_canvas({0, 0}));
  }
}

}  // namespace
}  // namespace plonky::window
