/*
 * Turns device tilt into sideways motion and keeps the height score. The frame update works out
 * movement and the score; the physics step then hands movement to the body and turns the player to
 * face it. The two share only the movement field, so a step uses the latest frame's value.
 */
#include "minigames/Doodle_Control.h"

#include <cmath>
#include <limits>

#include "minigames/MiniGameManager.h"
#include "platform/Physics2D.h"

namespace plonky {

void Doodle_Control::describe(Describe<Doodle_Control>& d) {
  d.field("_lookRight", &Doodle_Control::_lookRight)
      .field("movementSpeed", &Doodle_Control::movementSpeed)
      .field("movement", &Doodle_Control::movement)
      .field("height_doodle", &Doodle_Control::height_doodle)
      .op("CheckFlip", &Doodle_Control::CheckFlip)
      .op("Flip", &Doodle_Control::Flip);
}

void Doodle_Control::on_register() { slots().doodle_Control.claim(this, log_sink()); }

void Doodle_Control::on_start() { rb = object().get<Rigidbody2D>(); }

void Doodle_Control::on_destroy() { slots().doodle_Control.release(this); }

void Doodle_Control::update(float) {
  const float tilt = services().input ? services().input->tilt_x : 0.0f;
  // With the default speed of 10, a tilt of 0.5 gives 15 units per second.
  movement = tilt * movementSpeed * 3;
  // The whole units of the height, toward zero; a fall of any depth stays a number.
  const double y = object().world_position().y;
  if (std::isfinite(y)) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // Clamped before the cast, because converting an out-of-range double to int is undefined; 7.9
    // counts as 7.
    const int h = static_cast<int>(std::trunc(y < lo ? lo : y > hi ? hi : y));
    if (height_doodle < h) height_doodle = h;
  }
  if (auto* games = slots().miniGameManager.get()) set_label(games->score, std::to_string(height_doodle));
}

void Doodle_Control::fixed_update(float) {
  if (!rb) rb = object().get<Rigidbody2D>();
  // Only x is written, so the vertical speed from a bounce or fall is kept.
  if (rb) rb->velocity.x = std::isfinite(movement) ? movement : 0;
  CheckFlip();
}

void Doodle_Control::CheckFlip() {
  // Zero movement matches neither case, so a player at rest keeps its facing.
  if ((movement > 0 && !_lookRight) || (movement < 0 && _lookRight)) Flip();
}

void Doodle_Control::Flip() {
  object().scale.x = -object().scale.x;
  _lookRight = !_lookRight;
}

}  // namespace plonky
