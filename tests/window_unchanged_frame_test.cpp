// A frame that would draw what is on screen already is not drawn; any change
// to what is drawn is: the window never shows a stale frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "app/window/Art.h"
#include "app/window/Letterbox.h"
#include "app/window/Motion.h"
#include "app/window/SceneRenderer.h"
#include "platform/scene.h"
#include "tests/support/SoftwareWindow.h"

namespace plonky::window {
namespace {

class UnchangedFrame : public testing_support::SoftwareWindow {
 protected:
  void SetUp() override {
    SoftwareWindow::SetUp();
    if (set_up_stopped()) return;
    art_ = std::make_unique<Art>(sdl_, &measure_.fonts(), ArtLooks{}, /*painter_thread=*/false);
    renderer_ = std::make_unique<SceneRenderer>(sdl_, measure_, *art_, motion_);
    panel_ = &scene_.create("Panel", canvas_);
    panel_->rect = RectOffsets{{400, 300}, {}, {}};
    panel_->image = Image{{}, {0.2f, 0.5f, 0.9f, 1}, 1, {}};
    label_ = &scene_.create("Label", canvas_);
    label_->rect = RectOffsets{{400, 100}, {}, {}};
    label_->position = {0, -300, 0};
    label_->text = TextLabel{"Ready", {1, 1, 1, 1}, 60, TextAlign::Center, true, 0, {}, {}};
  }
  void TearDown() override {
    renderer_.reset();
    art_.reset();
    SoftwareWindow::TearDown();
  }

  bool draw(const SceneRenderer::State& state = {}, Letterbox box = fit_canvas(kWidth, kHeight)) {
    art_->next_frame();
    return renderer_->draw(scene_.root(), box, state, /*only_if_changed=*/true);
  }

  Motion motion_;
  std::unique_ptr<Art> art_;
  std::unique_ptr<SceneRenderer> renderer_;
  SceneObject* panel_ = nullptr;
  SceneObject* label_ = nullptr;
};

TEST_F(UnchangedFrame, TheSameFrameIsDrawnOnce) {
  EXPECT_TRUE(draw());
  EXPECT_FALSE(draw());
  EXPECT_FALSE(draw());
  renderer_->forget_shown();  // the desktop showed something else there
  EXPECT_TRUE(draw());
  EXPECT_FALSE(draw());
  // Unless asked for, every frame is drawn.
  EXPECT_TRUE(renderer_->draw(scene_.root(), fit_canvas(540, 960), {}));
}

TEST_F(UnchangedFrame, EveryChangeToWhatIsDrawnIsDrawn) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a colour", [&] { panel_->image->color = {0.9f, 0.2f, 0.2f, 1}; }},
      {"a see-through colour", [&] { panel_->image->color.a = 0.5f; }},
      {"a bar's fill", [&] { panel_->image->fill_amount = 0.5f; }},
      {"a move by a pixel", [&] { panel_->position.x += 2; }},
      {"a size", [&] { panel_->rect->size.y += 10; }},
      {"a turn", [&] { panel_->rotation.z += 5; }},
      {"hidden", [&] { panel_->set_active(false); }},
      {"shown again", [&] { panel_->set_active(true); }},
      {"a label's text", [&] { label_->text->text = "Steady"; }},
      {"a label's colour", [&] { label_->text->color = {1, 0.8f, 0, 1}; }},
      {"a new object", [&] {
         SceneObject& o = scene_.create("Spot", canvas_);
         o.rect = RectOffsets{{50, 50}, {}, {}};
         o.position = {300, 300, 0};
         o.image = Image{{}, {1, 1, 1, 1}, 1, {}};
       }},
  };
  ASSERT_TRUE(draw());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    scene_.flush();
    EXPECT_TRUE(draw());
    EXPECT_FALSE(draw()) << "drawn twice";
  }
}

TEST_F(UnchangedFrame, TheWindowsSizeAndAPressAreChanges) {
  ASSERT_TRUE(draw());
  EXPECT_TRUE(draw({}, fit_canvas(600, 960)));
  EXPECT_FALSE(draw({}, fit_canvas(600, 960)));
  EXPECT_TRUE(draw());
  panel_->button = Button{};
  EXPECT_TRUE(draw());
  SceneRenderer::State pressed;
  pressed.pressed = panel_->id();
  EXPECT_TRUE(draw(pressed));
  EXPECT_FALSE(draw(pressed));
  EXPECT_TRUE(draw());
}

