/*
 * Turns by a fixed amount per step, whatever the step's length. Tags are tested first, so tagged
 * objects ignore the holder's scale.
 */
#include "effects/rotate.h"

#include "platform/scene_object.h"

namespace plonky {

void rotate::fixed_update(float) {
  SceneObject& o = object();
  if (o.tag == "groundblock") {
    o.rotation.z += 0.2f;
  } else if (o.tag == "deadsuper") {
    o.rotation.z -= 0.1f;
  } else if (o.parent() && o.parent()->scale.x == 130.0f) {
    o.rotation = {0, 0, 0};
  } else {
    o.rotation.z += 25.0f;
  }
}

}  // namespace plonky
