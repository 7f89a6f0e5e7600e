/*
 * Passes each overlapping "Block" sibling to the trigger handler, which destroys it.
 */
#include "effects/destroybackground.h"

#include <vector>

#include "effects/effect_space.h"
#include "platform/scene.h"

namespace plonky {

void destroybackground::late_update(float) {
  SceneObject* parent = object().parent();
  if (!parent) return;
  // Works on a copy, so destroying a tile can't disturb the loop.
  const std::vector<SceneObject*> siblings = parent->children();
  for (SceneObject* other : siblings)
    if (other != &object() && other->tag == "Block" && effects::rects_overlap(object(), *other))
      on_trigger_enter(*other);
}

void destroybackground::on_trigger_enter(SceneObject& other) {
  // Checks the tag again because physics events arrive here directly.
  if (other.tag != "Block" || other.destroyed()) return;
  scene().destroy(&other);
}

}  // namespace plonky