// What is on the target after a frame that was not drawn is the last drawn
// one, and a change after it shows.
TEST_F(UnchangedFrame, TheLastDrawnFrameStaysAndAChangeShows) {
  ASSERT_TRUE(draw());
  const Uint32 blue = pixel(270, 480);
  EXPECT_FALSE(draw());
  EXPECT_EQ(pixel(270, 480), blue);
  panel_->image->color = {0.9f, 0.2f, 0.2f, 1};
  ASSERT_TRUE(draw());
  EXPECT_NE(pixel(270, 480), blue);
}

}  // namespace
}  // namespace plonky::window

namespace plonky::window {
namespace {

// A paused match stands still: its models stop breathing while Motion holds
// them, and take up from where they were.
TEST(MotionHold, HeldModelsKeepStillAndGoOnFromThere) {
  Services services;
  Scene scene(services);
  SceneObject& model = scene.create("Model", nullptr);
  model.image = Image{"model:Bramblot", {1, 1, 1, 1}, 1, {}};
  Motion motion;
  auto offset_at = [&](double t) {
    motion.advance(t);
    return motion.pose_of(model).offset.y;
  };
  const float a = offset_at(1.0);
  EXPECT_NE(offset_at(1.2), a) << "a model breathes";
  const float before = offset_at(1.5);
  motion.hold_ambient(true);
  EXPECT_EQ(offset_at(2.0), before);
  EXPECT_EQ(offset_at(9.0), before);
  motion.hold_ambient(false);
  EXPECT_EQ(offset_at(9.0), before) << "let go, it goes on from where it stood";
  EXPECT_NE(offset_at(9.3), before);
}

// A reward's coins burst from its picture and fall: with the effect's rectangle
// bottom as the floor none is ever left below it (over the name and amount),
// while without a floor they do fall that far.
TEST(MotionParticles, NoParticleFallsBelowItsFloor) {
  struct Case {
    const char* what;
    float floor;
    bool some_below;
  };
  const Case cases[] = {
      {"a floor under the burst", -300, false},
      {"a floor at the burst itself", 0, false},
      {"no floor", -std::numeric_limits<float>::infinity(), true},
  };
  for (const Case& c : cases) {
    Services services;
    Scene scene(services);
    SceneObject& coins = scene.create("Coins", nullptr);
    coins.play_particles();
    Motion motion;
    bool below = false;
    for (int step = 0; step <= 60; ++step) {
      motion.advance(step * 0.05);
      motion.watch_particles(coins, {0, 0}, 1, c.floor);
      if (const std::vector<Particle>* live = motion.particles(coins.id()))
        for (const Particle& p : *live) below = below || p.at.y < std::max(c.floor, -300.f);
    }
    EXPECT_EQ(below, c.some_below) << c.what;
  }
}

}  // namespace
}  // namespace plonky::window

namespace plonky::window {
namespace {

// Edges sit on whole window pixels: moving by a third of a pixel a frame,
// something is drawn again only on the frames it reaches the next pixel.
TEST_F(UnchangedFrame, SomethingMovingByAThirdOfAPixelIsDrawnAtEachWholePixel) {
  struct Case {
    const char* what;
    std::function<void()> step;
    int drawn;  // of six frames
  };
  // At 540x960 a window pixel is two canvas pixels.
  constexpr float third = 2.f / 3.f;
  const Case cases[] = {
      {"a panel to the right", [&] { panel_->position.x += third; }, 2},
      {"a label up", [&] { label_->position.y += third; }, 2},
      {"both, the other way: each reaches its pixels on frames of its own", [&] {
         panel_->position.x -= third;
         label_->position.y -= third;
       }, 4},
  };
  ASSERT_TRUE(draw());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int drawn = 0;
    for (int i = 0; i < 6; ++i) {
      c.step();
      scene_.flush();
      if (draw()) ++drawn;
    }
    EXPECT_EQ(drawn, c.drawn);
  }
}

// A breathing model moves a few pixels over its breath: most of a second's
// frames show it where it was, and are not drawn.
TEST_F(UnchangedFrame, ABreathingModelIsDrawnOnlyWhenItMovesAPixel) {
  label_->set_active(false);
  SceneObject& model = scene_.create("Model", canvas_);
  model.rect = RectOffsets{{300, 300}, {}, {}};
  model.image = Image{"model:Bramblot", {1, 1, 1, 1}, 1, {}};
  scene_.flush();
  int drawn = 0;
  for (int frame = 0; frame < 60; ++frame) {
    motion_.advance(frame / 60.0);
    if (draw()) ++drawn;
  }
  EXPECT_GT(drawn, 5) << "it breathes";
  EXPECT_LT(drawn, 45);
}

}  // namespace
}  // namespace plonky::window
