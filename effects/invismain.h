#pragma once
// Shows the first child only while the object is across the view: more than
// 17 units to the left or 15 to the right of the centre, it is hidden.
#include "platform/behaviour.h"

namespace plonky {

class invismain : public BehaviourOf<invismain> {
 public:
  static constexpr const char* kTypeName = "invismain";
  static void describe(Describe<invismain>&) {}

  static constexpr float kLeft = -17, kRight = 15;  // units

  void fixed_update(float dt) override;
};

}  // namespace plonky
