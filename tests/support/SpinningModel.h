#pragma once
// The selected-Tovaker area as the menu and navigation tests need it: the
// model at child 2 carries the game's own finger-turn behaviour, which the
// menu switches off while something covers the model and on again after.
#include <vector>

#include "effects/RotateController.h"
#include "platform/scene.h"

namespace plonky::testing_support {

// Replaces what `area` shows with the selected-Tovaker layout (shadow, light,
// model) and returns the model's finger turn.
inline RotateController& spinning_model(Scene& scene, SceneObject* area) {
  std::vector<SceneObject*> old = area->children();
  for (SceneObject* o : old) scene.destroy(o);
  for (const char* n : {"Shadow", "Light", "Model"}) scene.create(n, area);
  return area->child(2)->add<RotateController>();
}

}  // namespace plonky::testing_support
