/*
 * Chooses a place for the toast column each frame and writes its anchors only when that place
 * changes. The search starts at the canvas, the ancestor just below the tree's root, and finds the
 * last visible modal card. The card's edges are compared with the column's usual band, and the
 * result goes to place(), which remembers the last one.
 */
#include "effects/ToastColumn.h"

#include <algorithm>

#include "platform/layout.h"
#include "platform/scene.h"

namespace plonky {

namespace {

struct CardEdges {
  float top = 0, bottom = 0;  // canvas pixels from the centre, y up
};

// The last shown modal card in drawing order (tree order; they share a band).
void find_topmost_modal(const SceneObject& o, const SceneObject*& found) {
  for (const SceneObject* c : o.children()) {
    // A hidden object is skipped with its whole subtree, so a card inside a closed window doesn't
    // count.
    if (!c->active_self() || c->destroyed()) continue;
    if (c->modal && c->rect) found = c;
    find_topmost_modal(*c, found);
  }
}

}  // namespace

void ToastColumn::late_update(float) {
  SceneObject& column = object();
  if (column.child_count() == 0 || !column.anchors) return;
  const SceneObject* canvas = &column;
  while (canvas->parent() && canvas->parent()->parent()) canvas = canvas->parent();
  const SceneObject* card = nullptr;
  find_topmost_modal(*canvas, card);

  const float canvas_top = kCanvasHeight * 0.5f;
  const float band_bottom = canvas_top - top_offset - height;
  if (!card) return place(Band::Top, 0, height);
  const float y = card->world_position().y;
  const CardEdges e{y + card->rect->size.y * 0.5f, y - card->rect->size.y * 0.5f};
  if (e.top + margin <= band_bottom) return place(Band::Top, 0, height);
  // If the card's top edge plus margin reaches 100 pixels into the 480 pixel band, 380 remain
  // above it.
  const float above = canvas_top - top_offset - (e.top + margin);
  const float below = (e.bottom - margin) - (-canvas_top + margin);
  if (above >= below) return place(Band::AboveCard, e.top + margin, std::min(height, above));
  place(Band::BelowCard, e.bottom - margin, std::min(height, below));
}

void ToastColumn::place(Band band, float edge, float room) {
  // room_ starts at 0, so the first call with a non-zero room still writes the anchors.
  if (band == band_ && edge == edge_ && room == room_) return;
  band_ = band;
  edge_ = edge;
  room_ = room;
  Anchors& a = *object().anchors;
  a.min = {0, 1};
  a.max = {1, 1};
  a.pivot = {0.5f, 1};
  a.offset = {0, -top_offset};
  if (band == Band::BelowCard) {
    // Hangs from just under the card.
    a.offset = {0, edge - kCanvasHeight * 0.5f};
  }
  // A card that fills the canvas can leave negative room, which becomes a height of 0.
  a.size = {0, std::max(room, 0.f)};
  a.inset_min = {side_inset, 0};
  a.inset_max = {side_inset, 0};
  object().mark_layout_dirty();
}

}  // namespace plonky
