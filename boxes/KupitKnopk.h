#pragma once
// The buy button of one skin offer tile: opens the skin shop's confirmation
// panel for this tile, with the turning model (SureOpenNEW) or with the tile's
// flat picture (SureOpen).
//
// Tile layout the skin shop fills: the tile's own image is its background; the
// fields below name its model slot, name and price labels and currency icon.
#include "core/Controller.h"

namespace plonky {

class KupitKnopk : public Controller<KupitKnopk> {
 public:
  static constexpr const char* kTypeName = "KupitKnopk";
  static void describe(Describe<KupitKnopk>& d);

  SceneObject* name = nullptr;      // the skin's name
  SceneObject* price = nullptr;     // the price
  int id = 0;                       // knifeID of the Tovaker the skin belongs to
  SceneObject* model = nullptr;     // the slot the model turns in
  SceneObject* currency = nullptr;  // coin or gem icon beside the price
  SceneObject* picture = nullptr;   // the flat picture of a flat-picture tile

  void SureOpenNEW();
  void SureOpen();
};

}  // namespace plonky
