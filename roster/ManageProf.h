#pragma once
// The player profile panel: name, id, statistics, avatar and name colour.
#include "core/Controller.h"

namespace plonky {

class ManageProf : public Controller<ManageProf> {
 public:
  static constexpr const char* kTypeName = "ManageProf";
  static void describe(Describe<ManageProf>& d);

  SceneObject* nameprof = nullptr;   // nickname on the profile
  SceneObject* namemenu = nullptr;   // nickname on the main menu
  SceneObject* idprof = nullptr;     // device id label
  int avatar = 0;                    // the avatar last applied

  void on_register() override { slots().profileManager.claim(this, log_sink()); }
  void on_destroy() override { slots().profileManager.release(this); }

  void FillProfile();
  void SetAvatar(int id);
};

}  // namespace plonky
