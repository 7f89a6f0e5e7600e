#pragma once
// The season pass. Its claimed steps of both tracks travel in the save snapshot.
#include <vector>

#include "core/Controller.h"

namespace plonky {

class tovakpass : public Controller<tovakpass> {
 public:
  static constexpr const char* kTypeName = "tovakpass";
  static void describe(Describe<tovakpass>& d);

  std::vector<int> gettr;   // claimed steps of the free track
  std::vector<int> gettr2;  // claimed steps of the paid track
  SceneObject* resetpaspan = nullptr;
  SceneObject* activatebtn = nullptr;
  SceneObject* buypasswin = nullptr;

  void on_register() override { slots()._tovakpass.claim(this, log_sink()); }
  void on_destroy() override { slots()._tovakpass.release(this); }

  void CloseResetpan();
  // New-season reset at start-up: no save, no reload.
  void ResetPass2();
  void buypasscheck();
};

}  // namespace plonky
