#pragma once
// The short sound of a button press. Every button sound of the game goes
// through the one source `clickbtn`, so a new press cuts off the sound still
// playing; nothing plays while "Sound" is 0.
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

 private:
  void play(const std::string& clip);
};

}  // namespace plonky
