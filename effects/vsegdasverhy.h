#pragma once
// Keeps an object first among its parent's children, every physics step (so
// it is drawn under its siblings and a list that grows around it leaves it at
// the head).
#include "platform/behaviour.h"

namespace plonky {

class vsegdasverhy : public BehaviourOf<vsegdasverhy> {
 public:
  static constexpr const char* kTypeName = "vsegdasverhy";
  static void describe(Describe<vsegdasverhy>&) {}

  void fixed_update(float dt) override;
};

}  // namespace plonky
