#pragma once
// Presses a button as the player would: only a shown, enabled button, and each
// of its actions in turn (a failing action is a test failure). False when it
// cannot be pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/action.h"
#include "platform/scene_object.h"

namespace plonky::testing_support {

inline bool tap(SceneObject* o) {
  if (!o || !o->button || !o->active_in_hierarchy() || !o->button->interactable) return false;
  const std::vector<Action> actions = o->button->on_click;  // an action may change the list
  std::string error;
  for (const Action& a : actions)
    if (!run_action(a, error)) {
      ADD_FAILURE() << error;
      return false;
    }
  return true;
}

}  // namespace plonky::testing_support
