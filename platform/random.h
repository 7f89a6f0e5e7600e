#pragma once
// The one random source of the game. Seedable, and the same sequence on every
// platform for the same seed (the distributions are our own, not the library's).
#include <cstdint>
#include <random>

namespace plonky {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed);
  void reseed(std::uint64_t seed);

  // Uniform integer with lo <= n < hi. When hi <= lo the result is lo
  // (so random_int(0, 0) is 0).
  int random_int(int lo, int hi);
  // Uniform number with both bounds inclusive. When hi <= lo the result is lo.
  float random_float(float lo, float hi);

  // A second source for one part of the game, fixed by this one's seed and
  // `salt` and independent of how far this one has gone: drawing from it
  // leaves this sequence as it was (the ad offers draw from one, so the seeded
  // box rewards stay what they were before ads existed).
  Random derived(std::uint64_t salt) const;

 private:
  std::uint64_t seed_ = 0;
  std::uint32_t next();
  std::mt19937 engine_;
};

}  // namespace plonky
