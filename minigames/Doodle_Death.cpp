#include "minigames/Doodle_Death.h"

#include "minigames/LevelGenerator.h"
#include "minigames/MiniGameManager.h"

namespace plonky {

void Doodle_Death::on_trigger_enter(SceneObject& other) {
  auto* games = slots().miniGameManager.get();
  if (other.tag == "Player") {
    if (games) games->GameOver(false);
  } else if (other.tag == "Platform") {
    // The start platform comes back with the next game, so it is only put away.
    if (other.name != "platform") scene().destroy(&other);
    else other.set_active(false);
    log("Destroyed");
    if (games && games->levelGenerator) games->levelGenerator->GenerateLevel(1);
  }
}

}  // namespace plonky
