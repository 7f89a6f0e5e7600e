#pragma once
// The sign-in panel shown at every start, and the nickname entry of a first run.
#include <string>
#include <vector>

#include "core/Controller.h"

namespace plonky {

class AutManager : public Controller<AutManager> {
 public:
  static constexpr const char* kTypeName = "AutManager";
  static void describe(Describe<AutManager>& d);

  SceneObject* IF = nullptr;              // nickname input of the name-entry panel
  std::vector<std::string> mat;           // forbidden words, any letter case
  std::vector<std::string> special_symb;  // forbidden characters, exact
  SceneObject* autpan = nullptr;          // sign-in panel
  SceneObject* savebtn = nullptr;         // confirms the nickname
  SceneObject* inputnamepan = nullptr;    // name-entry panel
  SceneObject* progressbar = nullptr;     // sign-in progress indicator
  SceneObject* errorpanauth = nullptr;    // sign-in error panel
  std::vector<SceneObject*> devbuttons;   // developer buttons, hidden at sign-in

  void on_register() override;
  void on_start() override;
  void on_destroy() override;

  void Auth();
  void Inputchecknull();
  void SetName(SceneObject* name);
  void SetName2(SceneObject* name);

  // The forbidden-word filter, applied to the field's text and written back.
  void filter(SceneObject& field) const;

 private:
  // The progress indicator fills over the start-up's load and hide delays, so
  // the sign-in panel never shows an empty track.
  Routine FillProgress();
  // Filter and reserved-name rule, shared by the first name and a rename.
  void apply_name_rules(SceneObject& field) const;
  // True when `name` is reserved and this device is not one allowed to use it.
  bool reserved_elsewhere(const std::string& name) const;
};

}  // namespace plonky
