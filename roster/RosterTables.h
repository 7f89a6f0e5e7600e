#pragma once
// The roster's number tables: what an upgrade costs at each power level, which
// rank a trophy count earns and how its rank bar is filled, and how many tokens
// the next season-pass tier takes.
#include <array>
#include <optional>

namespace plonky {

// Levels 1-8 are upgraded to the next one; 9 is the highest bought level and
// 10 is level 9 with the star power.
inline constexpr int kTopBoughtLevel = 9;
inline constexpr int kStarPowerLevel = 10;
inline constexpr int kGadgetFromLevel = 7;
inline constexpr int kStarPowerFromLevel = 9;

struct UpgradeStep {
  int level;        // the level being left
  int powerpoints;  // needed, and used up by the upgrade
  int coins;        // price
};

inline constexpr std::array<UpgradeStep, 8> kUpgradeSteps = {{
    {1, 20, 20},
    {2, 30, 35},
    {3, 50, 75},
    {4, 80, 140},
    {5, 130, 290},
    {6, 210, 480},
    {7, 340, 800},
    {8, 550, 1250},
}};

// The step that leaves `level`; nothing at 9, 10 or a level that does not exist.
std::optional<UpgradeStep> upgrade_step(int level);

// One rank band: trophies low..high (inclusive) give `rank`, and the rank bar
// is (trophies - base) / span. The last band has no upper end.
struct RankBand {
  int rank;
  int low;
  int high;
  int base;
  int span;
};

inline constexpr int kTopRank = 35;
inline constexpr int kFirstRankSpan = 10;  // rank 1, given once while the rank is still 0: trophies / 10

// Ranks 2..35 in order.
extern const std::array<RankBand, 34> kRankBands;

// The band holding `cups`; nothing below 10 trophies.
std::optional<RankBand> rank_band(int cups);
float rank_bar(const RankBand& band, int cups);

// Tokens for the next tier at `tier`; nothing at the top tier 70 and at a tier
// outside 0..69 (bought tiers can pass 70).
inline constexpr int kTopTier = 70;
inline constexpr int kTopTierTokens = 600;  // what the full bars read at the top tier
std::optional<int> tokens_for_next_tier(int tier);

}  // namespace plonky
