#pragma once
// The jumping camera: follows its target upward, never down.
#include "core/Controller.h"

namespace plonky {

class CameraMovement : public Controller<CameraMovement> {
 public:
  static constexpr const char* kTypeName = "CameraMovement";
  static void describe(Describe<CameraMovement>& d) { d.field("_target", &CameraMovement::_target); }

  SceneObject* _target = nullptr;

  void late_update(float dt) override;
};

}  // namespace plonky
