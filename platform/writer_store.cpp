/*
 * Serves reads from a map in memory and turns each write, batch and recovery into a numbered job
 * for the store underneath. write_op and commit_then build jobs, send numbers them and queues them
 * for the writer thread or runs them on the spot, and run turns each one into an answer. Answers
 * wait in a queue until deliver passes them to apply_answer on the main thread, which corrects the
 * map after a failure and calls the waiting callback. The mutex guards the two queues, the answer
 * count and the copy flag; the map, batch and pending records belong to the main thread and take
 * no lock.
 */
#include "platform/writer_store.h"

#include <algorithm>
#include <utility>

namespace plonky {

namespace {
using Clock = std::chrono::steady_clock;

// An absent key comes back as nullopt, which apply_answer takes as an order to erase it from the
// memory copy.
std::optional<ProfileStore::Value> value_in(const std::string& key,
                                            const std::map<std::string, ProfileStore::Value>& all) {
  const auto it = all.find(key);
  if (it == all.end()) return std::nullopt;
  return it->second;
}
}  // namespace

WriterStore::WriterStore(ProfileStore& inner, Options options) : inner_(inner), o_(std::move(options)) {
#ifdef __EMSCRIPTEN__
  o_.own_thread = false;  // the browser build has no threads
#endif
  // Both reads of the inner store must come before the thread starts, because from then on it
  // belongs to the writer. No job can be sent until the constructor ends, so writer_id_ is set
  // before the writer runs anything that could log.
  mirror_ = inner_.dump();
  copy_ = inner_.plays_on_copy();
  if (o_.own_thread) {
    writer_ = std::thread([this] { writer_loop(); });
    writer_id_ = writer_.get_id();
  }
}

// The three seconds bound the wait for queued jobs; a job already running is still joined to its
// end.
WriterStore::~WriterStore() { finish(std::chrono::milliseconds(3000)); }

void WriterStore::log(const std::string& line) {
  if (o_.log) o_.log(line);
}

std::int32_t WriterStore::get_int(const std::string& key) {
  const auto it = mirror_.find(key);
  if (it == mirror_.end()) return 0;
  // A key that holds the other type reads like a missing one: 0 here, an empty string in
  // get_string.
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : 0;
}

std::string WriterStore::get_string(const std::string& key) {
  const auto it = mirror_.find(key);
  if (it == mirror_.end()) return {};
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string{};
}

bool WriterStore::has_key(const std::string& key) { return mirror_.contains(key); }

bool WriterStore::set_int(const std::string& key, std::int32_t value) {
  write_op({Op::Kind::SetInt, key, value, {}});
  // Inside a batch the outcome belongs to the commit, and without answer_inline it is not known
  // yet, so both answer true. Inline, write_op has already waited and applied the answer, so
  // last_fault() tells how this write went.
  return depth_ > 0 || !o_.answer_inline || last_fault() == StoreFault::None;
}

bool WriterStore::set_string(const std::string& key, const std::string& value) {
  write_op({Op::Kind::SetString, key, 0, value});
  return depth_ > 0 || !o_.answer_inline || last_fault() == StoreFault::None;
}

bool WriterStore::delete_key(const std::string& key) {
  write_op({Op::Kind::Delete, key, 0, {}});
  return depth_ > 0 || !o_.answer_inline || last_fault() == StoreFault::None;
}

bool WriterStore::delete_all() {
  write_op({Op::Kind::DeleteAll, {}, 0, {}});
  return depth_ > 0 || !o_.answer_inline || last_fault() == StoreFault::None;
}

// The memory copy changes at once; the write goes with the open batch, or on
// its own.
void WriterStore::write_op(Op op) {
  // before_ keeps the value each key had when the batch began, so the first touch wins: with coins
  // at 10, setting 20 and then 30 leaves 10 here. A key that did not exist is stored as nullopt,
  // which makes rollback erase it. This must run before the switch below changes mirror_.
  if (depth_ > 0) {
    if (op.kind == Op::Kind::DeleteAll) {
      for (const auto& [k, v] : mirror_) before_.try_emplace(k, v);
      batch_wipes_ = true;
    } else if (!before_.contains(op.key)) {
      const auto it = mirror_.find(op.key);
      before_.emplace(op.key, it == mirror_.end() ? std::nullopt : std::optional<Value>(it->second));
    }
  }
  switch (op.kind) {
    case Op::Kind::SetInt: mirror_[op.key] = op.ival; break;
    case Op::Kind::SetString: mirror_[op.key] = op.sval; break;
    case Op::Kind::Delete: mirror_.erase(op.key); break;
    case Op::Kind::DeleteAll: mirror_.clear(); break;
  }
  report(StoreFault::None);
  if (depth_ > 0) {
    batch_.push_back(std::move(op));
    return;
  }
  Pending p;
  p.plain = true;
  // A wipe names no keys; send records it in wiped_by_, which stands for all of them.
  p.wipe = op.kind == Op::Kind::DeleteAll;
  if (!p.wipe) p.keys.push_back(op.key);
  Job job;
  job.ops.push_back(std::move(op));
  const std::uint64_t seq = send(std::move(job), std::move(p));
  if (o_.answer_inline) wait_for(seq, std::chrono::milliseconds::max());
}

// Nested begins only raise the depth; the outermost one starts the records afresh.
bool WriterStore::begin() {
  if (depth_++ == 0) {
    batch_.clear();
    before_.clear();
    batch_wipes_ = false;
  }
  return report(StoreFault::None);
}

bool WriterStore::commit() {
  bool result = false;
  bool known = false;
  // Read before commit_then lowers the depth: the lambda answers for the outermost commit, while
  // an inner one has no result of its own yet and returns true.
  const bool outer = depth_ == 1;
  commit_then([&](bool landed) {
    result = landed;
    known = true;
  });
  if (!outer) return true;
  // commit_then may have answered already (inline); otherwise wait for it.
  if (!known) wait_for(sent_, std::chrono::milliseconds::max());
  return result;
}

bool WriterStore::commit_then(std::function<void(bool landed)> answered) {
  if (depth_ == 0) {
    report(StoreFault::None);
    answered(true);
    return true;
  }
  // An inner commit sends nothing. Its writes stay in batch_ and go out with the outermost commit
  // as one job.
  if (--depth_ > 0) return report(StoreFault::None);
  Pending p;
  p.answered = std::move(answered);
  p.wipe = batch_wipes_;
  // before_ holds each touched key once, however often the batch wrote it, so it doubles as the
  // list of keys for last_sent_.
  for (const auto& [k, v] : before_) p.keys.push_back(k);
  Job job;
  job.batch = true;
  job.ops = std::move(batch_);
  batch_.clear();
  before_.clear();
  const std::uint64_t seq = send(std::move(job), std::move(p));
  if (o_.answer_inline) {
    wait_for(seq, std::chrono::milliseconds::max());
    return last_fault() == StoreFault::None;
  }
  return true;
}

// Drops the whole batch at whatever depth it is called. Nothing of it has been sent, so putting
// back the values in before_ is enough and the writer is not involved.
void WriterStore::rollback() {
  if (depth_ == 0) return;
  depth_ = 0;
  for (auto& [k, v] : before_) {
    if (v) mirror_[k] = std::move(*v);
    else mirror_.erase(k);
  }
  before_.clear();
  batch_.clear();
  batch_wipes_ = false;
}

bool WriterStore::plays_on_copy() const {
  std::lock_guard lock(mu_);
  return copy_;
}

void WriterStore::recover() {
  // One look at a time: the flag stays up until apply_answer handles the result. The empty Pending
  // sent below, neither plain nor with a callback, is how apply_answer recognises this kind of
  // job.
  if (recover_queued_ || depth_ > 0 || finished_) return;
  recover_queued_ = true;
  Job job;
  job.recover = true;
  const std::uint64_t seq = send(std::move(job), {});
  if (o_.answer_inline) wait_for(seq, std::chrono::milliseconds::max());
}

StoreNotice WriterStore::take_notice() {
  if (notices_.empty()) return {};
  StoreNotice n = notices_.front();
  notices_.pop_front();
  return n;
}

std::uint64_t WriterStore::send(Job job, Pending pending) {
  // Numbers start at 1, so 0 in wiped_by_ means that no wipe was ever sent. The pending record is
  // stored before the job can run, so its answer finds it.
  const std::uint64_t seq = ++sent_;
  job.seq = seq;
  for (const std::string& k : pending.keys) last_sent_[k] = seq;
  if (pending.wipe) wiped_by_ = seq;
  pending_.emplace(seq, std::move(pending));
  if (finished_) {
    // After quitting nothing reaches the disk: answered as refused at once.
    Answer a;
    a.seq = seq;
    a.landed = false;
    a.fault = StoreFault::Io;
    std::lock_guard lock(mu_);
    answers_.push_back(std::move(a));
    ++answered_;
    return seq;
  }
  // The job runs at once, but its answer still goes through answers_, so callbacks run from
  // deliver() here too and not in the middle of send.
  if (!o_.own_thread) {
    Answer a = run(job);
    std::lock_guard lock(mu_);
    copy_ = inner_.plays_on_copy();
    answers_.push_back(std::move(a));
    ++answered_;
    return seq;
  }
  {
    std::lock_guard lock(mu_);
    jobs_.push_back(std::move(job));
  }
  cv_.notify_all();
  return seq;
}

// On the writer: the store underneath is touched only here.
WriterStore::Answer WriterStore::run(const Job& job) {
  Answer a;
  a.seq = job.seq;
  if (job.recover) {
    inner_.recover();
    a.notice = inner_.take_notice();
    return a;
  }
  const auto apply = [this](const Op& op) {
    switch (op.kind) {
      case Op::Kind::SetInt: return inner_.set_int(op.key, op.ival);
      case Op::Kind::SetString: return inner_.set_string(op.key, op.sval);
      case Op::Kind::Delete: return inner_.delete_key(op.key);
      case Op::Kind::DeleteAll: return inner_.delete_all();
    }
    return false;
  };
  bool landed = true;
  if (job.batch) {
    inner_.begin();
    for (const Op& op : job.ops) apply(op);
    landed = inner_.commit();
  } else {
    for (const Op& op : job.ops) landed = apply(op) && landed;
  }
  a.landed = landed;
  a.fault = landed ? StoreFault::None : inner_.last_fault();
  // A store that refuses without naming a fault is reported as Io, so a failed job never carries
  // None.
  if (a.fault == StoreFault::None && !landed) a.fault = StoreFault::Io;
  a.kept = !landed && inner_.plays_on_copy();
  if (!landed && !a.kept) {
    // What is really there, so the memory copy keeps nothing of the failure.
    const std::map<std::string, Value> all = inner_.dump();
    // Example: a failed batch set a and b and wiped in between, while the store holds a=1 and c=2.
    // The loop records a=1 and b as absent, and the wipe then adds c=2, since the memory copy had
    // lost that key as well.
    for (const Op& op : job.ops) {
      if (op.kind == Op::Kind::DeleteAll) a.wiped = true;
      else a.actual[op.key] = value_in(op.key, all);
    }
    if (a.wiped)
      for (const auto& [k, v] : all) a.actual[k] = v;
  }
  return a;
}

void WriterStore::writer_loop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mu_);
      cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      // A stop request ends the loop only once the queue is empty, which is why finish clears
      // jobs_ under the same lock that sets stop_.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Answer a = run(job);
    // Asked on the writer's thread and outside the lock, then published with the answer, so
    // plays_on_copy() never has to reach into the inner store from the main thread.
    const bool copy = inner_.plays_on_copy();
    {
      std::lock_guard lock(mu_);
      copy_ = copy;
      answers_.push_back(std::move(a));
      ++answered_;
    }
    cv_.notify_all();
  }
}

