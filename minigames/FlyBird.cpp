/*
 * Sets a fixed rising speed while the input is held and leaves the fall to physics.
 */
#include "minigames/FlyBird.h"

#include "minigames/MiniGameManager.h"
#include "platform/Physics2D.h"

namespace plonky {

void FlyBird::on_start() { rb = object().get<Rigidbody2D>(); }

void FlyBird::update(float) {
  if (!rb) return;
  // Replacing the velocity stops a long hold from building up speed.
  if (services().input && services().input->primary_held) rb->velocity = {0, velocity};
}

void FlyBird::on_collision_enter(const Contact&) {
  if (auto* games = slots().miniGameManager.get()) games->GameOver(true);
}

}  // namespace plonky
