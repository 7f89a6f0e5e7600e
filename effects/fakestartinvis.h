#pragma once
// Shows the first child only while the watched content has scrolled to the
// right of its start (its local x above 0): the mark at the head of a list
// appears once the list has moved away from its first entry.
#include "platform/behaviour.h"

namespace plonky {

class fakestartinvis : public BehaviourOf<fakestartinvis> {
 public:
  static constexpr const char* kTypeName = "fakestartinvis";
  static void describe(Describe<fakestartinvis>& d) { d.field("content", &fakestartinvis::content); }

  SceneObject* content = nullptr;  // whose local x is watched

  void fixed_update(float dt) override;
};

}  // namespace plonky
