#pragma once
// The advertising service: initialise, load a placement, show it. Every answer
// comes back as a listener call on the main thread, between or at the start of
// frames, never from inside the call that asked for it.
//
// We have no ad network: LocalAdvertising plays our own house ads. A load
// answers after a short delay on the injected clock (so a headless run's
// `wait` and `--clock` drive it) and can be made to fail by a setting; a shown
// ad stays on until someone answers it: the console (`ad complete|skip|fail`)
// headless, the window's house-ad screen (its close button) in the window.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plonky {

class Clock;

enum class AdInitError { Internal, InvalidArgument, AdBlockerDetected };
enum class AdLoadError { Unknown, Initialization, Internal, InvalidArgument, NoFill, Timeout };
enum class AdShowError { NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection, AlreadyShowing, Internal };
enum class AdCompletion { Completed, Skipped, Unknown };

const char* error_name(AdInitError e);
const char* error_name(AdLoadError e);
const char* error_name(AdShowError e);
const char* completion_name(AdCompletion c);  // "COMPLETED", "SKIPPED", "UNKNOWN"

class AdInitListener {
 public:
  virtual ~AdInitListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(AdInitError error, const std::string& message) = 0;
};

class AdLoadListener {
 public:
  virtual ~AdLoadListener() = default;
  virtual void OnAdLoaded(const std::string& placement) = 0;
  virtual void OnAdFailedToLoad(const std::string& placement, AdLoadError error, const std::string& message) = 0;
};

class AdShowListener {
 public:
  virtual ~AdShowListener() = default;
  virtual void OnShowFailure(const std::string& placement, AdShowError error, const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placement) = 0;
  virtual void OnShowClick(const std::string& placement) = 0;
  virtual void OnShowComplete(const std::string& placement, AdCompletion state) = 0;
};

class Advertising {
 public:
  virtual ~Advertising() = default;
  virtual void initialize(const std::string& game_id, bool test_mode, AdInitListener* listener) = 0;
  virtual void load(const std::string& placement, AdLoadListener* listener) = 0;
  virtual void show(const std::string& placement, AdShowListener* listener) = 0;
  // A listener going away: nothing is delivered to it any more.
  virtual void forget(const void* listener) = 0;
};

// The service of this game: house ads, answered by the clock, the console or the window.
class LocalAdvertising : public Advertising {
 public:
  struct Options {
    double load_seconds = 1.0;   // a load and the initialisation answer after this long
    bool loads_fail = false;     // every load answers "no fill" (a setting, for trying the failure paths)
    bool init_fails = false;     // the initialisation answers failed
    double ad_seconds = 5.0;     // how long a house ad runs before it may be closed as watched
  };
  LocalAdvertising(const Clock& clock, Options options);

  void initialize(const std::string& game_id, bool test_mode, AdInitListener* listener) override;
  void load(const std::string& placement, AdLoadListener* listener) override;
  void show(const std::string& placement, AdShowListener* listener) override;
  void forget(const void* listener) override;

  // Delivers every answer that is due by now, in the order they were asked for.
  void pump();

  // The ad on screen, if any.
  struct Showing {
    std::string placement;
    double started = 0;   // clock seconds
    double seconds = 0;   // its length
  };
  const std::optional<Showing>& showing() const { return showing_; }
  // Seconds the ad on screen still runs (0 once it may be closed as watched; 0 with none).
  double remaining() const;

  enum class Answer { Complete, Skip, Fail };
  // Answers what waits: the ad on screen (watched to the end, closed early, or
  // failed while playing); with no ad on screen, the oldest initialisation or
  // load, at once (complete: it succeeds, fail: it fails; neither can be
  // skipped). False when nothing waits for that answer.
  bool answer(Answer a);
  // The player tapped the ad on screen.
  void click();

  const std::string& game_id() const { return game_id_; }
  bool test_mode() const { return test_mode_; }
  bool initialized() const { return initialized_; }
  // Every placement asked for, in order ("load X", "show X"): what the game passed on.
  const std::vector<std::string>& requests() const { return requests_; }
  Options& options() { return options_; }

 private:
  struct Pending {
    enum class Kind { Init, Load, ShowStart } kind = Kind::Init;
    double due = 0;
    std::string placement;
    const void* listener = nullptr;  // the one it is for (for forget)
    AdInitListener* init = nullptr;
    AdLoadListener* load = nullptr;
    AdShowListener* show = nullptr;
    bool refused = false;  // a show refused: told as a show failure
    AdShowError error = AdShowError::Internal;
    std::string message;
  };
  const Clock& clock_;
  Options options_;
  std::vector<Pending> pending_;
  std::vector<std::string> loaded_;  // placements loaded and not yet shown
  std::optional<Showing> showing_;
  AdShowListener* show_listener_ = nullptr;
  std::string game_id_;
  bool test_mode_ = false;
  bool initialized_ = false;
  std::vector<std::string> requests_;

  static Pending make(Pending::Kind kind, double due, std::string placement, const void* listener);
  void deliver(Pending p, std::optional<bool> fail);  // fail: forced outcome; none: as the options say
};

}  // namespace plonky
