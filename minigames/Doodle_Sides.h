#pragma once
// A screen edge of the jumping game: a player that goes out at one side comes
// back at the other.
#include "core/Controller.h"

namespace plonky {

class Doodle_Sides : public Controller<Doodle_Sides> {
 public:
  static constexpr const char* kTypeName = "Doodle_Sides";
  static void describe(Describe<Doodle_Sides>& d);

  SceneObject* _oppositePoint = nullptr;  // its x is where the target goes
  SceneObject* _target = nullptr;         // the player
  bool _leftSide = false;

  void on_trigger_stay(SceneObject& other) override;
  void MoveToOppositePoint();
};

}  // namespace plonky
