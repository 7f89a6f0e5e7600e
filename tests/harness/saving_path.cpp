/*
 * Reads the saving-path files and turns them into console scripts for the sweeps. load_paths
 * splits each file into options, set-up and action; the script builders then join these around the
 * mark lines the shim waits for. With and without the action, a script's set-up and marks are the
 * same, so two such runs differ by the action alone.
 */
#include "tests/harness/saving_path.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace plonky::harness {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

}  // namespace

bool load_paths(const fs::path& dir, std::vector<SavingPath>& out, std::string& error) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".path") files.push_back(e.path());
  // A folder that cannot be opened gives an empty loop and sets ec, so the check has to follow the
  // loop.
  if (ec) {
    error = "cannot read " + dir.string() + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified; sorting keeps the runs and their figures in the same order.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    SavingPath p;
    p.name = f.stem().string();
    std::ifstream in(f);
    bool in_action = false;
    for (std::string line; std::getline(in, line);) {
      // Must come before the comment test, which would swallow it; "#! --seed 3" gives the options
      // "--seed" and "3".
      if (line.rfind("#!", 0) == 0) {
        p.options = words(line.substr(2));
        continue;
      }
      if (line.empty() || line[0] == '#') continue;
      if (line == "== action") {
        in_action = true;
        continue;
      }
      (in_action ? p.action : p.setup).push_back(line);
    }
    // A heading with no commands under it is refused like a missing one.
    if (!in_action || p.action.empty()) {
      error = f.string() + ": no \"== action\" section";
      return false;
    }
    out.push_back(std::move(p));
  }
  return true;
}

std::string mark_line(const char* mark) { return std::string("mark ") + mark; }
std::string mark_text(const char* mark) { return std::string("mark ") + mark; }

std::string kill_script(const SavingPath& p, bool with_action) {
  std::string s = joined(p.setup) + mark_line(kArmMark) + "\n";
  if (with_action) s += joined(p.action);
  return s + "quit\n";
}

std::string disk_full_script(const SavingPath& p, bool with_action) {
  std::string s = joined(p.setup) + mark_line(kFullMark) + "\n";
  if (with_action)
    for (const std::string& l : p.action) s += "try " + l + "\n";
  // The stored snapshot and the live one, with the disk still full; then the
  // space comes back and the game's save retry (every 3 s) gets two turns.
  s += "wait 1\nsnapshot\nsnapshot live\n" + mark_line(kSpaceMark) + "\nwait 7\nsnapshot\nsnapshot live\nquit\n";
  return s;
}

std::string probe_script() { return "wait 3\nkeys\nquit\n"; }

}  // namespace plonky::harness
