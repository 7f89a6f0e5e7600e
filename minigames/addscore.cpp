#include "minigames/addscore.h"

#include "minigames/MiniGameManager.h"

namespace plonky {

// Any collider, whatever its tag or the way it goes.
void addscore::on_trigger_exit(SceneObject&) {
  if (auto* games = slots().miniGameManager.get()) games->flippy_score();
}

}  // namespace plonky
