#pragma once
// Distances the presentation behaviours are stated in. Their speeds and limits
// are in world units: a mini-game field's objects are placed in those units,
// while the canvas is 16 of them tall (platform/placement.h), so on the canvas
// one unit is kPixelsPerUnit reference pixels.
#include <cmath>

#include "platform/placement.h"
#include "platform/scene_object.h"

namespace plonky::effects {

// Canvas pixels per world unit where `o` lives: 1 inside a field seen through
// a camera, kPixelsPerUnit elsewhere (the canvas).
inline float pixels_per_unit(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (p->camera != 0) return 1.0f;
  return kPixelsPerUnit;
}

// Whether the rectangles of two siblings overlap, each centred on its position
// in the parent (its own scale applied). An object without a rectangle has no area.
inline bool rects_overlap(const SceneObject& a, const SceneObject& b) {
  if (!a.rect || !b.rect) return false;
  const float aw = std::fabs(a.rect->size.x * a.scale.x) / 2, ah = std::fabs(a.rect->size.y * a.scale.y) / 2;
  const float bw = std::fabs(b.rect->size.x * b.scale.x) / 2, bh = std::fabs(b.rect->size.y * b.scale.y) / 2;
  if (aw <= 0 || ah <= 0 || bw <= 0 || bh <= 0) return false;
  return std::fabs(a.position.x - b.position.x) < aw + bw && std::fabs(a.position.y - b.position.y) < ah + bh;
}

}  // namespace plonky::effects
