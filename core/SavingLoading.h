#pragma once
// Writes the save snapshot, applies it at start-up, and wipes progress.
#include <optional>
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
  void update(float dt) override;

  // A change has waited this long for the disk when the spinner shows.
  static constexpr float kSpinnerAfter = 0.1f;
  // Shown while a change has waited for the store past kSpinnerAfter.
  SceneObject* spinner = nullptr;

  // Writes the snapshot; refused (error panel, reconnect check) while offline.
  void Saving();
  // Applies the snapshot; run once per start-up by the sign-in sequence.
  void Loading();
  // The reset-everything option: starts relog.
  void delete_();
  // Waits 2 s; writes the pass zeros and blanks the snapshot in one commit
  // (refused: the player is told and nothing is reset); empties the pass
  // lists, waits 1 s, reloads the scene.
  Routine relog();

  // A snapshot was refused (no network, or the store could not write it) and is
  // still to be written; the next Saving or reconnect check writes it.
  bool save_waiting() const { return save_waiting_; }
  // Why the last snapshot write failed; None once one succeeded.
  StoreFault save_fault() const { return save_fault_; }

  // Builds the snapshot record from the live state (what Saving writes).
  SaveData capture();

  // For a ProfileChange (core/ProfileChange.h), which writes the snapshot
  // inside its own transaction:
  // - snapshot_allowed: false while offline (the snapshot then waits);
  // - restore_pending_keys: first, the counters the start-up could not write
  //   back (false when the store refused them);
  // - write_snapshot: the season mark and the snapshot, uncommitted; false
  //   when the store refused either;
  // - snapshot_landed: the change committed with this snapshot text;
  // - snapshot_refused_offline: the change's keys landed without a snapshot;
  // - change_failed: nothing of the change landed; the player is told why.
  bool snapshot_allowed();
  bool restore_pending_keys();
  bool write_snapshot(std::string& text);
  void snapshot_landed(const std::string& text);
  void snapshot_refused_offline();
  void change_failed(const std::string& what, StoreFault fault, bool tell = true);
  // The store plays on a copy: the change landed in this session only.
  void change_kept_unsaved(StoreFault fault);
  // A change opened while another was still being saved: held, nothing done.
  void change_held(const std::string& what);
  // A change the game started waits for the one being saved (logged).
  void change_queued(const std::string& what);
  // The store answered a change: a Saving asked for meanwhile runs now.
  void change_answered();
  // A plain write the store could not land (told between frames): as a
  // failed snapshot, the player is told and the retry writes it again.
  void write_failed(StoreFault fault);

  // What the store found about its file (given by the running game between
  // frames): the player is told, and a waiting snapshot written when it can be.
  void store_notice(const StoreNotice& notice);

 private:
  bool restore_keys(const SaveData& data);
  bool write_restored_keys(const SaveData& data);  // inside the caller's transaction
  void restore_failed(const SaveData& data, StoreFault fault);
  void restore(const SaveData& data);
  void save_failed(StoreFault fault);
  void tell_not_saved(StoreFault fault);
  void log_saved(const std::string& text);
  Routine RetrySave();
  void tell_player(const LocalizedText& message);
  void first_run();
  void common_finish();
  void keep_unreadable(const std::string& text, const std::string& reason);
  std::string keep_beside_store(const std::string& text);  // where it went, for the log

  bool save_waiting_ = false;
  StoreFault save_fault_ = StoreFault::None;
  bool retry_running_ = false;
  bool save_after_change_ = false;  // a Saving waits for the change in flight
  float waited_ = 0;                // how long changes have been on their way, without a break
  std::vector<StoreFault> logged_faults_;
  // The snapshot whose counters the start-up could not write back into the
  // store; the first snapshot written writes them first, in its transaction.
  std::optional<SaveData> keys_to_restore_;  // each kind of failure is logged once a session
};

}  // namespace plonky
