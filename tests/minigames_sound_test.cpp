// The mini-games' sounds: each event asks the audio service for its clip
// through the button-sound player, and nothing at all while "Sound" is 0.
// The audio service here is a fake sink that only remembers what it was asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "menu/ButtonsAudio.h"
#include "minigames/Doodle_Platform.h"
#include "minigames/GameTuning.h"
#include "minigames/LevelGenerator.h"
#include "minigames/MiniGameManager.h"
#include "platform/Physics2D.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "scene/MatchScene.h"
#include "tests/support/GameField.h"

namespace plonky {
namespace {

namespace t = tuning;

// Keeps a plain log of the clips asked for, in order. count() searches that log anew on each call,
// so a test starts a fresh count by clearing asked. Volumes and stop requests leave no mark in the
// log.
class FakeAudioSink : public Audio {
 public:
  void play(const std::string& clip, float) override { asked.push_back(clip); }
  void stop(const std::string&) override {}
  void set_music_volume_db(float db) override { db_ = db; }
  float music_volume_db() const override { return db_; }
  int count(const std::string& clip) const { return static_cast<int>(std::count(asked.begin(), asked.end(), clip)); }

  std::vector<std::string> asked;

 private:
  float db_ = -5;
};

// The match screens with the button-sound player beside them, as the main scene has it.
class SoundField {
 public:
  // The field is handed the address of the audio member, so that member must stay declared above
  // field_: members are built in declaration order and destroyed in reverse, which keeps the sink
  // alive for as long as the field may use it.
  explicit SoundField(bool sound_on) : field_(heard_by(audio, sound_on)) {}
  // Static because it runs in the initializer list, before field_ exists; it works from its
  // arguments alone.
  static testing_support::GameField::Setup heard_by(Audio& sink, bool sound_on) {
    testing_support::GameField::Setup s;
    s.audio = &sink;
    s.sound = sound_on;
    return s;
  }

  MiniGameManager& games() { return field_.games(); }
  Scene& scene() { return field_.scene(); }
  void frames(int n) { field_.frames(n); }
  // A platform of the kind's template, the player landing on it from above.
  void land_on(SceneObject* prefab) {
    SceneObject& p = scene().instantiate(*prefab, &games().levelGenerator->object(), Vec3{0, 30, 0});
    // The contact is handed straight to the platform with a downward speed of -4, so the sound
    // does not depend on how long a real fall would take.
    p.get<Doodle_Platform>()->on_collision_enter(Contact{games().Jump_Player, 0, -4});
  }

  FakeAudioSink audio;
  InputState& input = field_.input;

 private:
  testing_support::GameField field_;
};

TEST(GameSounds, EachEventAsksForItsClip) {
  struct Case {
    const char* event;
    const char* clip;
    // A plain function pointer is enough because the lambdas in the table capture nothing; what
    // they need comes in through the field.
    void (*happen)(SoundField&);
  };
  const Case cases[] = {
      {"a bounce", "game_bounce", [](SoundField& f) { f.land_on(f.games().levelGenerator->platformPrefab); }},
      {"a spring", "game_spring", [](SoundField& f) { f.land_on(f.games().levelGenerator->boost_prefab); }},
      {"a brick breaking", "game_break", [](SoundField& f) { f.land_on(f.games().levelGenerator->death_prefab); }},
      {"a cloud used up", "game_cloud", [](SoundField& f) { f.land_on(f.games().levelGenerator->point_prefab); }},
      {"a fall", "game_fall", [](SoundField& f) { f.games().GameOver(false); }},
      {"a flap", "game_flap",
       [](SoundField& f) {
         // The loop below has already started a jumping game for each case, so the flying cases
         // leave it before they start their own.
         f.games().ExitGame();
         f.games().StartBird();
         f.frames(1);
         f.games().Bird_Go();
         f.input.primary_held = true;
         f.frames(1);
       }},
      {"a pipe passed", "game_pass",
       [](SoundField& f) {
         f.games().ExitGame();
         f.games().StartBird();
         f.games().Bird_Go();
         f.games().flippy_score();
       }},
      {"a crash", "game_crash",
       [](SoundField& f) {
         f.games().ExitGame();
         f.games().StartBird();
         f.games().Bird_Go();
         f.games().GameOver(true);
       }},
  };
  for (const Case& c : cases) {
    for (bool on : {true, false}) {
      SCOPED_TRACE(std::string(c.event) + (on ? ", sound on" : ", sound off"));
      SoundField f(on);
      f.games().StartJump();
      f.games().Jump_Go();
      // Drops whatever the set-up asked for, so that the count covers the event alone.
      f.audio.asked.clear();
      c.happen(f);
      EXPECT_EQ(f.audio.count(c.clip), on ? 1 : 0);
      if (!on) {
        EXPECT_TRUE(f.audio.asked.empty()) << "nothing at all with the sound off";
      }
    }
  }
}

TEST(GameSounds, TheReadyScreensHopsAndTheStartButtonsPressAreQuiet) {
  SoundField f(true);
  f.games().StartJump();
  f.frames(3 * 60);  // the player hops on the start ground
  f.games().ExitGame();
  f.games().StartBird();
  // The hold starts before Bird_Go and lasts past it, so it counts as the start press and not as a
  // flap. One frame of release is needed before the next hold can count.
  f.input.primary_held = true;  // the press that starts the flight
  f.frames(2);
  f.games().Bird_Go();
  f.frames(2);
  EXPECT_TRUE(f.audio.asked.empty());
  f.input.primary_held = false;
  f.frames(1);
  f.input.primary_held = true;
  f.frames(1);
  EXPECT_EQ(f.audio.count("game_flap"), 1) << "a new hold is a flap";
}

TEST(GameSounds, ANewBestSoundsWhenTheCardComesAndOnlyForABetterScore) {
  SoundField f(true);
  MiniGameManager& g = f.games();
  const int scores[] = {10, 5, 15, 15};
  // The best score carries over from game to game: 10 beats the empty record, 5 does not beat 10,
  // 15 does, and the second 15 only equals it, so it stays quiet.
  const int expect_best[] = {1, 0, 1, 0};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(scores[i]);
    g.StartBird();
    g.Bird_Go();
    g.howmuch = scores[i];
    f.audio.asked.clear();
    g.GameOver(true);
    EXPECT_EQ(f.audio.count("game_best"), 0) << "not before the card";
    // The product is cut down to whole frames, so six more (0.1 s at 60 frames a second) make sure
    // the card has come.
    f.frames(static_cast<int>(t::kDeathPause * 60) + 6);
    EXPECT_EQ(f.audio.count("game_best"), expect_best[i]);
    g.ExitGame();
  }
}

}  // namespace
}  // namespace plonky
