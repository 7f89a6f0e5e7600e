#pragma once
// The death zone under the jumping game's view: ends the game for the player,
// recycles the platforms that drop out of sight.
#include "core/Controller.h"

namespace plonky {

class Doodle_Death : public Controller<Doodle_Death> {
 public:
  static constexpr const char* kTypeName = "Doodle_Death";
  static void describe(Describe<Doodle_Death>&) {}

  void on_trigger_enter(SceneObject& other) override;
};

}  // namespace plonky
