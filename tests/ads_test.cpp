#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "boxes/AdsManager.h"
#include "boxes/Ads_Interstit.h"
#include "boxes/Ads_Rewarded.h"
#include "boxes/Opencases.h"
#include "menu/MajorSc.h"
#include "platform/advertising.h"
#include "platform/device_services.h"
#include "tests/support/HeadlessGame.h"

namespace plonky {
namespace {

using testing_support::HeadlessGame;

// ---------------------------------------------------------------- the service

// Every answer the service gives, as one line each.
struct Recorder : AdInitListener, AdLoadListener, AdShowListener {
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.push_back("init complete"); }
  void OnInitializationFailed(AdInitError e, const std::string&) override {
    heard.push_back(std::string("init failed ") + error_name(e));
  }
  void OnAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
  void OnAdFailedToLoad(const std::string& p, AdLoadError e, const std::string&) override {
    heard.push_back("load failed " + p + " " + error_name(e));
  }
  void OnShowFailure(const std::string& p, AdShowError e, const std::string&) override {
    heard.push_back("show failed " + p + " " + error_name(e));
  }
  void OnShowStart(const std::string& p) override { heard.push_back("start " + p); }
  void OnShowClick(const std::string& p) override { heard.push_back("click " + p); }
  void OnShowComplete(const std::string& p, AdCompletion c) override {
    heard.push_back("complete " + p + " " + completion_name(c));
  }
};

class HouseAds : public ::testing::Test {
 protected:
  void SetUp() override { ads_ = std::make_unique<LocalAdvertising>(clock_, LocalAdvertising::Options{}); }
  void pass(double s) {
    clock_.advance(s);
    ads_->pump();
  }
  void ready(const std::string& placement) {
    ads_->initialize("123", true, &r_);
    ads_->load(placement, &r_);
    pass(1.0);
    r_.heard.clear();
  }
  VirtualClock clock_;
  std::unique_ptr<LocalAdvertising> ads_;
  Recorder r_;
};

// Loads answer on the clock, after the delay and not before, in the order asked.
TEST_F(HouseAds, LoadsAnswerAfterTheirDelay) {
  ads_->initialize("5738214", false, &r_);
  ads_->load("Rewarded_Android", &r_);
  pass(0.9);
  EXPECT_TRUE(r_.heard.empty());
  pass(0.1);
  EXPECT_EQ(r_.heard, (std::vector<std::string>{"init complete", "loaded Rewarded_Android"}));
  EXPECT_EQ(ads_->game_id(), "5738214");
  EXPECT_FALSE(ads_->test_mode());
}

TEST_F(HouseAds, FailuresAreAnswersNotSilence) {
  // A load before the initialisation has finished cannot succeed.
  ads_->load("Interstitial_Android", &r_);
  pass(1);
  // With the setting, every load fails.
  ads_->options().loads_fail = true;
  ads_->initialize("1", true, &r_);
  ads_->load("Rewarded_Android", &r_);
  pass(1);
  // Showing what is not loaded.
  ads_->show("Rewarded_Android", &r_);
  pass(0);
  EXPECT_EQ(r_.heard, (std::vector<std::string>{"load failed Interstitial_Android INITIALIZE_FAILED", "init complete",
                                                "load failed Rewarded_Android NO_FILL",
                                                "show failed Rewarded_Android NOT_READY"}));
}

// The three ends of an ad on screen; the start is always told first.
TEST_F(HouseAds, AnAdOnScreenEndsAsItIsAnswered) {
  const struct {
    LocalAdvertising::Answer answer;
    const char* end;
  } cases[] = {
      {LocalAdvertising::Answer::Complete, "complete P COMPLETED"},
      {LocalAdvertising::Answer::Skip, "complete P SKIPPED"},
      {LocalAdvertising::Answer::Fail, "show failed P VIDEO_PLAYER_ERROR"},
  };
  for (const auto& c : cases) {
    SetUp();
    r_.heard.clear();
    ready("P");
    ads_->show("P", &r_);
    ASSERT_TRUE(ads_->showing());
    EXPECT_DOUBLE_EQ(ads_->remaining(), 5.0);
    ads_->click();
    EXPECT_TRUE(ads_->answer(c.answer));
    EXPECT_EQ(r_.heard, (std::vector<std::string>{"click P", "start P", c.end})) << c.end;
    EXPECT_FALSE(ads_->showing());
    // Shown once: it must be loaded again before it can be shown again.
    r_.heard.clear();
    ads_->show("P", &r_);
    pass(0);
    EXPECT_EQ(r_.heard, (std::vector<std::string>{"show failed P NOT_READY"}));
  }
}

TEST_F(HouseAds, TheConsoleAnswersAWaitingLoadButCannotSkipIt) {
  ads_->initialize("1", true, &r_);
  EXPECT_FALSE(ads_->answer(LocalAdvertising::Answer::Skip));
  EXPECT_TRUE(ads_->answer(LocalAdvertising::Answer::Complete));  // the initialisation, at once
  ads_->load("A", &r_);
  ads_->load("B", &r_);
  EXPECT_TRUE(ads_->answer(LocalAdvertising::Answer::Fail));
  EXPECT_TRUE(ads_->answer(LocalAdvertising::Answer::Complete));
  EXPECT_FALSE(ads_->answer(LocalAdvertising::Answer::Complete));  // nothing waits any more
  EXPECT_EQ(r_.heard, (std::vector<std::string>{"init complete", "load failed A NO_FILL", "loaded B"}));
}

// A listener that goes away (a scene reload) hears nothing more, and its ad closes.
TEST_F(HouseAds, AForgottenListenerHearsNothing) {
  ready("P");
  Recorder other;
  ads_->load("Q", &other);
  ads_->show("P", &r_);
  ads_->forget(static_cast<AdShowListener*>(&r_));
  ads_->forget(static_cast<AdLoadListener*>(&other));
  pass(2);
  EXPECT_FALSE(ads_->showing());
  EXPECT_FALSE(ads_->answer(LocalAdvertising::Answer::Complete));
  EXPECT_TRUE(r_.heard.empty());
  EXPECT_TRUE(other.heard.empty());
}

// ---------------------------------------------------------------- the game

class AdsGame : public ::testing::Test {
 protected:
  void start(const std::string& settings = {}) {
    std::string error;
    HeadlessGame::Setup setup;
    setup.settings = settings;
    ASSERT_TRUE(game_.start(setup, error)) << error;
    game_.sign_in("Tester");  // 10 s past start: the service is up, both placements loaded
  }
  void SetUp() override { start(); }
  AdsManager& ads() { return *slots().adsManager.get(); }
  Opencases& box() { return *slots().boxOpen.get(); }
  ProfileStore& store() { return game_.app().store(); }
  std::string line(const std::string& l) { return game_.console({l}); }
  void wait(double s) { game_.frames(static_cast<long long>(s * 60 + 0.5)); }
  // The confirmation card of a box, one frame on.
  void confirm(int index_box) {
    box().SureOpen(index_box);
    game_.frames(1);
  }
  HeadlessGame game_;
};

TEST_F(AdsGame, PlacementsAndSettingsArePassedOn) {
  EXPECT_EQ(slots().ads_Rewarded->_adUnitId, "Rewarded_Android");
  EXPECT_EQ(slots().ads_Interstit->_adUnitId, "Interstitial_Android");
  EXPECT_EQ(game_.app().ads().game_id(), ads()._gameId);
  EXPECT_EQ(ads()._gameId, "5738214");
  EXPECT_TRUE(game_.app().ads().test_mode());
  EXPECT_TRUE(ads().ads_ready);
  EXPECT_TRUE(ads().ads_ready2);
}

// Two Mega Box ads within 330 s: the first locks the button and its label
// counts down from 05:30; the button stays locked until the time is up.
TEST_F(AdsGame, TheMegaBoxLocksForItsOwnTime) {
  confirm(2);
  EXPECT_EQ(label_of(ads().timerbox2), "FREE");
  ads().RewardVideoshop(2);
  EXPECT_EQ(box().casecost, 0);
  game_.frames(1);
  EXPECT_EQ(label_of(ads().timerbox2), "To free open: 05:30");
  EXPECT_FALSE(ads().timerboxbtn2->button->interactable);
  line("ad skip");
  wait(100);
  // The Big Box, shown on its own card, is free meanwhile.
  confirm(1);
  EXPECT_EQ(label_of(ads().timerbox), "FREE");
  EXPECT_TRUE(ads().timerboxbtn->button->interactable);
  ads().RewardVideoshop(1);
  line("ad skip");
  wait(10);
  // Each label counts its own box's time.
  EXPECT_EQ(label_of(ads().timerbox), "To free open: 05:20");
  EXPECT_EQ(label_of(ads().timerbox2), "To free open: 03:40");
  confirm(2);
  EXPECT_FALSE(ads().timerboxbtn2->button->interactable);
  wait(220);
  EXPECT_EQ(label_of(ads().timerbox2), "FREE");
  EXPECT_TRUE(ads().timerboxbtn2->button->interactable);
  EXPECT_FALSE(ads().timerboxbtn->button->interactable);
}

// A language outside the 13 leaves both labels as they were, but the buttons still lock and unlock.
TEST_F(AdsGame, AnUnknownLanguageLocksTheButtonsWithoutWritingTheLabels) {
  slots().localManager->SetLanguage("Klingon");
  confirm(2);
  const std::string before = label_of(ads().timerbox2);
  ads().RewardVideoshop(2);
  line("ad complete");
  wait(2);
  box().CloseAll();
  confirm(2);
  EXPECT_EQ(label_of(ads().timerbox2), before);
  EXPECT_FALSE(ads().timerboxbtn2->button->interactable);
  wait(331);
  EXPECT_TRUE(ads().timerboxbtn2->button->interactable);
  EXPECT_EQ(label_of(ads().timerbox2), before);
}

// Every language has its own free-box texts, the time where its sentence puts it.
TEST_F(AdsGame, TheFreeBoxLabelsInEveryLanguage) {
  const struct {
    const char* language;
    const char* free;
    const char* locked;
  } cases[] = {{"Russian", "БЕСПЛАТНО", "До бесплатного открытия: 05:30"},
               {"Turkish", "ÜCRETSİZ", "Ücretsiz açılışa: 05:30"},
               {"German", "GRATIS", "Gratis in: 05:30"},
               {"Japanese", "無料", "無料まで：05:30"}};
  for (const auto& c : cases) {
    SetUp();
    slots().localManager->SetLanguage(c.language);
    confirm(1);
    EXPECT_EQ(label_of(ads().timerbox), c.free) << c.language;
    ads().RewardVideoshop(1);
    game_.frames(1);
    EXPECT_EQ(label_of(ads().timerbox), c.locked) << c.language;
  }
}

// A free-box ad needs the network: without it, the reconnect check runs and no lock starts.
TEST_F(AdsGame, NoNetworkNoFreeBox) {
  confirm(1);
  line("network off");
  ads().RewardVideoshop(1);
  EXPECT_TRUE(ads().ads_ready2);
  EXPECT_EQ(ads().timerbig, 0);
  EXPECT_FALSE(game_.app().ads().showing());
}

// Three independent draws: over a few refreshes some reward comes up twice.
TEST_F(AdsGame, OffersMayRepeatAndRefreshEvery240Seconds) {
  bool repeated = false;
  for (int k = 0; k < 12 && !repeated; ++k) {
    ASSERT_EQ(ads().contentrewards->child_count(), 3u);
    std::set<std::string> tags;
    for (SceneObject* t : ads().contentrewards->children()) tags.insert(t->tag);
    repeated = tags.size() < 3;
    const DateTime due = ads().timerEnd;
    wait(240);
    EXPECT_GT(ads().timerEnd.seconds, due.seconds);
  }
  EXPECT_TRUE(repeated);
}

// The kind each offer template passes agrees with its tag.
TEST_F(AdsGame, EachOfferPaysWhatItsTagSays) {
  const struct {
    const char* tag;
    int kind;
    const char* name;
  } cases[] = {{"Coinsx2", 0, "BIG BOX"}, {"Nop", 1, "MEGA BOX"}, {"Coinsx3", 2, "COINS"}, {"Coinsx4", 3, "GEMS"}};
  ASSERT_EQ(ads().RewardsItem.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    SceneObject* t = ads().RewardsItem[k];
    EXPECT_EQ(t->tag, cases[k].tag);
    ASSERT_EQ(t->button->on_click.size(), 1u);
    EXPECT_EQ(t->button->on_click[0].op, "ShowReward");
    ASSERT_EQ(t->button->on_click[0].args.size(), 1u);
    EXPECT_EQ(t->button->on_click[0].args[0].i, cases[k].kind) << cases[k].tag;
    EXPECT_EQ(label_of(t->child(0)), cases[k].name);
  }
}

// With no ad loaded the tile answers "Wait for the ad to load" and stays usable.
TEST_F(AdsGame, AnOfferWithoutAnAdStaysUsable) {
  ads().ads_ready2 = false;
  ads().OpenRewardsPan();
  game_.frames(1);
  EXPECT_EQ(line("tap @AdsManager.contentrewards/#0"), "");
  EXPECT_EQ(line("toasts"), "Wait for the ad to load\n");
  SceneObject* tile = ads().contentrewards->child(0);
  EXPECT_TRUE(tile->button->interactable);
  EXPECT_TRUE(shown(ads().rewardpan));
  EXPECT_EQ(store().get_int("Key"), 0);
}

// A skipped ad pays nothing, brings the panels back, and the tile stays grey
// until the next refresh; the rewarded placement is ready again.
TEST_F(AdsGame, ASkippedAdPaysNothingAndRestoresThePanels) {
  ads().OpenRewardsPan();
  game_.frames(1);
  const int gems = store().get_int("Crystals"), coins = store().get_int("Coins");
  line("tap @AdsManager.contentgems/#1");
  EXPECT_FALSE(shown(ads().rewardpan));
  EXPECT_FALSE(shown(ads().mainmenupan));
  EXPECT_EQ(store().get_int("Key"), 1);
  line("ad skip");
  wait(1.5);
  EXPECT_TRUE(shown(ads().rewardpan));
  EXPECT_TRUE(shown(ads().mainmenupan));
  EXPECT_EQ(store().get_int("Key"), 0);
  EXPECT_EQ(store().get_int("Crystals"), gems);
  EXPECT_EQ(store().get_int("Coins"), coins);
  EXPECT_FALSE(shown(box().FinishPanDrop));
  SceneObject* tile = ads().contentgems->child(1);
  EXPECT_FALSE(tile->button->interactable);
  EXPECT_FLOAT_EQ(tile->image->color.r, 0.5f);
  EXPECT_TRUE(ads().ads_ready2);  // loaded again after the skip
  wait(240);
  EXPECT_TRUE(tile->button->interactable);
  EXPECT_FLOAT_EQ(tile->image->color.r, 1.f);
}

// A skipped free-box ad gives the card its price back (the ad had set it to 0).
TEST_F(AdsGame, ASkippedFreeBoxKeepsTheCardsPrice) {
  confirm(1);
  ads().RewardVideoshop(1);
  line("ad skip");
  game_.frames(2);
  EXPECT_EQ(box().casecost, 70);
  EXPECT_TRUE(shown(box().podtvpan));
}

// Watched to the end: paid 0.05 s later through the reveal, credited and kept over a restart.
TEST_F(AdsGame, AWatchedGemOfferIsPaidAndSurvivesARestart) {
  ads().OpenRewardsPan();
  game_.frames(1);
  const int gems = store().get_int("Crystals");
  line("tap @AdsManager.contentgems/#0");
  line("ad complete");
  EXPECT_EQ(store().get_int("Crystals"), gems);  // never inside the service's answer
  game_.frames(1);
  EXPECT_EQ(store().get_int("Crystals"), gems);
  wait(0.1);
  EXPECT_EQ(store().get_int("Crystals"), gems + 50);
  EXPECT_TRUE(shown(box().FinishPanDrop));
  EXPECT_EQ(store().get_int("Key"), 0);  // nothing left over for the next purchase
  line("restart");
  game_.frames(600);
  EXPECT_EQ(game_.app().store().get_int("Crystals"), gems + 50);
}

// An offered box opens the box asked for, at no cost, and does not reopen the shop.
TEST_F(AdsGame, AnOfferedMegaBoxCostsNothing) {
  store().set_int("Crystals", 0);
  ads().whatget = AdsManager::kMegaBox;
  store().set_int("Key", 1);
  ads().videoFinished = true;
  wait(0.2);
  EXPECT_TRUE(shown(box().FinishPanDrop));
  EXPECT_FALSE(box().droplist.empty());
  EXPECT_EQ(store().get_int("Key"), 0);
  EXPECT_FALSE(box().shopbuy);
}

// After a fresh start the first check only arms; the next one shows an ad
// after 3-2-1; none again within the minute; one after it.
TEST_F(AdsGame, InterstitialsComeAtTheSecondCheckAndOncePerMinute) {
  EXPECT_TRUE(ads().go_ads);
  EXPECT_FALSE(store().has_key("LastAd"));
  ads().start_routine("Ads");
  wait(0.2);
  EXPECT_TRUE(shown(ads().adloadpan));
  EXPECT_EQ(label_of(ads().timetoad), "3");
  wait(0.7);
  EXPECT_EQ(label_of(ads().timetoad), "2");
  wait(1.4);
  EXPECT_FALSE(shown(ads().adloadpan));
  ASSERT_TRUE(game_.app().ads().showing());
  EXPECT_EQ(game_.app().ads().showing()->placement, "Interstitial_Android");
  EXPECT_TRUE(store().has_key("LastAd"));
  line("ad complete");
  wait(2);
  EXPECT_TRUE(ads().ads_ready);  // loaded again after the show
  // 59 s later: no ad.
  wait(55);
  ads().start_routine("Ads");
  wait(3);
  EXPECT_FALSE(game_.app().ads().showing());
  // A minute on: the next one.
  wait(2);
  ads().start_routine("Ads");
  wait(2.5);
  EXPECT_TRUE(game_.app().ads().showing());
}

TEST_F(AdsGame, AnUnreadableLastAdShowsNoAd) {
  store().set_string("LastAd", "yesterday-ish");
  ads().start_routine("Ads");
  wait(3);
  EXPECT_FALSE(shown(ads().adloadpan));
  EXPECT_FALSE(game_.app().ads().showing());
}

// Labels of the rewards panel: the time sits where each language's sentence puts it.
TEST_F(AdsGame, TheRefreshCountdownReadsInItsLanguages) {
  const struct {
    const char* language;
    const char* before;  // null: left as it was
    const char* after;
  } cases[] = {{"English", "Rewards will be updated through ", ""},
               {"Russian", "Награды будут обновлены через ", ""},
               {"Turkish", "Ödüllerin yenilenmesine ", " kaldı"},
               {"Chinese", "", " 后刷新奖励"},
               {"Klingon", nullptr, nullptr}};
  ads().OpenRewardsPan();
  for (const auto& c : cases) {
    slots().localManager->SetLanguage(c.language);
    set_label(ads().timetonextreward, "-");
    game_.frames(1);
    const std::string t = label_of(ads().timetonextreward);
    if (c.before) EXPECT_EQ(t, c.before + AdsManager::mmss(ads().delta) + c.after) << c.language;
    else EXPECT_EQ(t, "-") << c.language;
  }
  EXPECT_EQ(AdsManager::mmss(330), "05:30");
  EXPECT_EQ(AdsManager::mmss(59), "00:59");
  EXPECT_EQ(AdsManager::mmss(-3), "00:00");
}

// A failed load is tried again after a back-off, so the offers come back.
TEST(AdsRetry, AFailedLoadIsTriedAgain) {
  HeadlessGame game;
  std::string error;
  HeadlessGame::Setup setup;
  setup.settings = R"({"adsLoadFails": true})";
  ASSERT_TRUE(game.start(setup, error)) << error;
  game.sign_in("Tester");
  AdsManager& ads = *slots().adsManager.get();
  EXPECT_FALSE(ads.ads_ready2);
  EXPECT_TRUE(slots().ads_Rewarded->retrying);
  game.app().ads().options().loads_fail = false;  // the network fills again
  game.frames(60 * 61);
  EXPECT_TRUE(ads.ads_ready2);
  EXPECT_EQ(slots().ads_Rewarded->retrySeconds, Ads_Rewarded::kFirstRetrySeconds);
}

}  // namespace
}  // namespace plonky
