/*
 * Plays the part of an ad network in memory: requests become Pending records with a due time, and
 * pump() or answer() later turns them into listener calls. Initialisation has to succeed before a
 * load can, and a load before its placement can be shown; one ad holds the screen at a time. A
 * show takes the screen at once but reports its start later, and ends through answer() or when its
 * listener is forgotten. Listeners are kept as raw pointers, so one that goes away must be passed
 * to forget() first.
 */
#include "platform/advertising.h"

#include <algorithm>

#include "platform/services.h"

namespace plonky {

const char* error_name(AdInitError e) {
  switch (e) {
    case AdInitError::Internal: return "INTERNAL_ERROR";
    case AdInitError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdInitError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
  }
  return "INTERNAL_ERROR";
}

const char* error_name(AdLoadError e) {
  switch (e) {
    case AdLoadError::Unknown: return "UNKNOWN";
    case AdLoadError::Initialization: return "INITIALIZE_FAILED";
    case AdLoadError::Internal: return "INTERNAL_ERROR";
    case AdLoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdLoadError::NoFill: return "NO_FILL";
    case AdLoadError::Timeout: return "TIMEOUT";
  }
  return "UNKNOWN";
}

const char* error_name(AdShowError e) {
  switch (e) {
    case AdShowError::NotInitialized: return "NOT_INITIALIZED";
    case AdShowError::NotReady: return "NOT_READY";
    case AdShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case AdShowError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdShowError::NoConnection: return "NO_CONNECTION";
    case AdShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case AdShowError::Internal: return "INTERNAL_ERROR";
  }
  return "INTERNAL_ERROR";
}

const char* completion_name(AdCompletion c) {
  switch (c) {
    case AdCompletion::Completed: return "COMPLETED";
    case AdCompletion::Skipped: return "SKIPPED";
    case AdCompletion::Unknown: return "UNKNOWN";
  }
  return "UNKNOWN";
}

// Leaves the typed init, load and show pointers null: the caller must set the one matching `kind`,
// or deliver() drops the record without a word.
LocalAdvertising::Pending LocalAdvertising::make(Pending::Kind kind, double due, std::string placement,
                                                 const void* listener) {
  Pending p;
  p.kind = kind;
  p.due = due;
  p.placement = std::move(placement);
  p.listener = listener;
  return p;
}

// The clock is held by reference and must outlive the service.
LocalAdvertising::LocalAdvertising(const Clock& clock, Options options) : clock_(clock), options_(options) {}

void LocalAdvertising::initialize(const std::string& game_id, bool test_mode, AdInitListener* listener) {
  game_id_ = game_id;
  test_mode_ = test_mode;
  requests_.push_back("initialize " + game_id + (test_mode ? " test" : ""));
  // The due time is fixed here, so a later change of load_seconds does not move it: asked at 10 s
  // with a 1 s delay, it answers at the first pump from 11 s on. Whether it fails is read only at
  // delivery.
  Pending p = make(Pending::Kind::Init, clock_.seconds() + options_.load_seconds, {}, listener);
  p.init = listener;
  pending_.push_back(p);
}

void LocalAdvertising::load(const std::string& placement, AdLoadListener* listener) {
  requests_.push_back("load " + placement);
  Pending p = make(Pending::Kind::Load, clock_.seconds() + options_.load_seconds, placement, listener);
  p.load = listener;
  pending_.push_back(p);
}

void LocalAdvertising::show(const std::string& placement, AdShowListener* listener) {
  requests_.push_back("show " + placement);
  if (!listener) return;
  // Refusals answer at the next pump, like everything else.
  auto refuse = [&](AdShowError e, const char* message) {
    Pending p = make(Pending::Kind::ShowStart, clock_.seconds(), placement, listener);
    p.show = listener;
    p.refused = true;
    p.error = e;
    p.message = message;
    pending_.push_back(p);
  };
  if (!initialized_) return refuse(AdShowError::NotInitialized, "the advertising service is not initialised");
  if (showing_) return refuse(AdShowError::AlreadyShowing, "another ad is on screen");
  auto it = std::find(loaded_.begin(), loaded_.end(), placement);
  if (it == loaded_.end()) return refuse(AdShowError::NotReady, "the placement is not loaded");
  // One load pays for one show; the placement must be loaded again before the next.
  loaded_.erase(it);
  // The screen is taken now, not when the start is told, so a second show() before the next pump
  // is refused as AlreadyShowing.
  showing_ = Showing{placement, clock_.seconds(), options_.ad_seconds};
  show_listener_ = listener;
  Pending p = make(Pending::Kind::ShowStart, clock_.seconds(), placement, listener);
  p.show = listener;
  pending_.push_back(p);
}

// Compares addresses, so pass the same interface pointer that was given with the request: an
// object implementing several listener interfaces can have a different address for each.
void LocalAdvertising::forget(const void* listener) {
  if (!listener) return;
  std::erase_if(pending_, [listener](const Pending& p) { return p.listener == listener; });
  if (show_listener_ && static_cast<const void*>(show_listener_) == listener) {
    show_listener_ = nullptr;
    showing_.reset();  // nobody to tell how it ended: the ad closes
  }
}

double LocalAdvertising::remaining() const {
  if (!showing_) return 0;
  // Started at 10 s with 5 s to run, this gives 3 at 12 s and stays at 0 from 15 s on.
  return std::max(0.0, showing_->started + showing_->seconds - clock_.seconds());
}

void LocalAdvertising::pump() {
  const double now = clock_.seconds();
  // Answers may ask for more (a load after a show): those wait for a later pump.
  std::vector<Pending> due;
  // Due records leave pending_ before any listener runs, because a listener may append to it. They
  // keep request order, not due order.
  std::erase_if(pending_, [&](const Pending& p) {
    if (p.due > now) return false;
    due.push_back(p);
    return true;
  });
  for (Pending& p : due) deliver(std::move(p), std::nullopt);
}

void LocalAdvertising::deliver(Pending p, std::optional<bool> fail) {
  switch (p.kind) {
    case Pending::Kind::Init:
      if (!p.init) return;
      // A forced outcome wins over the options: answer(Complete) passes false, so it succeeds even
      // with init_fails set.
      if (fail.value_or(options_.init_fails)) {
        p.init->OnInitializationFailed(AdInitError::Internal, "the house ads could not start");
      } else {
        initialized_ = true;
        p.init->OnInitializationComplete();
      }
      return;
    case Pending::Kind::Load:
      if (!p.load) return;
      // Checked ahead of the forced outcome, so even answer(Complete) cannot make a load succeed
      // before initialisation.
      if (!initialized_) {
        p.load->OnAdFailedToLoad(p.placement, AdLoadError::Initialization, "the advertising service is not initialised");
      } else if (fail.value_or(options_.loads_fail)) {
        p.load->OnAdFailedToLoad(p.placement, AdLoadError::NoFill, "no house ad to fill the placement");
      } else {
        // Kept once however often it was loaded, so two loads still allow a single show.
        if (std::find(loaded_.begin(), loaded_.end(), p.placement) == loaded_.end()) loaded_.push_back(p.placement);
        p.load->OnAdLoaded(p.placement);
      }
      return;
    case Pending::Kind::ShowStart:
      if (!p.show) return;
      if (p.refused) {
        p.show->OnShowFailure(p.placement, p.error, p.message);
        return;
      }
      p.show->OnShowStart(p.placement);
      return;
  }
}

bool LocalAdvertising::answer(Answer a) {
  if (showing_) {
    // The start is told before the end, even when the answer comes in the same frame.
    std::vector<Pending> starts;
    // A refused show of the same listener stays queued for pump(); only the start of the ad on
    // screen is taken.
    std::erase_if(pending_, [&](const Pending& p) {
      if (p.kind != Pending::Kind::ShowStart || p.refused || p.listener != show_listener_) return false;
      starts.push_back(p);
      return true;
    });
    for (Pending& p : starts) deliver(std::move(p), std::nullopt);
    // The state is copied and cleared before the listener hears the end, so a show() made from
    // that callback does not meet AlreadyShowing.
    const Showing shown = *showing_;
    AdShowListener* listener = show_listener_;
    showing_.reset();
    show_listener_ = nullptr;
    if (!listener) return true;
    if (a == Answer::Fail) listener->OnShowFailure(shown.placement, AdShowError::VideoPlayerError, "the house ad stopped playing");
    else listener->OnShowComplete(shown.placement, a == Answer::Complete ? AdCompletion::Completed : AdCompletion::Skipped);
    return true;
  }
  if (a == Answer::Skip) return false;
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    // Due times are ignored here, and queued refusals are passed over.
    if (it->kind != Pending::Kind::Load && it->kind != Pending::Kind::Init) continue;
    Pending p = *it;
    pending_.erase(it);
    deliver(std::move(p), a == Answer::Fail);
    return true;
  }
  return false;
}

void LocalAdvertising::click() {
  if (showing_ && show_listener_) show_listener_->OnShowClick(showing_->placement);
}

}  // namespace plonky
