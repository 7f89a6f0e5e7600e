#pragma once
// Stored integers are 32-bit. Sums that would leave that range stop at its
// limits instead of wrapping (a developer button can add millions per press).
#include <cstdint>
#include <limits>

namespace plonky {

inline std::int32_t saturate32(std::int64_t v) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v < lo ? lo : v > hi ? hi : v);
}

inline std::int32_t add_saturating(std::int32_t a, std::int64_t b) {
  // b is at most 64-bit; clamp it first so the sum itself cannot overflow.
  constexpr std::int64_t big = std::int64_t{1} << 40;
  if (b > big) b = big;
  if (b < -big) b = -big;
  return saturate32(static_cast<std::int64_t>(a) + b);
}

}  // namespace plonky
