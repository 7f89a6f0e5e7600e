#pragma once
// A headless game on a fresh temporary data folder, signed in, named and past
// every start-up sequence, removed again at the end. Benchmarks measure on it;
// it is the tests' own fixture (tests/support/HeadlessGame.h), signed in.
#include "tests/support/HeadlessGame.h"

namespace plonky::bench {

class SignedInGame {
 public:
  SignedInGame() {
    std::string error;
    if (game_.start(error)) game_.sign_in("Bench");
  }

  GameApp* get() { return game_.get(); }

 private:
  testing_support::HeadlessGame game_;
};

}  // namespace plonky::bench
