/*
 * Converts the world x to units and tests it strictly, so at exactly -17 or 15 the first child is
 * hidden.
 */
#include "effects/invismain.h"

#include "effects/effect_space.h"

namespace plonky {

void invismain::fixed_update(float) {
  SceneObject& o = object();
  SceneObject* first = o.child(0);
  if (!first) return;
  const float x = o.world_position().x / effects::pixels_per_unit(o);
  const bool show = x > kLeft && x < kRight;
  if (first->active_self() != show) first->set_active(show);
}

}  // namespace plonky
