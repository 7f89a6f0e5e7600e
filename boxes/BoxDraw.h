#pragma once
// Drawing a box's rewards and crediting them: the box counter, the coins and
// gems, the power points, a gadget, a star power and a new Tovaker, each as a
// reward line of the reveal. Runs inside the caller's change.
#include <string>

#include "boxes/Drop.h"

namespace plonky {

class Opencases;
struct Tovakers;
class SceneObject;

class BoxDraw {
 public:
  explicit BoxDraw(Opencases& box) : b(box) {}
  // Draws a box's rewards and credits them (inside the caller's change).
  void draw_and_credit(int index_box);
  // A draw whose change did not land: nothing of it is shown or kept.
  void forget_draw();
 private:
  Opencases& b;  // the opening's state and objects live on the controller
};

}  // namespace plonky
