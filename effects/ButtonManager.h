#pragma once
// A button that opens one of the main menu's two addresses by name:
// "privacy" the privacy policy, "like" the store page; any other name nothing.
#include <string>

#include "core/Controller.h"

namespace plonky {

class ButtonManager : public Controller<ButtonManager> {
 public:
  static constexpr const char* kTypeName = "ButtonManager";
  static void describe(Describe<ButtonManager>& d) { d.op("Click", &ButtonManager::Click); }

  void Click(std::string name);
};

}  // namespace plonky
