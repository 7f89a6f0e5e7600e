/*
 * Answers lookups over the roster's number tables by scanning them in order. An empty optional
 * means that no row fits, so a caller has to test the result before using it. The usual path for
 * trophies is rank_band first, then rank_bar with the band it returned and the same count.
 */
#include "roster/RosterTables.h"

#include <limits>

namespace plonky {

namespace {
// No int exceeds this, so the last band's upper test passes for every count.
constexpr int kNoEnd = std::numeric_limits<int>::max();
}  // namespace

// Below rank 13 a band is 10 or 20 trophies wide, then 40, then 50; each bar
// starts at 1.0 on the band's first trophy and keeps growing through the band.
const std::array<RankBand, 34> kRankBands = {{
    {2, 10, 19, 0, 10},          {3, 20, 29, 10, 10},         {4, 30, 39, 20, 10},
    {5, 40, 59, 20, 20},         {6, 60, 79, 40, 20},         {7, 80, 99, 60, 20},
    {8, 100, 119, 80, 20},       {9, 120, 139, 100, 20},      {10, 140, 159, 120, 20},
    {11, 160, 179, 140, 20},     {12, 180, 219, 160, 20},     {13, 220, 259, 180, 40},
    {14, 260, 299, 220, 40},     {15, 300, 339, 260, 40},     {16, 340, 379, 300, 40},
    {17, 380, 419, 340, 40},     {18, 420, 459, 380, 40},     {19, 460, 499, 420, 40},
    {20, 500, 549, 460, 40},     {21, 550, 599, 500, 50},     {22, 600, 649, 550, 50},
    {23, 650, 699, 600, 50},     {24, 700, 749, 650, 50},     {25, 750, 799, 700, 50},
    {26, 800, 849, 750, 50},     {27, 850, 899, 800, 50},     {28, 900, 949, 850, 50},
    {29, 950, 999, 900, 50},     {30, 1000, 1049, 950, 50},   {31, 1050, 1099, 1000, 50},
    {32, 1100, 1149, 1050, 50},  {33, 1150, 1199, 1100, 50},  {34, 1200, 1249, 1150, 50},
    {35, 1250, kNoEnd, 1200, 50},
}};

std::optional<UpgradeStep> upgrade_step(int level) {
  for (const UpgradeStep& s : kUpgradeSteps)
    if (s.level == level) return s;
  return std::nullopt;
}

// Bands adjoin without gaps or overlaps, so at most one matches: 219 gives rank 12, 220 gives rank
// 13.
std::optional<RankBand> rank_band(int cups) {
  for (const RankBand& b : kRankBands)
    if (cups >= b.low && cups <= b.high) return b;
  return std::nullopt;
}

// The result is not clamped to 1: 549 trophies in the rank 20 band give (549 - 460) / 40 = 2.225.
float rank_bar(const RankBand& band, int cups) {
  const long long above_base = static_cast<long long>(cups) - band.base;  // no overflow for any cups
  return static_cast<float>(above_base) / static_cast<float>(band.span);
}

std::optional<int> tokens_for_next_tier(int tier) {
  if (tier < 0 || tier >= kTopTier) return std::nullopt;
  // Each test relies on the ones above it: negatives are already gone, so this catches only tiers
  // 0 and 1.
  if (tier <= 1) return 75;
  if (tier == 2) return 100;
  if (tier == 3) return 150;
  if (tier == 4) return 200;
  if (tier == 5) return 300;
  if (tier <= 19) return 400;
  if (tier <= 39) return 500;
  return 600;
}

}  // namespace plonky
