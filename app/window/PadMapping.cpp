/*
 * Turns raw SDL button and sensor readings into game actions and tilts, keeping no state between
 * calls.
 */
#include "app/window/PadMapping.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace plonky::window {

PadAction pad_action(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadAction::Hold;
    case SDL_CONTROLLER_BUTTON_B: return PadAction::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadAction::Pause;
    default: return PadAction::None;
  }
}

float stick_tilt(int axis) {
  // The axis reaches -32768, a little past -1 after the division, hence the clamp.
  const float v = std::clamp(static_cast<float>(axis) / 32767.0f, -1.0f, 1.0f);
  const float a = std::fabs(v);
  if (a <= kStickDeadZone) return 0;
  // Rescaled so the tilt starts from 0 at the dead zone's edge: 0.59 of the travel gives 0.41 /
  // 0.82 = 0.5.
  const float out = (a - kStickDeadZone) / (1 - kStickDeadZone);
  return v < 0 ? -out : out;
}

float dpad_tilt(bool left, bool right) { return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f); }

float accel_tilt(float x) {
  if (!std::isfinite(x)) return 0;
  return -x / SDL_STANDARD_GRAVITY;
}

}  // namespace plonky::window
