#pragma once
// The paid item of one season-pass tier, open while the pass is bought. Its
// button runs GetTrophy with the reward kind fixed in the item's template.
#include <string>

#include "core/Controller.h"

namespace plonky {

class dopitemtk : public Controller<dopitemtk> {
 public:
  static constexpr const char* kTypeName = "dopitemtk";
  static void describe(Describe<dopitemtk>& d);

  int id_trophy = 0;             // the tier
  SceneObject* got = nullptr;    // the mark: the lock, or the check once collected
  SceneObject* count = nullptr;  // amount or name
  std::string pers_name;         // the model name of a named item

  // Kinds: 1 and 2 Big Box, 3 Mega Box, 4 power points (picker), 5 coins,
  // 7 a named item (a skin of a pass Tovaker, or pass Tovaker B itself).
  void GetTrophy(int id);
  // The same with the kind by name ("MegaBox") or number.
  void GetReward(std::string kind);

 private:
  void claim();
  // GetTrophy's claim, once no change is on its way to the disk.
  void claim_reward(int id);
  // False when the alternative-reward panel opened instead of a claim.
  bool named_item();
};

}  // namespace plonky
