#pragma once
// What the back key and the go-ahead key do on the game's screens. The
// window's keys and pad, the console (`call WindowManager.Back`) and the tests
// all come here, so a headless run steps back exactly as a player does.
//
// Back: in a match it pauses, and from the pause card it goes back into the
// match; else the topmost window's Close, Back or Home button; the skin shop
// goes back to the shop; the main menu folds its right-hand menu away.
// Confirm: from the pause card back into the match; else the topmost window's
// go-ahead button (start, play again, OK, yes).
#include <string_view>

namespace plonky {

class SceneObject;
class WindowManager;

class NavigationKeys {
 public:
  explicit NavigationKeys(WindowManager& windows) : windows_(windows) {}

  // False when the key had nothing to do on this screen.
  bool back();
  bool confirm();

  // The topmost shown layer of the canvas that has a frame of its own, under
  // the top bar: where back and confirm look for their buttons.
  SceneObject* top_layer() const;

 private:
  // Presses the first shown, interactable button of that name on the top layer.
  bool press(SceneObject* top, std::string_view name, const char* what);
  WindowManager& windows_;
};

}  // namespace plonky
