/*
 * Searches the placed items from last to first for the one that catches the point, then climbs its
 * parents for the object that takes the touch and the nearest scroll view.
 */
#include "platform/hit_test.h"

namespace plonky {

bool catches_touch(const SceneObject& o) {
  return o.image.has_value() || o.button.has_value() || o.input.has_value() || o.scroll.has_value();
}

Hit hit_test(const Layout& layout, Vec2 p) {
  Hit hit;
  for (std::size_t i = layout.items.size(); i-- > 0;) {
    const Placed& item = layout.items[i];
    if (item.alpha < 0.02f) continue;
    // The point is not tested: later items were tried already, so the dim takes whatever gets this
    // far.
    if (item.dim) {
      hit.under = item.object;
      hit.dim = true;
      return hit;
    }
    if (!item.touchable || !catches_touch(*item.object)) continue;
    if (item.clip >= 0 && !layout.clips[static_cast<std::size_t>(item.clip)].contains(p)) continue;
    if (!item.contains(p)) continue;
    hit.under = item.object;
    break;
  }
  if (!hit.under) return hit;
  bool decided = false;
  for (SceneObject* o = hit.under; o; o = o->parent()) {
    if (!decided && (o->button || o->input)) {
      decided = true;
      if (o->input || o->button->interactable) hit.target = o;
    }
    if (!hit.scroll && o->scroll) hit.scroll = o;
    // The climb continues past the deciding button until a scroll view is found.
    if (decided && hit.scroll) break;
  }
  return hit;
}

Hit hit_test(SceneObject& root, Vec2 p, const PoseSource* poses) {
  Layout layout;
  lay_out(root, poses, layout);
  return hit_test(layout, p);
}

}  // namespace plonky
