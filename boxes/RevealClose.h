#pragma once
// Closing the reveal: its objects put away, the opening forgotten, and the
// screen it was opened from shown again with the balances counting up.
#include <string>

#include "boxes/Drop.h"

namespace plonky {

class Opencases;
struct Tovakers;
class SceneObject;

class RevealClose {
 public:
  explicit RevealClose(Opencases& box) : b(box) {}
  void close();
 private:
  Opencases& b;  // the opening's state and objects live on the controller
};

}  // namespace plonky
