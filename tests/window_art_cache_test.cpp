// The picture cache: large pictures come from the painter thread without
// stalling a frame, and textures stay within their budget without letting go
// of what is on screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/window/Art.h"

namespace plonky::window {
namespace {

// A software renderer drawing into a surface: no window, no display needed.
class ArtCache : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
  }
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(ArtCache, ALargePictureArrivesFromThePainterWithinAFewFrames) {
  Art art(renderer_, nullptr, ArtLooks{}, /*painter_thread=*/true);
  EXPECT_EQ(art.picture("BoxMega", 300, 300), nullptr) << "a large picture is never painted inside the frame";
  SDL_Texture* t = nullptr;
  for (int frame = 0; frame < 500 && !t; ++frame) {
    art.next_frame();
    art.work(0.001);
    t = art.picture("BoxMega", 300, 300);
    if (!t) SDL_Delay(2);
  }
  EXPECT_NE(t, nullptr);
  EXPECT_EQ(art.queued(), 0u);
  // Small pictures are painted at once.
  EXPECT_NE(art.picture("CoinSmall", 40, 40), nullptr);
}

TEST_F(ArtCache, TexturesStayWithinTheBudgetButWhatIsOnScreenStays) {
  Art art(renderer_, nullptr, ArtLooks{}, /*painter_thread=*/false);
  const std::size_t one = 90u * 90u * 4u;
  art.set_budget(one * 3);
  const char* names[] = {"CoinSmall", "GemSmall", "TrophySmall", "LockSmall", "CheckMark", "StarMark"};
  for (const char* n : names) {
    art.next_frame();
    art.next_frame();
    art.next_frame();
    ASSERT_NE(art.picture(n, 90, 90), nullptr) << n;
    EXPECT_LE(art.texture_bytes(), one * 3) << n;
  }
  // Six pictures drawn in one frame: none of them may go while they are on screen.
  art.next_frame();
  for (const char* n : names) ASSERT_NE(art.picture(n, 90, 90), nullptr) << n;
  EXPECT_EQ(art.texture_bytes(), one * 6);
  // Once they are no longer drawn, the next picture brings the cache back within its budget.
  for (int i = 0; i < 3; ++i) art.next_frame();
  ASSERT_NE(art.picture("InfoSmall", 90, 90), nullptr);
  EXPECT_LE(art.texture_bytes(), one * 3);
}

// A picture let go past the budget and asked for again is painted anew; it
// must come back pixel for pixel as it was (the same dice, the same look).
TEST_F(ArtCache, APictureLetGoComesBackTheSame) {
  Art art(renderer_, nullptr, ArtLooks{}, /*painter_thread=*/false);
  const std::size_t one = 60u * 60u * 4u;
  art.set_budget(one * 2);
  auto drawn = [&](SDL_Texture* t) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect at{2, 2, 60, 60};
    SDL_RenderCopy(renderer_, t, nullptr, &at);
    SDL_RenderPresent(renderer_);
    const auto* p = static_cast<const std::uint32_t*>(target_->pixels);
    return std::vector<std::uint32_t>(p, p + target_->w * target_->h);
  };
  for (const char* name : {"CoinSmall", "TrophySmall", "Badge7"}) {
    art.next_frame();
    SDL_Texture* t = art.picture(name, 60, 60);
    ASSERT_NE(t, nullptr) << name;
    const std::vector<std::uint32_t> first = drawn(t);
    // Three other pictures, each on screen for a few frames, push it out.
    for (const char* other : {"GemSmall", "LockSmall", "CheckMark"}) {
      for (int f = 0; f < 3; ++f) art.next_frame();
      ASSERT_NE(art.picture(other, 60, 60), nullptr) << other;
    }
    EXPECT_LE(art.texture_bytes(), one * 2);
    art.next_frame();
    SDL_Texture* again = art.picture(name, 60, 60);
    ASSERT_NE(again, nullptr) << name;
    EXPECT_EQ(drawn(again), first) << name;
  }
}

TEST_F(ArtCache, PaintingAheadStopsAtTheBudget) {
  Art art(renderer_, nullptr, ArtLooks{}, /*painter_thread=*/false);
  art.set_budget(200u * 200u * 4u * 4u);
  std::vector<std::string> many;
  for (int i = 0; i < 40; ++i) many.push_back("Badge" + std::to_string(i));
  art.prewarm(many, 200, 200);
  while (art.work(1.0)) {
  }
  EXPECT_LE(art.texture_bytes(), 200u * 200u * 4u * 4u);
}

}  // namespace
}  // namespace plonky::window
