#pragma once
// The rewarded placement: loads it, shows it, and tells the ads controller
// when one is ready and when one was watched to the end.
//
// It loads again after every show, whatever its end (watched, closed early or
// failed), and retries a failed load after a back-off of 5 s that doubles up
// to a minute, so one skipped ad or a failed load never leaves the offers
// waiting for an ad until the program restarts.
#include <string>

#include "core/Controller.h"
#include "platform/advertising.h"

namespace plonky {

class Ads_Rewarded : public Controller<Ads_Rewarded>, public AdLoadListener, public AdShowListener {
 public:
  static constexpr const char* kTypeName = "Ads_Rewarded";
  static void describe(Describe<Ads_Rewarded>& d);

  static constexpr double kFirstRetrySeconds = 5, kLongestRetrySeconds = 60;

  std::string _androidAdUnitId = "Rewarded_Android";
  std::string _iOSAdUnitId = "Rewarded_iOS";
  std::string _adUnitId;          // the placement in use, chosen when the scene starts
  double retrySeconds = kFirstRetrySeconds;  // the wait before the next retry of a failed load
  bool retrying = false;          // a retry is waiting

  void on_register() override;
  void on_destroy() override;

  void LoadAd();
  void ShowAd();

  void OnAdLoaded(const std::string& placement) override;
  void OnAdFailedToLoad(const std::string& placement, AdLoadError error, const std::string& message) override;
  void OnShowFailure(const std::string& placement, AdShowError error, const std::string& message) override;
  void OnShowStart(const std::string& placement) override;
  void OnShowClick(const std::string& placement) override;
  void OnShowComplete(const std::string& placement, AdCompletion state) override;

 private:
  Routine RetryLoad(double after);
  void unwatched();
};

}  // namespace plonky
