// The whole game killed at random moments: during start-up, while it restores
// the snapshot, while it plays the jumping game and while it saves. After every
// kill the next start must read the store, keep the first name, and bring back
// at least the coins of the last save that had returned.
//
// PLONKY_KILLS sets the number of kills (default 12); the seed is printed so a
// failing run replays.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/SaveData.h"

extern char** environ;

namespace plonky {
namespace {

namespace fs = std::filesystem;

struct GameRun {
  std::string out;
  int status = 0;
  bool killed = false;
};

// Runs the game on `dir` with `script`; with `kill_after_ms` >= 0 it is killed
// that long after it was started.
GameRun run_game(const fs::path& dir, const fs::path& script, int kill_after_ms) {
  GameRun r;
  int out_pipe[2];
  if (pipe(out_pipe) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
  posix_spawn_file_actions_addclose(&actions, out_pipe[1]);
  std::vector<std::string> args = {PLONKY_GAME_BINARY, "--headless", "--data-dir", dir.string(), "--device-id",
                                   "abc",              "--seed",     "9",          "--script", script.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  if (rc != 0) {
    close(out_pipe[0]);
    r.status = -1;
    return r;
  }
  const auto start = std::chrono::steady_clock::now();
  char buf[4096];
  for (;;) {
    int wait_ms = 200;
    if (kill_after_ms >= 0) {
      const auto elapsed =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
      if (elapsed >= kill_after_ms) {
        kill(pid, SIGKILL);
        r.killed = true;
        break;
      }
      wait_ms = static_cast<int>(kill_after_ms - elapsed);
    }
    pollfd p{out_pipe[0], POLLIN, 0};
    if (poll(&p, 1, wait_ms) <= 0) continue;
    const ssize_t n = read(out_pipe[0], buf, sizeof buf);
    if (n <= 0) break;  // the game ended by itself
    r.out.append(buf, static_cast<std::size_t>(n));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // What it had printed before the kill but was still in the pipe.
  for (ssize_t n; (n = read(out_pipe[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<std::size_t>(n));
  close(out_pipe[0]);
  r.status = status;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) r.killed = true;
  return r;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

void write_script(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

TEST(KillTheGame, EveryKillLeavesAReadableStoreWithTheLastSave) {
  const char* env = std::getenv("PLONKY_KILLS");
  const int kills = env ? std::atoi(env) : 12;
  const unsigned seed = static_cast<unsigned>(std::random_device{}());
  std::printf("kill test: %d kills, seed %u\n", kills, seed);
  std::mt19937 rng(seed);

  const fs::path dir = fs::temp_directory_path() / ("plonky-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const fs::path data = dir / "data";

  write_script(dir / "first.script",
               "wait 1.5\ncall Languages.SetLanguage \"English\"\ntype @AutManager.IF \"Killy\"\n"
               "tap @AutManager.savebtn\nget Coins\nquit\n");
  // Save after save, with the jumping game running between them; every
  // printed number is the coin balance just after a save returned.
  std::string play = "wait 1.5\ncall MajorSc.ChooseMode 0\nwait 0.5\ntap @MiniGameManager.Jump_Btn\n";
  for (int i = 0; i < 4000; ++i) {
    play += "call MajorSc.MoneyAdd 1\ncall SavingLoading.Saving\nget Coins\n";
    play += i % 2 ? "tilt 0.4\n" : "tilt -0.4\n";
    play += "frames 3\n";
  }
  write_script(dir / "play.script", play);
  write_script(dir / "check.script", "wait 1.5\nget Coins\nget username\nsnapshot\nshown @AutManager.inputnamepan\nquit\n");

  GameRun first = run_game(data, dir / "first.script", -1);
  ASSERT_TRUE(WIFEXITED(first.status) && WEXITSTATUS(first.status) == 0) << first.out;
  long long last_saved = 0;
  int survived = 0;
  for (int k = 0; k < kills; ++k) {
    const int at_ms = std::uniform_int_distribution<int>(20, 1500)(rng);
    SCOPED_TRACE("kill " + std::to_string(k) + " at " + std::to_string(at_ms) + " ms, seed " + std::to_string(seed));
    GameRun played = run_game(data, dir / "play.script", at_ms);
    for (const std::string& l : lines_of(played.out))
      if (!l.empty() && l.find_first_not_of("0123456789") == std::string::npos) last_saved = std::stoll(l);

    GameRun check = run_game(data, dir / "check.script", -1);
    ASSERT_TRUE(WIFEXITED(check.status) && WEXITSTATUS(check.status) == 0) << "the start after the kill failed";
    const std::vector<std::string> got = lines_of(check.out);
    ASSERT_EQ(got.size(), 4u) << check.out;
    const long long coins = std::stoll(got[0]);
    SaveData snap;
    std::string error;
    const bool parsed = parse_save_data(got[2], snap, error);
    const bool ok = coins >= last_saved && got[1] == "Killy" && parsed && snap.money == coins && got[3] == "false";
    EXPECT_TRUE(ok) << "coins " << coins << " after a save of " << last_saved << ", name " << got[1] << ", snapshot "
                    << (parsed ? "read" : error) << ", name entry shown " << got[3];
    if (ok) ++survived;
    last_saved = coins;  // the start itself may have saved nothing; its coins are now the floor
  }
  std::printf("kill test: %d of %d kills survived; %lld coins saved one by one\n", survived, kills, last_saved);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace plonky
