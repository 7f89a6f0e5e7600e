/*
 * Hands a click on to the registered main menu and does nothing while there is none.
 */
#include "effects/ButtonManager.h"

#include "menu/MajorSc.h"

namespace plonky {

void ButtonManager::Click(std::string name) {
  MajorSc* menu = slots().mainMenu.get();
  if (!menu) return;
  if (name == "privacy") menu->Privacy();
  else if (name == "like") menu->Like();
}

}  // namespace plonky
