#pragma once
// A steady turn about the z axis every physics step: 0.2 degrees for ground
// blocks (tag "groundblock"), -0.1 for the falling hazard (tag "deadsuper"),
// and 25 for anything else, which instead stands still, its turn cleared, while
// its holder's x scale is exactly 130.
#include "platform/behaviour.h"

namespace plonky {

class rotate : public BehaviourOf<rotate> {
 public:
  static constexpr const char* kTypeName = "rotate";
  static void describe(Describe<rotate>&) {}

  void fixed_update(float dt) override;
};

}  // namespace plonky
