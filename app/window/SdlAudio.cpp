/*
 * Plays named clips and looping music through SDL_mixer, from samples synthesised at run time.
 * open() settles the output rate and channel count and starts a batch of synthesis; poll() moves
 * the finished batch into sounds_ and starts the music. play() looks a clip up there, or makes it
 * on the spot, and notes its channel for stop(). A chunk only points into the samples stored
 * beside it, so it must be freed before they are. The batch task works on copies and touches no
 * members, so nothing here needs a lock.
 */
#include "app/window/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "app/window/SoundBank.h"

namespace plonky::window {

namespace {
constexpr int kMusicChannel = 0;
constexpr const char* kMusicClip = "music";
}  // namespace

int mixer_volume_from_db(float db) {
  if (std::isnan(db) || db <= -80.f) return 0;
  if (db >= 0.f) return MIX_MAX_VOLUME;
  // At -20 dB the amplitude is 0.1, and 12.8 rounds to volume 13.
  const float amplitude = std::pow(10.f, db / 20.f);
  return std::clamp(static_cast<int>(std::lround(amplitude * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

SdlAudio::~SdlAudio() {
  if (pending_.valid()) pending_.wait();
  if (open_) {
    // Order matters: playback stops, then the chunks go, then the samples they point into, and the
    // device closes last.
    Mix_HaltChannel(-1);
    for (auto& [name, s] : sounds_)
      if (s.chunk) Mix_FreeChunk(s.chunk);
    sounds_.clear();
    Mix_CloseAudio();
  }
  if (started_sdl_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open(const std::vector<std::string>& clips, std::string& error) {
  if (open_) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("no audio: ") + SDL_GetError();
      return false;
    }
    // Set only when this object started the subsystem, so the destructor leaves alone audio that
    // was already running.
    started_sdl_ = true;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The device may not grant what was asked for, so samples are made to the values reported here.
  Mix_QuerySpec(&freq, &format, &channels);
  if (format != AUDIO_S16SYS || channels < 1) {
    Mix_CloseAudio();
    error = "the audio device wants a sample format this game does not make";
    return false;
  }
  rate_ = freq;
  channels_ = channels;
  open_ = true;
  // With channel 0 reserved, clips share the other 23; when those are busy, play() drops the new
  // clip.
  Mix_AllocateChannels(24);
  Mix_ReserveChannels(1);  // channel 0 plays the music
  known_.insert(clips.begin(), clips.end());
  known_.insert(kMusicClip);
  const int rate = rate_, mix_channels = channels_;
#ifdef __EMSCRIPTEN__
  // The page has no threads: the sounds are made when first polled, between frames.
  constexpr auto policy = std::launch::deferred;
#else
  constexpr auto policy = std::launch::async;
#endif
  // Each sound is turned into samples as soon as it is made, so the float
  // versions (twice the size) never pile up.
  pending_ = std::async(policy, [clips, rate, mix_channels] {
    std::map<std::string, std::vector<std::int16_t>> out;
    out[kMusicClip] = to_pcm(synthesize_music(rate), mix_channels);
    for (const std::string& c : clips) out.emplace(c, to_pcm(synthesize(c, rate), mix_channels));
    return out;
  });
  return true;
}

std::vector<std::int16_t> to_pcm(const std::vector<float>& mono, int channels) {
  const auto n = static_cast<std::size_t>(std::max(1, channels));
  std::vector<std::int16_t> pcm(mono.size() * n);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    // Full scale maps to 32000, a little under the 16-bit limit: 0.5 becomes 16000.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(mono[i], -1.f, 1.f) * 32000.f));
    for (std::size_t c = 0; c < n; ++c) pcm[i * n + c] = v;
  }
  return pcm;
}

// Both callers come here only for a clip not yet in sounds_, so no live chunk is overwritten. The
// map keeps its elements in place as it grows, so the returned reference stays good.
SdlAudio::Sound& SdlAudio::place(const std::string& clip, std::vector<std::int16_t> pcm) {
  Sound& placed = sounds_[clip];
  placed.pcm = std::move(pcm);
  placed.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(placed.pcm.data()),
                                   static_cast<Uint32>(placed.pcm.size() * sizeof(std::int16_t)));
  return placed;
}

SdlAudio::Sound& SdlAudio::sound(const std::string& clip) {
  auto it = sounds_.find(clip);
  if (auto at = std::find(made_on_play_.begin(), made_on_play_.end(), clip); at != made_on_play_.end()) {
    made_on_play_.erase(at);  // played again: the newest
    made_on_play_.push_back(clip);
  }
  if (it != sounds_.end()) return it->second;
  // Not made ahead: made now, and kept among the few made on play.
  if (!known_.count(clip)) {
    // The new name goes in last, where the clean-up below never reaches it.
    made_on_play_.push_back(clip);
    let_go_of_old_voices();
  }
  return place(clip, to_pcm(synthesize(clip, rate_), channels_));
}

bool SdlAudio::playing(const Sound& s) const {
  const int channels = Mix_AllocateChannels(-1);
  for (int c = 0; c < channels; ++c)
    if (Mix_Playing(c) && Mix_GetChunk(c) == s.chunk) return true;
  return false;
}

void SdlAudio::let_go_of_old_voices() {
  // With nine names and none playing, the first goes and eight stay. If the older eight are all
  // playing, i reaches the last entry and nine are kept for now.
  for (std::size_t i = 0; made_on_play_.size() > kMadeOnPlay && i < made_on_play_.size() - 1;) {
    auto it = sounds_.find(made_on_play_[i]);
    if (it != sounds_.end() && playing(it->second)) {
      ++i;  // still heard: it waits for a later turn
      continue;
    }
    if (it != sounds_.end()) {
      if (it->second.chunk) Mix_FreeChunk(it->second.chunk);  // its samples are the vector's
      sounds_.erase(it);
    }
    channel_of_.erase(made_on_play_[i]);
    made_on_play_.erase(made_on_play_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void SdlAudio::poll() {
  if (!open_ || !pending_.valid()) return;
  // A deferred task reports `deferred`, not `timeout`, so it passes this test and get() runs the
  // synthesis here. After get() the future is no longer valid, and later polls return early.
  if (pending_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
  std::map<std::string, std::vector<std::int16_t>> made = pending_.get();
  // A clip played before the batch arrived already has a chunk, perhaps still sounding, so that
  // one is kept.
  for (auto& [name, pcm] : made)
    if (!sounds_.count(name)) place(name, std::move(pcm));
  start_music();
}

void SdlAudio::start_music() {
  if (!open_ || music_on_) return;
  auto it = sounds_.find(kMusicClip);
  if (it == sounds_.end() || !it->second.chunk) return;
  const Sound& placed = it->second;
  Mix_Volume(kMusicChannel, mixer_volume_from_db(music_db_));
  if (Mix_PlayChannel(kMusicChannel, placed.chunk, -1) == kMusicChannel) music_on_ = true;
}

void SdlAudio::play(const std::string& clip, float volume) {
  // Counts requests, including those made with no device open.
  ++played_;
  if (!open_ || clip.empty()) return;
  Sound& s = sound(clip);
  if (!s.chunk) return;
  const int channel = Mix_PlayChannel(-1, s.chunk, 0);
  if (channel < 0) return;
  // A channel keeps its last volume, so it is set anew for each play.
  Mix_Volume(channel, std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
  channel_of_[clip] = channel;
}

void SdlAudio::stop(const std::string& clip) {
  if (!open_) return;
  auto it = channel_of_.find(clip);
  auto s = sounds_.find(clip);
  if (it == channel_of_.end() || s == sounds_.end()) return;
  // The channel may have passed to another clip since, so it is halted only if it still holds this
  // one.
  if (Mix_Playing(it->second) && Mix_GetChunk(it->second) == s->second.chunk) Mix_HaltChannel(it->second);
  channel_of_.erase(it);
}

void SdlAudio::set_music_volume_db(float db) {
  // Remembered even before open(), for start_music() to apply.
  music_db_ = db;
  if (open_) Mix_Volume(kMusicChannel, mixer_volume_from_db(db));
}

}  // namespace plonky::window
