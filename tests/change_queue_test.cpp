// What the game starts by itself while a purchase is still being written (a
// match payout, a claim) waits for the purchase's answer and then lands on the
// state that answer left: nothing of it is lost when the purchase lands, nor
// when it fails, and a queued change that fails itself takes and gives nothing.
// The store here answers only when the test lets it, as a slow disk would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boxes/ShopBuy.h"
#include "core/ProfileChange.h"
#include "core/SaveData.h"
#include "core/SavingLoading.h"
#include "core/slots.h"
#include "menu/MajorSc.h"
#include "minigames/Doodle_Control.h"
#include "minigames/MiniGameManager.h"
#include "platform/button_tap.h"
#include "platform/writer_store.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Toasts.h"

namespace plonky {
namespace {

using testing_support::HeadlessGame;
using testing_support::toasts;

// The disk under it: the store's own memory copy, kept apart.
struct Disk {
  std::unique_ptr<MemoryProfileStore> disk = std::make_unique<MemoryProfileStore>();
};

WriterStore::Options same_thread() {
  WriterStore::Options o;
  o.own_thread = false;  // each job is written as it is sent; its answer waits for deliver()
  return o;
}

// A store whose answers wait while `hold` is set, however long the game runs.
class LateStore : private Disk, public WriterStore {
 public:
  LateStore() : WriterStore(*disk, same_thread()) {}
  bool hold = false;
  MemoryProfileStore& on_disk() { return *disk; }

  bool commit_then(std::function<void(bool)> answered) override {
    const bool sent = WriterStore::commit_then(std::move(answered));
    if (!hold) deliver();
    return sent;
  }
  bool set_int(const std::string& key, std::int32_t value) override { return answered(WriterStore::set_int(key, value)); }
  bool set_string(const std::string& key, const std::string& value) override {
    return answered(WriterStore::set_string(key, value));
  }
  // Lets every answer through, and those of what they started.
  void release() {
    hold = false;
    while (in_flight() > 0) deliver();
  }

 private:
  bool answered(bool sent) {
    if (!hold) deliver();
    return sent;
  }
};

class ChangeQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessGame::Setup setup;
    setup.wrap_store = [this](std::unique_ptr<ProfileStore>) {
      auto s = std::make_unique<LateStore>();
      late_ = s.get();
      return std::unique_ptr<ProfileStore>(std::move(s));
    };
    std::string error;
    ASSERT_TRUE(game_.start(setup, error)) << error;
    game_.sign_in("Queue");
    DateTime ahead = game_.app().device().local_now();  // no interstitial in the way
    ahead.seconds += 50 * 60;
    store().set_string("LastAd", ahead.to_text());
    store().set_int("Coins", 1000);
    store().set_int("Crystals", 3000);
    slots().saveload->Saving();
    game_.frames(6 * 60);  // the toasts of the start-up gone
    slots().doodle_Control->height_doodle = 240;
    match_coins_ = slots().miniGameManager->match_score(0);
    ASSERT_GT(match_coins_, 0);
    pack_coins_ = *ShopBuy::pack_coins(2500);
  }
  ProfileStore& store() { return game_.app().store(); }
  void buy_pack() {
    slots().shopManager->ShowPodtvCoins(2500);
    slots().shopManager->BuyCoins();
  }
  void pay_match() { slots().mainMenu->GameResult(0); }
  // The snapshot on disk records what the game holds now.
  std::string live_snapshot() { return to_json_text(slots().saveload->capture()); }

  HeadlessGame game_;
  LateStore* late_ = nullptr;
  int match_coins_ = 0, pack_coins_ = 0;
};

