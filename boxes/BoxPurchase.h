#pragma once
// Buying or claiming a box: the road's or the pass's alternative reward claims
// its step or tier, the shop's confirmation panel takes the box's price; then
// the draw, all in one change.
#include <string>

#include "boxes/Drop.h"

namespace plonky {

class Opencases;
struct Tovakers;
class SceneObject;

class BoxPurchase {
 public:
  explicit BoxPurchase(Opencases& box) : b(box) {}
  // Opens the box of index_box (or the panel's box), paying or claiming first.
  void open(int index_box);
 private:
  Opencases& b;  // the opening's state and objects live on the controller
};

}  // namespace plonky
