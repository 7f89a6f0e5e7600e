#pragma once
// The jumping player: tilt steering, facing and the height score.
#include "core/Controller.h"

namespace plonky {

class Rigidbody2D;

class Doodle_Control : public Controller<Doodle_Control> {
 public:
  static constexpr const char* kTypeName = "Doodle_Control";
  static void describe(Describe<Doodle_Control>& d);

  bool _lookRight = true;
  float movementSpeed = 10;
  float movement = 0;       // horizontal speed worked out each frame
  int height_doodle = 0;    // greatest whole height reached this game
  Rigidbody2D* rb = nullptr;

  void on_register() override;
  void on_start() override;
  void on_destroy() override;
  void update(float dt) override;
  void fixed_update(float dt) override;

  void CheckFlip();
  void Flip();
};

}  // namespace plonky
