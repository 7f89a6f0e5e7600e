/*
 * Answers questions about the trophy road from constant tables; the one thing kept at run time is
 * an array of running totals. increment() gives the step sizes, totals() adds them up on first
 * use, and threshold() reads the sums. tovaker_at() and badge_at() match such a threshold by
 * equality, so a changed step size means their tables must change too, or entries stop being
 * found. fill_in() stands apart and puts values into localized messages.
 */
#include "tracks/RoadTables.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "core/saturating.h"

namespace plonky::road {

namespace {

// A null label makes amount() return nothing for that tag.
struct Band {
  int first, last;  // steps, inclusive
  const char* coins;
  const char* gems;
  const char* points;
  const char* mult;
};

// Amount labels by step band; null leaves the template's text.
constexpr std::array<Band, 13> kAmounts = {{
    {0, 27, "50", "5", "25", nullptr},
    {28, 29, "100", "7", "35", nullptr},
    {30, 38, "50", "5", "25", nullptr},
    {39, 39, nullptr, nullptr, nullptr, nullptr},
    {40, 41, "150", "10", "40", nullptr},
    {42, 45, "50", "5", "25", nullptr},
    {46, 47, "300", "10", "150", nullptr},
    {48, 55, "50", "5", "25", nullptr},
    {56, 61, "200", "8", "50", nullptr},
    {62, 64, "150", "10", "40", nullptr},
    {65, 69, "200", "8", "50", nullptr},
    {70, 75, "50", "5", "25", nullptr},
    {76, 83, "150", "10", "40", nullptr},
}};

// The index plus one is the Tovaker's number, so 200 at index 2 is Tovaker 3. Each value has to be
// a running total: step 5 reaches 40, step 9 reaches 200.
constexpr std::array<int, 11> kTovakerThresholds = {5, 40, 200, 450, 950, 1900, 2900, 3900, 5750, 7750, 9750};

struct BadgeAt {
  int threshold;
  int league;
  const char* numeral;
};
// Each threshold must be hit exactly by a step. 4500 is step 58: 4000 at step 55, then 150, 150
// and 200.
constexpr std::array<BadgeAt, 38> kBadges = {{
    {500, 0, "I"},     {650, 0, "II"},    {800, 0, "III"},   {1000, 1, "I"},    {1300, 1, "II"},
    {1600, 1, "III"},  {2000, 2, "I"},    {2300, 2, "II"},   {2600, 2, "III"},  {3000, 3, "I"},
    {3300, 3, "II"},   {3600, 3, "III"},  {4000, 4, "I"},    {4500, 4, "II"},   {5000, 4, "III"},
    {5500, 4, "IV"},   {6000, 5, "I"},    {6500, 5, "II"},   {7000, 5, "III"},  {7500, 5, "IV"},
    {8000, 6, "I"},    {8500, 6, "II"},   {9000, 6, "III"},  {9500, 6, "IV"},   {10000, 7, "I"},
    {11000, 7, "II"},  {12000, 7, "III"}, {13000, 7, "IV"},  {14000, 7, "V"},   {16000, 8, "I"},
    {18000, 8, "II"},  {20000, 8, "III"}, {22000, 8, "IV"},  {25000, 8, "V"},   {30000, 9, "I"},
    {35000, 9, "II"},  {40000, 9, "III"}, {45000, 9, "IV"},
}};

// Must stay ascending, because menu_league() keeps the last entry reached. The 50000 entry lies
// above kRoadTop, so it takes a trophy total beyond the road's last threshold.
constexpr std::array<std::pair<int, int>, 11> kMenuLeagues = {{
    {500, 0}, {1000, 1}, {2000, 2}, {3000, 3}, {4000, 4}, {6000, 5},
    {8000, 6}, {10000, 7}, {14000, 8}, {30000, 9}, {50000, 10},
}};

// Steps 56..85 repeat this pattern six times.
constexpr std::array<int, 5> kMiddlePattern = {150, 150, 200, 250, 250};

// The running totals of steps 0..164, worked out once.
const std::array<int, kRuledSteps>& totals() {
  // A function-local static is initialized once, on the first call, even with several threads.
  static const std::array<int, kRuledSteps> t = [] {
    std::array<int, kRuledSteps> out{};
    int total = kFirstTotal;
    for (int s = 0; s < kRuledSteps; ++s) {
      // Added before storing, so step 0 holds -5 + 5 = 0 and step 1 holds 5.
      total += increment(s);
      out[static_cast<std::size_t>(s)] = total;
    }
    return out;
  }();
  return t;
}

}  // namespace

// The tests run upwards, so each needs just its upper bound. The sums come to 100 at step 7, 1000
// at step 25, 4000 at step 55, 10000 at step 85 and 49500 at step 164.
int increment(int t) {
  if (t < 0) return 0;
  if (t <= 2) return 5;
  if (t <= 5) return 10;
  if (t == 6) return 20;
  if (t == 7) return 40;
  if (t <= 25) return 50;
  if (t <= 55) return 100;
  // Steps 56, 61, 66 and so on start the pattern again; each round of five adds 1000.
  if (t <= 85) return kMiddlePattern[static_cast<std::size_t>((t - 56) % 5)];
  if (t < kRuledSteps) return 500;
  return 0;
}

int threshold(int t) {
  if (t < 0) return kFirstTotal;
  // kRoadTop equals the total of step 164, so the two must be changed together.
  if (t >= kRuledSteps) return kRoadTop;
  return totals()[static_cast<std::size_t>(t)];
}

std::optional<std::string> amount(int t, std::string_view tag) {
  const char* coins = nullptr;
  const char* gems = nullptr;
  const char* points = nullptr;
  const char* mult = nullptr;
  if (t < 0) return std::nullopt;
  // Null labels cannot stand for "no band": step 39 has a band with four nulls and must not fall
  // through to the rules below.
  bool found = false;
  for (const Band& b : kAmounts)
    if (t >= b.first && t <= b.last) {
      coins = b.coins, gems = b.gems, points = b.points, mult = b.mult;
      found = true;
    }
  if (!found) {
    // The bands end at step 83, so this covers 84 to 90. Steps 121 and 155 set the multiplier
    // alone, and asking them for "Coins" gives nothing.
    if (t <= 90) coins = "250", gems = "12", points = "60";
    else if (t <= 102) coins = "500", gems = "15", points = "100", mult = "x6";
    else if (t == 121) mult = "x8";
    else if (t == 155) mult = "x10";
    else coins = "1000", gems = "15", points = "150";
  }
  const char* pick = tag == "Coins" ? coins : tag == "Crystalls" ? gems : tag == "Powerpoints" ? points
                     : tag == "MultP" ? mult : nullptr;
  if (!pick) return std::nullopt;
  return std::string(pick);
}

int tovaker_at(int threshold) {
  for (std::size_t n = 0; n < kTovakerThresholds.size(); ++n)
    if (kTovakerThresholds[n] == threshold) return static_cast<int>(n) + 1;
  return 0;
}

int tovaker_threshold(int n) {
  if (n < 1 || n > kRoadTovakers) return -1;
  return kTovakerThresholds[static_cast<std::size_t>(n - 1)];
}

std::optional<Badge> badge_at(int threshold) {
  for (const BadgeAt& b : kBadges)
    if (b.threshold == threshold) return Badge{b.league, b.numeral};
  return std::nullopt;
}

std::optional<int> menu_league(int total_cups) {
  std::optional<int> k;
  // No early exit: 2500 passes 500, 1000 and 2000 and ends with picture 2.
  for (const auto& [at, league] : kMenuLeagues)
    if (total_cups >= at) k = league;
  return k;
}

int multiplier_mark(int step) {
  switch (step) {
    case 101: return 6;
    case 121: return 8;
    case 155: return 10;
    default: return 4;
  }
}

std::optional<std::string> fill_in(const LocalizedText& message, std::string_view language,
                                   std::string_view marker, const std::string& value) {
  std::optional<std::string> out = message.pick(language);
  // An empty marker matches at every position, so the loop below would never end.
  if (!out || marker.empty()) return out;
  // The search resumes after the inserted value, so a value that contains the marker is not
  // replaced again.
  for (std::size_t at = out->find(marker); at != std::string::npos; at = out->find(marker, at + value.size()))
    out->replace(at, marker.size(), value);
  return out;
}

}  // namespace plonky::road
