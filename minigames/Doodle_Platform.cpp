/*
 * Reacts to a landing in one of two ways: a breaking platform lets itself drop, while the others
 * throw the body back up.
 */
#include "minigames/Doodle_Platform.h"

#include "minigames/MiniGameManager.h"
#include "platform/Physics2D.h"

namespace plonky {

void Doodle_Platform::describe(Describe<Doodle_Platform>& d) {
  d.field("jumpForce", &Doodle_Platform::jumpForce)
      .field("death_plat", &Doodle_Platform::death_plat)
      .field("point_plat", &Doodle_Platform::point_plat);
}

void Doodle_Platform::on_collision_enter(const Contact& contact) {
  // Only a body coming down onto the platform counts.
  if (contact.relative_velocity_y > 0 || !contact.other) return;
  if (death_plat) {
    if (auto* games = slots().miniGameManager.get()) {
      if (!object().image) object().image.emplace();
      object().image->picture = games->broken_kirpich;
    }
    // Replaces the whole constraint set, so a vertical freeze held before is lifted.
    if (auto* own = object().get<Rigidbody2D>()) own->constraints = Rigidbody2D::kFreezeX;  // free to drop
    return;
  }
  // Speed is set, not added, so a bounce is equally high after a short or long fall.
  if (auto* body = contact.other->get<Rigidbody2D>()) body->velocity.y = jumpForce;
  if (contact.other->tag == "Player" && point_plat) scene().destroy(&object());
}

}  // namespace plonky
