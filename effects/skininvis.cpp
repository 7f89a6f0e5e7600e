/*
 * Compares the tile's rectangle with the canvas each frame and switches the first child only when
 * the answer changes.
 */
#include "effects/skininvis.h"

#include <cmath>

#include "platform/layout.h"
#include "platform/scene_object.h"

namespace plonky {

void skininvis::on_became_invisible() {
  if (SceneObject* first = object().child(0)) first->set_active(false);
}

void skininvis::on_became_visible() {
  if (SceneObject* first = object().child(0)) first->set_active(true);
}

void skininvis::late_update(float) {
  const SceneObject& o = object();
  if (!o.rect) return;
  const Vec3 at = o.world_position();
  const float w = std::fabs(o.rect->size.x * o.scale.x) / 2, h = std::fabs(o.rect->size.y * o.scale.y) / 2;
  // A tile that only touches the canvas edge is out of view.
  const bool in_view = std::fabs(at.x) - w < kCanvasWidth / 2 && std::fabs(at.y) - h < kCanvasHeight / 2;
  // The starting -1 matches neither answer, so the first check always sets the child.
  if (seen_ == (in_view ? 1 : 0)) return;
  seen_ = in_view ? 1 : 0;
  if (in_view) on_became_visible();
  else on_became_invisible();
}

}  // namespace plonky
