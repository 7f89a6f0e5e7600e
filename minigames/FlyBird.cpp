/*
 * Turns the held state of the primary input into flight: hover() parks the body, update() releases
 * it and sets its speed, and a collision reports the game's end.
 */
#include "minigames/FlyBird.h"

#include "menu/ButtonsAudio.h"
#include "minigames/GameTuning.h"
#include "minigames/MiniGameManager.h"
#include "platform/Physics2D.h"

namespace plonky {

void FlyBird::on_start() { rb = object().get<Rigidbody2D>(); }

void FlyBird::hover() {
  if (!rb) rb = object().get<Rigidbody2D>();
  hovering = true;
  hovered_ = 0;
  // The hold that pressed the start button is not the first flap.
  was_held_ = services().input && services().input->primary_held;
  if (rb) {
    rb->simulated = false;
    rb->velocity = {};
  }
}

void FlyBird::update(float dt) {
  if (!rb) return;
  const bool held = services().input && services().input->primary_held;
  const bool pressed = held && !was_held_;
  // Stored before the early returns, so one hold counts as a press for a single frame.
  was_held_ = held;
  if (hovering) {
    hovered_ += dt;
    // A start button still held is no press: the body waits out the 2 seconds, then rises without
    // a flap sound.
    if (!pressed && hovered_ < tuning::kHoverSeconds) return;
    hovering = false;
    rb->simulated = true;
  }
  if (!rb->simulated) return;  // ready, or over
  // Rewritten each held frame, so gravity cannot build up until release.
  if (held) rb->velocity = {0, velocity};
  if (pressed)
    if (ButtonsAudio* sounds = slots().buttonsAudio.get()) sounds->Flap();
}

void FlyBird::on_collision_enter(const Contact&) {
  if (auto* games = slots().miniGameManager.get()) games->GameOver(true);
}

}  // namespace plonky
