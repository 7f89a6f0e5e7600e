#pragma once
// A whole headless game on a fresh temporary data folder, for tests and
// benchmarks: the same options a console run gets (seed, device "abc", a
// settings file of its own so the user's never leaks in), removed again at the
// end. Steps past start-up are the caller's: past_sign_in(), sign_in(), frames().
// The one game fixture: tests and benchmarks that need the whole main scene
// start one of these rather than wiring an engine of their own.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "app/GameApp.h"
#include "boxes/Opencases.h"
#include "core/AutManager.h"
#include "core/slots.h"
#include "menu/Languages.h"
#include "platform/profile_store.h"

namespace plonky::testing_support {

class HeadlessGame {
 public:
  struct Setup {
    std::uint64_t seed = 1;
    std::string device_id = "abc";
    std::string settings;  // a settings file laid over the installation's; empty: none
    std::optional<std::string> system_language;  // the device's language; none: the desktop's own
    std::string content_dir;  // the game's content folder; empty: the build's own
    // Wraps the store the game opens (a FaultyStore, say); none: the store as opened.
    std::function<std::unique_ptr<ProfileStore>(std::unique_ptr<ProfileStore>)> wrap_store;
    // The profile in memory instead of the opened file (when there is no
    // wrap_store): no disk syncs, nothing kept over a restart.
    bool memory_store = false;
  };

  HeadlessGame() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "plonky-game-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~HeadlessGame() {
    console_.reset();
    app_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // The options a game on this fixture's folder starts with (for a test that
  // runs a GameApp of its own there, a second game on the same folder, say).
  GameOptions options(const Setup& setup) const {
    GameOptions options;
    options.headless = true;
    options.data_dir = dir_.string();
    options.seed = setup.seed;
    options.device_id = setup.device_id;
    options.system_language = setup.system_language;
    options.content_dir = setup.content_dir;
    options.settings_file = (dir_ / "settings.json").string();  // never the user's own settings
    return options;
  }

  GameOptions options() const { return options(Setup{}); }

  // Builds and starts the game; false with the reason when it cannot.
  bool start(const Setup& setup, std::string& error) {
    if (dir_.empty()) {
      error = "no temporary folder";
      return false;
    }
    if (!setup.settings.empty()) std::ofstream(dir_ / "settings.json") << setup.settings;
    console_.reset();
    app_ = std::make_unique<GameApp>(options(setup), false);
    if (setup.wrap_store)
      app_->wrap_store = setup.wrap_store;
    else if (setup.memory_store)
      app_->wrap_store = [](std::unique_ptr<ProfileStore>) { return std::make_unique<MemoryProfileStore>(); };
    if (app_->start(error)) return true;
    app_.reset();
    return false;
  }
  bool start(std::string& error) { return start(Setup{}, error); }

  // Past the 1.5 s sign-in panel with the language chosen.
  void past_sign_in() {
    app_->advance_frames(90);
    slots().localManager->SetLanguage("English");
  }
  // Past the sign-in, named, and every start-up sequence finished.
  void sign_in(const std::string& nickname) {
    past_sign_in();
    enter_name(nickname);
    app_->advance_frames(600);
  }
  // A first run's choices on whatever game is running: English picked and
  // `nickname` typed and saved on the name entry.
  static void choose_english_and_name(const std::string& nickname) {
    slots().localManager->SetLanguage("English");
    enter_name(nickname);
  }
  static void enter_name(const std::string& nickname) {
    AutManager& aut = *slots().rankManager.get();
    aut.IF->input->text = nickname;
    aut.SetName(aut.IF);
  }

  void frames(long long n) { app_->advance_frames(n); }
  void wait(double seconds) { frames(static_cast<long long>(seconds * 60.0 + 0.5)); }

  // Forgets the box opening in progress without its closing steps, for many
  // openings in a row.
  static void forget_box_opening() {
    Opencases& o = *slots().boxOpen.get();
    o.coins = o.crystals = o.powerpoints = o.howmuchpoints = o.p = o.s = o.z = o.g = o.sk = o.ski = 0;
    o.forpower.clear();
    o.forzv.clear();
    o.forgad.clear();
    o.fornewskin.clear();
    o.droplist.clear();
  }

  // Runs one console line; its status. Printed output collects in out(), errors in err().
  Console::Status run(const std::string& line) {
    if (!console_) console_ = std::make_unique<Console>(*app_, out_, err_);
    return console_->run_line(line);
  }
  // Runs console lines that must all succeed (reported otherwise); what they printed.
  std::string console(std::initializer_list<std::string> lines) {
    out_.str("");
    std::string failed;
    for (const std::string& l : lines)
      if (run(l) != Console::Status::Ok) failed += l + ": " + err_.str();
    return failed.empty() ? out_.str() : "FAILED " + failed;
  }
  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }
  void clear_output() {
    out_.str("");
    err_.str("");
  }

  GameApp* get() { return app_.get(); }
  GameApp& app() { return *app_; }
  const GameApp& app() const { return *app_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<GameApp> app_;
  std::ostringstream out_, err_;
  std::unique_ptr<Console> console_;
};

}  // namespace plonky::testing_support
