#pragma once
// Rewarded and interstitial advertising with the timed free rewards.
#include "core/Controller.h"

namespace plonky {

class AdsManager : public Controller<AdsManager> {
 public:
  static constexpr const char* kTypeName = "AdsManager";
  static void describe(Describe<AdsManager>& d) {
    d.field("timersStarted", &AdsManager::timersStarted).op("AdsInit", &AdsManager::AdsInit).op("TimerGo", &AdsManager::TimerGo);
  }

  bool timersStarted = false;  // the free-reward timers run from the end of sign-in

  void on_register() override { slots().adsManager.claim(this, log_sink()); }
  void on_destroy() override { slots().adsManager.release(this); }

  // The advertising service and the offers come with the ads screen.
  void AdsInit() {}
  void TimerGo() { timersStarted = true; }
};

}  // namespace plonky
