#pragma once
// The texts of the toasts the main menu shows now, oldest first: every
// Notification the menu has raised that is still on screen.
#include <string>
#include <vector>

#include "core/Controller.h"
#include "core/slots.h"
#include "menu/MajorSc.h"
#include "platform/scene.h"

namespace plonky::testing_support {

inline std::vector<std::string> toasts_of(const SceneObject& menu) {
  std::vector<std::string> out;
  for (const SceneObject* o : menu.children())
    if (o->name == "Notification" && o->active_in_hierarchy()) out.push_back(label_of(o->child(0)));
  return out;
}

// The toasts of the main menu in the slot; none when there is no menu.
inline std::vector<std::string> toasts() {
  MajorSc* menu = slots().mainMenu.get();
  return menu ? toasts_of(menu->object()) : std::vector<std::string>{};
}

}  // namespace plonky::testing_support
