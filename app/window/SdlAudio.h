#pragma once
// Sound through SDL_mixer: clips by name from the synthesised sound bank, and
// the music loop on a channel of its own whose level follows the game's
// "MusicVolume" in decibels. Without an audio device the game runs silent;
// every call is then harmless.
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/services.h"

struct Mix_Chunk;

namespace plonky::window {

// A mono sound at full scale as 16-bit samples for a mix of `channels`
// (interleaved: each sample repeated for every channel).
std::vector<std::int16_t> to_pcm(const std::vector<float>& mono, int channels);

// Mixer volume (0..128) for a level in decibels: -80 dB and below is silence,
// 0 dB and above full volume, amplitude 10^(dB/20) in between.
int mixer_volume_from_db(float db);

class SdlAudio : public Audio {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio device; false (with the reason) when there is none. The
  // sounds named here, and the music, are synthesised in the background. The
  // mix is mono (every sound is made mono; SDL plays it on both speakers), so
  // each buffer holds one sample per frame, not two.
  bool open(const std::vector<std::string>& clips, std::string& error);
  bool active() const { return open_; }
  // Picks up the background work once it is done and starts the music; call once a frame.
  void poll();

  void play(const std::string& clip, float volume) override;
  void stop(const std::string& clip) override;
  void set_music_volume_db(float db) override;
  float music_volume_db() const override { return music_db_; }

  std::size_t played() const { return played_; }
  // Sounds held now. Those not named at open (each Tovaker's voice) are made
  // when first played and at most kMadeOnPlay of them are kept: past that the
  // one played longest ago goes, unless it is still playing.
  std::size_t held() const { return sounds_.size(); }
  static constexpr std::size_t kMadeOnPlay = 8;

 private:
  struct Sound {
    std::vector<std::int16_t> pcm;  // interleaved at the device's rate and channel count
    Mix_Chunk* chunk = nullptr;
  };
  Sound& sound(const std::string& clip);
  bool playing(const Sound& s) const;
  void let_go_of_old_voices();
  Sound& place(const std::string& clip, std::vector<std::int16_t> pcm);
  void start_music();

  bool open_ = false;
  bool started_sdl_ = false;
  int rate_ = 44100;
  int channels_ = 2;
  float music_db_ = -5;
  std::size_t played_ = 0;
  bool music_on_ = false;
  std::unordered_map<std::string, Sound> sounds_;
  std::unordered_map<std::string, int> channel_of_;
  std::unordered_set<std::string> known_;  // the clips named at open, kept for good
  std::vector<std::string> made_on_play_;  // the others, played longest ago first
  // The sounds made in the background, already in the mix's format.
  std::future<std::map<std::string, std::vector<std::int16_t>>> pending_;
};

}  // namespace plonky::window
