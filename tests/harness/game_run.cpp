/*
 * Starts the game as a child process on one data folder, waits for it to end and hands back what
 * it printed and how it ended. The script goes in and both streams come out through files named
 * after the data folder, read only once the child is gone, so no pipe can fill up and stall it.
 * Runs may go on in parallel threads as long as their data folders differ. Callers judge a run by
 * its status, its kill flag and its lines.
 */
#include "tests/harness/game_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace plonky::harness {

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened reads as empty text.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The child's environment: ours, plus the shim's variables. The game is built
// with AddressSanitizer, whose runtime wants to be the first library loaded;
// the shim comes before it, which is harmless here (the shim only forwards
// calls), so that check is turned off.
std::vector<std::string> child_environment(const Tools& tools, const std::map<std::string, std::string>& shim_env) {
  std::vector<std::string> env;
  std::string asan = "verify_asan_link_order=0";
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    // Shim settings inherited from our own environment are dropped, so a run gets exactly the ones
    // its caller passed.
    if (kv.rfind("PLONKY_SHIM_", 0) == 0 || kv.rfind("LD_PRELOAD=", 0) == 0) continue;
    if (kv.rfind("ASAN_OPTIONS=", 0) == 0) {
      // Our setting goes last because the sanitizer lets a later one win: "a=1" becomes
      // "a=1:verify_asan_link_order=0".
      asan = kv.substr(13) + ":" + asan;
      continue;
    }
    env.push_back(kv);
  }
  if (!shim_env.empty()) {
    env.push_back("LD_PRELOAD=" + tools.shim.string());
    env.push_back("ASAN_OPTIONS=" + asan);
    for (const auto& [k, v] : shim_env) env.push_back(k + "=" + v);
  }
  return env;
}

}  // namespace

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::string first_error(const GameRun& r) {
  for (const std::string& l : lines_of(r.err))
    if (!l.empty()) return l;
  return "status " + std::to_string(r.status);
}

GameRun run_game(const Tools& tools, const fs::path& data_dir, const std::string& script,
                 const std::vector<std::string>& options, const std::map<std::string, std::string>& shim_env) {
  GameRun r;
  std::error_code ec;
  fs::create_directories(data_dir, ec);
  // The script, its output and its errors sit beside the data folder, never in it.
  const fs::path base = data_dir.string() + ".run";
  const fs::path script_file = base.string() + ".script";
  const fs::path out_file = base.string() + ".out";
  const fs::path err_file = base.string() + ".err";
  // The temporary stream closes at the end of this statement, so the script is written out before
  // the game starts.
  std::ofstream(script_file) << script;

  std::vector<std::string> args = {tools.game.string(), "--headless", "--data-dir", data_dir.string()};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back("--script");
  args.push_back(script_file.string());
  // These pointers lead into the strings of args, which must not grow or change until the spawn is
  // done.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = child_environment(tools, shim_env);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno; the status stays -1, so callers
  // see a failed run.
  if (rc != 0) {
    r.err = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
    return r;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  // Any other signal leaves the status at -1 and puts this line ahead of the game's own errors,
  // where first_error finds it.
  if (WIFSIGNALED(status) && !r.killed) r.err = "ended by signal " + std::to_string(WTERMSIG(status)) + "\n";
  r.out = read_file(out_file);
  r.err += read_file(err_file);
  return r;
}

}  // namespace plonky::harness
