/*
 * Hands a skin tile over to the skin shop found in the slots, together with a flag that is true
 * for SureOpenNEW and false for SureOpen; while the shop's slot is empty, both calls do nothing.
 */
#include "boxes/KupitKnopk.h"

#include "boxes/SkinsGenerator.h"

namespace plonky {

void KupitKnopk::describe(Describe<KupitKnopk>& d) {
  d.field("name", &KupitKnopk::name)
      .field("price", &KupitKnopk::price)
      .field("id", &KupitKnopk::id)
      .field("model", &KupitKnopk::model)
      .field("currency", &KupitKnopk::currency)
      .field("picture", &KupitKnopk::picture)
      .op("SureOpenNEW", &KupitKnopk::SureOpenNEW)
      .op("SureOpen", &KupitKnopk::SureOpen);
}

void KupitKnopk::SureOpenNEW() {
  if (SkinsGenerator* shop = slots().bundleGenerator.get()) shop->open_panel(*this, true);
}

void KupitKnopk::SureOpen() {
  if (SkinsGenerator* shop = slots().bundleGenerator.get()) shop->open_panel(*this, false);
}

}  // namespace plonky
