/*
 * Provides the table that lets a ScreenLoader create behaviours from the class names in screen
 * files. One factory is filled on the first call and shared by later ones, and being static it
 * outlives the loaders that are given its address.
 */
#include "scene/ScreenBehaviours.h"

#include "boxes/KupitKnopk.h"
#include "boxes/rewarditem.h"
#include "effects/AnimPress.h"
#include "effects/ButtonManager.h"
#include "effects/RotateController.h"
#include "effects/background_swim.h"
#include "effects/changefoncolor.h"
#include "effects/destroybackground.h"
#include "effects/fakestartinvis.h"
#include "effects/invishero.h"
#include "effects/invismain.h"
#include "effects/invstar.h"
#include "effects/resizecontent.h"
#include "effects/rotate.h"
#include "effects/skininvis.h"
#include "effects/vsegdasverhy.h"
#include "roster/Derjatelitem.h"
#include "tracks/dopitemtk.h"
#include "tracks/parttovak.h"
#include "tracks/parttrophy.h"

namespace plonky {

const BehaviourFactory& screen_behaviours() {
  // The lambda runs once, and the result is const, so a class can be registered only inside it.
  static const BehaviourFactory factory = [] {
    BehaviourFactory f;
    f.add<Derjatelitem>();
    // The small presentation behaviours.
    f.add<AnimPress>();
    f.add<background_swim>();
    f.add<destroybackground>();
    f.add<changefoncolor>();
    f.add<invishero>();
    f.add<invismain>();
    f.add<fakestartinvis>();
    f.add<invstar>();
    f.add<resizecontent>();
    f.add<rotate>();
    f.add<RotateController>();
    f.add<skininvis>();
    f.add<vsegdasverhy>();
    f.add<ButtonManager>();
    // The road and pass builders fetch parttrophy and parttovak from the reward objects of their
    // templates and skip a template without them, so these two lines matter beyond the screen
    // files.
    f.add<parttrophy>();
    f.add<parttovak>();
    f.add<dopitemtk>();
    f.add<rewarditem>();
    f.add<KupitKnopk>();
    return f;
  }();
  return factory;
}

}  // namespace plonky
