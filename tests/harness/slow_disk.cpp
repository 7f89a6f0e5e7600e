// The slow-disk session: the game plays a run of purchases, claims, a match and
// settings changes (each path from a fresh start of the same profile) with every disk sync 200 ms slower, its store answering
// between frames as in the window, and is killed right after a last purchase.
// It prints each frame's own work; a save the game reported before the kill
// must be in the store when it starts again.
#include <fstream>
#include <sstream>

#include "tests/harness/sweeps.h"

namespace plonky::harness {

namespace fs = std::filesystem;

namespace {

// The lines every path's set-up begins with on a first run: the language and
// the name. A later segment starts on a profile that has both.
bool first_run_line(const std::string& line) {
  return line.rfind("tap @Languages.", 0) == 0 || line.rfind("type @AutManager.IF", 0) == 0 ||
         line.rfind("tap @AutManager.savebtn", 0) == 0;
}

// What a "Saved: ..." log line says was written: the whole text, or its first
// bytes and its size when the log shortened it.
struct Reported {
  std::string text;
  std::size_t bytes = 0;  // 0: `text` is whole
};

bool same(const Reported& r, const std::string& stored) {
  if (r.bytes == 0) return r.text == stored;
  return stored.size() == r.bytes && stored.compare(0, r.text.size(), r.text) == 0;
}

std::vector<Reported> reported_saves(const fs::path& log_file) {
  std::vector<Reported> out;
  std::ifstream in(log_file);
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find("Saved: ");
    if (at == std::string::npos) continue;
    std::string text = line.substr(at + 7);
    Reported r;
    const std::size_t cut = text.rfind("... (");
    if (cut != std::string::npos && text.size() > 7 && text.compare(text.size() - 7, 7, " bytes)") == 0) {
      r.bytes = std::strtoul(text.c_str() + cut + 5, nullptr, 10);
      text.resize(cut);
    }
    r.text = std::move(text);
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace

std::string slow_disk_script(const std::vector<SavingPath>& session) {
  std::string s;
  bool first = true;
  for (const SavingPath& p : session) {
    // Each segment from the menu of a fresh start (the quit waits for the writer).
    if (!first) s += "restart\n";
    s += "mark slowdisk-segment-" + p.name + "\n";
    for (const std::string& l : p.setup)
      if (first || !first_run_line(l)) s += "try " + l + "\n";
    // A player's pause after each tap: a purchase shows once its answer came.
    for (const std::string& l : p.action) s += "try " + l + "\n" + (l.rfind("tap ", 0) == 0 ? "wait 0.5\n" : "");
    s += "wait 1\n";  // the last answers come in
    first = false;
  }
  // A last purchase whose answer may still be on its way when the game dies
  // (the restart before it logs the frame figure of everything before).
  if (!session.empty()) {
    s += "restart\n";
    for (const std::string& l : session.front().setup)
      if (!first_run_line(l)) s += "try " + l + "\n";
    for (const std::string& l : session.front().action) s += "try " + l + "\n";
  }
  s += mark_line(kKillMark) + "\nwait 5\nquit\n";
  return s;
}

SlowDiskFigures slow_disk_session(const std::vector<SavingPath>& session, const SweepOptions& o, int slow_ms) {
  SlowDiskFigures f;
  const fs::path data = o.work / "slow-disk";
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::create_directories(data, ec);
  std::vector<std::string> options = session.empty() ? std::vector<std::string>{} : session.front().options;
  options.push_back("--store-behind");
  const std::map<std::string, std::string> env = {{"PLONKY_SHIM_SLOW_SYNC_MS", std::to_string(slow_ms)},
                                                  {"PLONKY_SHIM_KILL_TEXT", mark_text(kKillMark)}};
  const GameRun run = run_game(o.tools, data, slow_disk_script(session), options, env);
  if (!run.killed) f.problems.push_back("the game was not killed at the mark (status " + std::to_string(run.status) + ")");
  for (const std::string& l : lines_of(run.err))
    if (l.rfind("error:", 0) == 0) f.refused.push_back(l.substr(7));

  const std::vector<Reported> saves = reported_saves(data / "plonky-stars.log");
  f.saves_reported = saves.size();
  std::ifstream log_in(data / "plonky-stars.log");
  for (std::string line; std::getline(log_in, line);) {
    if (line.find(": held, the last change is still being saved") != std::string::npos) ++f.held;
    if (line.find(": waits for the change being saved") != std::string::npos) ++f.queued;
    // The last figure, and the long frames after it (the killed start logs none).
    if (const std::size_t fw = line.find("frame work: "); fw != std::string::npos) {
      const std::string figure = line.substr(fw);
      if (figure.find(" took ") == std::string::npos) {
        f.frame_work = figure;
        f.late_long_frames.clear();
      } else {
        f.late_long_frames.push_back(figure.substr(12));
      }
    }
    const std::size_t at = line.find("store writer: ");
    if (at != std::string::npos && line.find("commits answered") != std::string::npos)
      f.latency.push_back(line.substr(at + 14));
  }
  if (saves.empty()) f.problems.push_back("the session reported no save");
  if (f.frame_work.empty()) f.problems.push_back("the game logged no frame work figure");

  // The store as the restart reads it, before the start-up touches it.
  const GameRun after = run_game(o.tools, data, "snapshot\nquit\n", options, {});
  const std::vector<std::string> out = lines_of(after.out);
  if (after.status != 0 || out.empty()) {
    f.problems.push_back("the restart after the kill failed");
    return f;
  }
  const std::string stored = out.front();
  if (stored.empty() || stored.front() != '{') {
    f.problems.push_back("the store holds no snapshot after the kill: " + stored);
    return f;
  }
  if (!saves.empty() && same(saves.back(), stored)) {
    f.stored = "the last reported save";
  } else {
    // Every save that landed is reported once its answer comes; one that is
    // none of them landed after the last answer. An older one lost a save.
    bool older = false;
    for (const Reported& r : saves) older = older || same(r, stored);
    if (older) {
      f.stored = "an older save";
      f.problems.push_back("a save reported before the kill is not in the store: it holds an older one");
    } else {
      f.stored = "a save landed after the last report";
    }
  }
  return f;
}

}  // namespace plonky::harness
