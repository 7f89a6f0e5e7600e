#pragma once
// The mini-game manager: prepares the jumping or the flying game, starts it
// from the start button, ends and pays it when the player loses, clears the
// field, and dresses each game's player with the selected Tovaker's model.
#include <string>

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

  // True from a game over until the next game is prepared.
  bool game_over() const { return game_over_; }

 private:
  bool game_over_ = false;
  Vec3 jump_camera_home_;
  bool jump_camera_home_known_ = false;
};

}  // namespace plonky
