#pragma once
// The interface language: the first guess from the device, and the switch to
// the language the player picks. (The label sets of every screen join this
// controller with the screens they belong to.)
#include <string>

#include "core/Controller.h"

namespace plonky {

class Languages : public Controller<Languages> {
 public:
  static constexpr const char* kTypeName = "Languages";
  static void describe(Describe<Languages>& d);

  SceneObject* languageinput = nullptr;      // first-run language chooser
  SceneObject* contentoflangpan2 = nullptr;  // its buttons, each named after a language
  SceneObject* contentoflangpan = nullptr;   // the settings panel's language buttons
  Picture actbut = "LangButtonActive";
  Picture nonactbut = "LangButtonIdle";
  std::string applied;                       // the label set last applied (for the console)

  void on_register() override { slots().localManager.claim(this, log_sink()); }
  void on_destroy() override { slots().localManager.release(this); }

  void LanguageBegin();
  void SetLanguage(std::string lang);

  // The device's system language mapped to one of the 13, or "" when it has none.
  static std::string map_system_language(const std::string& system);

 private:
  void apply_label_set(const std::string& lang);
  void highlight(SceneObject* container, const std::string& lang);
};

}  // namespace plonky
