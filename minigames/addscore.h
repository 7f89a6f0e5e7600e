#pragma once
// The area in an obstacle's gap: every collider that leaves it scores 5.
#include "core/Controller.h"

namespace plonky {

class addscore : public Controller<addscore> {
 public:
  static constexpr const char* kTypeName = "addscore";
  static void describe(Describe<addscore>&) {}

  void on_trigger_exit(SceneObject& other) override;
};

}  // namespace plonky
