#pragma once
// A platform of the jumping game: bounces what lands on it; a breaking one
// gives way instead, a one-use one goes after the player's bounce.
#include "core/Controller.h"

namespace plonky {

class Doodle_Platform : public Controller<Doodle_Platform> {
 public:
  static constexpr const char* kTypeName = "Doodle_Platform";
  static void describe(Describe<Doodle_Platform>& d);

  float jumpForce = 10;     // upward speed given to a body landing on it
  bool death_plat = false;  // breaking: no bounce, drops
  bool point_plat = false;  // one-use: gone after the player's bounce

  void on_collision_enter(const Contact& contact) override;
};

}  // namespace plonky
