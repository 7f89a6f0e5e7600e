#pragma once
// Stands in for a model's finger-spin behaviour: the menu and the roster page
// find it by its name and switch it on and off; it does nothing itself.
#include <vector>

#include "platform/behaviour.h"
#include "platform/scene.h"

namespace plonky::testing_support {

class FakeSpin : public BehaviourOf<FakeSpin> {
 public:
  static constexpr const char* kTypeName = "RotateController";
  static void describe(Describe<FakeSpin>&) {}
};

// Replaces what `area` shows with the selected-Tovaker layout (shadow, light,
// model) and a spinning model at child 2; the model's spin behaviour.
inline Behaviour& spinning_model(Scene& scene, SceneObject* area) {
  std::vector<SceneObject*> old = area->children();
  for (SceneObject* o : old) scene.destroy(o);
  for (const char* n : {"Shadow", "Light", "Model"}) scene.create(n, area);
  return area->child(2)->add<FakeSpin>();
}

}  // namespace plonky::testing_support
