// Labels as the window draws them: the fitted lines, never outside the label's
// rectangle, even when the text overflows at its floor size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/window/Art.h"
#include "app/window/Letterbox.h"
#include "app/window/Motion.h"
#include "app/window/SceneRenderer.h"
#include "platform/scene.h"
#include "tests/support/SoftwareWindow.h"

namespace plonky::window {
namespace {

class TextDraw : public testing_support::SoftwareWindow {
 protected:
  SceneObject& label(const char* text, Vec2 size, float text_size, float min_size = 0) {
    SceneObject& o = scene_.create("Label", canvas_);
    o.rect = RectOffsets{size, {}, {}};
    o.text = TextLabel{text, {1, 1, 1, 1}, text_size, TextAlign::Center, true, min_size, {}, {}};
    return o;
  }

  // Draws the scene and returns the box, in window pixels, that holds every pixel
  // that is not the background.
  SDL_Rect drawn() {
    Art art(sdl_, &measure_.fonts(), ArtLooks{}, /*painter_thread=*/false);
    Motion motion;
    SceneRenderer renderer(sdl_, measure_, art, motion);
    renderer.draw(scene_.root(), fit_canvas(kWidth, kHeight), {});
    SDL_RenderPresent(sdl_);
    const Uint32 background = pixel(0, 0);
    int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (pixel(x, y) != background) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
};

// The canvas is 1080x1920 in a 540x960 window: a 400x100 label at the centre
// covers window pixels 170..370 across and 455..505 down.
TEST_F(TextDraw, AnOverflowingLabelIsClippedToItsRectangle) {
  SceneObject& o = label("A TITLE FAR TOO LONG TO FIT THIS SMALL BOX AT ANY SIZE IT MAY TAKE", {400, 100}, 60, 50);
  const SDL_Rect r = drawn();
  ASSERT_TRUE(o.text->fitted.overflow);
  ASSERT_GT(r.w, 0) << "something is drawn";
  EXPECT_GE(r.x, 170);
  EXPECT_LE(r.x + r.w, 370);
  EXPECT_GE(r.y, 455);
  EXPECT_LE(r.y + r.h, 505);
}

TEST_F(TextDraw, AWrappedLabelIsDrawnAsItsFittedLinesInsideItsRectangle) {
  SceneObject& o = label("ROAD TO PLONKY", {400, 200}, 60);
  const SDL_Rect r = drawn();
  ASSERT_FALSE(o.text->fitted.overflow);
  ASSERT_EQ(o.text->fitted.lines.size(), 2u) << "two lines at 60 in 400";
  // Two lines of text stand taller than one line's height.
  EXPECT_GT(r.h, static_cast<int>(measure_.line_height(o.text->fitted.size) * 0.5f));
  EXPECT_GE(r.x, 170);
  EXPECT_LE(r.x + r.w, 370);
  EXPECT_GE(r.y, 430 - 2);
  EXPECT_LE(r.y + r.h, 530 + 3);  // the drop shadow may reach a pixel or two lower
}

// Line textures stay within their budget: once over it, the lines drawn longest
// ago go, and the lines on screen stay however small the budget is.
TEST_F(TextDraw, LineTexturesStayWithinTheBudgetButTheLinesOnScreenStay) {
  std::vector<SceneObject*> labels;
  for (int i = 0; i < 12; ++i) labels.push_back(&label(("LINE NUMBER " + std::to_string(i)).c_str(), {600, 80}, 50));
  Art art(sdl_, &measure_.fonts(), ArtLooks{}, /*painter_thread=*/false);
  Motion motion;
  SceneRenderer renderer(sdl_, measure_, art, motion);
  auto frame = [&] {
    art.next_frame();
    renderer.draw(scene_.root(), fit_canvas(540, 960), {});
  };
  // Drawing makes at least one label's lines a frame, within its time for it: soon every label has its line.
  for (int i = 0; i < 12 && renderer.text_count() < 12; ++i) frame();
  ASSERT_EQ(renderer.text_count(), 12u) << "every label drawn has its line";
  const std::size_t one = renderer.text_pixels() / 12;
  renderer.set_text_budget(one * 4);
  // All twelve are still on screen: none of them may go.
  frame();
  EXPECT_EQ(renderer.text_count(), 12u);
  // Only the first stays shown; two frames later the others are let go down to the budget.
  for (std::size_t i = 1; i < labels.size(); ++i) labels[i]->set_active(false);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_LE(renderer.text_pixels(), one * 4 + one / 2);
  EXPECT_GE(renderer.text_count(), 1u);
  // The shown line is one of those kept: drawing it again makes nothing new.
  const std::size_t kept = renderer.text_count();
  frame();
  EXPECT_EQ(renderer.text_count(), kept);
}

// The budgets of the window's caches grow with the window and stop growing past full scale.
TEST(WindowBudgets, GrowWithTheWindowUpToAFixedCeiling) {
  struct Case {
    float scale;
    std::size_t pictures;  // bytes
    std::size_t text;      // pixels
  } cases[] = {
      {0.25f, 6u << 20, 256u << 10},  // a small window keeps the smallest budgets
      {0.5f, 6u << 20, 256u << 10},   // 540x960
      {1.0f, 8u << 20, 512u << 10},  // 1080x1920: both grow with the scale
      {2.0f, 12u << 20, 1024u << 10},
      {4.0f, 12u << 20, 1024u << 10},  // past twice full scale they stop growing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Art::budget_for(c.scale), c.pictures) << c.scale;
    EXPECT_EQ(SceneRenderer::text_budget(c.scale), c.text) << c.scale;
  }
}

}  // namespace
}  // namespace plonky::window
