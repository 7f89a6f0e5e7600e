/*
 * Checks the random source for whole numbers and floats: the bounds it keeps, how evenly it
 * spreads, and what it gives for empty or reversed ranges. Whole numbers leave the upper bound
 * out, while floats include both. The tests draw from generators with fixed seeds, so a failure
 * repeats on every run. The last test compares whole sequences of mixed draws to show that the
 * seed alone decides them.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace plonky {
namespace {

TEST(Random, IntStaysWithinLoInclusiveHiExclusiveAndReachesBothEnds) {
  // With the upper bound left out, {0, 1} can only give 0, and the last row gives INT_MAX - 1 at
  // most.
  const struct {
    int lo, hi;
  } cases[] = {{0, 1}, {0, 2}, {0, 7}, {-5, 5}, {-10, -3}, {1, 101}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
  Random r(11);
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      const int n = r.random_int(c.lo, c.hi);
      ASSERT_GE(n, c.lo) << c.lo << ".." << c.hi;
      ASSERT_LT(n, c.hi) << c.lo << ".." << c.hi;
      seen.insert(n);
    }
    // Small ranges: every value turns up, the lowest and the highest included.
    const long long span = static_cast<long long>(c.hi) - c.lo;
    // The widest row has 100 values, so 5000 draws miss a given one with a chance of about e^-50.
    if (span <= 100) {
      EXPECT_EQ(static_cast<long long>(seen.size()), span) << c.lo << ".." << c.hi;
    }
  }
}

TEST(Random, IntOverTheWholeRangeIsDefined) {
  Random r(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The width of this range is 2^32 - 1, which overflows an int if it is worked out as hi - lo.
    const int n = r.random_int(INT_MIN, INT_MAX);
    EXPECT_LT(n, INT_MAX);
    negative = negative || n < 0;
    positive = positive || n > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, EmptyOrReversedIntRangeGivesLo) {
  const struct {
    int lo, hi, result;
  } cases[] = {{0, 0, 0}, {5, 3, 5}, {5, 5, 5}, {-1, -2, -1}, {INT_MAX, INT_MIN, INT_MAX}};
  Random r;
  for (const auto& c : cases) EXPECT_EQ(r.random_int(c.lo, c.hi), c.result) << c.lo << ", " << c.hi;
}

TEST(Random, IntIsRoughlyUniform) {
  Random r(99);
  int counts[6] = {};
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) ++counts[r.random_int(0, 6)];
  for (int c : counts) {
    // 10000 hits are expected for each value and 9000 to 11000 allowed. The standard deviation is
    // about 91, so a fair generator stays well inside.
    EXPECT_GT(c, kDraws / 6 * 9 / 10);
    EXPECT_LT(c, kDraws / 6 * 11 / 10);
  }
}

TEST(Random, FloatStaysWithinBothBoundsInclusive) {
  const struct {
    float lo, hi;
  } cases[] = {{0.f, 1.f}, {-1.f, 1.f}, {-3.5f, -3.25f}, {100.f, 100.0001f}, {0.f, 1e30f},
               {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}};
  Random r(5);
  for (const auto& c : cases) {
    // Each starts at the opposite end, so the first draw already narrows both.
    float low = c.hi, high = c.lo;
    for (int i = 0; i < 5000; ++i) {
      const float v = r.random_float(c.lo, c.hi);
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    // Spread over the range, not stuck at one end.
    const double width = static_cast<double>(c.hi) - c.lo;
    // The width is a double because the last row's is twice the largest float. In the row from
    // 100, neighbouring floats lie further apart than 1% of the width, so both ends must be hit
    // exactly there.
    EXPECT_LT(low - static_cast<double>(c.lo), width * 0.01) << c.lo << ".." << c.hi;
    EXPECT_LT(static_cast<double>(c.hi) - high, width * 0.01) << c.lo << ".." << c.hi;
  }
}

// Each end comes up once in 2^24 + 1 draws, too rarely to meet by drawing; these
// seeds were found to open with a draw at the end. The engine and its seeding are
// fixed by the C++ standard, so they hold on every platform.
TEST(Random, FloatReachesBothBounds) {
  const struct {
    std::uint64_t seed;
    bool at_hi;
  } cases[] = {{8347453, false}, {9048000, true}};
  for (const auto& c : cases) {
    for (const auto& [lo, hi] : {std::pair{0.f, 1.f}, std::pair{-2.f, 3.f}, std::pair{-0.75f, -0.5f}}) {
      // A new generator for each range, since only the first draw after seeding is known to land
      // on an end.
      Random r(c.seed);
      EXPECT_EQ(r.random_float(lo, hi), c.at_hi ? hi : lo) << c.seed << ": " << lo << ".." << hi;
    }
  }
}

TEST(Random, EmptyReversedOrNanFloatRangeGivesLo) {
  Random r;
  EXPECT_EQ(r.random_float(1.f, 1.f), 1.f);
  EXPECT_EQ(r.random_float(2.f, 1.f), 2.f);
  // NaN is neither above nor below lo, so it counts as an empty range and must not reach the
  // result.
  EXPECT_EQ(r.random_float(0.f, std::nanf("")), 0.f);
}

// Mixes both kinds of draw, so a change in how either uses the engine shows up. Floats are kept as
// whole millionths.
std::vector<long long> draws(Random& r) {
  std::vector<long long> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(r.random_int(-1000, 1000));
    out.push_back(std::llround(r.random_float(0.f, 1.f) * 1e6f));
  }
  return out;
}

TEST(Random, SameSeedSameSequenceDifferentSeedDifferent) {
  Random a(42), b(42), c(43), d((std::uint64_t{1} << 32) | 42);  // the high half of the seed counts
  const auto first = draws(a);
  EXPECT_EQ(draws(b), first);
  EXPECT_NE(draws(c), first);
  EXPECT_NE(draws(d), first);
  // By now a has made 100 draws, so reseeding must bring it back to the very start.
  a.reseed(42);
  EXPECT_EQ(draws(a), first);
  Random dflt, explicit_default(0x5eed);
  EXPECT_EQ(draws(dflt), draws(explicit_default));
}

}  // namespace
}  // namespace plonky
