/*
 * Runs the timed free rewards and both kinds of ads. AdsInit starts the advertising service and
 * draws the first offers; after that update, driven by the clock, redraws them and counts the box
 * locks down. A rewarded ad starts in RewardVideo or RewardVideoshop, which record what is owed in
 * whatget and where it was asked for in fromrewardpan. Its outcome comes back as videoFinished or
 * videonotFinished, and update turns that flag into RewardRoutine or restore_after_unwatched. Ads
 * is a separate path that decides whether an interstitial is due, loaded and armed.
 */
#include "boxes/AdsManager.h"

#include <cstdio>

#include "boxes/Ads_Interstit.h"
#include "boxes/Ads_Rewarded.h"
#include "boxes/Opencases.h"
#include "core/ManagerDataBase.h"
#include "menu/ButtonsAudio.h"
#include "core/TextTable.h"
#include "menu/MajorSc.h"

namespace plonky {

namespace {

// The offers' own random source: drawing them leaves the box rewards' sequence alone.
constexpr std::uint64_t kOffersSalt = 0xAD5;

// Dims and disables a tile, or restores it; the grey halves the colour channels and leaves alpha
// at 1, so the tile stays opaque.
void set_tile_state(SceneObject* tile, bool usable) {
  if (!tile) return;
  if (tile->image) {
    const float v = usable ? 1.f : 0.5f;
    tile->image->color = Color{v, v, v, 1};
  }
  if (tile->button) tile->button->interactable = usable;
}

// The name of an offer by its template's tag; null for another tag.
const char* offer_name_id(const std::string& tag) {
  // The tags are plain keys and do not describe the offer: "Nop" is the Mega Box and "Coinsx4" the
  // gems.
  if (tag == "Coinsx2") return "ads.bigbox";
  if (tag == "Nop") return "ads.megabox";
  if (tag == "Coinsx3") return "ads.coins";
  if (tag == "Coinsx4") return "ads.gems";
  return nullptr;
}

}  // namespace

void AdsManager::describe(Describe<AdsManager>& d) {
  d.field("timer", &AdsManager::timer)
      .field("timerbig", &AdsManager::timerbig)
      .field("timermega", &AdsManager::timermega)
      .field("adstimer", &AdsManager::adstimer)
      .field("timerEnd", &AdsManager::timerEnd)
      .field("timerEndbig", &AdsManager::timerEndbig)
      .field("timerEndmega", &AdsManager::timerEndmega)
      .field("delta", &AdsManager::delta)
      .field("deltabig", &AdsManager::deltabig)
      .field("deltamega", &AdsManager::deltamega)
      .field("whatget", &AdsManager::whatget)
      .field("ads_ready", &AdsManager::ads_ready)
      .field("ads_ready2", &AdsManager::ads_ready2)
      .field("videoFinished", &AdsManager::videoFinished)
      .field("videonotFinished", &AdsManager::videonotFinished)
      .field("fromrewardpan", &AdsManager::fromrewardpan)
      .field("go_ads", &AdsManager::go_ads)
      .field("timersStarted", &AdsManager::timersStarted)
      .field("array", &AdsManager::array)
      .field("RewardsItem", &AdsManager::RewardsItem)
      .field("_testMode", &AdsManager::_testMode)
      .field("_gameId", &AdsManager::_gameId)
      .field("rewardpan", &AdsManager::rewardpan)
      .field("contentrewards", &AdsManager::contentrewards)
      .field("contentgems", &AdsManager::contentgems)
      .field("timetonextreward", &AdsManager::timetonextreward)
      .field("timetonextrewardgems", &AdsManager::timetonextrewardgems)
      .field("shoppan", &AdsManager::shoppan)
      .field("mainmenupan", &AdsManager::mainmenupan)
      .field("podtvpanbox", &AdsManager::podtvpanbox)
      .field("timerbox", &AdsManager::timerbox)
      .field("timerbox2", &AdsManager::timerbox2)
      .field("timerboxbtn", &AdsManager::timerboxbtn)
      .field("timerboxbtn2", &AdsManager::timerboxbtn2)
      .field("adloadpan", &AdsManager::adloadpan)
      .field("timetoad", &AdsManager::timetoad)
      .op("AdsInit", &AdsManager::AdsInit)
      .op("InitializeAds", &AdsManager::InitializeAds)
      .op("TimerGo", &AdsManager::TimerGo)
      .op("RefreshRewards", &AdsManager::RefreshRewards)
      .op("OpenRewardsPan", &AdsManager::OpenRewardsPan)
      .op("CloseRewardsPan", &AdsManager::CloseRewardsPan)
      .op("RewardVideo", &AdsManager::RewardVideo)
      .op("RewardVideoshop", &AdsManager::RewardVideoshop)
      .op("ShowReward", &AdsManager::ShowReward)
      .op("translatehelp", &AdsManager::translatehelp)
      .routine("Ads", &AdsManager::Ads)
      .routine("RewardRoutine", &AdsManager::RewardRoutine);
}

void AdsManager::on_register() {
  slots().adsManager.claim(this, log_sink());
  offers_ = random().derived(kOffersSalt);
  _gameId = config().get_string("adsGameId");
  // Without a configured value the service is started in test mode.
  _testMode = config().get_bool("adsTestMode", true);
  // Until the first draw the offers are not due, and both free boxes are free.
  const DateTime now = device().local_now();
  // With timer at 240, update makes no draw of its own for four minutes unless AdsInit draws
  // sooner.
  timerEnd = now.plus_seconds(timer);
  timerEndbig = timerEndmega = now;
}

void AdsManager::on_start() {
  hide(adloadpan);
  // The main menu and the shop are the main menu controller's panels; the
  // screen files bind them there.
  if (MajorSc* menu = slots().mainMenu.get()) {
    // Fills in only what is still null, so a panel already bound here is kept.
    if (!mainmenupan) mainmenupan = menu->mainmenupan;
    if (!shoppan) shoppan = menu->shoppan;
  }
}

void AdsManager::on_destroy() {
  // InitializeAds gave the service a pointer to this object, so it must be withdrawn before the
  // object goes. The cast picks the listener base, the type the service knows.
  if (Advertising* ads = services().ads) ads->forget(static_cast<AdInitListener*>(this));
  slots().adsManager.release(this);
}

// 330 gives "05:30" and a negative time "00:00". Minutes wrap at the hour, so 3600 also gives
// "00:00"; the locks and the offer period stay far below that.
std::string AdsManager::mmss(long long seconds) {
  if (seconds < 0) seconds = 0;
  char out[16];
  std::snprintf(out, sizeof out, "%02lld:%02lld", (seconds / 60) % 60, seconds % 60);
  return out;
}

// ---------------------------------------------------------------- start-up

void AdsManager::AdsInit() {
  InitializeAds();
  RefreshRewards();
}

void AdsManager::InitializeAds() {
  if (Advertising* ads = services().ads) ads->initialize(_gameId, _testMode, this);
  else log("Ads: no advertising service in this build");
  // Does not wait for the service's answer: the check has its own short delay and copes with no ad
  // being loaded yet.
  start_ads_check();
}

// Starts all three periods from now. While timerbig and timermega are still 0 both boxes come out
// free; once an ad has set one to 330, another call starts that lock over in full.
void AdsManager::TimerGo() {
  const DateTime now = device().local_now();
  timerEnd = now.plus_seconds(timer);
  timerEndbig = now.plus_seconds(timerbig);
  timerEndmega = now.plus_seconds(timermega);
  timersStarted = true;
}

void AdsManager::OnInitializationComplete() {
  if (Ads_Interstit* i = slots().ads_Interstit.get()) i->LoadAd();
  if (Ads_Rewarded* r = slots().ads_Rewarded.get()) r->LoadAd();
  log("Ads Initializated");
}

// A failure is only logged; no ad is requested here and the ready flags stay as they were.
void AdsManager::OnInitializationFailed(AdInitError error, const std::string& message) {
  log(std::string("Ads Init Error: ") + error_name(error) + " - " + message);
}

// ---------------------------------------------------------------- the offers

void AdsManager::write_offer_labels(SceneObject* tile) {
  // Relies on the tile's layout: child 0 holds the offer's name and child 3 the call to watch. An
  // unknown tag leaves child 0 as the template has it.
  if (!tile) return;
  const std::string lang = language();
  if (const char* id = offer_name_id(tile->tag))
    if (auto t = text(id).pick(lang)) set_label(tile->child(0), *t);
  if (auto t = text("ads.watchads").pick(lang)) set_label(tile->child(3), *t);
}

void AdsManager::translatehelp(SceneObject* a) {
  const std::string lang = language();
  if (lang == "English" || lang == "Russian" || lang == "Turkish") write_offer_labels(a);
}

// Replaces the drawn tiles and starts the next period. The gem offers are fixed, so their tiles
// are not rebuilt but made usable again after RewardVideo disabled them.
void AdsManager::RefreshRewards() {
  array.clear();
  if (contentrewards) {
    // Iterates over a copy, because destroying a tile may change the container's own child list.
    const std::vector<SceneObject*> old = contentrewards->children();
    for (SceneObject* t : old) scene().destroy(t);
  }
  if (contentgems)
    for (SceneObject* t : contentgems->children()) set_tile_state(t, true);
  timer = kOfferSeconds;
  // Set before the early return below: otherwise delta would stay at or under 0 and update would
  // call this again each frame.
  timerEnd = device().local_now().plus_seconds(kOfferSeconds);
  for (int n = 0; n < static_cast<int>(RewardsItem.size()); ++n) array.push_back(n);
  if (!contentrewards || RewardsItem.empty()) {
    array.clear();
    return;
  }
  // A reference, so the draws advance offers_ itself; a copy would repeat the same three offers at
  // each refresh.
  Random& r = offers_;
  const int count = static_cast<int>(array.size());
  auto place = [&](int k) -> SceneObject* {
    SceneObject* tmpl = RewardsItem[static_cast<std::size_t>(array[static_cast<std::size_t>(k)])];
    // An empty template slot yields no tile; write_offer_labels accepts the null.
    if (!tmpl) return nullptr;
    SceneObject& tile = scene().instantiate(*tmpl, contentrewards);
    tile.set_active(true);
    tile.play_clip("instreward");
    return &tile;
  };
  // Three independent draws: an offer may come up two or three times.
  const int a = r.random_int(0, count);
  write_offer_labels(place(a));
  const int b = r.random_int(0, count);
  // Placed now but labelled after the third draw. Neither step takes a number from offers_, so the
  // draws stay in the order a, b, c.
  SceneObject* second = place(b);
  const int c = r.random_int(0, count);
  write_offer_labels(second);
  write_offer_labels(place(c));
  array.clear();
}

void AdsManager::OpenRewardsPan() { show(rewardpan); }
void AdsManager::CloseRewardsPan() { hide(rewardpan); }

// ---------------------------------------------------------------- rewarded ads

void AdsManager::RewardVideo(int i, int id) {
  if (sound_on()) {
    if (ButtonsAudio* audio = slots().buttonsAudio.get()) audio->ClickBtn();
  }
  if (!ads_ready2) {
    if (MajorSc* menu = slots().mainMenu.get())
      if (auto t = text("ads.waitload").pick(language())) menu->NotificationStart(*t);
    return;
  }
  whatget = i;
  // Kinds 0 to 3 belong to the drawn offers, kind 4 to the fixed gem offers.
  SceneObject* list = i < kGemOffer ? contentrewards : contentgems;
  // The tile stays disabled until the next RefreshRewards, even if the ad is not watched to the
  // end.
  if (list && id >= 0) set_tile_state(list->child(static_cast<std::size_t>(id)), false);
  fromrewardpan = true;
  ShowReward();
  hide(rewardpan);
  hide(mainmenupan);
  store().set_int("Key", 1);
  // The loaded ad is spent; further requests get the waiting notice until the flag is set again.
  ads_ready2 = false;
}

void AdsManager::RewardVideoshop(int i) {
  if (!ads_ready2) {
    if (MajorSc* menu = slots().mainMenu.get())
      if (auto t = text("ads.waitload").pick(language())) menu->NotificationStart(*t);
    return;
  }
  // Checked before any lock is set, so an attempt while offline costs the player no waiting time.
  if (!device().network_available()) {
    if (ManagerDataBase* db = slots().dBManager.get()) db->start_reconnect();
    return;
  }
  const DateTime now = device().local_now();
  // The shop counts boxes from 1 while whatget counts from 0: i of 2 becomes kMegaBox (1), which
  // RewardRoutine turns back into OpenBox(2).
  if (i == 2) {
    timermega = kBoxLockSeconds;
    timerEndmega = now.plus_seconds(kBoxLockSeconds);
    whatget = kMegaBox;
  } else if (i == 1) {
    timerbig = kBoxLockSeconds;
    timerEndbig = now.plus_seconds(kBoxLockSeconds);
    whatget = kBigBox;
  }
  // Makes the coming opening free; restore_after_unwatched puts the price back through SureOpen.
  if (Opencases* box = slots().boxOpen.get()) box->casecost = 0;
  fromrewardpan = false;
  ShowReward();
  ads_ready2 = false;
}

void AdsManager::ShowReward() {
  if (Ads_Rewarded* r = slots().ads_Rewarded.get()) r->ShowAd();
}

Routine AdsManager::RewardRoutine() {
  co_await seconds(0.05);
  Opencases* box = slots().boxOpen.get();
  if (!box) co_return;
  switch (whatget) {
    case kBigBox: box->OpenBox(1); break;
    case kMegaBox: box->OpenBox(2); break;
    case kCoins: box->CoinsDrop(50); break;
    case kGems: box->CrystallDrop(10); break;
    case kGemOffer: box->CrystallDrop(50); break;
    default: break;
  }
  // Only a box opening clears the key an offer set; after coins or gems it
  // would make the next shop purchase open the wrong box at the wrong price.
  if (whatget >= kCoins) store().set_int("Key", 0);
}

// An ad that was not watched to the end pays nothing; the player gets back
// where they were: the rewards panel over the main menu, or the confirmation
// card with its price again (the free ad had set the price to 0), and the box
// key the offer had set is cleared so the next purchase is the card's own.
void AdsManager::restore_after_unwatched() {
  if (fromrewardpan) {
    show(rewardpan);
    show(mainmenupan);
    store().set_int("Key", 0);
  } else {
    show(shoppan);
    // Only a card still on display for a box above 0 is reopened, since the standard box has no
    // free ad.
    if (Opencases* box = slots().boxOpen.get())
      if (shown(box->podtvpan) && box->whatboxnow > 0) box->SureOpen(box->whatboxnow);
  }
  fromrewardpan = false;
}

// ---------------------------------------------------------------- every frame

void AdsManager::free_box_countdown(long long remaining, SceneObject* label, SceneObject* button) {
  // Updates one box's label and button. With 95 seconds left the label reads the prefix followed
  // by "01:35"; at 0 or less it shows the free text and the button unlocks.
  const std::string lang = language();
  const bool free = remaining <= 0;
  if (lang == "English" || lang == "Russian" || lang == "Turkish") {
    // Turkish shows the English texts.
    const std::string pick = lang == "Turkish" ? "English" : lang;
    std::string t = free ? text("ads.free").pick(pick).value_or("")
                         : text("ads.tofreeopen").pick(pick).value_or("") + mmss(remaining);
    // Written only on a change, so the text is not set again on frames within the same second.
    if (label && label_of(label) != t) label->set_text(std::move(t));
  }
  // Outside the language test, so the lock holds in languages whose label is left alone.
  if (button && button->button) button->button->interactable = free;
}

void AdsManager::update(float) {
  if (videoFinished) {
    // Cleared before the routine starts, so one watched ad pays once and not again on the next
    // frame.
    videoFinished = false;
    start_routine(RewardRoutine(), "RewardRoutine");
  }
  if (videonotFinished) {
    videonotFinished = false;
    restore_after_unwatched();
  }
  const DateTime now = device().local_now();
  delta = timerEnd.seconds_since(now);
  deltabig = timerEndbig.seconds_since(now);
  deltamega = timerEndmega.seconds_since(now);

  if (shown(podtvpanbox)) {
    free_box_countdown(deltamega, timerbox2, timerboxbtn2);
    free_box_countdown(deltabig, timerbox, timerboxbtn);
  }
  // Runs whether or not a panel is open. delta keeps its old value for the rest of this frame, so
  // the countdown text resumes on the next one.
  if (delta <= 0) RefreshRewards();
  if ((shown(rewardpan) || shown(shoppan)) && delta > 0) {
    const std::string lang = language();
    if (lang == "English" || lang == "Russian" || lang == "Turkish")
      if (auto prefix = text("ads.refreshin").pick(lang)) {
        const std::string t = *prefix + mmss(delta);
        for (SceneObject* l : {timetonextreward, timetonextrewardgems})
          if (l && label_of(l) != t) l->set_text(t);
      }
  }
}

// ---------------------------------------------------------------- interstitials

Routine AdsManager::Ads() {
  // Each early exit below leaves LastAd untouched, so a skipped check does not push the next
  // interstitial back.
  co_await seconds(0.1);
  Ads_Interstit* inter = slots().ads_Interstit.get();
  if (store().has_key("LastAd")) {
    const std::optional<DateTime> last = DateTime::parse(store().get_string("LastAd"));
    if (!last) co_return;  // unreadable: no ad
    const long long since = device().local_now().seconds_since(*last);
    // The hours component of the span is 0 and its minutes component below adstimer.
    const long long hours = (since / 3600) % 24, minutes = (since / 60) % 60;
    // With adstimer at 1, a span of 59 s has 0 minutes and stops here, while 60 s has 1 and goes
    // on.
    if (hours == 0 && static_cast<double>(minutes) < adstimer) co_return;
    if (!ads_ready) {
      if (inter) inter->LoadAd();
      co_return;
    }
  } else if (ads_ready) {
    // No interstitial has been recorded yet: the first check with a loaded ad only arms go_ads,
    // and a later one runs the countdown.
    if (!go_ads) {
      go_ads = true;
      co_return;
    }
  } else {
    // Requesting the ad also arms go_ads, so the next check that finds it loaded goes straight to
    // the countdown.
    if (inter) inter->LoadAd();
    log("Ads will be load");
    go_ads = true;
    co_return;
  }
  set_label(timetoad, "3");
  show(adloadpan);
  co_await seconds(0.7);
  set_label(timetoad, "2");
  co_await seconds(0.7);
  set_label(timetoad, "1");
  co_await seconds(0.7);
  hide(adloadpan);
  // Recorded in the store before the ad is shown, so the interval runs from its start and survives
  // a restart.
  store().set_string("LastAd", device().local_now().to_text());
  if (inter) inter->ShowAd();
  ads_ready = false;
}

}  // namespace plonky
