#pragma once
// The same as fakestartinvis, for a second list: the first child is shown only
// while the watched content's local x is above 0.
#include "platform/behaviour.h"

namespace plonky {

class invstar : public BehaviourOf<invstar> {
 public:
  static constexpr const char* kTypeName = "invstar";
  static void describe(Describe<invstar>& d) { d.field("content", &invstar::content); }

  SceneObject* content = nullptr;  // whose local x is watched

  void fixed_update(float dt) override;
};

}  // namespace plonky
