/*
 * Keeps a list of suspended coroutines and resumes each one when its wait is over. start() and
 * tick() both work on a copy of an entry, pass it to step(), then find the entry again by id and
 * write the copy back. The stop methods only set done; sweep() destroys the frames and drops the
 * entries, and start() and the stop methods leave it alone while running_depth_ is above 0.
 */
#include "platform/scheduler.h"

#include <algorithm>

namespace plonky {

namespace {
constexpr double kTimeTolerance = 1e-9;
}

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineId Scheduler::start(Routine routine, const void* owner, std::string name, double now, std::uint64_t frame) {
  // The entry takes over the coroutine handle here. An empty routine gives id 0, which no entry
  // gets because ids begin at 1.
  Routine::Handle h = routine.release();
  if (!h) return 0;
  RoutineId id = next_id_++;
  entries_.push_back(Entry{id, h, owner, std::move(name)});
  // Run at once up to the first wait. The entry may move while the routine runs
  // (it can start others), so step through its index, not a reference.
  std::size_t index = entries_.size() - 1;
  ++running_depth_;
  Entry copy = entries_[index];
  step(copy, now, frame);
  --running_depth_;
  for (auto& e : entries_)
    if (e.id == id) {
      // The routine may have stopped itself or its owner while it ran. That mark sits in the list,
      // not in the copy, so it is saved before the copy overwrites it.
      bool stopped = e.done;
      e = copy;
      e.done = e.done || stopped;
      break;
    }
  if (running_depth_ == 0) sweep();
  return id;
}

void Scheduler::step(Entry& e, double now, std::uint64_t frame) {
  auto& p = e.handle.promise();
  p.wait = WaitKind::None;
  e.handle.resume();
  if (e.handle.done()) {
    e.done = true;
    return;
  }
  e.wait = p.wait;
  // A wait of 0.5 s begun at 2.0 gives wake_time 2.5, which tick() compares with its own time.
  if (p.wait == WaitKind::Seconds) e.wake_time = now + p.wait_seconds;
  e.wake_frame = frame;
}

void Scheduler::tick(double now, std::uint64_t frame) {
  // Only routines that exist now are considered; ones started meanwhile wait a frame.
  std::vector<RoutineId> due;
  for (const auto& e : entries_) {
    if (e.done) continue;
    // A timed wait also needs a later frame, so even a wait of 0 s lets one frame pass.
    bool ready = (e.wait == WaitKind::NextFrame && frame > e.wake_frame) ||
                 (e.wait == WaitKind::Seconds && now + kTimeTolerance >= e.wake_time && frame > e.wake_frame) ||
                 e.wait == WaitKind::None;
    if (ready) due.push_back(e.id);
  }
  ++running_depth_;
  for (RoutineId id : due) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end() || it->done) continue;  // stopped by an earlier routine this tick
    Entry copy = *it;
    step(copy, now, frame);
    auto again = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (again != entries_.end()) {
      bool stopped = again->done;
      *again = copy;
      again->done = again->done || stopped;
    }
  }
  --running_depth_;
  sweep();
}

void Scheduler::stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id) e.done = true;
  if (running_depth_ == 0) sweep();
}

void Scheduler::stop_owner(const void* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.done = true;
  if (running_depth_ == 0) sweep();
}

void Scheduler::stop_all() {
  for (auto& e : entries_) e.done = true;
  if (running_depth_ == 0) sweep();
}

// Must run only when no routine is on the call stack, since destroying a coroutine that is
// executing is undefined behaviour.
void Scheduler::sweep() {
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
    if (!e.done) return false;
    if (e.handle) e.handle.destroy();
    e.handle = {};
    return true;
  });
  entries_.erase(it, entries_.end());
}

std::size_t Scheduler::running() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.done; }));
}

std::size_t Scheduler::running(const void* owner) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [owner](const Entry& e) { return !e.done && e.owner == owner; }));
}

std::vector<std::string> Scheduler::names(const void* owner) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (!e.done && e.owner == owner) out.push_back(e.name);
  return out;
}

}  // namespace plonky
