#pragma once
// A 540x960 window drawn in memory by SDL's software renderer, with the fonts
// the window measures its labels by and a scene of its own holding a Canvas:
// what the renderer tests draw on. A machine with no fonts installed skips the
// test. A fixture that builds more in its SetUp calls this one's first and
// stops when it was skipped or failed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/window/FontMeasure.h"
#include "platform/scene.h"

namespace plonky::testing_support {

class SoftwareWindow : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  SoftwareWindow() : scene_(services_) {}
  void SetUp() override {
    std::string error;
    if (!measure_.open(error)) GTEST_SKIP() << "no fonts installed: " << error;
    target_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target_, nullptr);
    sdl_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(sdl_, nullptr);
    canvas_ = &scene_.create("Canvas", nullptr);
  }
  void TearDown() override {
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (target_) SDL_FreeSurface(target_);
  }
  bool set_up_stopped() const { return IsSkipped() || HasFatalFailure(); }

  // The colour at window pixel (x, y) of what was last drawn.
  Uint32 pixel(int x, int y) const { return static_cast<const Uint32*>(target_->pixels)[y * (target_->pitch / 4) + x]; }

  Services services_;
  Scene scene_;
  window::FontMeasure measure_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SceneObject* canvas_ = nullptr;
};

}  // namespace plonky::testing_support
