#pragma once
// Square grid cells that follow the grid's width: at scene start the grid on
// the same object gets cells of n x n, n = width / 2 - 16 rounded to the nearest
// whole pixel, a half to the even one (16.5 gives 16, 17.5 gives 18).
#include "platform/behaviour.h"

namespace plonky {

class resizecontent : public BehaviourOf<resizecontent> {
 public:
  static constexpr const char* kTypeName = "resizecontent";
  static void describe(Describe<resizecontent>&) {}

  // The cell side for a grid `width` pixels wide.
  static float cell_for(float width);

  void on_start() override;
};

}  // namespace plonky
