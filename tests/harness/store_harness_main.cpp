// plonky-store-harness: the kill and disk-full sweeps over the game's saving
// paths (tests/harness/paths/*.path).
//
//   plonky-store-harness kill [--path NAME]... [--every | --commits | --at N,N,...] [--most K] [--jobs J]
//   plonky-store-harness diskfull [--path NAME]... [--no-tmpfs] [--jobs J]
//   plonky-store-harness slowdisk --path NAME... [--slow-ms MS]
//
// Prints one line of figures a path, then the problems found; exits 1 when a
// path mixed, disagreed with its store or could not be run.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <thread>

#include "tests/harness/sweeps.h"

using namespace plonky::harness;
namespace fs = std::filesystem;

namespace {

int usage() {
  std::cerr << "usage: plonky-store-harness kill|diskfull|slowdisk [--path NAME]... [--every|--commits|--at N,N] [--most K]\n"
               "       [--jobs J] [--no-tmpfs] [--slow-ms MS] [--game FILE] [--shim FILE] [--paths DIR] [--work DIR] [--keep]\n";
  return 2;
}

// Splits at commas: "5,12" gives 5 from the text before position 1, then starts at 2, finds no
// further comma and gives 12. Text that is not a number becomes 0, which kill_points drops because
// writes count from 1.
std::vector<long> numbers(const std::string& list) {
  std::vector<long> out;
  std::size_t i = 0;
  while (i < list.size()) {
    std::size_t j = list.find(',', i);
    if (j == std::string::npos) j = list.size();
    out.push_back(std::atol(list.substr(i, j - i).c_str()));
    i = j + 1;
  }
  return out;
}

void print_problems(const std::string& path, const std::vector<std::string>& problems) {
  for (const std::string& p : problems) std::cout << "  " << path << ": " << p << "\n";
}

}  // namespace

