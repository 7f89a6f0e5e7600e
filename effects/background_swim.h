#pragma once
// A drifting background tile. It drifts up and to the right along its own axes
// at 0.2 units a second; when it meets an area tagged "Target" it leaves one
// successor at the main menu's spawn point (the reveal backdrop's when it lies
// on "FinishPanDrop"), behind it on the same parent, and takes the tag "Block",
// so each tile spawns only one successor and the "Block" tag marks it for the
// area that removes tiles which have left the screen (destroybackground).
//
// On the canvas the areas are the rectangles of its siblings: each frame, after
// moving, the tile tells itself of every "Target" sibling it has just come to
// overlap. In a physics field the trigger events come from the physics world.
#include <vector>

#include "platform/behaviour.h"
#include "platform/scene_object.h"

namespace plonky {

class background_swim : public BehaviourOf<background_swim> {
 public:
  static constexpr const char* kTypeName = "background_swim";
  static void describe(Describe<background_swim>&) {}

  void on_start() override;
  void update(float dt) override;
  void on_trigger_enter(SceneObject& other) override;

 private:
  void meet_targets();

  float m_Speed = 0.2f;
  Vec3 scalecur{1, 1, 1};
  std::vector<SceneObject::Id> inside_;  // "Target" siblings overlapped last frame
};

}  // namespace plonky
