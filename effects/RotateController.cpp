/*
 * Adds the finger's sideways movement to a running angle, then writes the whole rotation from it,
 * replacing all three components.
 */
#include "effects/RotateController.h"

#include "platform/scene.h"

namespace plonky {

void RotateController::on_start() {
  x = object().rotation.x;
  y = object().rotation.y;
}

void RotateController::late_update(float) {
  const InputState* in = services().input;
  if (!in || in->touch_count != 1) return;
  touch = *in;
  x += touch.touch_delta_x * -20.0f * 0.02f;
  y = -90;
  object().rotation = {-90.0f, x, -270.0f};
}

}  // namespace plonky
