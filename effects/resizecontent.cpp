/*
 * Sets the cell size once at start, so a later change of width isn't followed. Without a grid or
 * rectangle it does nothing.
 */
#include "effects/resizecontent.h"

#include <cmath>

#include "platform/scene_object.h"

namespace plonky {

float resizecontent::cell_for(float width) {
  const double v = static_cast<double>(width) * 0.5 - 16.0;
  const double down = std::floor(v);
  const double rest = v - down;
  double n = down;
  // Width 265 gives 116.5 and stays at 116; 267 gives 117.5 and becomes 118.
  if (rest > 0.5) n = down + 1;
  else if (rest == 0.5) n = std::fmod(down, 2.0) == 0 ? down : down + 1;  // a half goes to the even one
  return static_cast<float>(n);
}

void resizecontent::on_start() {
  SceneObject& o = object();
  if (!o.grid || !o.rect) return;
  const float n = cell_for(o.rect->size.x);
  o.grid->cell_size = {n, n};
  o.mark_layout_dirty();
}

}  // namespace plonky
