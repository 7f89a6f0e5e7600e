#include "menu/NavigationKeys.h"

#include <vector>

#include "menu/MajorSc.h"
#include "menu/WindowManager.h"
#include "minigames/MiniGameManager.h"
#include "platform/action.h"

namespace plonky {

namespace {

// The buttons the keys press, in the order they are looked for.
constexpr std::string_view kBackButtons[] = {"Close", "Back", "Home"};
constexpr std::string_view kConfirmButtons[] = {"JumpStart", "FlyStart", "PlayAgain", "PlayButton",
                                                "Ok",        "OK",       "Yes",       "Confirm"};

// The first shown, interactable button of that name under `root`, breadth first.
SceneObject* find_button(SceneObject* root, std::string_view name) {
  std::vector<SceneObject*> level{root};
  while (!level.empty()) {
    std::vector<SceneObject*> next;
    for (SceneObject* o : level)
      for (SceneObject* c : o->children()) {
        if (!c->active_self()) continue;
        if (c->name == name && c->button && c->button->interactable) return c;
        next.push_back(c);
      }
    level.swap(next);
  }
  return nullptr;
}

// In a match: pauses it, or from the pause card resumes it. False outside a match.
bool toggle_pause() {
  MiniGameManager* games = slots().miniGameManager.get();
  if (!games) return false;
  if (games->paused) {
    games->Resume();
    return true;
  }
  if (games->playing()) {
    games->Pause();
    return true;
  }
  return false;
}

}  // namespace

SceneObject* NavigationKeys::top_layer() const {
  SceneObject* canvas = windows_.Canvas;
  if (!canvas) return nullptr;
  for (std::size_t i = canvas->child_count(); i-- > 0;) {
    SceneObject* w = canvas->child(i);
    // The top bar lies over the main menu, the mode chooser and the results;
    // it is no screen of its own, the window under it is.
    if (w == windows_.upline) continue;
    if (w->active_self() && w->rect && w->image && w->name != WindowManager::kEventSystemName) return w;
  }
  return nullptr;
}

bool NavigationKeys::press(SceneObject* top, std::string_view name, const char* what) {
  SceneObject* b = top ? find_button(top, name) : nullptr;
  if (!b) return false;
  const std::vector<Action> actions = b->button->on_click;  // an action may rebuild the button
  for (const Action& a : actions) {
    std::string error;
    if (!run_action(a, error)) windows_.log(std::string(what) + ": " + error);
  }
  return true;
}

bool NavigationKeys::back() {
  if (toggle_pause()) return true;
  SceneObject* top = top_layer();
  if (!top) return false;
  for (std::string_view name : kBackButtons)
    if (press(top, name, "Back")) return true;
  if (top == windows_.skinspan) {
    windows_.BackToShop();
    return true;
  }
  if (top == windows_.MainWindow)
    if (MajorSc* menu = slots().mainMenu.get(); menu && menu->right) {
      menu->rightmenuonoff();
      return true;
    }
  return false;
}

bool NavigationKeys::confirm() {
  if (MiniGameManager* games = slots().miniGameManager.get(); games && games->paused) {
    games->Resume();
    return true;
  }
  SceneObject* top = top_layer();
  for (std::string_view name : kConfirmButtons)
    if (press(top, name, "Confirm")) return true;
  return false;
}

}  // namespace plonky
