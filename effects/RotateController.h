#pragma once
// Turning a model with one finger: each frame that exactly one finger touches
// the screen, the finger's sideways movement turns the model about its
// upright axis (0.4 degrees a pixel, the other way to the finger); with no
// finger or two or more it keeps its turn.
#include "platform/behaviour.h"
#include "platform/input.h"

namespace plonky {

class RotateController : public BehaviourOf<RotateController> {
 public:
  static constexpr const char* kTypeName = "RotateController";
  static void describe(Describe<RotateController>& d) {
    d.field("x", &RotateController::x).field("y", &RotateController::y);
  }

  float x = 0;  // the current angles, degrees
  float y = 0;

  void on_start() override;
  void late_update(float dt) override;

 private:
  InputState touch{};  // the last touch seen
};

}  // namespace plonky
