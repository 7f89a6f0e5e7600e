#pragma once
// Plays a replay file (--replay FILE) back: the recorded world is laid over the
// options, the store as recorded goes into a fresh data folder, and every input
// runs again at its frame, so the game ends in the same state. A frame that
// does not match the recording is reported: the game went another way.
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/GameOptions.h"
#include "platform/input.h"
#include "platform/profile_store.h"

namespace plonky {

class GameApp;

class SessionReplay {
 public:
  // A replay file may come from anyone: no command of it waits more than an
  // hour, all of them together no more than ten, and a repeat runs at most ten
  // thousand times, counting the repeats around it.
  static constexpr Console::Bounds kBounds{60 * 60 * 60, 10 * 60 * 60 * 60, 10'000};

  SessionReplay() = default;
  // Removes the data folder the replay made for itself, but for its screenshots.
  ~SessionReplay();
  SessionReplay(const SessionReplay&) = delete;
  SessionReplay& operator=(const SessionReplay&) = delete;

  // Reads FILE; false with the reason (and its line) when it is not a replay.
  bool load(const std::string& path, std::string& error);

  // The recorded seed, device, language, network and clock over `options`; the
  // recorded settings go to a file in the data folder. The data folder must be
  // new or empty: a replay never writes over a profile. Without one, the replay
  // makes a temporary folder, removed when the replay is destroyed.
  bool apply_options(GameOptions& options, std::string& error);
  // For GameApp::on_store_open: the first start gets exactly the recorded store.
  void restore_store(ProfileStore& store);

  // Runs every input; `frame(dt)` runs one recorded frame. The exit status as the
  // console's: 0, or 2 after a failed command or a frame that does not match.
  // `quit` (when given) tells whether the session ended on `quit`. The console
  // gets kBounds, and its screenshots go into the game's data folder.
  int play(GameApp& app, Console& console, const std::function<void(double dt)>& frame, std::ostream& err,
           bool* quit = nullptr) const;

  bool keeps_frames() const { return keeps_frames_; }

  // Where a replay's `screenshot ASKED` goes: the file name of ASKED, a .png, in `dir`,
  // never anywhere else. False with the reason when ASKED names no file or the
  // place holds something that is not a plain file.
  static bool screenshot_target(const std::string& dir, const std::string& asked, std::string& path,
                                std::string& error);

  struct Entry {
    enum class Kind { Command, Frame, Input, Press, Release, Scroll };
    Kind kind = Kind::Command;
    long long frame = 0;
    int line = 0;
    std::string text;  // the command, or the object's path
    double dt = 0;
    InputState input;
    float scroll_y = 0, scroll_x = 0;
    bool refused = false;  // a command the recorded session saw refused
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<std::string> options_;  // "--seed", "42", ...
  bool has_settings_ = false;
  std::string settings_;
  std::map<std::string, ProfileStore::Value> store_;
  std::vector<Entry> entries_;
  bool keeps_frames_ = false;
  bool restored_ = false;
  std::string temporary_dir_;                    // made by apply_options; removed at the end
  mutable std::vector<std::string> screenshots_;  // written by play, kept at the end
};

}  // namespace plonky
