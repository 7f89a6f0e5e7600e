/*
 * Turns a press on an offer tile into a RewardVideo call, looking up the tile's index among its
 * siblings at each press, so the index stays right when tiles are added or removed.
 */
#include "boxes/rewarditem.h"

#include "boxes/AdsManager.h"
#include "menu/MajorSc.h"

namespace plonky {

void rewarditem::describe(Describe<rewarditem>& d) {
  d.op("ShowReward", &rewarditem::ShowReward).op("ShowRewardgems", &rewarditem::ShowRewardgems);
}

int rewarditem::position_in(const SceneObject* list) const {
  if (!list) return -1;
  for (std::size_t k = 0; k < list->child_count(); ++k)
    if (list->child(k) == &object()) return static_cast<int>(k);
  return -1;
}

void rewarditem::ShowReward(int i) {
  AdsManager* ads = slots().adsManager.get();
  MajorSc* menu = slots().mainMenu.get();
  // Without a menu the position is -1 and the call is still made.
  if (ads) ads->RewardVideo(i, position_in(menu ? menu->contentrewards : nullptr));
}

void rewarditem::ShowRewardgems() {
  AdsManager* ads = slots().adsManager.get();
  MajorSc* menu = slots().mainMenu.get();
  if (ads) ads->RewardVideo(AdsManager::kGemOffer, position_in(menu ? menu->contentgems : nullptr));
}

}  // namespace plonky
