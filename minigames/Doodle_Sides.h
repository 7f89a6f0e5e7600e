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
  // A player fast enough to cross the whole trigger within one physics step
  // never "stays" in it: so at every step, and again before the frame is drawn,
  // a target found past this edge is wrapped by its place alone.
  void fixed_update(float dt) override;
  void update(float dt) override;
  void MoveToOppositePoint();

 private:
  void wrap_if_past();
};

}  // namespace plonky
