#include "app/window/Art.h"

#include <gtest/gtest.h>

#include <set>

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

}  // namespace
}  // namespace plonky::window
