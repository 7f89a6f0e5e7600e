#pragma once
// Hides what an object holds while it is far above or below the middle of the
// view: its children are hidden at a height of 8 units or more from the
// centre (either way), shown in between.
#include "platform/behaviour.h"

namespace plonky {

class invishero : public BehaviourOf<invishero> {
 public:
  static constexpr const char* kTypeName = "invishero";
  static void describe(Describe<invishero>&) {}

  static constexpr float kLimit = 8;  // units

  void fixed_update(float dt) override;
};

}  // namespace plonky
