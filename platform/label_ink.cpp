#include "platform/label_ink.h"

#include "platform/scene.h"
#include "platform/scene_object.h"

namespace plonky {

Color drawn_text_color(const SceneObject& label) {
  if (!label.text) return Color{};
  const Color own = label.text->color;
  if (!label.text->ink) return own;
  // The backdrop is the first picture or flat plate on the way up: a label on
  // its own dark plate inside a gold card keeps its colour; a clear rectangle
  // (a touch area) is no backdrop.
  for (const SceneObject* o = &label; o; o = o->parent()) {
    if (!o->image || (o->image->picture.empty() && o->image->color.a <= 0)) continue;
    if (const Color* ink = label.scene().label_ink(o->image->picture)) return Color{ink->r, ink->g, ink->b, own.a};
    return own;
  }
  return own;
}

}  // namespace plonky
