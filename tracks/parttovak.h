#pragma once
// The free reward of one season-pass tier. Its button runs GetTrophy with the
// reward kind fixed in the tier's template.
#include <string>

#include "core/Controller.h"

namespace plonky {

class parttovak : public Controller<parttovak> {
 public:
  static constexpr const char* kTypeName = "parttovak";
  static void describe(Describe<parttovak>& d);

  int id_trophy = 0;             // the tier
  SceneObject* count = nullptr;  // the tier number label
  SceneObject* got = nullptr;    // the collected mark

  // Kinds (TrackReward): 0 TOVAK BOX, 1 and 2 Big Box, 3 Mega Box, 4 power
  // points (picker), 5 coins, 6 gems, 7 the Tovaker named by the reward
  // picture, 8 the mark only.
  void GetTrophy(int id);
  // The same with the kind by name ("MegaBox") or number.
  void GetReward(std::string kind);

 private:
  void claim();
  // GetTrophy's claim, once no change is on its way to the disk.
  void claim_reward(int id);
  void tovaker();
  SceneObject& self() const { return this->object(); }
};

}  // namespace plonky
