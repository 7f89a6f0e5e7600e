#include "scene/ScreenBehaviours.h"

#include "roster/Derjatelitem.h"

namespace plonky {

const BehaviourFactory& screen_behaviours() {
  static const BehaviourFactory factory = [] {
    BehaviourFactory f;
    f.add<Derjatelitem>();
    return f;
  }();
  return factory;
}

}  // namespace plonky
