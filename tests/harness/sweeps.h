#pragma once
// The kill sweep and the disk-full sweep over the saving paths.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/harness/game_run.h"
#include "tests/harness/saving_path.h"
#include "tests/harness/store_state.h"

namespace plonky::harness {

// Which kill points a sweep tries, counted in writes to the store's files
// after the set-up.
enum class KillPoints {
  Every,    // each write of the action, 1 to the last
  Commits,  // the first write of each commit, the write after the last one,
            // and one in the middle of the longest commit (a torn commit)
  Listed,   // the given numbers
};

struct SweepOptions {
  Tools tools;
  std::filesystem::path work;  // scratch folder, one subfolder a run
  KillPoints points = KillPoints::Commits;
  std::vector<long> listed;
  std::size_t most = 0;  // at most this many kill points, spread evenly (0: all)
  int jobs = 1;
  bool verbose = false;
};

struct KillFigures {
  std::string path;
  long writes = 0;  // writes of the action, after the set-up
  int tried = 0, before = 0, after = 0, mixed = 0;
  std::vector<std::string> problems;  // one line each: mixes, runs that failed
};

// Restarts the game on `data` and reads what it restored; false with the reason.
bool probe(const SweepOptions& options, const SavingPath& path, const std::filesystem::path& data, StoreState& state,
           std::string& why);

// Kills the game at each chosen point of the path's action, restarts it on
// the same folder and classifies what the store restored.
KillFigures kill_sweep(const SavingPath& path, const SweepOptions& options);

struct DiskFullFigures {
  std::string path;
  std::string mode;          // "tmpfs" or "shim"
  bool during_agrees = false;  // with the disk full: live state == stored snapshot
  bool after_agrees = false;   // once space came back and the retries ran
  std::string restored;        // "before", "after" or "mixed"
  std::vector<std::string> refused;   // action commands the game refused
  std::vector<std::string> problems;
  bool ok() const { return problems.empty(); }
};

// Fills the disk just before the path's action, plays it, frees the space,
// and checks that the game and its store agree all the way.
DiskFullFigures disk_full_sweep(const SavingPath& path, const SweepOptions& options);

// Whether a tmpfs can be mounted for the disk-full runs (a private mount
// namespace of this process; root only). Call once, before any run.
bool enter_private_mounts();

// The slow-disk session: the paths' set-ups and actions one after the other
// (the first one's purchase again at the end), with every sync `slow_ms`
// slower and the store answering between frames, killed at a mark.
inline constexpr const char* kKillMark = "harness-kill";
struct SlowDiskFigures {
  std::string frame_work;           // the game's own figure line, before the last start
  std::vector<std::string> late_long_frames;  // frames over 16.7 ms after it
  std::size_t saves_reported = 0;   // "Saved:" lines before the kill
  int held = 0;                     // changes held while another was saved
  int queued = 0;                   // changes the game started that waited for another's answer
  std::vector<std::string> latency;  // the writer's answer times, one line a start
  std::string stored;               // what the store held after the kill
  std::vector<std::string> refused;   // session commands that failed
  std::vector<std::string> problems;
};
std::string slow_disk_script(const std::vector<SavingPath>& session);
SlowDiskFigures slow_disk_session(const std::vector<SavingPath>& session, const SweepOptions& options, int slow_ms);

}  // namespace plonky::harness
