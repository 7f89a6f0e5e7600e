#pragma once
// The settings panel: the sound-effects and music switches, the language
// sub-panel, the device identifier and the cheat toggle.
//
// "Sound" 1 plays sound effects, 0 silences them; it is written as 1 the first
// time the game starts. "Music" has the opposite sense: 1 is music off (the
// mixer's music level at -80 dB), anything else music on at -5 dB.
#include <string>

#include "core/Controller.h"

namespace plonky {

class Settings : public Controller<Settings> {
 public:
  static constexpr const char* kTypeName = "Settings";
  static void describe(Describe<Settings>& d);

  static constexpr float kMusicOnDb = -5;
  static constexpr float kMusicOffDb = -80;

  SceneObject* Content = nullptr;      // the switches, the identifier, the cheat toggle
  SceneObject* LanguagePan = nullptr;  // the language buttons (Languages.contentoflangpan)
  SceneObject* fakeback = nullptr;     // shown while the language sub-panel is open
  SceneObject* musicon = nullptr;      // the music switch's two states: exactly one shown
  SceneObject* musicoff = nullptr;
  SceneObject* soundon = nullptr;      // the sound switch's two states
  SceneObject* soundoff = nullptr;
  SceneObject* IFidobj = nullptr;      // holder of the identifier field
  SceneObject* IFid = nullptr;         // the identifier field
  bool checkid = false;                // the identifier field is open
  SceneObject* title = nullptr;        // the panel's title
  SceneObject* yottxt = nullptr;       // the cheat toggle's label

  void on_register() override { slots().settingsManager.claim(this, log_sink()); }
  void on_destroy() override { slots().settingsManager.release(this); }
  void on_start() override;

  void SoundCheck();
  void SoundOnOff();
  void MusicOnOff();
  void LanguageOpen();
  void LanguageClosed(bool begin);  // `begin` changes nothing
  void IDcheck();
  void CHETAK();

 private:
  // The title in the current language; left as it is outside the 13.
  void set_title(const char* id);
  void set_music_db(float db);
  // The cheat label in the current language (English outside the 13).
  void cheat_label(const char* id);
  const char* cheat_label_ = nullptr;  // the text id it shows, once pressed
};

}  // namespace plonky
