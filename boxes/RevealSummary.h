#pragma once
// The reveal's last screen: one tile for each kind of reward the box gave.
#include <string>

#include "boxes/Drop.h"

namespace plonky {

class Opencases;
struct Tovakers;
class SceneObject;

class RevealSummary {
 public:
  explicit RevealSummary(Opencases& box) : b(box) {}
  void show_summary();
 private:
  Opencases& b;  // the opening's state and objects live on the controller
};

}  // namespace plonky