// A failed job leaves each key it touched as the store holds it, unless a
// later job wrote the key again (that one's answer decides).
void WriterStore::apply_answer(Answer& a) {
  auto it = pending_.find(a.seq);
  Pending p;
  if (it != pending_.end()) {
    p = std::move(it->second);
    pending_.erase(it);
  }
  ++delivered_;
  if (!p.answered && !p.plain) {  // a look at the file
    recover_queued_ = false;
    if (a.notice.kind != StoreNotice::Kind::None) notices_.push_back(a.notice);
    return;
  }
  if (!a.landed && !a.kept) {
    const bool wiped = a.wiped;
    // Compares the key's latest writer with this job. If job 5 fails and job 7 has written coins
    // again, 7 > 5 and coins keeps the value from job 7. A later wipe counts as a write of every
    // key.
    const auto untouched_since = [&](const std::string& key) {
      const auto s = last_sent_.find(key);
      const std::uint64_t last = std::max(s == last_sent_.end() ? 0 : s->second, wiped_by_);
      return last <= a.seq;
    };
    // After a failed wipe, actual lists the store's whole content, so a key in memory that it
    // lacks goes too, unless a later job wrote it.
    if (wiped)
      for (auto m = mirror_.begin(); m != mirror_.end();)
        m = (!a.actual.contains(m->first) && untouched_since(m->first)) ? mirror_.erase(m) : std::next(m);
    for (auto& [k, v] : a.actual) {
      if (!untouched_since(k)) continue;
      if (v) mirror_[k] = std::move(*v);
      else mirror_.erase(k);
    }
  }
  report(a.landed ? StoreFault::None : a.fault);
  if (p.plain) {
    // Answered inline, the caller got the answer itself, as from any store.
    if (!a.landed && !o_.answer_inline) {
      log(std::string("store writer: a write could not land (") + fault_name(a.fault) + ")");
      if (write_failed_) write_failed_(a.fault);
    }
    return;
  }
  if (p.answered) p.answered(a.landed);
}

