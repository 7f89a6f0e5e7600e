#pragma once
// Which object a touch lands on.
//
// The touch goes to the topmost item of the placement (platform/placement.h)
// under the point that catches touches: an image (even a clear one), a button,
// an input field or a scroll view, unless it or a parent is not `touchable`.
// From there it travels up to the nearest button or input field; that one takes
// the touch when it is interactable. A non-interactable button, or a plain panel
// with no button above it, swallows the touch, so nothing behind a popup or a
// window is ever pressed through it. The dim under a modal card catches every
// touch outside the card and gives it to nobody. Scroll views clip: the parts
// of their content outside the view cannot be touched.
#include "platform/placement.h"

namespace plonky {

struct Hit {
  SceneObject* target = nullptr;  // the button or input field that takes the touch; null: none
  SceneObject* scroll = nullptr;  // the nearest scroll view around the touched object, for dragging
  SceneObject* under = nullptr;   // the topmost object that caught the touch (the card, for its dim)
  bool dim = false;               // it landed on the dim around the modal card `under`
};

bool catches_touch(const SceneObject& object);

Hit hit_test(const Layout& layout, Vec2 canvas_point);
// Lays the tree out first (tests, one-off queries).
Hit hit_test(SceneObject& root, Vec2 canvas_point, const PoseSource* poses = nullptr);

}  // namespace plonky
