// The disk-full sweep: the disk fills just before a saving path's action; the
// game must keep what it shows and what its store holds in agreement while the
// disk is full, after the space comes back, and across a restart.
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <thread>

#include "tests/harness/store_state.h"
#include "tests/harness/sweeps.h"

namespace plonky::harness {

namespace fs = std::filesystem;

namespace {

bool g_tmpfs = false;

// The four lines the disk-full script ends with: stored and live snapshots,
// with the disk full and then with space again.
bool last_four(const GameRun& r, std::vector<std::string>& out) {
  const std::vector<std::string> l = lines_of(r.out);
  if (l.size() < 4) return false;
  out.assign(l.end() - 4, l.end());
  return true;
}

// True when the game and its store agree; otherwise the problem is added.
bool agrees(std::vector<std::string>& problems, const std::string& title, const std::string& stored,
            const std::string& live) {
  const std::vector<std::string> d = disagreements(stored, live, 6);
  if (d.empty()) return true;
  std::string line = title;
  for (const std::string& one : d) line += "\n      " + one;
  problems.push_back(line);
  return false;
}

}  // namespace

bool enter_private_mounts() {
  if (unshare(CLONE_NEWNS) != 0) return false;
  // Mounts made from here on stay in this process and its children, and go
  // when the last of them ends.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const fs::path probe_dir = fs::temp_directory_path() / ("plonky-tmpfs-probe-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::create_directories(probe_dir, ec);
  g_tmpfs = mount("tmpfs", probe_dir.c_str(), "tmpfs", 0, "size=1m") == 0;
  if (g_tmpfs) umount2(probe_dir.c_str(), MNT_DETACH);
  fs::remove(probe_dir, ec);
  return g_tmpfs;
}

DiskFullFigures disk_full_sweep(const SavingPath& p, const SweepOptions& o) {
  DiskFullFigures f;
  f.path = p.name;
  f.mode = g_tmpfs ? "tmpfs" : "shim";
  const fs::path dir = fs::absolute(o.work / ("full-" + p.name));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);

  // The state without the action and with it, on a disk with room.
  const fs::path before_dir = dir / "before", after_dir = dir / "after";
  GameRun before;
  std::thread other([&] { before = run_game(o.tools, before_dir, disk_full_script(p, false), p.options, {}); });
  const GameRun after = run_game(o.tools, after_dir, disk_full_script(p, true), p.options, {});
  other.join();
  std::vector<std::string> free_lines;
  if (before.status != 0 || after.status != 0 || !last_four(after, free_lines)) {
    f.problems.push_back("the path's script failed: " + first_error(before.status != 0 ? before : after));
    return f;
  }
  for (const std::string& l : lines_of(after.err))
    if (l.rfind("error:", 0) == 0) f.problems.push_back("on a disk with room, refused: " + l);
  agrees(f.problems, "on a disk with room, the game holds what its store does not:", free_lines[2], free_lines[3]);
  StoreState s_before, s_after, s_full;
  std::string why;
  if (!probe(o, p, before_dir, s_before, why) || !probe(o, p, after_dir, s_after, why)) {
    f.problems.push_back(why);
    return f;
  }

  // The run on a full disk: a small tmpfs filled to the last byte when this
  // machine lets us mount one, else the shim failing every write with ENOSPC.
  const fs::path data = dir / "full";
  fs::create_directories(data, ec);
  bool mounted = false;
  if (g_tmpfs) mounted = mount("tmpfs", data.c_str(), "tmpfs", 0, "size=16m") == 0;
  if (g_tmpfs && !mounted) f.mode = "shim";
  std::map<std::string, std::string> env = {{"PLONKY_SHIM_FILES", (data / "profile.sqlite3").string()},
                                            {"PLONKY_SHIM_ARM", mark_text(kFullMark)},
                                            {"PLONKY_SHIM_SPACE", mark_text(kSpaceMark)},
                                            {"PLONKY_SHIM_FULL", mounted ? "fill:" + data.string() : "enospc"}};
  const GameRun full = run_game(o.tools, data, disk_full_script(p, true), p.options, env);
  fs::remove(data / "harness-filler", ec);  // the space is back whatever the run did
  std::vector<std::string> l;
  if (full.status != 0 || !last_four(full, l)) {
    f.problems.push_back("the run on a full disk failed: " + first_error(full));
  } else {
    for (const std::string& e : lines_of(full.err))
      if (e.rfind("error:", 0) == 0) f.refused.push_back(e.substr(7));
    f.during_agrees = agrees(f.problems, "disk full: the game holds what its store does not:", l[0], l[1]);
    f.after_agrees = agrees(f.problems, "space back: the game holds what its store does not:", l[2], l[3]);
    if (!probe(o, p, data, s_full, why)) {
      f.problems.push_back(why);
    } else if (s_full == s_before) {
      f.restored = "before";
    } else if (s_full == s_after) {
      f.restored = "after";
    } else {
      f.restored = "mixed";
      std::string line = "restart: mixed; against before:";
      for (const std::string& d : differences(s_before, s_full, 6)) line += "\n      " + d;
      line += "\n    against after:";
      for (const std::string& d : differences(s_full, s_after, 6)) line += "\n      " + d;
      f.problems.push_back(line);
    }
  }
  if (mounted) umount2(data.c_str(), MNT_DETACH);
  fs::remove_all(dir, ec);
  return f;
}

}  // namespace plonky::harness
