/*
 * Checks session recordings from both ends: text files written by hand are loaded and either
 * refused with a reason or played into a headless game, and a live session is recorded and played
 * back. The playing tests share one path: load the file, let it fill in the game options, build
 * the app from them, hook the opening of the store, start, then play through a console. The order
 * matters, because the app is built from the completed options and the recorded store values go in
 * while the store opens. The last test runs the built game binary through a shell instead.
 */
#include "app/SessionReplay.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/GameApp.h"
#include "app/Session.h"

namespace plonky {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder, so a profile, recording or screenshot left by one test cannot
// change what another finds.
class ReplayFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so the pattern has to be a writable string and not a
    // constant. The folder name is taken from it only after the call has succeeded.
    std::string pattern = (fs::temp_directory_path() / "plonky-replay-test-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir_ = pattern;
  }
  void TearDown() override {
    // With an error code remove_all reports a failure instead of throwing. TearDown also runs when
    // SetUp has failed; dir_ is then empty and there is nothing to remove.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Uses one fixed file name, so a second call in the same test replaces the first text. The path
  // stays valid only until TearDown.
  std::string write(const std::string& text) {
    const std::string path = (dir_ / "session.replay").string();
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before the path is returned. Binary mode keeps the newlines as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  fs::path dir_;
};

constexpr const char* kHeader = "# plonky-stars replay 1\n";

TEST_F(ReplayFile, RefusesWhatIsNotAReplay) {
  // Each row breaks one rule and names a part of the message it must cause. The number 2147483648
  // is one more than the largest 32-bit int, so it is the smallest positive value that must be
  // refused.
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"no header", "0 command wait 1\n", "not a plonky-stars replay"},
      {"empty file", "", "not a plonky-stars replay"},
      {"no frame number", std::string(kHeader) + "command wait 1\n", ":2: an input starts with its frame number"},
      {"negative frame", std::string(kHeader) + "-1 command wait 1\n", ":2: an input starts with its frame number"},
      {"empty command", std::string(kHeader) + "3 command\n", ":2: an empty command"},
      {"unknown input", std::string(kHeader) + "3 dance now\n", ":2: unknown input dance"},
      {"frame without length", std::string(kHeader) + "3 frame\n", ":2: a frame is"},
      {"frame of a minute", std::string(kHeader) + "3 frame 60\n", ":2: a frame is"},
      {"input cut short", std::string(kHeader) + "3 input 0.5 held 1\n", ":2: an input is"},
      {"input neither held nor free", std::string(kHeader) + "3 input 0 maybe 0 0 0\n", ":2: an input is"},
      {"press without a path", std::string(kHeader) + "3 press\n", ":2: a press is"},
      {"scroll without numbers", std::string(kHeader) + "3 scroll /#1 a b\n", ":2: a scroll is"},
      {"store with a bare key", std::string(kHeader) + "store Coins 3\n", ":2: a stored key is"},
      {"store too big", std::string(kHeader) + "store \"Coins\" 2147483648\n", ":2: a stored number must be"},
      {"settings unquoted", std::string(kHeader) + "settings {}\n", ":2: settings are"},
      {"unclosed quote", std::string(kHeader) + "store \"Coins 3\n", ":2: unclosed quote"},
  };
  for (const auto& c : cases) {
    // A new replay for each row, so nothing read from an earlier file can affect the result.
    SessionReplay replay;
    std::string error;
    EXPECT_FALSE(replay.load(write(c.text), error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(ReplayFile, ReadsEveryKindOfEntry) {
  SessionReplay replay;
  std::string error;
  // The neighbouring literals are joined by the compiler before the plus is applied, so the header
  // is followed by one long text.
  ASSERT_TRUE(replay.load(write(std::string(kHeader) +
                                "option --seed 7\n"
                                "store \"Coins\" 12\n"
                                "\n# a comment\n"
                                "0 command tap @A.b ; frames 2\n"
                                "4 input -0.25 held 1 3.5 -2\n"
                                "4 press /#1/#2\n"
                                "4 frame 0.016\n"
                                "5 release /#1/#2\n"
                                "5 scroll /#1 0.5 1\n"),
                          error))
      << error;
  const auto& e = replay.entries();
  // Ten lines carry content besides the header, yet only the six of kinds command, input, press,
  // frame, release and scroll count as entries. The option, the store value, the blank line and
  // the comment add none.
  ASSERT_EQ(e.size(), 6u);
  // The semicolon does not split the entry: everything after the word "command" stays one text.
  EXPECT_EQ(e[0].text, "tap @A.b ; frames 2");
  // Exact comparison works here because -0.25, -2 and 0.5 have exact binary forms. For 0.016 the
  // parser has to yield the same double as the literal does.
  EXPECT_EQ(e[1].input.tilt_x, -0.25f);
  EXPECT_TRUE(e[1].input.primary_held);
  EXPECT_EQ(e[1].input.touch_count, 1);
  EXPECT_EQ(e[1].input.touch_delta_y, -2.f);
  EXPECT_EQ(e[2].kind, SessionReplay::Entry::Kind::Press);
  EXPECT_EQ(e[3].dt, 0.016);
  EXPECT_EQ(e[4].kind, SessionReplay::Entry::Kind::Release);
  EXPECT_EQ(e[5].scroll_y, 0.5f);
  EXPECT_TRUE(replay.keeps_frames());
}

// A replay goes to a new folder; one that holds anything (a profile) is refused.
TEST_F(ReplayFile, NeverWritesOverAProfile) {
  SessionReplay replay;
  std::string error;
  ASSERT_TRUE(replay.load(write(std::string(kHeader) + "option --seed 7\n"), error)) << error;
  // One small file is enough for the refusal. Its content is no database, so the answer cannot
  // depend on opening it as a profile.
  fs::create_directories(dir_ / "profile");
  std::ofstream(dir_ / "profile" / "profile.sqlite3") << "x";
  GameOptions options;
  options.data_dir = (dir_ / "profile").string();
  EXPECT_FALSE(replay.apply_options(options, error));
  EXPECT_NE(error.find("holds files"), std::string::npos) << error;

  // The same loaded replay is applied a second time, now to a folder that does not exist yet. The
  // seed must come from the option line, since nothing here sets it.
  GameOptions fresh;
  fresh.data_dir = (dir_ / "new").string();
  ASSERT_TRUE(replay.apply_options(fresh, error)) << error;
  EXPECT_EQ(fresh.seed, 7u);
  EXPECT_EQ(fresh.settings_file, fresh.data_dir + "/replay-settings.json");  // never the replaying user's own
}

// A game that does not reach the recorded frame stops the replay with the line.
TEST_F(ReplayFile, AReplayThatGoesAnotherWayStops) {
  SessionReplay replay;
  std::string error;
  ASSERT_TRUE(replay.load(write(std::string(kHeader) +
                                "option --seed 7\noption --device-id \"abc\"\n"
                                "0 command frames 10\n"
                                "11 command get Coins\n"),
                          error))
      << error;
  GameOptions options;
  options.headless = true;
  options.data_dir = (dir_ / "data").string();
  ASSERT_TRUE(replay.apply_options(options, error)) << error;
  GameApp app(options, false);
  // The hook has to be in place before start(), which opens the store. It refers to the replay by
  // reference, and the replay is declared first and so outlives the app.
  app.on_store_open = [&replay](ProfileStore& s) { replay.restore_store(s); };
  ASSERT_TRUE(app.start(error)) << error;
  std::ostringstream out, err;
  Console console(app, out, err);
  EXPECT_EQ(replay.play(app, console, [&app](double dt) { app.frame(dt); }, err), 2);
  // The whole error stream is compared, so a second message or a different line number fails the
  // test too.
  EXPECT_EQ(err.str(), "error: replay line 5: the game is at frame 10, the recording at 11\n");
}

// Recording and replaying in one process: the store as found comes back, and the
// replay prints what the session printed.
TEST_F(ReplayFile, ARecordedSessionPlaysBackToTheSameState) {
  const std::string file = (dir_ / "rec.replay").string();
  std::string printed;
  {
    GameOptions options;
    options.headless = true;
    options.data_dir = (dir_ / "recorded").string();
    options.device_id = "abc";
    // Names a file the test never creates, so no settings from the machine running the test enter
    // the recording.
    options.settings_file = (dir_ / "none.json").string();
    options.record = file;
    {
      // Runs in the same data folder as the recorded game below and is destroyed before that one
      // is built. The 41 coins are therefore already in the profile when recording starts.
      GameApp before(options, false);  // a profile that already has coins
      std::string error;
      ASSERT_TRUE(before.start(error)) << error;
      before.store().set_int("Coins", 41);
    }
    Session session;
    std::string error;
    // prepare() comes before the app because it may still change the options, and attach() comes
    // before start() so the session is connected when the store opens.
    ASSERT_TRUE(session.prepare(options, error)) << error;
    GameApp app(options, false);
    session.attach(app, false);
    ASSERT_TRUE(app.start(error)) << error;
    std::ostringstream out, err;
    Console console(app, out, err);
    // The coins are read before and after a restart, so the playback has to get through the
    // restart as well and find the same state behind it.
    for (const char* l : {"wait 1.5", "repeat 2 call MajorSc.MoneyAdd 1 ; frames 3", "wait 1", "get Coins", "restart",
                          "wait 1.5", "get Coins"})
      ASSERT_EQ(console.run_line(l), Console::Status::Ok) << l << err.str();
    // Copied to the outer scope because the stream ends with this block. The block also destroys
    // the session and the app before the recording is read.
    printed = out.str();
  }
  ASSERT_EQ(printed.size() > 0, true);
  std::ifstream in(file);
  const std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(recorded.find("\nstore \"Coins\" 41\n"), std::string::npos) << recorded;
  // The searched text has "call" directly after "command" and a newline directly after the 1. A
  // line that kept "repeat 2" or "; frames 3" would not match.
  EXPECT_NE(recorded.find("command call MajorSc.MoneyAdd 1\n"), std::string::npos) << "repeat is kept as what it ran";
  GameOptions options;
  options.headless = true;
  options.replay = file;
  // A new folder without a profile: the 41 coins can only come from the store line in the
  // recording.
  options.data_dir = (dir_ / "replayed").string();
  Session session;
  std::string error;
  ASSERT_TRUE(session.prepare(options, error)) << error;
  GameApp app(options, false);
  session.attach(app, false);
  ASSERT_TRUE(app.start(error)) << error;
  std::ostringstream out, err;
  Console console(app, out, err);
  EXPECT_EQ(session.replay.play(app, console, [&app](double dt) { app.frame(dt); }, err), 0) << err.str();
  EXPECT_EQ(out.str(), printed);
}


// A replay of one's own data: the options, a started game and a console that
// plays it, with a screenshot hook that only notes where it was asked to write.
struct PlayedReplay {
  SessionReplay replay;
  GameOptions options;
  std::unique_ptr<GameApp> app;
  std::ostringstream out, err;
  std::unique_ptr<Console> console;
  std::vector<std::string> shots;

  // Stops at the first step that fails and returns false. With an empty data_dir the folder is
  // chosen while the options are applied, and can be read from options.data_dir afterwards.
  bool start(const std::string& file, const std::string& data_dir, std::string& error) {
    options.headless = true;
    options.data_dir = data_dir;
    if (!replay.load(file, error) || !replay.apply_options(options, error)) return false;
    app = std::make_unique<GameApp>(options, false);
    app->on_store_open = [this](ProfileStore& s) { replay.restore_store(s); };
    if (!app->start(error)) return false;
    console = std::make_unique<Console>(*app, out, err);
    // Writes three bytes at the path it is given, so a test can compare both the chosen paths and
    // the files that remain.
    console->screenshot = [this](const std::string& path, std::string&) {
      shots.push_back(path);
      std::ofstream(path, std::ios::binary) << "png";
      return true;
    };
    return true;
  }
  // Needs a start() that returned true, since the app and the console do not exist before that.
  int play() { return replay.play(*app, *console, [this](double dt) { app->frame(dt); }, err); }
};

// A replay file may come from anyone: it cannot keep the game busy for ever.
TEST_F(ReplayFile, WaitsFramesAndRepeatsHaveBounds) {
  // The bounds assume 60 frames a second: 3601 seconds would be 216060 frames, over 216000.
  // Repeats multiply: 11 times 200000 is 2200000 frames, and 3 times 5 times 3000 seconds is
  // 2700000, both over 2160000 although each single command is allowed. In the same way 101 times
  // 100 is 10100 runs, over 10000.
  const struct {
    const char* command;
    const char* reason;
  } cases[] = {
      {"wait 3601", "at most 216000 frames (3600 seconds) a command"},
      {"wait 1e300", "wait needs a number of seconds"},
      {"frames 216001", "at most 216000 frames (3600 seconds) a command"},
      {"frames 9223372036854775807", "at most 216000 frames"},
      {"repeat 11 frames 200000", "at most 2160000 frames (36000 seconds) in all"},
      {"repeat 3 repeat 5 wait 3000", "at most 2160000 frames (36000 seconds) in all"},
      {"repeat 10001 get Coins", "repeat: at most 10000 runs"},
      {"repeat 101 repeat 100 get Coins", "repeat: at most 10000 runs"},
      {"repeat 1000 repeat 1000 repeat 1000 get Coins", "repeat: at most 10000 runs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    PlayedReplay r;
    std::string error;
    const fs::path data = dir_ / "data";
    // The game of the previous row left its profile here, and a replay refuses a folder that holds
    // files.
    fs::remove_all(data);
    ASSERT_TRUE(r.start(write(std::string(kHeader) + "option --seed 7\n0 command " + c.command + "\n"), data.string(),
                        error))
        << error;
    EXPECT_EQ(r.play(), 2);
    EXPECT_NE(r.err.str().find(c.reason), std::string::npos) << r.err.str();
    // Holds whether a command is refused at once or stopped on the way: the game never gets past
    // 2160000 frames.
    EXPECT_LT(r.app->engine().frame_number(), 2'160'001u);
  }
  // Within the bounds it runs; a script of one's own has none.
  PlayedReplay r;
  std::string error;
  // 100 times 100 is exactly the 10000 runs allowed. Setting coins takes no frames, so the second
  // command still starts at frame 0 and the game ends at 600.
  ASSERT_TRUE(r.start(write(std::string(kHeader) + "option --seed 7\n0 command repeat 100 repeat 100 set Coins 1\n0 command frames 600\n"),
                      (dir_ / "within").string(), error))
      << error;
  EXPECT_EQ(r.play(), 0) << r.err.str();
  EXPECT_EQ(r.app->engine().frame_number(), 600u);
  // A second console on the same game, not driven by a replay, accepts the 10001 runs that were
  // refused above.
  Console own(*r.app, r.out, r.err);
  EXPECT_EQ(own.run_line("repeat 10001 get Coins"), Console::Status::Ok);
}

// Whatever path a replay names, its screenshot goes into its own data folder
// as a .png, and never over something that is not a plain file.
TEST_F(ReplayFile, ScreenshotsStayInTheReplaysDataFolder) {
  const fs::path data = dir_ / "data";
  // Only the last part of the asked path counts, and it needs a name before the extension, whose
  // case does not matter. The paths "/tmp/", ".." and ".png" leave no such name.
  const struct {
    std::string asked;
    std::string written;  // "" when refused
  } cases[] = {
      {"shot.png", "shot.png"},
      {(dir_ / "elsewhere.png").string(), "elsewhere.png"},
      {"../../../home/someone/picture.PNG", "picture.PNG"},
      {"/home/someone/.bashrc", ""},
      {"/etc/passwd", ""},
      {"profile.sqlite3", ""},
      {"/tmp/", ""},
      {"..", ""},
      {".png", ""},
      {"linked.png", ""},  // a link to a file outside
      {"folder.png", ""},  // a folder
  };
  std::string text = std::string(kHeader) + "option --seed 7\n";
  for (const auto& c : cases) {
    // Quoting keeps the asked path one argument. Every entry is at frame 0 because a screenshot
    // command does not advance the game.
    text += "0 command screenshot " + Console::quote(c.asked) + "\n";
    if (c.written.empty()) text += "0 failed\n";  // refused as in the recording, so the play goes on
  }
  text += "0 command get Coins\n";
  PlayedReplay r;
  std::string error;
  ASSERT_TRUE(r.start(write(text), data.string(), error)) << error;
  const fs::path victim = dir_ / "victim.txt";
  std::ofstream(victim) << "keep";
  // The link and the folder are made after start(), because a data folder that already holds
  // something would be refused.
  fs::create_symlink(victim, data / "linked.png");
  fs::create_directories(data / "folder.png");
  EXPECT_EQ(r.play(), 0) << r.err.str();
  std::vector<std::string> expected;
  for (const auto& c : cases)
    if (!c.written.empty()) expected.push_back((data / c.written).string());
  EXPECT_EQ(r.shots, expected);
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere.png"));
  std::ifstream in(victim);
  // Had the screenshot been written through the link, this file would now contain "png".
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "keep");
}

// Without --data-dir a replay plays in a temporary folder, gone when it ends
// but for the screenshots it took.
TEST_F(ReplayFile, TheTemporaryDataFolderGoesWhenTheReplayEnds) {
  for (const bool with_shot : {false, true}) {
    SCOPED_TRACE(with_shot ? "with a screenshot" : "without");
    std::string folder;
    {
      PlayedReplay r;
      std::string error;
      ASSERT_TRUE(r.start(write(std::string(kHeader) + "option --seed 7\n0 command frames 3\n" +
                                (with_shot ? "3 command screenshot \"end.png\"\n" : "")),
                          "", error))
          << error;
      // Kept outside the block, because the folder is examined after the replay object is gone.
      folder = r.options.data_dir;
      ASSERT_FALSE(folder.empty());
      EXPECT_EQ(r.play(), 0) << r.err.str();
      EXPECT_TRUE(fs::exists(fs::path(folder) / "profile.sqlite3"));
      // The console goes first, as it was built on the app. The end of the block then destroys the
      // replay itself, and only after that is the folder checked.
      r.console.reset();
      r.app.reset();
    }
    if (with_shot) {
      std::vector<std::string> left;
      for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
      EXPECT_EQ(left, std::vector<std::string>{"end.png"});
      // TearDown removes only dir_, so the folder kept for the screenshot is deleted here.
      fs::remove_all(folder);
    } else {
      EXPECT_FALSE(fs::exists(folder));
    }
  }
}

// A recording that cannot be written, at once (/dev/full) or once the disk
// fills, ends the run with an error and a status that is not 0.
TEST_F(ReplayFile, ARecordingThatCannotBeWrittenFails) {
  const struct {
    const char* why;
    std::string target;
    // Ignoring XFSZ is inherited by the game, so a write past the size limit returns an error
    // instead of killing the process.
    const char* limit;  // a shell prefix that makes the disk fill
    const char* said;
  } cases[] = {
      {"a device that is always full", "/dev/full", "", "cannot write /dev/full"},
      {"a folder that does not exist", (dir_ / "none" / "rec.replay").string(), "", "cannot write"},
      {"a disk that fills during the run", (dir_ / "rec.replay").string(), "trap '' XFSZ; ulimit -f 64; ",
       "the recording is incomplete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const fs::path data = dir_ / "data";
    fs::remove_all(data);
    const fs::path err = dir_ / "stderr.txt";
    // The 4000 repeats are recorded one by one. A line such as "60 command get Coins" takes 21
    // bytes, about 84000 in all, which is over 64 blocks whether the shell counts 512 or 1024
    // bytes to a block.
    const std::string cmd = std::string(c.limit) + "printf 'wait 1\\nrepeat 4000 get Coins\\n' | '" +
                            PLONKY_GAME_BINARY + "' --headless --data-dir '" + data.string() + "' --record '" +
                            c.target + "' >/dev/null 2>'" + err.string() + "'";
    // The status of a pipeline is that of its last command, here the game and not printf. A shell
    // can also report a killed game as a non-zero exit, so the message is checked as well.
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::ifstream in(err);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace plonky
