#pragma once
// An offer tile of the rewards panel: forwards its button press to the ads
// controller with the tile's kind and its place in its list.
#include "core/Controller.h"

namespace plonky {

class rewarditem : public Controller<rewarditem> {
 public:
  static constexpr const char* kTypeName = "rewarditem";
  static void describe(Describe<rewarditem>& d);

  // An offer tile of contentrewards: kind i (0 Big Box, 1 Mega Box, 2 coins, 3 gems).
  void ShowReward(int i);
  // A gem offer tile of contentgems (kind 4).
  void ShowRewardgems();

 private:
  // This tile's place among the children of `list`; -1 when it is not one of them.
  int position_in(const SceneObject* list) const;
};

}  // namespace plonky
