/*
 * Eases an object's scale towards its pressed or resting size.
 */
#include "effects/AnimPress.h"

#include <algorithm>

namespace plonky {

void AnimPress::update(float dt) {
  // Capped at 1 so a long frame cannot overshoot: 0.1 s gives 3, cut to 1.
  const float t = std::clamp(dt * 30.0f, 0.0f, 1.0f);
  const bool held = object().button && object().button->held;
  const float target = pressed || held ? kPressedScale : 1.0f;
  Vec3& s = object().scale;
  const Vec3 before = s;
  s.x += (target - s.x) * t;
  s.y += (target - s.y) * t;
  s.z += (1.0f - s.z) * t;
  if (s.x != before.x || s.y != before.y) object().mark_layout_dirty();
}

}  // namespace plonky
