#pragma once
// A tap on a button, apart from drawing it. While its click actions run the
// button is known as the one being tapped, so work the click starts and that
// goes on after it (a purchase waiting for the disk) can hold it pressed until
// it is done. A held button still catches the touch (nothing under it is
// pressed through it) but its actions do not run: a second tap would start
// the same work again on a state that may still be undone.
#include "platform/components.h"
#include "platform/scene_object.h"

namespace plonky {

// Whether a tap on the button runs its actions (being shown aside).
inline bool takes_tap(const Button& button) { return button.interactable && !button.held; }

// Marks `button` as the one being tapped for as long as it lives; taps nest
// (a click that taps another button in code) and the outer one comes back.
class ButtonTap {
 public:
  explicit ButtonTap(const SceneObject& button);
  ~ButtonTap();
  ButtonTap(const ButtonTap&) = delete;
  ButtonTap& operator=(const ButtonTap&) = delete;

  // The button whose click actions are running now; 0 outside a tap.
  static SceneObject::Id current();

 private:
  SceneObject::Id previous_;
};

// Holds the button pressed or lets it go; false when it is gone or no button.
bool hold_button(Scene& scene, SceneObject::Id id, bool held);

}  // namespace plonky
