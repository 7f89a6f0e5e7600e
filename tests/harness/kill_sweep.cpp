// The kill sweep: for one saving path, the state the store restores after a
// kill at each chosen write must be exactly the state before the action or
// exactly the state after it.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "tests/harness/store_state.h"
#include "tests/harness/sweeps.h"

namespace plonky::harness {

namespace fs = std::filesystem;

namespace {

struct Trace {
  long writes = 0;
  std::vector<long> commit_ends;  // writes counted when the log was synced
};

Trace read_trace(const fs::path& trace_file, const fs::path& count_file) {
  Trace t;
  std::ifstream count(count_file);
  count >> t.writes;
  std::ifstream in(trace_file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream s(line);
    std::string kind, file;
    long n = 0;
    s >> kind >> n;
    if (kind != "S") continue;
    s >> file;
    if (file == "-wal" && (t.commit_ends.empty() || t.commit_ends.back() != n)) t.commit_ends.push_back(n);
  }
  return t;
}

std::vector<long> kill_points(const Trace& t, const SweepOptions& o) {
  std::vector<long> n;
  if (o.points == KillPoints::Listed) {
    for (long k : o.listed)
      if (k >= 1 && k <= t.writes) n.push_back(k);
    return n;
  }
  if (o.points == KillPoints::Every) {
    for (long k = 1; k <= t.writes; ++k) n.push_back(k);
    return n;
  }
  // Every kill inside one commit restores the same state as a kill at its
  // first write (the log's checksums drop a torn commit), so the commits'
  // first writes reach every state a kill can leave; the middle of the longest
  // commit checks that claim once.
  long start = 1, longest_start = 1, longest = 0;
  n.push_back(1);
  for (long end : t.commit_ends) {
    if (end - start + 1 > longest) {
      longest = end - start + 1;
      longest_start = start;
    }
    if (end + 1 <= t.writes) n.push_back(end + 1);
    start = end + 1;
  }
  if (longest > 2) n.push_back(longest_start + longest / 2);
  std::sort(n.begin(), n.end());
  n.erase(std::unique(n.begin(), n.end()), n.end());
  if (o.most >= 2 && n.size() > o.most) {
    // The first and the last kept, the rest spread between them.
    std::vector<long> spread;
    for (std::size_t i = 0; i < o.most; ++i) spread.push_back(n[i * (n.size() - 1) / (o.most - 1)]);
    n = spread;
  }
  return n;
}

std::map<std::string, std::string> shim_env(const fs::path& data, const fs::path& base) {
  return {{"PLONKY_SHIM_FILES", (data / "profile.sqlite3").string()},
          {"PLONKY_SHIM_ARM", mark_text(kArmMark)},
          {"PLONKY_SHIM_COUNT_FILE", base.string() + ".count"},
          {"PLONKY_SHIM_TRACE", base.string() + ".trace"}};
}

}  // namespace

bool probe(const SweepOptions& o, const SavingPath& p, const fs::path& data, StoreState& state, std::string& why) {
  const GameRun r = run_game(o.tools, data, probe_script(), p.options, {});
  if (r.status != 0) {
    why = "the restart failed: " + first_error(r);
    return false;
  }
  state = parse_keys(lines_of(r.out));
  return true;
}

KillFigures kill_sweep(const SavingPath& p, const SweepOptions& o) {
  KillFigures f;
  f.path = p.name;
  const fs::path dir = fs::absolute(o.work / ("kill-" + p.name));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);

  // The two states a kill may leave: the set-up alone, and the action done.
  // Both at once, each followed by its restart; the one with the action also
  // counts its writes and traces its commits.
  const fs::path before_dir = dir / "before";
  const fs::path after_dir = dir / "after";
  GameRun before, after;
  StoreState s_before, s_after;
  std::string why_before, why_after;
  bool probed_before = false, probed_after = false;
  {
    std::thread other([&] {
      before = run_game(o.tools, before_dir, kill_script(p, false), p.options, {});
      probed_before = before.status == 0 && probe(o, p, before_dir, s_before, why_before);
    });
    after = run_game(o.tools, after_dir, kill_script(p, true), p.options, shim_env(after_dir, after_dir));
    probed_after = after.status == 0 && probe(o, p, after_dir, s_after, why_after);
    other.join();
  }
  if (before.status != 0 || after.status != 0) {
    f.problems.push_back("the path's script failed: " + first_error(before.status != 0 ? before : after));
    return f;
  }
  if (!probed_before || !probed_after) {
    f.problems.push_back(probed_before ? why_after : why_before);
    return f;
  }
  if (s_before == s_after) {
    f.problems.push_back("the action changes nothing that a restart restores");
    return f;
  }
  const Trace trace = read_trace(after_dir.string() + ".trace", after_dir.string() + ".count");
  f.writes = trace.writes;
  const std::vector<long> points = kill_points(trace, o);

  std::mutex m;
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i; (i = next++) < points.size();) {
      const long n = points[i];
      const fs::path data = dir / ("kill" + std::to_string(n));
      auto env = shim_env(data, data);
      env["PLONKY_SHIM_KILL_AT"] = std::to_string(n);
      const GameRun r = run_game(o.tools, data, kill_script(p, true), p.options, env);
      StoreState s;
      std::string reason;
      std::string line;
      int kind = -1;  // 0 before, 1 after, 2 mixed
      if (!r.killed) {
        line = "write " + std::to_string(n) + ": the game was not killed there (" + first_error(r) + ")";
      } else if (!probe(o, p, data, s, reason)) {
        line = "write " + std::to_string(n) + ": " + reason;
      } else if (s == s_before) {
        kind = 0;
      } else if (s == s_after) {
        kind = 1;
      } else {
        kind = 2;
        line = "write " + std::to_string(n) + ": mixed; against before:";
        for (const std::string& d : differences(s_before, s, 6)) line += "\n      " + d;
        line += "\n    against after:";
        for (const std::string& d : differences(s, s_after, 6)) line += "\n      " + d;
      }
      fs::remove_all(data, ec);
      std::lock_guard<std::mutex> lock(m);
      ++f.tried;
      if (kind == 0) ++f.before;
      if (kind == 1) ++f.after;
      if (kind == 2) ++f.mixed;
      if (!line.empty()) f.problems.push_back(line);
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < std::max(1, o.jobs); ++j) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();
  std::sort(f.problems.begin(), f.problems.end(), [](const std::string& a, const std::string& b) {
    return std::atol(a.c_str() + 6) < std::atol(b.c_str() + 6);
  });
  return f;
}

}  // namespace plonky::harness
