#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/window/SdlAudio.h"
#include "app/window/SoundBank.h"

namespace plonky::window {
namespace {

TEST(MusicVolume, DecibelsMapToMixerVolume) {
  struct Case {
    float db;
    int volume;
  };
  const Case cases[] = {
      {-80, 0},    // the game's "music off"
      {-120, 0},   // below silence is silence
      {-79.9f, 0}, // 10^(-79.9/20) * 128 rounds to 0
      {-20, 13},   // the reveal's lowered level: 0.1 * 128 = 12.8
      {-5, 72},    // music on: 0.562 * 128 = 71.98
      {-6, 64},
      {0, 128},
      {6, 128},    // never above full volume
  };
  for (const Case& c : cases) EXPECT_EQ(mixer_volume_from_db(c.db), c.volume) << c.db << " dB";
  // NaN fails every ordinary comparison, so range checks alone would not catch it; it must come
  // out as silence.
  EXPECT_EQ(mixer_volume_from_db(std::nanf("")), 0);
  // Louder input may never give a quieter result. Neighbours may be equal, since rounding to whole
  // volumes flattens the quiet end. Steps of 0.5 are exact in a float, so the last pair is -0.5
  // and 0.
  for (float db = -80; db < 0; db += 0.5f) EXPECT_LE(mixer_volume_from_db(db), mixer_volume_from_db(db + 0.5f)) << db;
}

TEST(MusicVolume, WithoutADeviceTheLevelIsStillKept) {
  SdlAudio audio;  // never opened: the game runs silent
  audio.set_music_volume_db(-20);
  EXPECT_FLOAT_EQ(audio.music_volume_db(), -20);
  audio.play("click", 1);
  audio.stop("click");
  // A play request counts even with no device open, and stopping the clip does not take it back.
  EXPECT_EQ(audio.played(), 1u);
  EXPECT_FALSE(audio.active());
}

// Sounds are made mono and held in the mix's own format: one 16-bit sample per
// channel and frame, clipped at full scale.
TEST(MixSamples, MonoSoundsBecomeTheMixFormat) {
  struct Case {
    std::vector<float> mono;
    int channels;
    std::vector<std::int16_t> pcm;
  };
  const Case cases[] = {
      {{0.f, 0.5f, -1.f}, 1, {0, 16000, -32000}},
      {{0.f, 0.5f, -1.f}, 2, {0, 0, 16000, 16000, -32000, -32000}},
      {{2.f, -3.f}, 1, {32000, -32000}},  // past full scale is clipped, not wrapped
      {{0.25f}, 0, {8000}},               // a device without channels still gets one
      {{}, 2, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(to_pcm(c.mono, c.channels), c.pcm) << c.channels << " channels";
}

// Voices are made when first played and only a few are kept; the clips made
// ahead stay. A voice let go and played again is simply made again.
TEST(SoundsHeld, OnlyAFewVoicesMadeOnPlayAreKept) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  std::string error;
  if (!audio.open({"click", "coins"}, error)) GTEST_SKIP() << error;
  for (int i = 0; i < 200 && audio.held() < 3; ++i) {  // the clips made ahead, and the music
    audio.poll();
    SDL_Delay(10);
  }
  ASSERT_EQ(audio.held(), 3u);
  const std::vector<std::string> voices = {"Bramblot", "Quillsy", "Mossmaw", "Tindrel", "Pebblix", "Yarrowin",
                                           "Skelk", "Dunmore", "Fennic", "Glimra", "Hoptik", "Juniva"};
  for (const std::string& v : voices) {
    audio.play(v, 0);
    audio.stop(v);
    EXPECT_LE(audio.held(), 3u + SdlAudio::kMadeOnPlay) << v;
  }
  EXPECT_EQ(audio.held(), 3u + SdlAudio::kMadeOnPlay);
  audio.play("click", 0);  // made ahead: never let go
  audio.play(voices.front(), 0);
  EXPECT_EQ(audio.held(), 3u + SdlAudio::kMadeOnPlay);
  EXPECT_EQ(audio.played(), voices.size() + 2);
}

TEST(SoundBank, ClipNamesPickTheirSounds) {
  struct Case {
    const char* name;
    SoundKind kind;
    int level;
  };
  const Case cases[] = {
      {"click", SoundKind::Click, 0},          {"backclick", SoundKind::Back, 0},
      {"homeclick", SoundKind::Home, 0},       {"selectpers", SoundKind::Select, 0},
      {"box_shown", SoundKind::BoxShown, 0},   {"box_open", SoundKind::BoxOpen, 0},
      {"coins", SoundKind::Coins, 0},          {"power_points", SoundKind::PowerUp, 0},
      {"upgradepers", SoundKind::Upgrade, 0},  {"summary", SoundKind::Summary, 0},
      {"rarity_road", SoundKind::Rarity, 0},   {"rarity_super_rare", SoundKind::Rarity, 1},
      {"rarity_rare", SoundKind::Rarity, 2},   {"rarity_legendary", SoundKind::Rarity, 5},
      {"rarity_chromatic", SoundKind::Rarity, 6}, {"gadget", SoundKind::Gadget, 0},
      {"jump", SoundKind::Jump, 0},            {"flap", SoundKind::Flap, 0},
      {"hit", SoundKind::Hit, 0},              {"Bramblot", SoundKind::Voice, 0},
      // The mini-games' sounds, and a game clip with no word of its own.
      {"game_bounce", SoundKind::Bounce, 0},   {"game_spring", SoundKind::Spring, 0},
      {"game_break", SoundKind::Break, 0},     {"game_cloud", SoundKind::Cloud, 0},
      {"game_flap", SoundKind::Flap, 0},       {"game_pass", SoundKind::Pass, 0},
      {"game_crash", SoundKind::Crash, 0},     {"game_fall", SoundKind::Fall, 0},
      {"game_best", SoundKind::NewBest, 0},    {"game_over", SoundKind::Lose, 0},
  };
  for (const Case& c : cases) {
    int level = -1;
    EXPECT_EQ(sound_kind(c.name, &level), c.kind) << c.name;
    EXPECT_EQ(level, c.level) << c.name;
  }
}

TEST(SoundBank, EveryClipIsShortAudibleAndInRange) {
  const int rate = 22050;
  const char* names[] = {"click", "backclick", "homeclick", "selectpers", "startmatch", "endmatch",
                         "powerpointsadd", "upgradepers", "box_shown", "box_open", "box_shake", "coins", "gems",
                         "power_points", "summary", "close", "rarity_road", "rarity_super_rare", "rarity_rare",
                         "rarity_epic", "rarity_mythic", "rarity_legendary", "rarity_chromatic", "gadget", "trophy",
                         "token", "jump", "flap", "hit", "score", "game_over", "Bramblot", "Pudwick", "",
                         "game_bounce", "game_spring", "game_break", "game_cloud", "game_pass", "game_crash",
                         "game_fall", "game_best"};
  std::set<std::vector<float>> distinct;
  std::set<std::pair<SoundKind, int>> kinds;  // names of the same kind and level share their sound
  for (const char* n : names) {
    int level = 0;
    const bool new_kind = kinds.insert({sound_kind(n, &level), level}).second || sound_kind(n) == SoundKind::Voice;
    const std::vector<float> s = synthesize(n, rate);
    ASSERT_FALSE(s.empty()) << n;
    EXPECT_LE(s.size(), static_cast<std::size_t>(rate * 3)) << n << " is a short sound";
    float peak = 0;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v)) << n;
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LE(peak, 1.f) << n;
    EXPECT_GT(peak, 0.3f) << n << " is audible";
    EXPECT_EQ(distinct.insert(s).second, new_kind) << n << " sounds like another clip";
    EXPECT_EQ(s, synthesize(n, rate)) << n << " is the same every time";
  }
}

TEST(SoundBank, VoicesDifferByTovaker) {
  EXPECT_NE(synthesize("Bramblot", 22050), synthesize("Quillix", 22050));
}

TEST(SoundBank, MusicLoopIsWholeBarsAndJoinsSmoothly) {
  const int rate = 22050;
  const std::vector<float> m = synthesize_music(rate);
  // Four beats at 112 a minute last about 2.143 s, so the 8 s minimum below means at least four
  // whole bars, about 8.57 s.
  const double bar = 4 * 60.0 / 112;
  const double seconds = static_cast<double>(m.size()) / rate;
  EXPECT_NEAR(seconds / bar, std::round(seconds / bar), 0.01) << seconds << " s";
  EXPECT_GE(seconds, 8.0);
  float peak = 0;
  for (float v : m) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, 1.f);
  // The jump from the last sample back to the first is no bigger than the loop's own steps.
  float biggest_step = 0;
  for (std::size_t i = 1; i < m.size(); ++i) biggest_step = std::max(biggest_step, std::fabs(m[i] - m[i - 1]));
  EXPECT_LE(std::fabs(m.front() - m.back()), biggest_step);
}

}  // namespace
}  // namespace plonky::window
