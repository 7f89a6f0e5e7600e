/*
 * Runs the rewarded placement and reports its results to the ads controller purely through flags:
 * ads_ready2 after a load, videoFinished after a full view, videonotFinished otherwise. Every
 * handled end of a show requests a new load, and a failed load schedules its own retry through a
 * coroutine. Answers that name another placement are logged at most and change nothing.
 */
#include "boxes/Ads_Rewarded.h"

#include <algorithm>

#include "boxes/AdsManager.h"

namespace plonky {

void Ads_Rewarded::describe(Describe<Ads_Rewarded>& d) {
  d.field("_androidAdUnitId", &Ads_Rewarded::_androidAdUnitId)
      .field("_iOSAdUnitId", &Ads_Rewarded::_iOSAdUnitId)
      .field("_adUnitId", &Ads_Rewarded::_adUnitId)
      .field("retrySeconds", &Ads_Rewarded::retrySeconds)
      .field("retrying", &Ads_Rewarded::retrying)
      .op("LoadAd", &Ads_Rewarded::LoadAd)
      .op("ShowAd", &Ads_Rewarded::ShowAd);
}

void Ads_Rewarded::on_register() {
  slots().ads_Rewarded.claim(this, log_sink());
  _adUnitId = device().iphone() ? _iOSAdUnitId : _androidAdUnitId;
}

void Ads_Rewarded::on_destroy() {
  if (Advertising* ads = services().ads) {
    ads->forget(static_cast<AdLoadListener*>(this));
    ads->forget(static_cast<AdShowListener*>(this));
  }
  slots().ads_Rewarded.release(this);
}

void Ads_Rewarded::LoadAd() {
  log("Loading Ad: " + _adUnitId);
  if (Advertising* ads = services().ads) ads->load(_adUnitId, this);
}

void Ads_Rewarded::ShowAd() {
  if (Advertising* ads = services().ads) ads->show(_adUnitId, this);
}

void Ads_Rewarded::OnAdLoaded(const std::string& placement) {
  log("Ad Loaded: " + placement);
  if (placement != _adUnitId) return;
  // A successful load ends the back-off, so the next failure waits 5 s again.
  retrySeconds = kFirstRetrySeconds;
  if (AdsManager* m = slots().adsManager.get()) m->ads_ready2 = true;
}

void Ads_Rewarded::OnAdFailedToLoad(const std::string& placement, AdLoadError error, const std::string& message) {
  log("Error loading Ad Unit " + placement + ": " + error_name(error) + " - " + message);
  // One retry waits at a time: a further failure meanwhile neither starts a second routine nor
  // doubles the wait.
  if (placement != _adUnitId || retrying) return;
  // Tried again after a back-off that doubles up to a minute.
  retrying = true;
  // The current wait is taken before doubling, so failures in a row wait 5, 10, 20, 40, 60 and
  // then 60 s each.
  const double after = retrySeconds;
  retrySeconds = std::min(retrySeconds * 2, kLongestRetrySeconds);
  start_routine(RetryLoad(after), "RetryLoad");
}

Routine Ads_Rewarded::RetryLoad(double after) {
  co_await seconds(after);
  // Cleared before the load, since a failure answered inside that call would otherwise be dropped
  // by the retrying check and end the chain.
  retrying = false;
  LoadAd();
}

void Ads_Rewarded::OnShowFailure(const std::string& placement, AdShowError error, const std::string& message) {
  log("Error showing Ad Unit " + placement + ": " + error_name(error) + " - " + message);
  if (placement == _adUnitId) unwatched();
}

void Ads_Rewarded::OnShowStart(const std::string&) {}
void Ads_Rewarded::OnShowClick(const std::string&) {}

void Ads_Rewarded::OnShowComplete(const std::string& placement, AdCompletion state) {
  if (placement != _adUnitId) return;
  // Any state but Completed counts as unwatched, so a reward depends on this one value.
  if (state != AdCompletion::Completed) {
    unwatched();
    return;
  }
  log("Rewarded Ad Completed");
  if (AdsManager* m = slots().adsManager.get()) m->videoFinished = true;
  LoadAd();
}

// Closed early or failed: nothing is paid, the hidden panels come back (the
// ads controller's next frame), and the placement is loaded again.
void Ads_Rewarded::unwatched() {
  if (AdsManager* m = slots().adsManager.get()) m->videonotFinished = true;
  LoadAd();
}

}  // namespace plonky
