#pragma once
// Runs the timed sequences of a scene. Single-threaded; see routine.h.
//
// Contract:
//  - start() runs the routine synchronously up to its first wait (or its end).
//  - tick() is called once per frame, after the per-frame updates. It resumes
//    each routine whose wait is over; routines started during the tick wait for
//    the next one.
//  - A wait of s seconds started at time t ends on the first tick whose time is
//    at least t + s (a tiny tolerance absorbs the rounding of frame sums).
//  - stop_owner() stops every routine of an owner. A stopped routine is never
//    resumed again; its frame is destroyed at the next safe point, never while
//    it is running.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/routine.h"

namespace plonky {

using RoutineId = std::uint64_t;

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // `owner` is an opaque key (the behaviour); `name` is kept for the console and logs.
  RoutineId start(Routine routine, const void* owner, std::string name, double now, std::uint64_t frame);
  void tick(double now, std::uint64_t frame);

  void stop(RoutineId id);
  void stop_owner(const void* owner);
  void stop_all();

  std::size_t running() const;                       // routines not yet finished or stopped
  std::size_t running(const void* owner) const;
  std::vector<std::string> names(const void* owner) const;

 private:
  struct Entry {
    RoutineId id;
    Routine::Handle handle;
    const void* owner;
    std::string name;
    double wake_time = 0;
    std::uint64_t wake_frame = 0;  // for next_frame(): resume at a frame greater than this
    WaitKind wait = WaitKind::None;
    bool done = false;             // finished or stopped; frame destroyed on the next sweep
  };

  void step(Entry& e, double now, std::uint64_t frame);  // resume once, record the next wait
  void sweep();

  std::vector<Entry> entries_;
  RoutineId next_id_ = 1;
  int running_depth_ = 0;  // > 0 while some routine is being resumed
};

}  // namespace plonky
