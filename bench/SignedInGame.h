#pragma once
// A headless game on a fresh temporary data folder, signed in, named and past
// every start-up sequence, removed again at the end. Benchmarks measure on it.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "core/AutManager.h"
#include "core/slots.h"
#include "menu/Languages.h"

namespace plonky::bench {

class SignedInGame {
 public:
  SignedInGame() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "plonky_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    GameOptions options;
    options.headless = true;
    options.data_dir = dir_.string();
    options.seed = 1;
    options.device_id = "abc";
    options.settings_file = (dir_ / "settings.json").string();
    app_ = std::make_unique<GameApp>(options, false);
    std::string error;
    if (!app_->start(error)) {
      app_.reset();
      return;
    }
    app_->advance_frames(90);  // past the sign-in panel
    slots().localManager->SetLanguage("English");
    AutManager& aut = *slots().rankManager.get();
    aut.IF->input->text = "Bench";
    aut.SetName(aut.IF);
    app_->advance_frames(600);  // let every start-up sequence finish
  }
  ~SignedInGame() {
    app_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  SignedInGame(const SignedInGame&) = delete;
  SignedInGame& operator=(const SignedInGame&) = delete;

  GameApp* get() { return app_.get(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<GameApp> app_;
};

}  // namespace plonky::bench
