#pragma once
// The short sound of a button press. Every button sound of the game goes
// through the one source `clickbtn`, so a new press cuts off the sound still
// playing; nothing plays while "Sound" is 0. The mini-games' sounds (bounces,
// flaps, crashes...) go the same way on a source of their own, `gamesfx`,
// where one does not cut off another: a bounce and a break may sound together.
#include <string>

#include "core/Controller.h"

namespace plonky {

class ButtonsAudio : public Controller<ButtonsAudio> {
 public:
  static constexpr const char* kTypeName = "ButtonsAudio";
  static void describe(Describe<ButtonsAudio>& d);

  SceneObject* clickbtn = nullptr;  // the sound source every button sound plays on
  std::string backclick = "backclick";
  std::string homeclick = "homeclick";
  std::string click = "click";
  std::string selectpers = "selectpers";
  std::string startmatch = "startmatch";
  std::string endmatch = "endmatch";
  std::string powerpointsadd = "powerpointsadd";
  std::string upgradepers = "upgradepers";
  SceneObject* gamesfx = nullptr;  // the source the mini-games' sounds play on
  std::string bounce = "game_bounce";
  std::string spring = "game_spring";
  std::string breaking = "game_break";
  std::string cloud = "game_cloud";
  std::string flap = "game_flap";
  std::string pipepassed = "game_pass";
  std::string crash = "game_crash";
  std::string fall = "game_fall";
  std::string newbest = "game_best";

  void on_register() override { slots().buttonsAudio.claim(this, log_sink()); }
  void on_destroy() override { slots().buttonsAudio.release(this); }

  void BackBtn() { play(backclick); }
  void HomeBtn() { play(homeclick); }
  void ClickBtn() { play(click); }
  void SelectBtn() { play(selectpers); }
  void StartMatchBtn() { play(startmatch); }
  void EndMatchBtn() { play(endmatch); }
  void PowerPointsAdd() { play(powerpointsadd); }
  void UpgradeBtn() { play(upgradepers); }

  void Bounce() { play_game(bounce); }
  void Spring() { play_game(spring); }
  void Break() { play_game(breaking); }
  void Cloud() { play_game(cloud); }
  void Flap() { play_game(flap); }
  void PipePassed() { play_game(pipepassed); }
  void Crash() { play_game(crash); }
  void Fall() { play_game(fall); }
  void NewBest() { play_game(newbest); }

 private:
  void play(const std::string& clip);
  void play_game(const std::string& clip);
};

}  // namespace plonky