void WriterStore::deliver() {
  std::deque<Answer> got;
  std::vector<std::string> lines;
  {
    std::lock_guard lock(mu_);
    got.swap(answers_);
    lines.swap(writer_lines_);
  }
  for (const std::string& line : lines) log(line);
  for (Answer& a : got) apply_answer(a);
}

void WriterStore::log_line(const std::string& line) {
  if (o_.own_thread && std::this_thread::get_id() == writer_id_) {
    std::lock_guard lock(mu_);
    writer_lines_.push_back(line);
    return;
  }
  log(line);
}

bool WriterStore::wait_for(std::uint64_t seq, std::chrono::milliseconds bound) {
  bool reached = true;
  {
    std::unique_lock lock(mu_);
    // While the writer runs, jobs are answered in the order of their numbers, one answer each, so
    // a count of seq means that job seq is done.
    const auto reached_seq = [&] { return answered_ >= seq; };
    if (bound == std::chrono::milliseconds::max()) cv_.wait(lock, reached_seq);
    else reached = cv_.wait_for(lock, bound, reached_seq);
  }
  // Runs even when the bound ran out, so answers that did arrive are not held back.
  deliver();
  return reached;
}

bool WriterStore::settle(std::chrono::milliseconds bound) {
  // Answers may open new jobs (a presentation that writes): settle those too.
  const auto until = bound == std::chrono::milliseconds::max() ? Clock::time_point::max() : Clock::now() + bound;
  // sent_ is read again on each pass because callbacks run by wait_for can send more jobs. The
  // time left is worked out anew from one fixed deadline, so such jobs cannot stretch the bound.
  while (sent_ > delivered_) {
    const auto left = until == Clock::time_point::max()
                          ? std::chrono::milliseconds::max()
                          : std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() < 0) return false;
    if (!wait_for(sent_, left) && sent_ > delivered_) return false;
  }
  return true;
}

void WriterStore::finish(std::chrono::milliseconds bound) {
  if (finished_) return;
  const auto start = Clock::now();
  const std::size_t waiting = in_flight();
  const bool all = settle(bound);
  std::size_t dropped = 0;
  {
    // Emptying the queue and raising stop_ in one step leaves the writer nothing to take once its
    // current job ends. The deliver() after the join picks up that last job's answer.
    std::lock_guard lock(mu_);
    dropped = jobs_.size();
    jobs_.clear();
    stop_ = true;
  }
  cv_.notify_all();
  if (writer_.joinable()) writer_.join();  // at most the job it is in
  deliver();
  finished_ = true;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  if (waiting > 0 || !all)
    log("store writer: quit waited " + std::to_string(ms) + " ms for " + std::to_string(waiting) + " job(s); " +
        (all ? std::string("all written") : std::to_string(dropped) + " not written (the wait ran out)"));
  // Jobs dropped unanswered are answered as refused, so no one waits on them.
  while (!pending_.empty()) {
    Answer a;
    a.seq = pending_.begin()->first;
    a.landed = false;
    a.fault = StoreFault::Io;
    a.kept = true;  // the memory copy is left as it is: the session ends
    apply_answer(a);
  }
}

}  // namespace plonky
