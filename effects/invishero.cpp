/*
 * Converts the world height to units before comparing it, and switches only the children whose
 * state differs from the wanted one.
 */
#include "effects/invishero.h"

#include "effects/effect_space.h"

namespace plonky {

void invishero::fixed_update(float) {
  SceneObject& o = object();
  const float y = o.world_position().y / effects::pixels_per_unit(o);
  const bool show = y < kLimit && y > -kLimit;
  for (SceneObject* c : o.children())
    if (c->active_self() != show) c->set_active(show);
}

}  // namespace plonky
