#pragma once
// Rewarded and interstitial advertising with the timed free rewards.
//
// - The rewards panel offers three ad rewards drawn at random (a Big Box, a
//   Mega Box, 50 coins, 10 gems; the same one may come up more than once) and
//   three fixed offers of 50 gems; the three are drawn again every 240 s.
// - The box confirmation card has a free-box button for the Big Box and one
//   for the Mega Box; an ad for a box locks that box's button for 330 s from
//   the start of the ad, with a countdown on it.
// - An interstitial follows a closed reveal or the left match results (and the
//   first check right after the service starts), after a 3-2-1 countdown, at
//   most once a minute. A fresh run's first check only arms it.
//
// The reward of a rewarded ad is paid 0.05 s after the service says it was
// watched to the end (never inside the service's answer). An ad that is not
// watched to the end pays nothing and brings back what was hidden for it.
// All timers live in memory: a restart frees both boxes and draws new offers.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Controller.h"
#include "platform/advertising.h"
#include "platform/date_time.h"
#include "platform/random.h"

namespace plonky {

inline std::string json_form(const DateTime& d) { return json_quote(d.to_text()); }

class AdsManager : public Controller<AdsManager>, public AdInitListener {
 public:
  static constexpr const char* kTypeName = "AdsManager";
  static void describe(Describe<AdsManager>& d);

  // Reward kinds (whatget).
  static constexpr int kBigBox = 0, kMegaBox = 1, kCoins = 2, kGems = 3, kGemOffer = 4;
  static constexpr float kOfferSeconds = 240, kBoxLockSeconds = 330;

  float timer = kOfferSeconds;  // refresh period of the offers
  float timerbig = 0;           // lock of the free Big Box: 0 until its first ad, then 330
  float timermega = 0;          // the same for the Mega Box
  float adstimer = 1;           // minutes between interstitials
  DateTime timerEnd, timerEndbig, timerEndmega;
  long long delta = 0, deltabig = 0, deltamega = 0;  // remaining seconds, recomputed every frame
  int whatget = 0;
  bool ads_ready = false;   // an interstitial is loaded
  bool ads_ready2 = false;  // a rewarded ad is loaded
  bool videoFinished = false;
  bool videonotFinished = false;  // a rewarded ad ended unwatched: the panels come back
  bool fromrewardpan = false;     // the current rewarded ad was asked for on the rewards panel
  bool go_ads = false;
  bool timersStarted = false;     // TimerGo has run (the end of sign-in)
  std::vector<int> array;
  std::vector<SceneObject*> RewardsItem;  // offer tile templates; tags Coinsx2, Nop, Coinsx3, Coinsx4
  bool _testMode = true;
  std::string _gameId;

  SceneObject* rewardpan = nullptr;
  SceneObject* contentrewards = nullptr;
  SceneObject* contentgems = nullptr;
  SceneObject* timetonextreward = nullptr;
  SceneObject* timetonextrewardgems = nullptr;
  SceneObject* shoppan = nullptr;
  SceneObject* mainmenupan = nullptr;
  SceneObject* podtvpanbox = nullptr;
  SceneObject* timerbox = nullptr;
  SceneObject* timerbox2 = nullptr;
  SceneObject* timerboxbtn = nullptr;
  SceneObject* timerboxbtn2 = nullptr;
  SceneObject* adloadpan = nullptr;
  SceneObject* timetoad = nullptr;

  void on_register() override;
  void on_start() override;
  void on_destroy() override;
  void update(float dt) override;

  void AdsInit();
  void InitializeAds();
  void TimerGo();
  void RefreshRewards();
  void OpenRewardsPan();
  void CloseRewardsPan();
  void RewardVideo(int i, int id);
  void RewardVideoshop(int i);
  void ShowReward();
  void translatehelp(SceneObject* a);

  Routine Ads();            // the interstitial check
  void start_ads_check() { start_routine(Ads(), "Ads"); }
  Routine RewardRoutine();  // pays whatget 0.05 s after videoFinished

  // The advertising service's answers to the initialisation.
  void OnInitializationComplete() override;
  void OnInitializationFailed(AdInitError error, const std::string& message) override;

  // MM:SS of a remaining time (minutes and seconds components).
  static std::string mmss(long long seconds);

 private:
  std::string language() const { return store().get_string("Language"); }
  void write_offer_labels(SceneObject* tile);
  void free_box_countdown(long long remaining, SceneObject* label, SceneObject* button);
  void restore_after_unwatched();
  Random offers_;  // the offers' draws, apart from the game's own sequence
};

}  // namespace plonky
