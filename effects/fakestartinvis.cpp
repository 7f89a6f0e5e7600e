/*
 * Compares the wanted state with the current one, so the first child is switched only on a change.
 */
#include "effects/fakestartinvis.h"

#include "platform/scene_object.h"

namespace plonky {

void fakestartinvis::fixed_update(float) {
  SceneObject* first = object().child(0);
  if (!first || !content) return;
  const bool show = content->position.x > 0;
  if (first->active_self() != show) first->set_active(show);
}

}  // namespace plonky
