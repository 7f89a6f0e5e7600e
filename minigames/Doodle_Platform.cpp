#include "minigames/Doodle_Platform.h"

#include "menu/ButtonsAudio.h"
#include "minigames/GameTuning.h"
#include "minigames/LevelGenerator.h"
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
  const bool player = contact.other->tag == "Player";
  ButtonsAudio* sounds = player ? slots().buttonsAudio.get() : nullptr;
  auto* games = slots().miniGameManager.get();
  if (death_plat) {
    if (games) {
      if (!object().image) object().image.emplace();
      object().image->picture = games->broken_kirpich;
    }
    if (auto* own = object().get<Rigidbody2D>()) own->constraints = Rigidbody2D::kFreezeX;  // free to drop
    if (sounds) sounds->Break();
    return;
  }
  if (auto* body = contact.other->get<Rigidbody2D>()) body->velocity.y = jumpForce;
  if (sounds) {
    if (point_plat) sounds->Cloud();
    else if (jumpForce > tuning::kJumpForce) sounds->Spring();
    else if (jumpForce == tuning::kJumpForce) sounds->Bounce();  // the ready screen's little hops are quiet
  }
  if (player && point_plat) {
    scene().destroy(&object());
    // A cloud used up is made good above, as one that drops out of sight is:
    // the field ahead keeps its platforms for as long as the game goes on.
    if (games && games->levelGenerator) games->levelGenerator->GenerateLevel(1);
  }
}

}  // namespace plonky
