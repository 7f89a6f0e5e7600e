#pragma once
// Staging the reveal: the closed box, then one reward line a tap (coins, gems,
// power points, a star power or gadget card), and the single coin or gem
// rewards the road, the pass and the ads present on the same screen.
#include <string>

#include "boxes/Drop.h"

namespace plonky {

class Opencases;
struct Tovakers;
class SceneObject;

class Reveal {
 public:
  explicit Reveal(Opencases& box) : b(box) {}
  // The closed box on screen, waiting for its first tap.
  void preamble(int index_box);
  // The tap: opens the box, shows the next line, the summary or closes.
  void next_line();
  // A coin or gem reward; 0 shows the box's own line.
  void single_reward(int skolko, bool gems, const char* what);
 private:
  void coins_or_gems_line(bool gems);
  void single_amount(int skolko, bool gems);
  void credit_amount(int skolko, bool gems);  // single_amount's change, once nothing is on its way
  void present_amount(int skolko, bool gems);
  void power_point_line(const Drop& line);
  void card_line(const Drop& line, bool star);
  Opencases& b;  // the opening's state and objects live on the controller
};

}  // namespace plonky
