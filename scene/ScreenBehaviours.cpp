#include "scene/ScreenBehaviours.h"

#include "roster/Derjatelitem.h"
#include "tracks/dopitemtk.h"
#include "tracks/parttovak.h"
#include "tracks/parttrophy.h"

namespace plonky {

const BehaviourFactory& screen_behaviours() {
  static const BehaviourFactory factory = [] {
    BehaviourFactory f;
    f.add<Derjatelitem>();
    f.add<parttrophy>();
    f.add<parttovak>();
    f.add<dopitemtk>();
    return f;
  }();
  return factory;
}

}  // namespace plonky
