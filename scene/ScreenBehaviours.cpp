#include "scene/ScreenBehaviours.h"

#include "boxes/KupitKnopk.h"
#include "boxes/rewarditem.h"
#include "roster/Derjatelitem.h"

namespace plonky {

const BehaviourFactory& screen_behaviours() {
  static const BehaviourFactory factory = [] {
    BehaviourFactory f;
    f.add<Derjatelitem>();
    f.add<KupitKnopk>();
    f.add<rewarditem>();
    return f;
  }();
  return factory;
}

}  // namespace plonky
