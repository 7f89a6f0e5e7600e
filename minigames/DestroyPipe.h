#pragma once
// The removal zone past the flying game's left edge: whatever enters it goes.
#include "core/Controller.h"

namespace plonky {

class DestroyPipe : public Controller<DestroyPipe> {
 public:
  static constexpr const char* kTypeName = "DestroyPipe";
  static void describe(Describe<DestroyPipe>&) {}

  void on_trigger_enter(SceneObject& other) override { scene().destroy(&other); }
};

}  // namespace plonky
