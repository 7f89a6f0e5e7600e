#include "menu/WindowManager.h"

#include "menu/MajorSc.h"
#include "menu/NavigationKeys.h"
#include "roster/MainShop.h"

namespace plonky {

namespace {
// A panel the player has opened, whether or not the window it sits on is up.
bool opened(const SceneObject* o) { return o && o->active_self(); }
}  // namespace

void WindowManager::describe(Describe<WindowManager>& d) {
  d.field("MainWindow", &WindowManager::MainWindow)
      .field("Canvas", &WindowManager::Canvas)
      .field("upline", &WindowManager::upline)
      .field("skinspan", &WindowManager::skinspan)
      .op("GotoWindow", &WindowManager::GotoWindow)
      .op("GoHome", &WindowManager::GoHome)
      .op("OpenWindow", &WindowManager::OpenWindow)
      .op("BackWindow", &WindowManager::BackWindow)
      .op("BackToShop", &WindowManager::BackToShop)
      .op("Back", &WindowManager::Back)
      .op("Confirm", &WindowManager::Confirm);
}

void WindowManager::hide_windows() {
  if (!Canvas) return;
  // A copy: hiding changes nothing in the list, but a window's own code may.
  const std::vector<SceneObject*> windows = Canvas->children();
  for (SceneObject* w : windows)
    if (w->active_self() && w->name != kEventSystemName) w->set_active(false);
}

void WindowManager::show_layers() {
  if (!Canvas) return;
  show(Canvas->child(0));
  show(Canvas->child(1));
}

void WindowManager::GotoWindow(SceneObject* windownew) {
  if (!windownew) {
    log("GotoWindow: no window given");
    return;
  }
  const bool home = windownew->name == kMainWindowName;
  MainShop* shop = slots().knifeshop.get();
  if (home && shop) set_selected_model_spin(shop->PersMenuContent, true);
  hide_windows();
  show(windownew);
  if (home && Canvas) show(Canvas->child(kMainWindowCompanion));
  // The right-hand menu and the chat close on every window change, also when
  // they sit on the window just hidden: their own flags say whether they are up.
  if (MajorSc* menu = slots().mainMenu.get()) {
    menu->right = false;
    if (opened(menu->rightmenu) && menu->rmenu) menu->rmenu->play_state("rightmenuoff");
    if (opened(menu->chatpan)) hide(menu->chatpan);
  }
  show_layers();
}

void WindowManager::GoHome() {
  MainShop* shop = slots().knifeshop.get();
  if (shop) set_selected_model_spin(shop->PersMenuContent, true);
  hide_windows();
  show_layers();
  if (shop) shop->choosencheck();
  show(upline);
  show(MainWindow);
}

void WindowManager::OpenWindow(SceneObject* windownew) {
  if (!windownew) {
    log("OpenWindow: no window given");
    return;
  }
  show(windownew);
  if (MajorSc* menu = slots().mainMenu.get())
    if (opened(menu->chatpan)) hide(menu->chatpan);
}

void WindowManager::BackWindow(SceneObject* windownew) {
  if (!windownew) {
    log("BackWindow: no window given");
    return;
  }
  hide(windownew);
}

void WindowManager::BackToShop() { hide(skinspan); }

void WindowManager::Back() { NavigationKeys(*this).back(); }
void WindowManager::Confirm() { NavigationKeys(*this).confirm(); }

}  // namespace plonky
