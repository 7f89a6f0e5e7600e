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

 private:
  std::uint32_t next();
  std::mt19937 engine_;
};

}  // namespace plonky
