#pragma once
// Window navigation. The canvas's direct children are the full-screen windows
// and a few layers; going to a window hides every other one, opening a window
// lays it over the current one, going home brings back the main menu.
//
// Canvas layout the navigation relies on: children 0 and 1 are layers shown
// with every window, child 5 goes with the main menu window ("MainMenuWin"),
// and the child named "EventSystem" (input, toasts) is never hidden.
// Back and Confirm are the keys' navigation, the same from the window, the
// console and the tests.
#include "core/Controller.h"

namespace plonky {

class WindowManager : public Controller<WindowManager> {
 public:
  static constexpr const char* kTypeName = "WindowManager";
  static void describe(Describe<WindowManager>& d);

  static constexpr const char* kMainWindowName = "MainMenuWin";
  static constexpr const char* kEventSystemName = "EventSystem";
  static constexpr std::size_t kMainWindowCompanion = 5;  // canvas child shown with the main menu

  SceneObject* MainWindow = nullptr;  // the main menu window
  SceneObject* Canvas = nullptr;      // root of every window
  SceneObject* upline = nullptr;      // the top bar with the counters
  SceneObject* skinspan = nullptr;    // the skin shop window

  void on_register() override { slots().windowManager.claim(this, log_sink()); }
  void on_destroy() override { slots().windowManager.release(this); }

  void GotoWindow(SceneObject* windownew);
  void GoHome();
  void OpenWindow(SceneObject* windownew);
  void BackWindow(SceneObject* windownew);
  void BackToShop();
  // The back key and the go-ahead key (menu/NavigationKeys.h).
  void Back();
  void Confirm();

 private:
  friend class NavigationKeys;
  void hide_windows();
  void show_layers();
};

}  // namespace plonky
