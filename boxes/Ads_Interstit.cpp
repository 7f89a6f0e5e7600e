/*
 * Carries one interstitial placement through its cycle with the advertising service: a load is
 * answered in OnAdLoaded, which raises ads_ready on the ads controller, and a completed show asks
 * for the next load. Registration has to come first, because it picks the unit id that both
 * requests pass. Without an advertising service the requests only log.
 */
#include "boxes/Ads_Interstit.h"

#include "boxes/AdsManager.h"

namespace plonky {

void Ads_Interstit::describe(Describe<Ads_Interstit>& d) {
  d.field("_androidAdUnitId", &Ads_Interstit::_androidAdUnitId)
      .field("_iOSAdUnitId", &Ads_Interstit::_iOSAdUnitId)
      .field("_adUnitId", &Ads_Interstit::_adUnitId)
      .op("LoadAd", &Ads_Interstit::LoadAd)
      .op("ShowAd", &Ads_Interstit::ShowAd);
}

void Ads_Interstit::on_register() {
  slots().ads_Interstit.claim(this, log_sink());
  _adUnitId = device().iphone() ? _iOSAdUnitId : _androidAdUnitId;
}

void Ads_Interstit::on_destroy() {
  // The object listens in two roles, so each is withdrawn by its own cast; otherwise the service
  // could still call a destroyed object.
  if (Advertising* ads = services().ads) {
    ads->forget(static_cast<AdLoadListener*>(this));
    ads->forget(static_cast<AdShowListener*>(this));
  }
  slots().ads_Interstit.release(this);
}

void Ads_Interstit::LoadAd() {
  log("Loading Ad: " + _adUnitId);
  if (Advertising* ads = services().ads) ads->load(_adUnitId, this);
}

void Ads_Interstit::ShowAd() {
  log("Showing Ad: " + _adUnitId);
  if (Advertising* ads = services().ads) ads->show(_adUnitId, this);
}

void Ads_Interstit::OnAdLoaded(const std::string&) {
  log("Loaded Ad: " + _adUnitId);
  if (AdsManager* m = slots().adsManager.get()) m->ads_ready = true;
}

void Ads_Interstit::OnAdFailedToLoad(const std::string& placement, AdLoadError error, const std::string& message) {
  log("Error loading Ad Unit: " + placement + " - " + error_name(error) + " - " + message);
}

void Ads_Interstit::OnShowFailure(const std::string& placement, AdShowError error, const std::string& message) {
  log("Error showing Ad Unit " + placement + ": " + error_name(error) + " - " + message);
}

void Ads_Interstit::OnShowStart(const std::string&) {}
void Ads_Interstit::OnShowClick(const std::string&) {}

// The completion state is ignored: a skipped interstitial reloads like a watched one, as no reward
// hangs on it.
void Ads_Interstit::OnShowComplete(const std::string&, AdCompletion) { LoadAd(); }

}  // namespace plonky
