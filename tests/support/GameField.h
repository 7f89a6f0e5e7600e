#pragma once
// The match screens alone: both mini-game fields with their manager on an
// engine and a physics world of their own, a memory store and a seeded random
// source, nothing else of the game around them (a test that needs the main
// menu or the roster starts a HeadlessGame). The match screen is up, as the
// main menu's match start leaves it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/content_dir.h"
#include "menu/ButtonsAudio.h"
#include "minigames/MiniGameManager.h"
#include "platform/Physics2D.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/screen_loader.h"
#include "platform/settings.h"
#include "scene/MatchScene.h"
#include "scene/ScreenBehaviours.h"

namespace plonky::testing_support {

class GameField {
 public:
  struct Setup {
    std::uint64_t seed = 0x5eed;
    // The match screen's overlay, as the main scene loads it after the code
    // step (its binds into the main menu find no menu here, and stay unset).
    bool overlay = false;
    // Sounds go here, through the button-sound player beside the fields, as
    // the main scene has it; none: no audio service and no player.
    Audio* audio = nullptr;
    std::optional<bool> sound;  // "Sound" in the store before the start; none: unset
  };

  explicit GameField(std::uint64_t seed) : GameField(seeded(seed)) {}
  explicit GameField(const Setup& setup) : random_(setup.seed) {
    services_.random = &random_;
    services_.store = &store_;
    services_.log = &log_;
    services_.config = &config_;
    services_.input = &input;
    services_.audio = setup.audio;
    if (setup.sound) store_.set_int("Sound", *setup.sound ? 1 : 0);
    slots().reset_all();
    engine_ = std::make_unique<Engine>(services_, [setup](Scene& s) {
      SceneObject& game = s.create("Game");
      if (setup.audio) add_button_sounds(s, game);
      build_match_screens(s, s.create("Canvas"));
      if (setup.overlay) {
        ScreenLoader loader(s, &screen_behaviours());
        loader.load_palette(content_dir() + "/screens/palette.json");
        loader.load_file(content_dir() + "/screens/match_overlay.json");
        loader.finish();
      }
    });
    world_ = std::make_unique<Physics2D>(engine_->scene());
    engine_->set_physics(world_.get());
    engine_->boot();
    engine_->scene().find("/Canvas/Results")->set_active(true);
  }
  ~GameField() {
    engine_->set_physics(nullptr);
    world_.reset();
    engine_.reset();
    slots().reset_all();
  }
  GameField(const GameField&) = delete;
  static Setup seeded(std::uint64_t seed) {
    Setup s;
    s.seed = seed;
    return s;
  }
  GameField& operator=(const GameField&) = delete;

  MiniGameManager& games() { return *slots().miniGameManager.get(); }
  Scene& scene() { return engine_->scene(); }
  Physics2D& world() { return *world_; }
  MemoryProfileStore& store() { return store_; }

  // Frames of 1/60 s.
  void frame() { engine_->frame(1.0 / 60.0); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
  void engine_frame(double dt) { engine_->frame(dt); }

  // How many times `line` was logged.
  int logged(const std::string& line) const {
    return static_cast<int>(std::count(log_.all().begin(), log_.all().end(), line));
  }

  InputState input;

 private:
  static void add_button_sounds(Scene& s, SceneObject& game) {
    SceneObject& clicks = s.create("ButtonsAudio", &game);
    clicks.sound.emplace();
    ButtonsAudio& sounds = clicks.add<ButtonsAudio>();
    sounds.clickbtn = &clicks;
    SceneObject& game_sounds = s.create("GameSounds", &clicks);
    game_sounds.sound.emplace();
    sounds.gamesfx = &game_sounds;
  }

  Log log_;
  Random random_;
  MemoryProfileStore store_;
  Config config_;
  Services services_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Physics2D> world_;
};

}  // namespace plonky::testing_support
