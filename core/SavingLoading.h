#pragma once
// Writes the save snapshot, applies it at start-up, and wipes progress.
#include <string>
#include <vector>

#include "core/Controller.h"
#include "core/SaveData.h"

namespace plonky {

struct LocalizedText;

class SavingLoading : public Controller<SavingLoading> {
 public:
  static constexpr const char* kTypeName = "SavingLoading";
  static void describe(Describe<SavingLoading>& d);

  void on_register() override;
  void on_destroy() override;

  // Writes the snapshot; refused (error panel, reconnect check) while offline.
  void Saving();
  // Applies the snapshot; run once per start-up by the sign-in sequence.
  void Loading();
  // The reset-everything option: zeros, empty pass lists, then relog.
  void delete_();
  // Waits 2 s, blanks the snapshot, waits 1 s, reloads the scene.
  Routine relog();

  // A snapshot was refused (no network, or the store could not write it) and is
  // still to be written; the next Saving or reconnect check writes it.
  bool save_waiting() const { return save_waiting_; }
  // Why the last snapshot write failed; None once one succeeded.
  StoreFault save_fault() const { return save_fault_; }

  // Builds the snapshot record from the live state (what Saving writes).
  SaveData capture();

  // What the store found about its file (given by the running game between
  // frames): the player is told, and a waiting snapshot written when it can be.
  void store_notice(const StoreNotice& notice);

 private:
  bool restore_keys(const SaveData& data);
  void restore(const SaveData& data);
  void save_failed(StoreFault fault);
  Routine RetrySave();
  void tell_player(const LocalizedText& message);
  void first_run();
  void common_finish();
  void keep_unreadable(const std::string& text, const std::string& reason);
  std::string keep_beside_store(const std::string& text);  // where it went, for the log

  bool save_waiting_ = false;
  StoreFault save_fault_ = StoreFault::None;
  bool retry_running_ = false;
  std::vector<StoreFault> logged_faults_;  // each kind of failure is logged once a session
};

}  // namespace plonky
