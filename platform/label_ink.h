#pragma once
// The colour a label is drawn in. A label lies on the nearest object at or
// above it that shows a picture or a flat colour; when that picture is one of
// the scene's light ones (Scene::set_label_ink), the label takes the ink the
// scene gives it, keeping its own transparency. So a card that switches to its
// gold picture carries dark labels, and back to white ones when it switches
// back, with no controller touching its labels. A label marked `ink` false
// keeps its own colour.
#include "platform/math_types.h"

namespace plonky {

class SceneObject;

// The object's label colour as drawn (its own `text->color` when it lies on no
// light picture); white for an object without a label.
Color drawn_text_color(const SceneObject& label);

}  // namespace plonky
