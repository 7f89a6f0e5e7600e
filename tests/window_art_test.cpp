#include "app/window/Art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "scene/ProfileScene.h"

namespace plonky::window {
namespace {

TEST(Art, PictureNamesOfTheSceneAreDrawnAsWhatTheyShow) {
  ArtLooks looks;
  looks.by_name["Bramblot"] = TovakerLook{"#4E8A3A", "#C2416B", "round", "spikes", 2};
  struct Case {
    const char* name;
    PictureKind kind;
  };
  const Case cases[] = {
      {"Bramblot", PictureKind::Portrait},     {"model:Bramblot", PictureKind::Model},
      {"model:Nobody", PictureKind::Model},     {"SkyGradient", PictureKind::Sky},
      {"StarField", PictureKind::StarField},    {"StarTile", PictureKind::StarTile},
      {"MenuLight", PictureKind::MenuLight},    {"GlowRays", PictureKind::Glow},
      {"GlowChromatic", PictureKind::Glow},     {"PatternCoin", PictureKind::Pattern},
      {"RevealTop", PictureKind::Reveal},       {"BoxMega", PictureKind::Box},
      {"CoinSmall", PictureKind::Coin},         {"GemBig", PictureKind::Gem},
      {"TrophySmall", PictureKind::Trophy},     {"Rank12", PictureKind::Rank},
      {"LockSmall", PictureKind::Lock},         {"CheckMark", PictureKind::Check},
      {"UpgradeArrow", PictureKind::Arrow},     {"MaxLevelMark", PictureKind::Crown},
      {"StarMark", PictureKind::StarMark},      {"InfoSmall", PictureKind::Info},
      {"FlipSmall", PictureKind::Flip},         {"CloseSmall", PictureKind::Close},
      {"TapHand", PictureKind::Hand},           {"ShadowRound", PictureKind::Shadow},
      {"BannerRewards", PictureKind::Banner},   {"LevelUpBanner", PictureKind::Banner},
      {"PowerPointSmall", PictureKind::PowerPoint}, {"StarPowerLocked", PictureKind::StarPower},
      {"GadgetReady", PictureKind::Gadget},     {"FrameRainbow", PictureKind::Frame},
      {"PowerBarReady", PictureKind::Bar},      {"UpgradeButtonOn", PictureKind::Button},
      {"LangButtonIdle", PictureKind::Button},  {"ModeJump", PictureKind::ModeJump},
      {"ModeFly", PictureKind::ModeFly},        {"SomethingNew", PictureKind::Badge},
      {"MilestoneBoxes300", PictureKind::Milestone}, {"MilestoneTrophies5000", PictureKind::Milestone},
      // The season pass: its plates, tickets, circles and medal; its lock, check and arrow are the common ones.
      {"PassPlatePaidReady", PictureKind::Pass}, {"PassButtonPlateIdle", PictureKind::Pass},
      {"PassTicketBig", PictureKind::Pass},      {"PassCircleReached", PictureKind::Pass},
      {"PassMedal", PictureKind::Pass},          {"PassLock", PictureKind::Lock},
      {"PassLeftRussian", PictureKind::Pass},    {"PassLeftEnglish", PictureKind::Pass},
      {"PassCheck", PictureKind::Check},         {"PassArrowUp", PictureKind::Arrow},
  };
  for (const Case& c : cases) EXPECT_EQ(picture_kind(c.name, looks), c.kind) << c.name;
}

TEST(Art, EveryRosterLookMakesADistinctColourfulCharacter) {
  RosterContent content;
  std::string error;
  ASSERT_TRUE(load_roster_content(default_roster_path(), content, error)) << error;
  const ArtLooks looks = looks_from(content);
  EXPECT_GE(looks.by_name.size(), content.tovakers.size());
  std::set<std::vector<std::uint32_t>> seen;
  for (const std::string& name : picture_names(content)) {
    const Raster r = paint_picture(name, 40, 40, looks);
    EXPECT_GT(r.coverage(), 0.2f) << name << " fills its picture";
    EXPECT_LT(r.coverage(), 0.95f) << name << " stands on a clear background";
    EXPECT_GT(r.distinct_colours(), 60u) << name << " is shaded, not flat";
    EXPECT_TRUE(seen.insert(r.argb()).second) << name << " looks like another Tovaker";
  }
  for (const std::string& name : model_names(content)) {
    const Raster r = paint_picture("model:" + name, 34, 40, looks);
    EXPECT_GT(r.coverage(), 0.15f) << name;
    EXPECT_GT(r.distinct_colours(), 60u) << name;
  }
}

TEST(Art, EveryDesignIsDrawnAndUnknownNamesGetTheirOwnBadge) {
  const ArtLooks looks;
  const char* names[] = {"SkyGradient", "StarTile", "MenuLight", "GlowRays", "GlowChromatic", "PatternBox",
                         "PatternStar", "RevealTop", "RevealChromatic", "BoxTovak", "BoxBig", "BoxMega",
                         "CoinBig", "GemSmall", "TrophySmall", "Rank0", "Rank30", "LockSmall", "CheckMark",
                         "UpgradeArrow", "MaxLevelMark", "StarMark", "InfoSmall", "FlipSmall", "CloseSmall",
                         "TapHand", "ShadowRound", "BannerRewards", "PowerPointSmall", "StarPowerOwned",
                         "StarPowerMissing", "GadgetOwned", "GadgetLocked", "FrameRainbow", "PowerBar",
                         "UpgradeButtonOff", "ModeJump", "ModeFly", "Zebulon", "Quorbit"};
  std::set<std::vector<std::uint32_t>> seen;
  for (const char* n : names) {
    const Raster r = paint_picture(n, 48, 48, looks);
    EXPECT_GT(r.coverage(), 0.02f) << n;
    EXPECT_GT(r.distinct_colours(), 8u) << n;
    EXPECT_TRUE(seen.insert(r.argb()).second) << n << " looks like another picture";
  }
  // Backgrounds cover the whole window; the coin stays round in a wide picture.
  EXPECT_GT(paint_picture("SkyGradient", 27, 48, looks).coverage(), 0.99f);
  const Raster wide = paint_picture("CoinSmall", 96, 32, looks);
  EXPECT_EQ(wide.at(2, 16).a, 0.f);
  EXPECT_GT(wide.at(48, 16).a, 0.9f);
}

// Each profile icon of a milestone is its own picture, and shows what it counts:
// a blue box in the middle for boxes opened, a golden cup for trophies.
TEST(Art, MilestoneIconsShowTheirMilestone) {
  const ArtLooks looks;
  const std::vector<std::string>& names = milestone_pictures();
  ASSERT_EQ(names.size(), 16u);
  std::set<std::vector<std::uint32_t>> seen;
  constexpr int kSide = 96;
  // A point of the emblem off its centre line: the box's side, the cup's bowl.
  const int ex = static_cast<int>(kSide * (0.5f - 0.15f * 0.46f)), ey = static_cast<int>(kSide * (0.5f - 0.1f * 0.46f));
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(picture_kind(names[i], looks), PictureKind::Milestone) << names[i];
    const Raster r = paint_picture(names[i], kSide, kSide, looks);
    EXPECT_GT(r.coverage(), 0.5f) << names[i];
    EXPECT_GT(r.distinct_colours(), 60u) << names[i];
    EXPECT_TRUE(seen.insert(r.argb()).second) << names[i] << " looks like another icon";
    const Rgba c = r.at(ex, ey);
    if (i >= 1 && i <= 7) {
      EXPECT_GT(c.b, c.r) << names[i] << " shows a box";
    }
    if (i >= 8) {
      EXPECT_GT(c.r, c.b) << names[i] << " shows a cup";
    }
  }
}

TEST(Art, InterfacePiecesAreWhiteSoTheGameCanTintThem) {
  for (UiPiece p : {UiPiece::Button, UiPiece::Panel, UiPiece::Fill}) {
    const Raster r = paint_ui(p, 64);
    const Rgba mid = r.at(r.width() / 2, r.height() / 2);
    EXPECT_GT(mid.a, 0.99f);
    EXPECT_NEAR(mid.r, mid.g, 0.05f);
    EXPECT_NEAR(mid.g, mid.b, 0.05f);
    EXPECT_GT(mid.r, 0.55f);
  }
  EXPECT_EQ(paint_ui(UiPiece::Button, 0).at(0, 0).a, 0.f) << "rounded corners are clear";
}

// The star field is drawn star by star from two sprites: the same dice must
// give the same sky, every star must lie on the field, and a sprite's shape
// must end inside the sprite (a clipped edge shows as a square star).
TEST(Art, StarFieldStarsAreTheSameSkyAndTheirSpritesAreWhole) {
  const std::vector<FieldStar> a = field_stars(540, 960, 77, 1.f), b = field_stars(540, 960, 77, 1.f);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 100u);
  int sparkles = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].radius, b[i].radius);
    EXPECT_TRUE(a[i].x >= 0 && a[i].x <= 540 && a[i].y >= 0 && a[i].y <= 960) << i;
    EXPECT_GT(a[i].colour.a, 0.3f);
    sparkles += a[i].sparkle ? 1 : 0;
  }
  EXPECT_GT(sparkles, 0);
  EXPECT_LT(sparkles, static_cast<int>(a.size()) / 4);
  EXPECT_NE(field_stars(540, 960, 78, 1.f)[0].x, a[0].x) << "another field, another sky";

  for (const bool sparkle : {false, true}) {
    const Raster r = paint_field_star(sparkle, sparkle ? kFieldSparkleSprite : kFieldDotSprite);
    const int n = r.width();
    EXPECT_GT(r.at(n / 2, n / 2).a, 0.9f) << sparkle;
    float edge = 0;
    for (int i = 0; i < n; ++i)
      edge = std::max({edge, r.at(i, 0).a, r.at(i, n - 1).a, r.at(0, i).a, r.at(n - 1, i).a});
    EXPECT_LT(edge, 0.1f) << (sparkle ? "the sparkle" : "the dot") << " is cut by its sprite's edge";
  }
}

}  // namespace
// Pictures are painted in 16-bit channels: a glow built of hundreds of faint
// layers ends where painting in floats would, to within the 8 bits it is shown in.
TEST(Raster, ManyFaintLayersEndWhereExactPaintingWould) {
  struct Case {
    Rgba colour;
    float cover;
    int layers;
  } cases[] = {
      {{0.3f, 0.6f, 0.9f, 1.f}, 0.02f, 300},  // a soft light, layer on layer
      {{1.f, 1.f, 1.f, 0.1f}, 0.05f, 40},     // the faint star tile's strokes
      {{0.9f, 0.2f, 0.1f, 1.f}, 1.f, 3},      // solid paint over itself
  };
  for (const Case& c : cases) {
    Raster r(1, 1);
    float pr = 0, pg = 0, pb = 0, pa = 0;
    for (int i = 0; i < c.layers; ++i) {
      r.blend(0, 0, c.colour, c.cover);
      const float a = c.colour.a * c.cover, k = 1 - a;
      pr = c.colour.r * a + pr * k;
      pg = c.colour.g * a + pg * k;
      pb = c.colour.b * a + pb * k;
      pa = a + pa * k;
    }
    const Rgba got = r.at(0, 0);
    EXPECT_NEAR(got.a, pa, 1.f / 255) << c.layers;
    EXPECT_NEAR(got.r, pr / pa, 1.f / 255) << c.layers;
    EXPECT_NEAR(got.g, pg / pa, 1.f / 255) << c.layers;
    EXPECT_NEAR(got.b, pb / pa, 1.f / 255) << c.layers;
  }
  // Light added past white stays white, and the pixels written to a surface are those of argb().
  Raster glow(3, 2);
  for (int i = 0; i < 5; ++i) glow.add(1, 1, Rgba{1, 0.8f, 0.5f, 1}, 0.4f);
  EXPECT_NEAR(glow.at(1, 1).a, 1.f, 1e-4f);
  std::vector<std::uint32_t> rows(2 * 5, 0xDEADBEEF);  // a pitch of 5 pixels: the ends stay untouched
  glow.write_argb(rows.data(), 5 * 4);
  const std::vector<std::uint32_t> px = glow.argb();
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(rows[static_cast<std::size_t>(y * 5 + x)], px[static_cast<std::size_t>(y * 3 + x)]);
    EXPECT_EQ(rows[static_cast<std::size_t>(y * 5 + 4)], 0xDEADBEEFu);
  }
}

}  // namespace plonky::window
