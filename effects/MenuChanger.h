#pragma once
// The random colour scheme of the main menu: after a match and after the save
// is loaded, the menu window and its two lights take one of six schemes.
#include <string>
#include <vector>

#include "core/Controller.h"
#include "platform/random.h"

namespace plonky {

class MenuChanger : public Controller<MenuChanger> {
 public:
  static constexpr const char* kTypeName = "MenuChanger";
  static void describe(Describe<MenuChanger>& d);

  // Six entries each, one scheme per index: the window's backdrop, the upper
  // light, the lower light.
  std::vector<Color> menu1;
  std::vector<Color> menu2;
  std::vector<Color> menu3;
  SceneObject* mainwin = nullptr;
  SceneObject* light1 = nullptr;
  SceneObject* light2 = nullptr;
  int scheme = -1;  // the scheme last picked (-1: none yet), for the console

  MenuChanger();

  void on_register() override;
  void on_destroy() override { slots().menuChanger.release(this); }

  void ChangeColor();

 private:
  // The schemes are drawn from a stream of their own, seeded from a copy of the
  // game's random source: picking a colour never changes what a box or a game
  // draws next, and a seeded run still picks the same colours.
  Random colours_;
};

// "#RRGGBB" (with "AA" when not opaque), for the console.
std::string json_form(const Color& c);

}  // namespace plonky
