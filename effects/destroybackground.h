#pragma once
// The area past the screen's edge where drifting background tiles end: a tile
// tagged "Block" (one that has spawned its successor) that enters it is
// destroyed. On the canvas the area is this object's rectangle, checked each
// frame against its siblings'; in a physics field the trigger events come from
// the physics world.
#include "platform/behaviour.h"

namespace plonky {

class destroybackground : public BehaviourOf<destroybackground> {
 public:
  static constexpr const char* kTypeName = "destroybackground";
  static void describe(Describe<destroybackground>&) {}

  void late_update(float dt) override;
  void on_trigger_enter(SceneObject& other) override;
};

}  // namespace plonky
