#pragma once
// Runs the headless game once on a data folder with a script, optionally with
// the store shim loaded, and keeps what it printed.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace plonky::harness {

struct Tools {
  std::filesystem::path game;   // build/test/plonky-stars
  std::filesystem::path shim;   // the LD_PRELOAD store shim
};

struct GameRun {
  std::string out;  // standard output
  std::string err;  // standard error
  int status = -1;  // exit status; -1 when it did not exit by itself
  bool killed = false;  // ended by SIGKILL (the shim's kill)
};

// `shim_env` non-empty loads the shim with those variables. `options` are the
// game's own (--seed ...); --headless, --data-dir and --script are added.
GameRun run_game(const Tools& tools, const std::filesystem::path& data_dir, const std::string& script,
                 const std::vector<std::string>& options, const std::map<std::string, std::string>& shim_env);

std::vector<std::string> lines_of(const std::string& text);

// The first line the run wrote to its error stream, else its exit status.
std::string first_error(const GameRun& r);

}  // namespace plonky::harness
