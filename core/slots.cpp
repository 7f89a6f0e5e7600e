/*
 * Owns the single `Slots` instance, created on the first call of `slots()`, and empties it on
 * request.
 */
#include "core/slots.h"

namespace plonky {

void Slots::reset_all() {
  // Listed by hand: a slot added to `Slots` but not here would keep its old pointer after a
  // reload.
  SlotBase* all[] = {&mainMenu, &knifeshop, &boxOpen, &saveload, &dBManager, &rankManager, &adsManager,
                     &ads_Rewarded, &ads_Interstit, &localManager, &windowManager, &settingsManager,
                     &buttonsAudio, &_trophyroad, &_tovakpass, &miniGameManager, &shopManager,
                     &bundleGenerator, &profileManager, &personsInfo, &boxInfo, &itemHolder, &menuChanger,
                     &doodle_Control, &pipeSpawner};
  for (SlotBase* s : all) s->reset();
}

Slots& slots() {
  static Slots instance;
  return instance;
}

}  // namespace plonky
