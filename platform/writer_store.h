#pragma once
// The profile store as the frame sees it: reads come from a copy in memory, and
// every commit goes to a writer of its own (a thread that alone touches the
// store underneath, with its SQLite connection), so no frame waits for a disk
// sync or a lock held elsewhere.
//
// What the game may rely on:
// - A read always gives the latest value written in this session, landed or
//   not yet.
// - commit_then(answered) hands the batch to the writer and returns at once;
//   `answered(landed)` runs on the main thread, in deliver() (once a frame) or
//   settle(), after the writer has committed it (with a full sync) or failed.
//   A failed batch leaves the memory copy as the store underneath holds it
//   (nothing of it stays), unless a later write of the same key is on its way.
// - commit() is commit_then that waits for its own answer: for the few places
//   that cannot go on without it (the start-up, the account reset).
// - A plain write outside a batch is sent on its own and answers true; when the
//   writer cannot land it, the key goes back to what the store holds and the
//   write_failed hook is told, between frames.
// - Batches land in the order they were committed.
// - With `answer_inline` (the headless game, whose outputs must not depend on
//   the disk's speed) every write and commit waits for its answer before it
//   returns, exactly as a store written on the main thread.
//
// The browser build has no threads: the writer then runs each job as it is
// sent, behind the same interface (answers still come in deliver()).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/profile_store.h"

namespace plonky {

class WriterStore : public ProfileStore {
 public:
  struct Options {
    bool answer_inline = false;  // every call waits for the writer's answer
    bool own_thread = true;      // false: jobs run on the caller's thread as sent
    std::function<void(const std::string&)> log;
  };

  // `inner` must outlive this store; from here on only the writer touches it.
  WriterStore(ProfileStore& inner, Options options);
  ~WriterStore() override;
  WriterStore(const WriterStore&) = delete;
  WriterStore& operator=(const WriterStore&) = delete;

  std::int32_t get_int(const std::string& key) override;
  std::string get_string(const std::string& key) override;
  bool has_key(const std::string& key) override;
  bool set_int(const std::string& key, std::int32_t value) override;
  bool set_string(const std::string& key, const std::string& value) override;
  bool delete_key(const std::string& key) override;
  bool delete_all() override;
  bool begin() override;
  bool commit() override;
  bool commit_then(std::function<void(bool landed)> answered) override;
  void rollback() override;
  std::map<std::string, Value> dump() override { return mirror_; }
  bool plays_on_copy() const override;

  // The store underneath looks at its file on the writer; what it found comes
  // back through take_notice() once answered.
  void recover() override;
  StoreNotice take_notice() override;

  // Runs the answers that arrived (main thread, between frames).
  void deliver();
  // Waits until every job sent so far is answered, at most `bound`, and runs
  // the answers; false when the bound ran out first.
  bool settle(std::chrono::milliseconds bound = std::chrono::milliseconds::max());
  // Settles within `bound`, drops what the writer had not started, stops it,
  // and logs what it did. Later calls do nothing. The destructor does it too.
  void finish(std::chrono::milliseconds bound);

  // Jobs sent and not yet answered.
  std::size_t in_flight() const { return sent_ - delivered_; }
  // A log line of the store underneath: written at once on the main thread,
  // and between frames when it comes from the writer (the log is the main
  // thread's). Thread-safe.
  void log_line(const std::string& line);
  // A plain write the writer could not land, told between frames.
  void on_write_failed(std::function<void(StoreFault)> hook) { write_failed_ = std::move(hook); }

 private:
  struct Op {
    enum class Kind { SetInt, SetString, Delete, DeleteAll } kind;
    std::string key;
    std::int32_t ival = 0;
    std::string sval;
  };
  struct Job {
    std::uint64_t seq = 0;
    std::vector<Op> ops;
    bool batch = false;    // in one transaction of the store underneath
    bool recover = false;  // a look at the file, no writes
  };
  struct Answer {
    std::uint64_t seq = 0;
    bool landed = true;
    StoreFault fault = StoreFault::None;
    bool kept = false;  // failed, but the store plays on a copy that kept it
    // What the store underneath holds after a failed job, for the keys it
    // touched (all of them after a wipe); nullopt: the key is absent.
    std::map<std::string, std::optional<Value>> actual;
    bool wiped = false;  // the job deleted every key: `actual` holds all of them
    StoreNotice notice;
  };
  struct Pending {
    std::function<void(bool)> answered;
    bool plain = false;
    std::vector<std::string> keys;
    bool wipe = false;
  };

  void write_op(Op op);
  std::uint64_t send(Job job, Pending pending);
  Answer run(const Job& job);  // on the writer
  void writer_loop();
  void apply_answer(Answer& answer);
  bool wait_for(std::uint64_t seq, std::chrono::milliseconds bound);
  void log(const std::string& line);

  ProfileStore& inner_;
  Options o_;

  // Main thread only.
  std::map<std::string, Value> mirror_;
  std::map<std::string, std::uint64_t> last_sent_;  // the last job that wrote each key
  std::uint64_t wiped_by_ = 0;                       // the last job that wiped every key
  std::map<std::string, std::optional<Value>> before_;  // the open batch's keys as at its begin
  std::vector<Op> batch_;
  bool batch_wipes_ = false;
  int depth_ = 0;
  std::uint64_t sent_ = 0, delivered_ = 0;
  std::map<std::uint64_t, Pending> pending_;
  std::deque<StoreNotice> notices_;
  bool recover_queued_ = false;
  std::function<void(StoreFault)> write_failed_;
  bool finished_ = false;

  // Shared with the writer.
  mutable std::mutex mu_;
  std::condition_variable cv_;
  std::deque<Job> jobs_;
  std::deque<Answer> answers_;
  std::uint64_t answered_ = 0;
  bool stop_ = false;
  bool copy_ = false;  // the store underneath plays on a copy
  std::vector<std::string> writer_lines_;
  std::thread writer_;
  std::thread::id writer_id_;
};

}  // namespace plonky
