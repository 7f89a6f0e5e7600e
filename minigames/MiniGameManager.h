#pragma once
// The mini-game manager: prepares the jumping or the flying game, starts it
// from the start button, ends and pays it when the player loses, clears the
// field, and dresses each game's player with the selected Tovaker's model.
// The first time a player gets each game ready it shows how to play it with
// the hand they have ("GameHints" remembers which were shown); a game over
// marks the place (a flash, a shake, a sound) before its card slides in.
#include <string>
#include <vector>

#include "core/Controller.h"
#include "platform/math_types.h"

namespace plonky {

class LevelGenerator;

class MiniGameManager : public Controller<MiniGameManager> {
 public:
  static constexpr const char* kTypeName = "MiniGameManager";
  static void describe(Describe<MiniGameManager>& d);

  SceneObject* score = nullptr;          // running score label of either game
  SceneObject* Content_Pers = nullptr;   // model holder under the jumping player
  SceneObject* Content_Pers2 = nullptr;  // model holder under the flying player
  SceneObject* GameOver_Pan = nullptr;
  SceneObject* Bird_Pan = nullptr;       // the flying game's field
  SceneObject* Jump_Pan = nullptr;       // the jumping game's field
  SceneObject* Camera_Bird = nullptr;
  SceneObject* Camera_Jump = nullptr;
  SceneObject* Jump_Player = nullptr;    // carries Doodle_Control and a Rigidbody2D
  SceneObject* Bird_Player = nullptr;    // carries FlyBird and a Rigidbody2D
  SceneObject* Start_Platform = nullptr; // named "platform"
  SceneObject* Jump_Btn = nullptr;
  SceneObject* Bird_Btn = nullptr;
  SceneObject* PipeSpawner = nullptr;    // parent of every obstacle
  SceneObject* left_dead_point = nullptr;
  SceneObject* Camera_m = nullptr;       // the main camera
  Picture broken_kirpich;                // a breaking platform once it broke
  LevelGenerator* levelGenerator = nullptr;  // parent of every generated platform
  Vec3 playerpos1{0, 0.5f, 0};
  Vec3 playerpos2{-1.5f, 4.5f, 0};
  int howmuch = 0;                       // the flying game's score
  SceneObject* Pause_Btn = nullptr;      // on the match screen while a game is on
  SceneObject* Pause_Pan = nullptr;      // the pause card (Resume, Leave)
  bool paused = false;                   // the field is frozen under the pause card
  SceneObject* Hint_Pan = nullptr;       // the how-to-play card of the ready screen
  SceneObject* Hint_Picture = nullptr;   // what to do, drawn (it rocks)
  SceneObject* Hint_Text = nullptr;      // and said
  SceneObject* Hit_Flash = nullptr;      // the white flash over the field at a hit

  // The store key of the hints already shown: bit 1 the jumping game's, bit 2 the flying game's.
  static constexpr const char* kHintsKey = "GameHints";
  // The best score of each game so far, for the new-best sound at the results.
  static constexpr const char* kBestJumpKey = "BestJump";
  static constexpr const char* kBestFlyKey = "BestFly";

  void on_register() override;
  void on_start() override;
  void on_destroy() override;

  void StartJump();
  void Jump_Go();
  void StartBird();
  void Bird_Go();
  void choosencheck(bool flippy);
  void GameOver(bool flippy);
  void flippy_score();
  void ExitGame();
  void ClearGame();
  Routine delete_pers();
  Routine game_over_card(bool flippy, bool new_best);

  // Pause freezes the field where it is (bodies, spawner, steering) under the
  // pause card; Resume carries on from there. Leave ends the game as a loss
  // would: it is paid and the results are shown.
  void Pause();
  void Resume();
  void Leave();

  // True from a game over until the next game is prepared.
  bool game_over() const { return game_over_; }
  // The score of the last match of a game: 0 the jumping game's height, 1 the
  // flying game's pipes; 0 for any other game.
  int match_score(int game) const;
  // A game is prepared or running, not yet over: it can be paused.
  bool playing() const { return mode_ != Mode::None && !game_over_; }

 private:
  enum class Mode { None, Jump, Fly };
  struct Frozen {
    SceneObject::Id object = 0;
    std::string type;      // the behaviour switched off (or Rigidbody2D: its body)
  };
  void show_hint(bool flippy);
  void hint_done(bool flippy);
  void place_game_over_card(bool flippy);
  void end_jump_field();
  void end_fly_field();
  void freeze(SceneObject* field);
  void thaw();

  bool game_over_ = false;
  bool playing_ = false;  // mirrors playing() for the console and the window
  Mode mode_ = Mode::None;
  std::vector<Frozen> frozen_;
  SceneObject::Id start_button_hidden_ = 0;  // the start button the pause card put away
  Vec3 jump_camera_home_;
  bool jump_camera_home_known_ = false;
  bool level_ready_ = false;  // the jumping level was made for the ready screen
  Vec3 shake_home_;           // where the flying camera stood before a shake
  SceneObject::Id shaken_ = 0;
};

}  // namespace plonky
