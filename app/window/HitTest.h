#pragma once
// Which object a touch lands on.
//
// The touch goes to the topmost shown object under the point that catches
// touches: an image (even a clear one), a button, an input field or a scroll
// view. From there it travels up to the nearest button or input field; that
// one takes the touch when it is interactable. A non-interactable button, or a
// plain panel with no button above it, swallows the touch, so nothing behind a
// popup or a window is ever pressed through it. Scroll views clip: the parts of
// their content outside the view cannot be touched.
#include "app/window/SceneLayout.h"

namespace plonky::window {

struct Hit {
  SceneObject* target = nullptr;  // the button or input field that takes the touch; null: none
  SceneObject* scroll = nullptr;  // the nearest scroll view around the touched object, for dragging
  SceneObject* under = nullptr;   // the topmost object that caught the touch
};

bool catches_touch(const SceneObject& object);

Hit hit_test(const Layout& layout, Vec2 canvas_point);
// Lays the tree out first (tests, one-off queries).
Hit hit_test(SceneObject& root, Vec2 canvas_point, const PoseSource* poses = nullptr);

}  // namespace plonky::window
