#pragma once
// Press feedback: while the pointer holds the object, or the game holds its
// button pressed (what its tap started is being saved), it shrinks to 95 % of
// its width and height, and grows back to full size when let go. Each frame closes
// the gap by frame time x 30 (all of it on a frame of 1/30 s or longer).
#include "platform/behaviour.h"
#include "platform/scene_object.h"

namespace plonky {

class AnimPress : public BehaviourOf<AnimPress> {
 public:
  static constexpr const char* kTypeName = "AnimPress";
  static void describe(Describe<AnimPress>&) {}

  static constexpr float kPressedScale = 0.95f;

  void on_pointer_down() override { pressed = true; }
  void on_pointer_up() override { pressed = false; }
  void update(float dt) override;

  bool is_pressed() const { return pressed; }

 private:
  bool pressed = false;
};

}  // namespace plonky
