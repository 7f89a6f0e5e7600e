#pragma once
// The flying player: rises while the screen is held, ends the game on any contact.
#include "core/Controller.h"

namespace plonky {

class Rigidbody2D;

class FlyBird : public Controller<FlyBird> {
 public:
  static constexpr const char* kTypeName = "FlyBird";
  static void describe(Describe<FlyBird>& d) { d.field("velocity", &FlyBird::velocity); }

  float velocity = 1;  // upward speed while held, units per second
  Rigidbody2D* rb = nullptr;

  void on_start() override;
  void update(float dt) override;
  void on_collision_enter(const Contact& contact) override;
};

}  // namespace plonky
