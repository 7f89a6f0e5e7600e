// A screen that comes back after a while away (the shop or the road when a
// box reveal closes over it) finds its pictures let go under the budget and
// painted again by the painter thread. The window never shows it half drawn:
// the frame on screen stays until the pictures are in, a few frames at most,
// and a change that can be drawn whole at once is drawn at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/window/Art.h"
#include "app/window/Letterbox.h"
#include "app/window/Motion.h"
#include "app/window/SceneRenderer.h"
#include "tests/support/SoftwareWindow.h"

namespace plonky::window {
namespace {

class HeldFrame : public testing_support::SoftwareWindow {
 protected:
  void SetUp() override {
    SoftwareWindow::SetUp();
    if (set_up_stopped()) return;
    // With the painter thread, as in the window: a large picture comes a frame or more after it is asked for.
    art_ = std::make_unique<Art>(sdl_, &measure_.fonts(), ArtLooks{}, /*painter_thread=*/true);
    renderer_ = std::make_unique<SceneRenderer>(sdl_, measure_, *art_, motion_);
    backdrop_ = &scene_.create("Backdrop", canvas_);
    backdrop_->rect = RectOffsets{{1080, 1920}, {}, {}};
    backdrop_->image = Image{{}, {0.1f, 0.2f, 0.6f, 1}, 1, {}};
  }
  void TearDown() override {
    renderer_.reset();
    art_.reset();
    SoftwareWindow::TearDown();
  }
  bool draw() {
    art_->next_frame();
    return renderer_->draw(scene_.root(), fit_canvas(kWidth, kHeight), {}, /*only_if_changed=*/true);
  }
  // A box picture at the centre, 600 x 600 canvas pixels: far too large to be painted within a frame.
  SceneObject& box() {
    SceneObject& o = scene_.create("Box", canvas_);
    o.rect = RectOffsets{{600, 600}, {}, {}};
    o.image = Image{"BoxTovak", {1, 1, 1, 1}, 1, {}};
    return o;
  }
  SceneObject& label(const std::string& text) {
    SceneObject& o = scene_.create("Label", canvas_);
    o.rect = RectOffsets{{800, 120}, {}, {}};
    o.position = {0, -700, 0};
    o.text = TextLabel{text, {1, 1, 1, 1}, 80, TextAlign::Center, true, 0, {}, {}};
    return o;
  }
  // Lets the painter finish and uploads what it painted.
  void let_the_painter_finish() {
    for (int k = 0; k < 2000 && art_->queued() > 0; ++k) {
      art_->work(0.02);
      if (art_->queued() > 0) SDL_Delay(5);
    }
    ASSERT_EQ(art_->queued(), 0u) << "the painter never finished";
  }

  Motion motion_;
  std::unique_ptr<Art> art_;
  std::unique_ptr<SceneRenderer> renderer_;
  SceneObject* backdrop_ = nullptr;
};

TEST_F(HeldFrame, AFrameWaitingForItsPicturesKeepsTheOneOnScreen) {
  ASSERT_TRUE(draw());
  const Uint32 before = pixel(270, 480);
  box();
  backdrop_->image->color = {0.6f, 0.1f, 0.1f, 1};  // the screen under it changes too
  EXPECT_FALSE(draw()) << "the box is still being painted";
  EXPECT_EQ(pixel(270, 480), before) << "nothing of the half frame reaches the target";
  let_the_painter_finish();
  ASSERT_TRUE(draw());
  EXPECT_NE(pixel(270, 480), before);
  EXPECT_NE(pixel(270, 480), pixel(20, 20)) << "the box is drawn, not only the new backdrop";
  EXPECT_FALSE(draw()) << "and then it is the frame on screen";
}

TEST_F(HeldFrame, APictureThatIsLongInComingHoldsOnlyAFewFrames) {
  ASSERT_TRUE(draw());
  box();
  // No upload between the frames: the box stays missing.
  for (int k = 0; k < SceneRenderer::kHeldFrames; ++k) EXPECT_FALSE(draw()) << "held frame " << k + 1;
  EXPECT_TRUE(draw()) << "drawn as far as it has come";
  let_the_painter_finish();
  EXPECT_TRUE(draw()) << "the box, once in, is drawn";
}

TEST_F(HeldFrame, WhatCanBeDrawnWholeAtOnceIsNotHeld) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a new label", [&] { label("COLLECT"); }},
      {"a flat colour", [&] { backdrop_->image->color = {0.2f, 0.6f, 0.2f, 1}; }},
  };
  ASSERT_TRUE(draw());
  for (const Case& c : cases) {
    c.change();
    EXPECT_TRUE(draw()) << c.what;
  }
}

TEST_F(HeldFrame, TheFirstFrameIsDrawnWhateverItLacks) {
  box();
  EXPECT_TRUE(draw()) << "there is no frame on screen to keep";
}

}  // namespace
}  // namespace plonky::window
