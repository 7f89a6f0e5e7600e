#pragma once
// Model copies and how they move on their own. Every model of the game carries
// a steady spin (rotate) and a finger turn (RotateController); the code that
// places a copy decides which of the two stay on.
#include <string>
#include <vector>

#include "effects/RotateController.h"
#include "effects/rotate.h"
#include "platform/scene.h"

namespace plonky::testing_support {

// "spin on|off|none, turn on|off|none": the copy's two behaviours as a line a
// failed check prints whole.
inline std::string spin_of(const SceneObject& model) {
  auto state = [](const Behaviour* b) { return b ? (b->enabled ? "on" : "off") : "none"; };
  return std::string("spin ") + state(model.get<rotate>()) + ", turn " + state(model.get<RotateController>());
}

// The selected-Tovaker area as the menu and navigation tests need it: replaces
// what `area` shows with a shadow, a light and a model at child 2, and returns
// the model's finger turn, which the menu switches off while something covers
// the model and on again after.
inline RotateController& spinning_model(Scene& scene, SceneObject* area) {
  std::vector<SceneObject*> old = area->children();
  for (SceneObject* o : old) scene.destroy(o);
  for (const char* n : {"Shadow", "Light", "Model"}) scene.create(n, area);
  return area->child(2)->add<RotateController>();
}

}  // namespace plonky::testing_support
