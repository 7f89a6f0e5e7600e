#pragma once
// Start-up key wipe and timed load, the connection error panel and the
// three-second reconnect check.
#include "core/Controller.h"

namespace plonky {

class ManagerDataBase : public Controller<ManagerDataBase> {
 public:
  static constexpr const char* kTypeName = "ManagerDataBase";
  static void describe(Describe<ManagerDataBase>& d);

  SceneObject* errorpan = nullptr;     // connection error panel
  SceneObject* podklstatus = nullptr;  // status line of the sign-in panel

  void on_register() override;
  void on_destroy() override;

  // Deletes the counter keys and starts the sign-in check sequence.
  void Aut();
  // One connection check; also the error panel's retry button.
  void Reconnect();
  // Waits 3 seconds, then Reconnect().
  Routine ReconnectRoutine();
  void start_reconnect() { start_routine(ReconnectRoutine(), "ReconnectRoutine"); }

 private:
  Routine SignInCheck();
};

}  // namespace plonky
