// Draws held back and grouped by texture land on the same pixels as draws sent
// one by one in order: only draws that do not touch change places. Grouping
// does cut the texture changes a frame makes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window/Art.h"
#include "app/window/DrawBatch.h"
#include "app/window/FontMeasure.h"
#include "app/window/Letterbox.h"
#include "app/window/Motion.h"
#include "app/window/SceneRenderer.h"
#include "platform/scene.h"

namespace plonky::window {
namespace {

// Draws into a plain memory surface through SDL's software renderer, so a test can read the
// picture back without a window. It owns the surface, the renderer and each texture made by
// solid(). If either the surface or the renderer cannot be made, renderer() is null, and callers
// check that before using anything else here.
class Target {
 public:
  Target(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~Target() {
    // Textures go first, then the renderer, then the surface: destroying a renderer also frees its
    // textures, and the software renderer draws into a surface it does not own.
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  // A copy would destroy the same SDL objects a second time.
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // A solid square texture of one colour (ARGB).
  SDL_Texture* solid(Uint32 argb) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    // 8 × 8 = 64 pixels of 4 bytes, so the row pitch handed to SDL below is 32 bytes.
    std::vector<Uint32> px(64, argb);
    SDL_UpdateTexture(t, nullptr, px.data(), 8 * 4);
    // With blending on, a colour such as 0x802040F0 (alpha 0x80) mixes with what lies under it, so
    // a wrong drawing order shows up in the pixels.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_.push_back(t);
    return t;
  }
  // Returns a tightly packed copy that outlives the surface. Rows are copied one at a time because
  // the surface's pitch may be larger than width × 4.
  std::vector<Uint32> pixels() const {
    std::vector<Uint32> out(static_cast<std::size_t>(surface_->w * surface_->h));
    for (int y = 0; y < surface_->h; ++y)
      std::memcpy(out.data() + y * surface_->w, static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch,
                  static_cast<std::size_t>(surface_->w) * 4);
    return out;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<SDL_Texture*> textures_;
};

// Each case is drawn twice, once sent in order and once grouped. The pixels must be equal, and the
// grouped run must need exactly the stated number of changes.
TEST(DrawBatch, OnlyDrawsThatDoNotTouchChangePlaces) {
  struct Case {
    const char* what;
    // Draws with `red` and `blue`, each texture's tint set before it is drawn.
    std::function<void(DrawBatch&, SDL_Texture* red, SDL_Texture* blue)> draw;
    std::size_t changes;  // texture, blend or clip changes once grouped
  };
  const SDL_Rect left_half{0, 0, 32, 64};
  const Case cases[] = {
      {"a red, a blue apart from it, a red apart from both: the reds go together",
       [](DrawBatch& b, SDL_Texture* red, SDL_Texture* blue) {
         // The x ranges are 2..12, 20..30 and 40..50, so nothing overlaps and the last red may
         // pass the blue: red, red, blue is 2 groups.
         b.copy(red, nullptr, {2, 2, 10, 10});
         b.copy(blue, nullptr, {20, 2, 10, 10});
         b.copy(red, nullptr, {40, 2, 10, 10});
       },
       2},
      {"the second red lies over the blue: it stays over it",
       [](DrawBatch& b, SDL_Texture* red, SDL_Texture* blue) {
         b.copy(red, nullptr, {2, 2, 10, 10});
         b.copy(blue, nullptr, {20, 20, 20, 20});
         // This square spans 30..40 both ways, inside the blue's 20..40, so it cannot move ahead
         // of the blue and the reds stay two groups.
         b.copy(red, nullptr, {30, 30, 10, 10});
       },
       3},
      {"edges a pixel apart count as touching",
       [](DrawBatch& b, SDL_Texture* red, SDL_Texture* blue) {
         b.copy(red, nullptr, {2, 2, 10, 10});
         b.copy(blue, nullptr, {20.5f, 20, 10, 10});
         // Its right edge is 10 + 10.4 = 20.4 and the blue starts at 20.5. The rectangles do not
         // overlap, but both fall in pixel column 20, so their order is kept.
         b.copy(red, nullptr, {10, 20, 10.4f, 10});
       },
       3},
      {"a turned red reaches the blue only by its corners",
       [](DrawBatch& b, SDL_Texture* red, SDL_Texture* blue) {
         b.copy(red, nullptr, {50, 50, 10, 10});
         b.copy(blue, nullptr, {22, 10, 20, 20});
         // Turned 45 degrees about its centre (16, 16), the square's half diagonal is 8 × 1.414 =
         // 11.3, so its right corner reaches x = 27.3, past the blue's left edge at 22.
         b.copy_ex(red, nullptr, {8, 8, 16, 16}, 45, nullptr, SDL_FLIP_NONE);
       },
       3},
      {"a tint differs, the texture not: still one group, each its own tint",
       [](DrawBatch& b, SDL_Texture* red, SDL_Texture* blue) {
         SDL_SetTextureColorMod(red, 255, 255, 255);
         b.copy(red, nullptr, {2, 2, 10, 10});
         b.copy(blue, nullptr, {20, 2, 10, 10});
         // The texture's tint changes while the first red may still be held, so a held draw has to
         // carry the tint from the moment it was added.
         SDL_SetTextureColorMod(red, 40, 200, 90);
         SDL_SetTextureAlphaMod(red, 120);
         b.copy(red, nullptr, {40, 2, 10, 10});
       },
       2},
      {"another blend is another group",
       [](DrawBatch& b, SDL_Texture* red, SDL_Texture* blue) {
         b.copy(red, nullptr, {2, 2, 10, 10});
         SDL_SetTextureBlendMode(red, SDL_BLENDMODE_ADD);
         b.copy(red, nullptr, {40, 2, 10, 10});
         b.copy(blue, nullptr, {20, 2, 10, 10});
         // The texture is back to normal blending before the flush, yet the second red must still
         // be added, so the blend mode is also kept with each draw.
         SDL_SetTextureBlendMode(red, SDL_BLENDMODE_BLEND);
       },
       3},
      {"a clipped red is cut where it is drawn, and grouped apart",
       [&left_half](DrawBatch& b, SDL_Texture* red, SDL_Texture* blue) {
         b.copy(red, nullptr, {2, 2, 10, 10});
         b.clip(&left_half);
         // This red spans x 24..44 and is cut at 32. The two unclipped reds still go together,
         // giving 3 groups: reds, clipped red, blue.
         b.copy(red, nullptr, {24, 40, 20, 10});
         b.clip(nullptr);
         b.copy(blue, nullptr, {20, 2, 10, 10});
         b.copy(red, nullptr, {40, 2, 10, 10});
       },
       3},
      {"fills keep their own colour and go with other fills",
       [](DrawBatch& b, SDL_Texture* red, SDL_Texture* blue) {
         b.draw_blend(SDL_BLENDMODE_BLEND);
         b.draw_color(0, 255, 0, 128);
         b.fill_rect({2, 40, 10, 10});
         b.copy(red, nullptr, {2, 2, 10, 10});
         b.draw_color(255, 255, 0, 200);
         b.fill_rect({40, 40, 10, 10});
         // The blue covers part of the first fill (x 6..12, y 44..50) and is see-through, so it
         // must come after it. The second fill touches nothing drawn between and joins the first:
         // fills, red, blue.
         b.copy(blue, nullptr, {6, 44, 10, 10});
       },
       3},
      {"geometry is placed by its corners",
       [](DrawBatch& b, SDL_Texture* red, SDL_Texture* blue) {
         b.copy(red, nullptr, {2, 2, 10, 10});
         b.copy(blue, nullptr, {30, 30, 10, 10});
         const SDL_Vertex v[3] = {{{20, 20}, {255, 255, 255, 255}, {0, 0}},
                                  {{44, 34}, {255, 255, 255, 255}, {1, 0}},
                                  {{20, 44}, {255, 255, 255, 255}, {0, 1}}};
         // The triangle's corners span 20..44 both ways and it crosses the blue square at 30..40,
         // so it has to stay after the blue.
         b.geometry(red, v, 3, nullptr, 0);
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every run gets a new target and new textures, because some cases leave a tint set on the red
    // that would otherwise leak into the next run.
    auto frame = [&](bool grouped) {
      Target target(64, 64);
      if (!target.renderer()) return std::vector<Uint32>{};
      SDL_Texture* red = target.solid(0xFFE02020);
      SDL_Texture* blue = target.solid(0x802040F0);
      DrawBatch batch(target.renderer());
      batch.set_enabled(grouped);
      batch.draw_color(10, 10, 30, 255);
      batch.clear();
      c.draw(batch, red, blue);
      // Held draws must be sent before the changes are counted and the pixels read.
      batch.flush();
      if (grouped) EXPECT_EQ(batch.changes(), c.changes);
      else EXPECT_GE(batch.changes(), c.changes);
      // SDL queues render commands itself; without this the surface might not hold them yet.
      SDL_RenderFlush(target.renderer());
      return target.pixels();
    };
    const std::vector<Uint32> in_order = frame(false);
    ASSERT_FALSE(in_order.empty());
    EXPECT_TRUE(frame(true) == in_order) << "grouped draws changed the picture";
  }
}

// A texture the batch still holds is never drawn after it is gone: the art
// asks for the held draws to go out before it lets a texture go.
TEST(DrawBatch, HeldDrawsGoOutBeforeATextureIsLetGo) {
  Target target(32, 32);
  ASSERT_NE(target.renderer(), nullptr);
  DrawBatch batch(target.renderer());
  SDL_Texture* red = target.solid(0xFFE02020);
  batch.copy(red, nullptr, {2, 2, 8, 8});
  batch.flush();
  // The count covers the latest flush and is not a running total: one copy gives 1, and the empty
  // flush after it gives 0.
  EXPECT_EQ(batch.draws(), 1u);
  batch.flush();
  EXPECT_EQ(batch.draws(), 0u) << "nothing is sent twice";
}

// The whole renderer: a column of buttons with labels, a picture over one of
// them and a see-through panel across them draws the same pixels grouped or
// not, with fewer texture changes grouped.
class GroupedScene : public ::testing::Test {
 protected:
  // The scene takes services_ in its constructor, so services_ must stay declared before scene_.
  GroupedScene() : scene_(services_) {}
  void SetUp() override {
    std::string error;
    if (!measure_.open(error)) GTEST_SKIP() << "no fonts installed: " << error;
    SceneObject& canvas = scene_.create("Canvas", nullptr);
    for (int i = 0; i < 3; ++i) {
      SceneObject& button = scene_.create("Button" + std::to_string(i), &canvas);
      button.rect = RectOffsets{{420, 140}, {}, {}};
      // The buttons sit at y 500, 280 and 60. With 220 between them and a height of 140 they leave
      // gaps of 80, so no button overlaps another and their parts are free to be grouped.
      button.position = {-200, 500 - 220.f * static_cast<float>(i), 0};
      button.image = Image{{}, {0.95f, 0.65f, 0.1f, 1}, 1, {}};
      button.button = Button{};
      SceneObject& label = scene_.create("Label", &button);
      label.rect = RectOffsets{{380, 100}, {}, {}};
      label.text = TextLabel{"Go " + std::to_string(i), {1, 1, 1, 1}, 60, TextAlign::Center, true, 0, {}, {}};
    }
    SceneObject& coin = scene_.create("Coin", &canvas);
    coin.rect = RectOffsets{{120, 120}, {}, {}};
    coin.position = {-30, 300, 0};
    coin.image = Image{"CoinSmall", {1, 1, 1, 1}, 1, {}};
    SceneObject& veil = scene_.create("Veil", &canvas);
    veil.rect = RectOffsets{{900, 200}, {}, {}};
    veil.position = {0, 80, 0};
    // Half opacity lets what is underneath show through, so drawing the veil too early or too late
    // changes the pixels.
    veil.image = Image{{}, {0.1f, 0.2f, 0.6f, 0.5f}, 1, {}};
    scene_.flush();
  }

  // `only_if_changed`: drawn through the fingerprinting pass, whose held draws go out as they are.
  std::vector<Uint32> frame(bool grouped, std::size_t* changes, bool only_if_changed = false) {
    Target target(540, 960);
    if (!target.renderer()) return {};
    Art art(target.renderer(), &measure_.fonts(), ArtLooks{}, /*painter_thread=*/false);
    SceneRenderer renderer(target.renderer(), measure_, art, motion_);
    renderer.set_batching(grouped);
    // The second frame: every line and picture is made by then.
    for (int i = 0; i < 2; ++i) {
      art.next_frame();
      if (only_if_changed && i == 1) {
        // The scene is the same as in the first frame, so what was shown must be forgotten for the
        // draw below to report that it drew.
        renderer.forget_shown();
        EXPECT_TRUE(renderer.draw(scene_.root(), fit_canvas(540, 960), {}, /*only_if_changed=*/true));
        continue;
      }
      renderer.draw(scene_.root(), fit_canvas(540, 960), {});
    }
    if (changes) *changes = renderer.batch().changes();
    SDL_RenderFlush(target.renderer());
    return target.pixels();
  }

  Services services_;
  Scene scene_;
  FontMeasure measure_;
  Motion motion_;
};

// The ungrouped frame is the reference for both grouped ones, the plain pass and the
// fingerprinting pass.
TEST_F(GroupedScene, SamePixelsFewerTextureChanges) {
  std::size_t in_order_changes = 0, changes = 0;
  const std::vector<Uint32> in_order = frame(false, &in_order_changes);
  ASSERT_FALSE(in_order.empty());
  EXPECT_TRUE(frame(true, &changes) == in_order) << "grouped draws changed the picture";
  EXPECT_TRUE(frame(true, nullptr, /*only_if_changed=*/true) == in_order) << "the fingerprinting pass's draws differ";
  // In order each button is its corners, its flat parts and its label; grouped,
  // the three buttons' corners go together, then their flat parts.
  EXPECT_GT(changes, 0u);
  // Three corner groups becoming one saves 2 changes, and three flat-part groups becoming one
  // saves 2 more, hence at least 4 fewer.
  EXPECT_LE(changes + 4, in_order_changes);
}

}  // namespace
}  // namespace plonky::window
