#pragma once
// The services the game is given. Each is an interface with a real back end
// (window build) and a headless one (tests, console), so the same game code runs
// in both and, under a seed and a virtual clock, reproducibly.
#include <string>

#include "platform/date_time.h"
#include "platform/input.h"

namespace plonky {

class ProfileStore;
class Random;
class Log;
class Config;
class TextMeasure;
class Advertising;

// Monotonic game time. Real time in the window; advanced by the console headless.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double seconds() const = 0;
};

class Device {
 public:
  virtual ~Device() = default;
  // The unique device identifier as the platform reports it (not upper-cased). Empty: none.
  virtual std::string unique_id() = 0;
  // The system language as an English name ("English", "Ukrainian", "Dutch", ...).
  virtual std::string system_language() = 0;
  virtual bool network_available() = 0;
  virtual DateTime local_now() = 0;
  // Opens an address in the platform's browser or store; false when it could not.
  virtual bool open_url(const std::string& url) = 0;
  // Whether the game runs on an iPhone (the advertising placements differ there).
  virtual bool iphone() { return false; }

  // Whether the screen may dim and sleep while the game runs; the front end applies it.
  void set_screen_sleep_allowed(bool allowed) { screen_sleep_allowed_ = allowed; }
  bool screen_sleep_allowed() const { return screen_sleep_allowed_; }

 private:
  bool screen_sleep_allowed_ = true;
};

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void play(const std::string& clip, float volume) = 0;
  virtual void stop(const std::string& clip) = 0;
  // The mixer's exposed music level, in decibels (-80 is silence).
  virtual void set_music_volume_db(float db) = 0;
  virtual float music_volume_db() const = 0;
};

// Tells the front end about animation and particle plays it may want to show.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void clip_played(const class SceneObject& /*object*/, const std::string& /*clip*/) {}
};

struct Services {
  Clock* clock = nullptr;
  Random* random = nullptr;
  ProfileStore* store = nullptr;
  Device* device = nullptr;
  Log* log = nullptr;
  Audio* audio = nullptr;
  Config* config = nullptr;  // installation settings
  Presenter* presenter = nullptr;  // optional
  InputState* input = nullptr;
  Advertising* ads = nullptr;      // rewarded and interstitial ads; null: none (the game then offers none)
  std::string data_dir;            // the store, the log and kept files live here; may be empty
  std::string content_dir;         // the game's data files (screens, roster, settings); empty: the build's own
  const TextMeasure* text_measure = nullptr;  // font metrics for fitting labels; null: a rough estimate
};

}  // namespace plonky
