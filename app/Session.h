#pragma once
// A session's recording and replay, as the options ask (--record FILE,
// --replay FILE), for the headless console and the window alike.
#include <ostream>
#include <string>

#include "app/GameApp.h"
#include "app/GameOptions.h"
#include "app/SessionRecorder.h"
#include "app/SessionReplay.h"

namespace plonky {

class Session {
 public:
  // Before the game exists: a replay is read and lays its world over `options`.
  bool prepare(GameOptions& options, std::string& error) {
    replaying_ = !options.replay.empty();
    if (replaying_ && !(replay.load(options.replay, error) && replay.apply_options(options, error))) return false;
    if (!options.record.empty() && !recorder.open(options.record, error)) return false;
    return true;
  }
  // Before start(): the recorder hears the game, the replay fills the store.
  // `window`: frames are kept one by one.
  void attach(GameApp& app, bool window) {
    if (recorder.is_open()) {
      recorder.keep_frames(window);
      app.set_recorder(&recorder);
    }
    app.on_store_open = [this, &app](ProfileStore& store) {
      if (replaying_) replay.restore_store(store);
      if (recorder.is_open()) recorder.started(app, store);
    };
  }
  bool replaying() const { return replaying_; }
  // At the end of the session: a recording that could not be written in full
  // is said on `err` and makes the exit status non-zero (1 when it was 0).
  int finish(int status, std::ostream& err) {
    if (!recorder.is_open() || recorder.close()) return status;
    err << "error: the recording is incomplete: " << recorder.write_error() << '\n';
    return status == 0 ? 1 : status;
  }

  SessionRecorder recorder;
  SessionReplay replay;

 private:
  bool replaying_ = false;
};

}  // namespace plonky