TEST_F(ChangeQueue, APayoutWaitsForThePurchaseAndLandsWhateverItsAnswer) {
  struct Case {
    const char* name;
    StoreFault purchase, payout;  // what the disk answers each
    bool pack_landed, payout_landed;
    std::vector<std::string> told;
  };
  const std::string disk_full = "Progress could not be saved: the disk is full";
  const Case cases[] = {
      {"both land", StoreFault::None, StoreFault::None, true, true, {}},
      {"the purchase fails, the payout lands after it", StoreFault::DiskFull, StoreFault::None, false, true, {disk_full}},
      {"the purchase lands, the queued payout fails", StoreFault::None, StoreFault::DiskFull, true, false, {disk_full}},
      {"both fail: the player is told once", StoreFault::DiskFull, StoreFault::DiskFull, false, false, {disk_full}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_.frames(6 * 60);  // the last case's toasts gone
    store().set_int("Crystals", 3000);
    const int coins = store().get_int("Coins"), gems = store().get_int("Crystals");

    late_->hold = true;
    late_->on_disk().refuse_writes(c.purchase);
    buy_pack();
    ASSERT_TRUE(ProfileChange::in_flight());
    pay_match();
    EXPECT_EQ(ProfileChange::queued(), 1u) << "the payout waits instead of being refused";
    EXPECT_EQ(store().get_int("Coins"), coins + pack_coins_) << "nothing of the payout yet";
    game_.frames(3);
    EXPECT_EQ(ProfileChange::queued(), 1u) << "still waiting while the disk has not answered";

    late_->on_disk().refuse_writes(c.payout);  // the payout is written only after the answer
    late_->release();
    EXPECT_EQ(ProfileChange::queued(), 0u);
    EXPECT_FALSE(ProfileChange::in_flight());
    const int want_coins = coins + (c.pack_landed ? pack_coins_ : 0) + (c.payout_landed ? match_coins_ : 0);
    EXPECT_EQ(store().get_int("Coins"), want_coins) << "in memory";
    EXPECT_EQ(late_->on_disk().get_int("Coins"), want_coins) << "on disk";
    EXPECT_EQ(late_->on_disk().get_int("Crystals"), gems - (c.pack_landed ? 2500 : 0));
    late_->on_disk().refuse_writes(StoreFault::None);
    if (c.pack_landed || c.payout_landed) {
      EXPECT_EQ(late_->on_disk().get_string("SaveData"), live_snapshot());
    }
    EXPECT_EQ(toasts(), c.told);
  }
}

TEST_F(ChangeQueue, TwoPayoutsInARowBothLandInTheOrderTheyCame) {
  const int coins = store().get_int("Coins");
  late_->hold = true;
  buy_pack();
  pay_match();
  pay_match();
  EXPECT_EQ(ProfileChange::queued(), 2u);
  late_->release();
  EXPECT_EQ(late_->on_disk().get_int("Coins"), coins + pack_coins_ + 2 * match_coins_);
  EXPECT_EQ(late_->on_disk().get_string("SaveData"), live_snapshot());
}

// The second payout is queued behind the first one, not only behind a purchase:
// each waits for the answer of the change before it.
TEST_F(ChangeQueue, AQueuedChangeWaitsForTheOneStartedBeforeIt) {
  const int coins = store().get_int("Coins");
  late_->hold = true;
  buy_pack();
  pay_match();
  pay_match();
  late_->deliver();  // the purchase's answer: the first payout is sent and waits in its turn
  EXPECT_TRUE(ProfileChange::in_flight());
  EXPECT_EQ(ProfileChange::queued(), 1u);
  EXPECT_EQ(store().get_int("Coins"), coins + pack_coins_ + match_coins_);
  late_->release();
  EXPECT_EQ(late_->on_disk().get_int("Coins"), coins + pack_coins_ + 2 * match_coins_);
}

// Tapped while its own purchase is being written, the button takes no tap; the
// spinner shows once the wait passes a tenth of a second, and both go when the
// store answers.
TEST_F(ChangeQueue, TheTappedButtonStaysHeldAndTheSpinnerShowsPastATenthOfASecond) {
  SceneObject* spinner = slots().saveload->spinner;
  ASSERT_NE(spinner, nullptr);
  SceneObject& button = game_.app().scene().create("Buy", nullptr);
  button.button = Button{};
  late_->hold = true;
  {
    const ButtonTap tap(button);
    buy_pack();
  }
  EXPECT_TRUE(button.button->held);
  EXPECT_FALSE(takes_tap(*button.button));
  EXPECT_EQ(ProfileChange::held_button(), button.id());
  game_.frames(3);  // 50 ms
  EXPECT_FALSE(spinner->active_in_hierarchy()) << "a quick answer shows no spinner";
  game_.frames(5);  // 133 ms
  EXPECT_TRUE(spinner->active_in_hierarchy());
  late_->release();
  EXPECT_FALSE(button.button->held);
  EXPECT_TRUE(takes_tap(*button.button));
  game_.frames(1);
  EXPECT_FALSE(spinner->active_in_hierarchy());
}

// The console shows what the window draws: the held button, refused taps, the spinner.
TEST_F(ChangeQueue, TheConsoleShowsTheHeldButtonAndTheSpinner) {
  ASSERT_EQ(game_.console({"tap @MajorSc.mainmenupan/Buttons/ShopButton", "wait 0.5", "tap @MajorSc.shoppan/CoinsButton",
                           "tap @ShopBuy.coinspage/Page/Packs/Pack300"}),
            "");
  late_->hold = true;
  EXPECT_EQ(game_.console({"tap @ShopBuy.podtvcoins/Buy", "held @ShopBuy.podtvcoins/Buy", "shown /Canvas/SavingSpinner"}),
            "true\nfalse\n");
  game_.clear_output();
  EXPECT_EQ(game_.run("tap @ShopBuy.podtvcoins/Buy"), Console::Status::Failed) << "a second purchase on a state that may be undone";
  EXPECT_NE(game_.err().find("is held: what it started is still being saved"), std::string::npos) << game_.err();
  EXPECT_EQ(game_.console({"wait 0.2", "shown /Canvas/SavingSpinner"}), "true\n");
  late_->release();
  EXPECT_EQ(game_.console({"frames 1", "held @ShopBuy.podtvcoins/Buy", "shown /Canvas/SavingSpinner"}), "false\nfalse\n");
}

// A change answered at once (the headless game's store, a quick disk) holds nothing.
TEST_F(ChangeQueue, AChangeAnsweredAtOnceHoldsNoButton) {
  SceneObject& button = game_.app().scene().create("Buy", nullptr);
  button.button = Button{};
  {
    const ButtonTap tap(button);
    buy_pack();
  }
  EXPECT_FALSE(button.button->held);
  EXPECT_EQ(ProfileChange::held_button(), 0u);
}

}  // namespace
}  // namespace plonky
