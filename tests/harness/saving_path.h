#pragma once
// A saving path: how the console brings a profile to the moment before an
// action, and the action itself. One file a path in tests/harness/paths:
//
//   # what the path saves (comment lines)
//   #! --seed 3                 (optional: the game's options)
//   ...set-up commands...
//   == action
//   ...the action's commands...
//
// The set-up is the same in every run and never faulted; the action is what
// the kill and disk-full harnesses break into.
#include <filesystem>
#include <string>
#include <vector>

namespace plonky::harness {

struct SavingPath {
  std::string name;
  std::vector<std::string> options;
  std::vector<std::string> setup;
  std::vector<std::string> action;
};

// Reads every *.path file of `dir`, sorted by name; a file without an action
// section is an error.
bool load_paths(const std::filesystem::path& dir, std::vector<SavingPath>& out, std::string& error);

// The log texts the shim watches for (the console's `mark` writes "mark TEXT").
inline constexpr const char* kArmMark = "harness-arm";
inline constexpr const char* kFullMark = "harness-full";
inline constexpr const char* kSpaceMark = "harness-space";
std::string mark_line(const char* mark);   // the console command
std::string mark_text(const char* mark);   // what it writes to the log

// The kill harness's run: set-up, the mark, the action when `with_action`, quit.
std::string kill_script(const SavingPath& p, bool with_action);

// The disk-full harness's run: set-up, the disk fills, the action (each
// command may be refused), the live and stored snapshots, space comes back,
// the retries get their time, both snapshots again, quit. Prints four lines.
std::string disk_full_script(const SavingPath& p, bool with_action);

// The restart that reads what the store restores: every key after start-up.
std::string probe_script();

}  // namespace plonky::harness
