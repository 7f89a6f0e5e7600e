#pragma once
// The flying player: rises while the screen is held, ends the game on any contact.
// When the flight begins it hovers until the first hold (or a moment), so a
// start button let go of does not drop it at once; each new hold is a flap.
#include "core/Controller.h"

namespace plonky {

class Rigidbody2D;

class FlyBird : public Controller<FlyBird> {
 public:
  static constexpr const char* kTypeName = "FlyBird";
  static void describe(Describe<FlyBird>& d) {
    d.field("velocity", &FlyBird::velocity).field("hovering", &FlyBird::hovering);
  }

  float velocity = 1;  // upward speed while held, units per second
  Rigidbody2D* rb = nullptr;
  bool hovering = false;  // the flight began; the body waits for the first hold

  void on_start() override;
  void update(float dt) override;
  void on_collision_enter(const Contact& contact) override;

  // The flight begins: hover with the body off until the first hold or kHoverSeconds.
  void hover();

 private:
  float hovered_ = 0;
  bool was_held_ = false;
};

}  // namespace plonky
