#pragma once
// One running game: its services and its engine, on a data folder.
//
// The "world" outside the game (the clock, the device with its network and its
// identifier) survives restart(); everything of the game itself (memory, scene,
// open store) is torn down and built again, as quitting and relaunching would.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/HeadlessAudio.h"
#include "content/roster_content.h"
#include "platform/advertising.h"
#include "platform/device_services.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/settings.h"

namespace plonky {

class SessionRecorder;

class GameApp {
 public:
  static constexpr double kFrameTime = 1.0 / 60.0;

  // With `real_time` the clock is the wall clock (the window); otherwise it moves
  // only by advance() (headless, tests).
  GameApp(GameOptions options, bool real_time);
  ~GameApp();

  // The window's back ends: sounds go to `audio` instead of the headless recorder and
  // clip plays are told to `presenter`. Set before start(); they must outlive the game.
  // Null (the default) keeps the headless behaviour.
  void set_front_end(Audio* audio, Presenter* presenter) {
    front_audio_ = audio;
    front_presenter_ = presenter;
  }

  // Font metrics for fitting labels (the window's fonts, headless too). Set before
  // start(); it must outlive the game. Null keeps the rough estimate.
  void set_text_measure(const TextMeasure* measure) { text_measure_ = measure; }

  // Tests put a fault-injecting store around the real one here (applied at every start).
  std::function<std::unique_ptr<ProfileStore>(std::unique_ptr<ProfileStore>)> wrap_store;
  // Tests make the store file's opens fail here; empty opens it as it is.
  using OpenStoreFile =
      std::function<std::unique_ptr<SqliteProfileStore>(const std::string& path, std::string& error, StoreFault& fault)>;
  OpenStoreFile open_store_file;

  // Takes the data folder's lock (failing when another game holds it), opens
  // the store, reads the settings and the content, builds and starts the scene.
  bool start(std::string& error);
  void stop();
  bool restart(std::string& error);
  bool running() const { return instance_ != nullptr; }

  // The designer's reload (F5 in the window): the screen files are first built
  // into a scratch scene; when they hold no problem the running scene is rebuilt
  // from them (at the end of the frame, or at once with `now`). Otherwise the
  // running scene is kept, the problems are logged, shown in a toast and
  // answered in `errors`.
  bool reload_screens(std::vector<std::string>& errors, bool now = false);

  // Headless: advance the virtual clock and run that many frames at 60 a second.
  void advance_frames(long long frames);
  // One frame of dt seconds (the window's loop, a replay). Without the real clock
  // the virtual clock moves by dt first, as advance_frames() does.
  void frame(double dt);

  // Runs at every start, once the store is open and before the scene is built:
  // a recording notes the store as found, a replay lays its recorded store in.
  std::function<void(ProfileStore& store)> on_store_open;
  // The session's recording, if any: the console and the window tell it every input.
  void set_recorder(SessionRecorder* recorder) { recorder_ = recorder; }
  SessionRecorder* recorder() const { return recorder_; }

  Engine& engine();
  Scene& scene() { return engine().scene(); }
  ProfileStore& store();
  Log& log();
  Random& random();
  HeadlessAudio& audio();
  InputState& input();
  // The house-ad service: the console and the window answer its ads.
  LocalAdvertising& ads();
  const RosterContent& content() const;
  DesktopDevice& device() { return *device_; }
  const GameOptions& options() const { return options_; }
  const std::string& data_dir() const { return data_dir_; }

 private:
  struct Instance;
  void watch_store();
  void one_frame(double dt);
  GameOptions options_;
  std::string data_dir_;
  VirtualClock virtual_clock_;
  RealClock real_clock_;
  Clock* clock_;
  std::unique_ptr<DesktopDevice> device_;
  Audio* front_audio_ = nullptr;
  Presenter* front_presenter_ = nullptr;
  const TextMeasure* text_measure_ = nullptr;
  std::unique_ptr<Instance> instance_;
  SessionRecorder* recorder_ = nullptr;
};

}  // namespace plonky