// Parses the options, loads and picks the paths, then runs one of three modes on them. Each mode
// prints figures first and problems after, and feeds the one failed flag behind the exit code: 0
// when nothing was wrong, 1 for a problem found, 2 when the command line or the path files could
// not be used.
int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string mode = argv[1];
  if (mode != "kill" && mode != "diskfull" && mode != "slowdisk") return usage();
  SweepOptions o;
  o.tools.game = PLONKY_GAME_BINARY;
  o.tools.shim = PLONKY_STORE_SHIM;
  fs::path paths_dir = PLONKY_HARNESS_PATHS;
  o.work = fs::temp_directory_path() / ("plonky-store-harness-" + std::to_string(::getpid()));
  bool keep = false;
  bool no_tmpfs = false;  // the disk-full runs through the shim even where a tmpfs could be mounted
  std::vector<std::string> only;
  int jobs = 0;
  int slow_ms = 200;  // slowdisk: how much longer each sync takes
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read it as an option; at
    // the end of the line it gives an empty string.
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--path") only.push_back(value());
    else if (a == "--every") o.points = KillPoints::Every;
    else if (a == "--commits") o.points = KillPoints::Commits;
    else if (a == "--at") {
      // --every, --commits and --at set the same field, so the last one given wins.
      o.points = KillPoints::Listed;
      o.listed = numbers(value());
    } else if (a == "--most") o.most = static_cast<std::size_t>(std::atol(value().c_str()));
    else if (a == "--jobs") jobs = std::atoi(value().c_str());
    else if (a == "--game") o.tools.game = value();
    else if (a == "--shim") o.tools.shim = value();
    else if (a == "--paths") paths_dir = value();
    else if (a == "--work") o.work = value();
    else if (a == "--keep") keep = true;
    else if (a == "--no-tmpfs") no_tmpfs = true;
    else if (a == "--slow-ms") slow_ms = std::atoi(value().c_str());
    else return usage();
  }
  // No --jobs, or one that is zero, negative or not a number, falls back to 2 for a single named
  // path and 8 otherwise.
  if (jobs <= 0) jobs = only.size() == 1 ? 2 : 8;
  std::vector<SavingPath> paths;
  std::string error;
  if (!load_paths(paths_dir, paths, error)) {
    std::cerr << "error: " << error << "\n";
    return 2;
  }
  if (!only.empty()) {
    // The paths run in the order they were named, not sorted. For slowdisk this matters: the first
    // one's options serve the whole session, and its action is played again as the last purchase.
    std::vector<SavingPath> chosen;
    for (const std::string& name : only) {
      auto it = std::find_if(paths.begin(), paths.end(), [&](const SavingPath& p) { return p.name == name; });
      if (it == paths.end()) {
        std::cerr << "error: no saving path " << name << " in " << paths_dir << "\n";
        return 2;
      }
      chosen.push_back(*it);
    }
    paths = chosen;
  }
  std::error_code ec;
  fs::create_directories(o.work, ec);
  bool failed = false;

  if (mode == "slowdisk") {
    const SlowDiskFigures f = slow_disk_session(paths, o, slow_ms);
    std::printf("slow disk: every sync %d ms slower, %zu paths in one session\n", slow_ms, paths.size());
    std::printf("%s\n", f.frame_work.c_str());
    std::printf("after it, in the killed start: %zu frame(s) over 16.7 ms\n", f.late_long_frames.size());
    for (const std::string& l : f.late_long_frames) std::printf("  %s\n", l.c_str());
    std::printf(
        "saves reported %zu  changes held %d  changes queued %d  commands refused %zu  after the kill the store holds "
        "%s\n",
        f.saves_reported, f.held, f.queued, f.refused.size(), f.stored.c_str());
    for (const std::string& l : f.latency) std::printf("  commit to answer: %s\n", l.c_str());
    for (const std::string& r : f.refused) std::printf("  refused: %s\n", r.c_str());
    std::fflush(stdout);
    print_problems("slowdisk", f.problems);
    std::cout.flush();
    failed = !f.problems.empty();
  } else if (mode == "kill") {
    // One path at a time, its kills spread over the jobs.
    o.jobs = jobs;
    int tried = 0, before = 0, after = 0, mixed = 0;
    for (const SavingPath& p : paths) {
      const KillFigures f = kill_sweep(p, o);
      std::printf("%-24s writes %4ld  kills %4d  before %4d  after %4d  mixed %4d\n", f.path.c_str(), f.writes,
                  f.tried, f.before, f.after, f.mixed);
      // Flushed after each path, so the figures show while later paths still run, and ahead of the
      // problems written through cout.
      std::fflush(stdout);
      print_problems(f.path, f.problems);
      std::cout.flush();
      failed = failed || !f.problems.empty();
      tried += f.tried, before += f.before, after += f.after, mixed += f.mixed;
    }
    // With a single path the total would only repeat its line.
    if (paths.size() > 1)
      std::printf("%-24s             kills %4d  before %4d  after %4d  mixed %4d\n", "total", tried, before, after,
                  mixed);
  } else {
    // This has to come before any worker starts: the private mount namespace belongs to the
    // calling thread and is handed on to threads it creates later. With --no-tmpfs the call is
    // skipped, and the sweeps then go through the shim.
    const bool tmpfs = !no_tmpfs && enter_private_mounts();
    std::printf("disk full by: %s\n", tmpfs ? "a 16 MiB tmpfs filled to its last byte"
                                            : "the shim (ENOSPC on every store write; no tmpfs can be mounted here)");
    // Paths in parallel: each has its own tmpfs.
    std::vector<DiskFullFigures> figures(paths.size());
    // Each worker takes the next index and writes only that slot of figures, so no lock is needed;
    // with 3 paths and 8 jobs, at least five workers get no path and simply end.
    std::atomic<std::size_t> next{0};
    o.jobs = 1;
    auto worker = [&] {
      for (std::size_t i; (i = next++) < paths.size();) figures[i] = disk_full_sweep(paths[i], o);
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
    int agree_during = 0, agree_after = 0, before = 0, after = 0, mixed = 0;
    // Printed after the join, so the lines come in path order whichever sweep ended first.
    for (const DiskFullFigures& f : figures) {
      std::printf("%-24s %-5s  full: %-8s  space back: %-8s  restart: %-6s  refused %zu\n", f.path.c_str(),
                  f.mode.c_str(), f.during_agrees ? "agree" : "DIFFER", f.after_agrees ? "agree" : "DIFFER",
                  f.restored.empty() ? "-" : f.restored.c_str(), f.refused.size());
      std::fflush(stdout);
      print_problems(f.path, f.problems);
      std::cout.flush();
      failed = failed || !f.ok();
      agree_during += f.during_agrees, agree_after += f.after_agrees;
      // A path whose run failed has no restored state and counts in none of the three, so they can
      // add up to less than the number of paths.
      before += f.restored == "before", after += f.restored == "after", mixed += f.restored == "mixed";
    }
    if (paths.size() > 1)
      std::printf("%-24s paths %zu  full: agree %d  space back: agree %d  restart: before %d after %d mixed %d\n",
                  "total", figures.size(), agree_during, agree_after, before, after, mixed);
  }
  // The whole work folder goes, one given with --work included, unless --keep is set; an error
  // here does not change the exit code.
  if (!keep) fs::remove_all(o.work, ec);
  return failed ? 1 : 0;
}
