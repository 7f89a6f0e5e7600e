#pragma once
// The random colour scheme of the menu.
#include "core/Controller.h"

namespace plonky {

class MenuChanger : public Controller<MenuChanger> {
 public:
  static constexpr const char* kTypeName = "MenuChanger";
  static void describe(Describe<MenuChanger>& d) { d.op("ChangeColor", &MenuChanger::ChangeColor); }

  void on_register() override { slots().menuChanger.claim(this, log_sink()); }
  void on_destroy() override { slots().menuChanger.release(this); }

  // Comes with its own screen; until then it leaves everything as it is.
  void ChangeColor() {}
};

}  // namespace plonky
