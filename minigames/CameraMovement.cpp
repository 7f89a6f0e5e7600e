/*
 * Lifts the object to one unit below its target: with the target at 10, 7 becomes 9.
 */
#include "minigames/CameraMovement.h"

namespace plonky {

void CameraMovement::late_update(float) {
  if (!_target) return;
  Vec3 at = object().world_position();
  const float follow = _target->world_position().y - 1;
  if (at.y < follow) {
    at.y = follow;
    object().set_world_position(at);
  }
}

}  // namespace plonky
