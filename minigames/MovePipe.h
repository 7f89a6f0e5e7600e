#pragma once
// An obstacle of the flying game: drifts left at a constant speed.
#include "core/Controller.h"

namespace plonky {

class MovePipe : public Controller<MovePipe> {
 public:
  static constexpr const char* kTypeName = "MovePipe";
  static void describe(Describe<MovePipe>& d) { d.field("speed", &MovePipe::speed); }

  float speed = 0;  // units per second

  void update(float dt) override { object().position.x -= speed * dt; }
};

}  // namespace plonky
