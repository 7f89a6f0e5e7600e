#include "platform/random.h"

namespace plonky {

Random::Random(std::uint64_t seed) { reseed(seed); }

void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
  engine_.seed(seq);
}

Random Random::derived(std::uint64_t salt) const {
  // splitmix64 of the pair, so nearby seeds and salts give unrelated streams.
  std::uint64_t z = seed_ ^ (salt * 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return Random(z ^ (z >> 31));
}

std::uint32_t Random::next() { return static_cast<std::uint32_t>(engine_()); }

int Random::random_int(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t r;
  do {
    r = next();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float Random::random_float(float lo, float hi) {
  if (!(hi > lo)) return lo;
  // 2^24 + 1 equally spaced steps from lo to hi, both ends included.
  constexpr std::uint32_t kSteps = 1u << 24;
  std::uint32_t r = static_cast<std::uint32_t>(random_int(0, static_cast<int>(kSteps) + 1));
  double t = static_cast<double>(r) / kSteps;
  float v = static_cast<float>(lo + (static_cast<double>(hi) - lo) * t);
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  return v;
}

}  // namespace plonky
