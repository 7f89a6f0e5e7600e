/*
 * Overwrites both ambient colours on every update, so values set elsewhere last only until then.
 */
#include "effects/changefoncolor.h"

#include "platform/scene.h"

namespace plonky {

void changefoncolor::update(float) {
  const float v = colorcheck ? 1.0f : 0.0f;
  scene().ambient_sky = Color{v, v, v, 1};
  scene().ambient_equator = Color{v, v, v, 1};
}

}  // namespace plonky
