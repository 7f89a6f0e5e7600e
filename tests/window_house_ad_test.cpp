#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/window/HouseAd.h"
#include "boxes/AdsManager.h"
#include "boxes/Ads_Interstit.h"
#include "boxes/Ads_Rewarded.h"
#include "content/content_dir.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/HeadlessServices.h"

namespace plonky {
namespace {

using testing_support::HeadlessGame;

class HouseAdCard : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game_.start(error)) << error;
    game_.sign_in("Tester");
    house_ = std::make_unique<window::HouseAd>(game_.app());
  }
  // A rewarded ad asked for from the rewards panel, and the window's frame after it.
  void rewarded_ad() {
    slots().adsManager->OpenRewardsPan();
    slots().adsManager->RewardVideo(AdsManager::kGemOffer, 0);
    card().sync();
  }
  HeadlessGame game_;
  std::unique_ptr<window::HouseAd> house_;  // the window's card, made once the game runs
  window::HouseAd& card() { return *house_; }
};

// Closed before the countdown ends it is a skip; the card goes with the ad.
TEST_F(HouseAdCard, ClosedEarlyIsASkip) {
  rewarded_ad();
  ASSERT_TRUE(card().on_screen());
  SceneObject* close = game_.app().scene().find("/Canvas/HouseAd/Close");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(card().is_close(close));
  EXPECT_EQ(game_.console({"text /Canvas/HouseAd/Timer/Count"}), "5\n");
  EXPECT_EQ(card().close(), "ad skip");
  EXPECT_FALSE(card().on_screen());
  EXPECT_FALSE(game_.app().ads().showing());
  game_.frames(2);
  EXPECT_TRUE(shown(slots().adsManager->rewardpan));  // back where the player was
}

// After the countdown, closing it means it was watched: the reward follows.
TEST_F(HouseAdCard, ClosedAfterTheCountdownWasWatched) {
  const int gems = game_.app().store().get_int("Crystals");
  rewarded_ad();
  game_.frames(60 * 5 + 1);
  card().sync();
  EXPECT_EQ(game_.console({"text /Canvas/HouseAd/Timer/Caption"}), "REWARD EARNED!\n");
  EXPECT_EQ(game_.console({"shown /Canvas/HouseAd/Timer/Count"}), "false\n");
  EXPECT_EQ(card().close(), "ad complete");
  game_.frames(10);
  EXPECT_EQ(game_.app().store().get_int("Crystals"), gems + 50);
}

// The countdown and the close button agree: a rewarded ad can be closed at
// once (a skip, "REWARD IN" says what is given up); an interstitial pays
// nothing to skip for, so its close button and Escape wait for "CLOSE IN" to end.
TEST_F(HouseAdCard, TheCloseButtonAgreesWithTheCountdown) {
  struct Case {
    const char* kind;
    bool interstitial;
    const char* caption;
    const char* close_shown;  // while the countdown runs
    const char* early_answer;
  };
  for (const Case& c : {Case{"rewarded", false, "REWARD IN\n", "true\n", "ad skip"},
                        Case{"interstitial", true, "CLOSE IN\n", "false\n", ""}}) {
    SCOPED_TRACE(c.kind);
    if (c.interstitial) {
      game_.frames(120);  // the interstitial loads
      slots().adsManager->go_ads = true;
      slots().adsManager->start_ads_check();
      game_.frames(60 * 3);  // past the 3-2-1
    } else {
      rewarded_ad();
    }
    card().sync();
    ASSERT_TRUE(card().on_screen());
    EXPECT_EQ(game_.console({"text /Canvas/HouseAd/Timer/Caption"}), c.caption);
    EXPECT_EQ(game_.console({"shown /Canvas/HouseAd/Close"}), c.close_shown);
    EXPECT_EQ(card().close(), c.early_answer);
    if (c.interstitial) {
      EXPECT_TRUE(card().on_screen());  // Escape did nothing
      game_.frames(60 * 5 + 1);
      card().sync();
      EXPECT_EQ(game_.console({"shown /Canvas/HouseAd/Close"}), "true\n");
      EXPECT_EQ(card().close(), "ad complete");
    }
    EXPECT_FALSE(card().on_screen());
    game_.frames(10);
  }
}

// The console may answer the ad instead; the card follows the service.
TEST_F(HouseAdCard, AConsoleAnswerTakesTheCardAway) {
  rewarded_ad();
  ASSERT_TRUE(card().on_screen());
  // Its plates are the palette's translucent dark (screens' business); nothing may overlap or stray.
  const std::string check = game_.console({"layoutcheck"});
  for (const char* fault : {"overlap", "topbar", "outside", "overflow", "brokenword"})
    EXPECT_EQ(check.find(fault), std::string::npos) << check;
  game_.console({"ad skip"});
  card().sync();
  EXPECT_FALSE(card().on_screen());
  EXPECT_EQ(card().close(), "");  // nothing left to close
}

// A house_ad.json that cannot be read leaves no card and no close button: the
// ad ends as failed at once, said in one log line, and the player is back on
// the panel the ad was asked from.
TEST(HouseAdBroken, ABrokenCardFailsTheAdOnce) {
  namespace fs = std::filesystem;
  for (const char* broken : {"{", "", "[1, 2]"}) {
    SCOPED_TRACE(std::string("house_ad.json: ") + broken);
    std::string pattern = (fs::temp_directory_path() / "plonky-content-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path content = fs::path(pattern) / "content";
    fs::copy(content_dir(), content, fs::copy_options::recursive);
    std::ofstream(content / "screens" / "house_ad.json", std::ios::trunc) << broken;
    {
      HeadlessGame game;
      HeadlessGame::Setup setup;
      setup.content_dir = content.string();
      std::string error;
      ASSERT_TRUE(game.start(setup, error)) << error;
      game.sign_in("Tester");
      window::HouseAd card(game.app());
      const int gems = game.app().store().get_int("Crystals");
      game.app().log().take_new();
      slots().adsManager->OpenRewardsPan();
      slots().adsManager->RewardVideo(AdsManager::kGemOffer, 0);
      EXPECT_EQ(card.sync(), "ad fail");
      EXPECT_FALSE(card.on_screen());
      EXPECT_FALSE(game.app().ads().showing());
      for (int i = 0; i < 120; ++i) {
        game.frames(1);
        EXPECT_EQ(card.sync(), "");
      }
      int lines = 0;
      for (const std::string& l : game.app().log().take_new()) lines += l.rfind("house ad: ", 0) == 0;
      EXPECT_EQ(lines, 1);
      EXPECT_TRUE(shown(slots().adsManager->rewardpan));
      EXPECT_EQ(game.app().store().get_int("Crystals"), gems);  // a failed ad pays nothing
    }
    fs::remove_all(pattern);
  }
}

// On an iPhone the placements are the iOS ones.
class PhoneDevice : public testing_support::TestDevice {
 public:
  bool iphone() override { return true; }
};

TEST(AdPlacements, AnIPhoneUsesTheIOSPlacements) {
  testing_support::HeadlessServices h;
  PhoneDevice phone;
  h.services.device = &phone;
  slots().reset_all();
  {
    Scene scene(h.services);
    SceneObject& o = scene.create("Ads", nullptr);
    Ads_Rewarded& r = o.add<Ads_Rewarded>();
    Ads_Interstit& i = o.add<Ads_Interstit>();
    scene.begin();
    EXPECT_EQ(r._adUnitId, "Rewarded_iOS");
    EXPECT_EQ(i._adUnitId, "Interstitial_iOS");
  }
  slots().reset_all();
}

}  // namespace
}  // namespace plonky
