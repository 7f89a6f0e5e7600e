/*
 * Compares the target's x with this edge's x and, once it is past, moves it to the opposite point.
 * The trigger callback and the two per-step checks share the same test and the same move.
 */
#include "minigames/Doodle_Sides.h"

namespace plonky {

void Doodle_Sides::describe(Describe<Doodle_Sides>& d) {
  d.field("_oppositePoint", &Doodle_Sides::_oppositePoint)
      .field("_target", &Doodle_Sides::_target)
      .field("_leftSide", &Doodle_Sides::_leftSide)
      .op("MoveToOppositePoint", &Doodle_Sides::MoveToOppositePoint);
}

void Doodle_Sides::on_trigger_stay(SceneObject& other) {
  if (other.tag != "Player" || !_target) return;
  const float edge = object().world_position().x;
  const float x = _target->world_position().x;
  // Strict on both sides: for a left edge at -4.5, a target at -4.6 wraps and one at exactly -4.5
  // stays.
  if (_leftSide ? edge > x : edge < x) MoveToOppositePoint();
}

void Doodle_Sides::fixed_update(float) { wrap_if_past(); }

void Doodle_Sides::update(float) { wrap_if_past(); }

void Doodle_Sides::wrap_if_past() {
  if (!_target || !_target->active_in_hierarchy()) return;
  const float edge = object().world_position().x;
  const float x = _target->world_position().x;
  if (_leftSide ? edge > x : edge < x) MoveToOppositePoint();
}

void Doodle_Sides::MoveToOppositePoint() {
  if (!_target || !_oppositePoint) return;
  // Starts from the current position so that height and depth survive the move.
  Vec3 at = _target->world_position();
  at.x = _oppositePoint->world_position().x;
  _target->set_world_position(at);
}

}  // namespace plonky
