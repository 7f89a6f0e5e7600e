#pragma once
// The interstitial placement: loads it, shows it, and tells the ads
// controller when one is ready. It loads again after every show.
#include <string>

#include "core/Controller.h"
#include "platform/advertising.h"

namespace plonky {

class Ads_Interstit : public Controller<Ads_Interstit>, public AdLoadListener, public AdShowListener {
 public:
  static constexpr const char* kTypeName = "Ads_Interstit";
  static void describe(Describe<Ads_Interstit>& d);

  std::string _androidAdUnitId = "Interstitial_Android";
  std::string _iOSAdUnitId = "Interstitial_iOS";
  std::string _adUnitId;  // the placement in use, chosen when the scene starts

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
};

}  // namespace plonky
