// A purchase, a claim or a payout that the store cannot save changes nothing:
// not the balances, not the roster, not the claimed steps, not the screen. The
// player is told why, and the same tap works once the store writes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "boxes/Opencases.h"
#include "boxes/ShopBuy.h"
#include "core/SavingLoading.h"
#include "core/slots.h"
#include "menu/MajorSc.h"
#include "minigames/Doodle_Control.h"
#include "roster/MainShop.h"
#include "tests/support/FaultyStore.h"
#include "tests/support/HeadlessGame.h"
#include "tracks/parttovak.h"
#include "tracks/parttrophy.h"
#include "tracks/roadtotrophy.h"
#include "tracks/tovakpass.h"
#include "tests/support/Toasts.h"

namespace plonky {
namespace {

using testing_support::toasts;

using testing_support::FaultyStore;
using testing_support::HeadlessGame;

// Everything a restart could bring back, and the screen a player would see.
struct Profile {
  std::map<std::string, ProfileStore::Value> keys;
  std::vector<Tovakers> roster;
  std::vector<int> road, pass, pass2;
  bool reveal_open = false;
  bool operator==(const Profile&) const = default;
};

// The reward kind a track reward's button hands to GetTrophy.
int kind_of(const SceneObject* reward) {
  if (!reward || !reward->button || reward->button->on_click.empty() || reward->button->on_click[0].args.empty())
    return -1;
  return static_cast<int>(reward->button->on_click[0].args[0].i);
}

// The first free pass tier whose reward is of kind `kind`.
int pass_tier_of_kind(int kind) {
  tovakpass* p = slots()._tovakpass.get();
  for (int t = 0; t < 71; ++t)
    if (kind_of(p->free_reward(t)) == kind) return t;
  return -1;
}

int road_step_of_kind(int kind) {
  roadtotrophy* r = slots()._trophyroad.get();
  for (std::size_t i = 1; r->step_part(i); ++i)
    if (kind_of(&r->step_part(i)->object()) == kind) return static_cast<int>(i);
  return -1;
}

class PurchaseFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessGame::Setup setup;
    setup.wrap_store = [this](std::unique_ptr<ProfileStore> inner) {
      auto f = std::make_unique<FaultyStore>(std::move(inner));
      faulty_ = f.get();
      return std::unique_ptr<ProfileStore>(std::move(f));
    };
    std::string error;
    ASSERT_TRUE(game_.start(setup, error)) << error;
    game_.sign_in("Faulty");
    // The reveals would bring an interstitial; the last one is dated ahead.
    DateTime ahead = game_.app().device().local_now();
    ahead.seconds += 50 * 60;
    store().set_string("LastAd", ahead.to_text());
  }
  ProfileStore& store() { return game_.app().store(); }
  Profile profile() {
    Profile p;
    p.keys = store().dump();
    p.roster = slots().knifeshop->knifelist;
    p.road = slots()._trophyroad->gettr;
    p.pass = slots()._tovakpass->gettr;
    p.pass2 = slots()._tovakpass->gettr2;
    Opencases* box = slots().boxOpen.get();
    p.reveal_open = shown(box->FinishPanDrop) || shown(box->DropContent);
    return p;
  }

  HeadlessGame game_;
  FaultyStore* faulty_ = nullptr;
};

struct Action {
  const char* name;
  std::function<void(ProfileStore&)> prepare;  // with a healthy store
  std::function<void()> act;                   // the player's tap
};

const std::vector<Action>& actions() {
  static const std::vector<Action> kActions = {
      {"Big Box from the shop", [](ProfileStore& s) { s.set_int("Coins", 500); slots().boxOpen->SureOpen(1); },
       [] { slots().boxOpen->OpenBox(1); }},
      {"Mega Box from the shop", [](ProfileStore& s) { s.set_int("Crystals", 500); slots().boxOpen->SureOpen(2); },
       [] { slots().boxOpen->OpenBox(2); }},
      {"coin pack", [](ProfileStore& s) { s.set_int("Crystals", 3000); slots().shopManager->ShowPodtvCoins(2500); },
       [] { slots().shopManager->BuyCoins(); }},
      {"the pass", [](ProfileStore& s) { s.set_int("Crystals", 900); }, [] { slots()._tovakpass->buypass(); }},
      {"the pass and ten tiers", [](ProfileStore& s) { s.set_int("Crystals", 900); },
       [] { slots()._tovakpass->buypasslevel(); }},
      {"pass coins", [](ProfileStore& s) { s.set_int("Tier", 70); slots()._tovakpass->checkroad(); },
       [] {
         const int t = pass_tier_of_kind(5);
         slots()._tovakpass->free_reward(t)->get<parttovak>()->GetTrophy(5);
       }},
      {"pass box", [](ProfileStore& s) { s.set_int("Tier", 70); slots()._tovakpass->checkroad(); },
       [] {
         const int t = pass_tier_of_kind(1);
         slots()._tovakpass->free_reward(t)->get<parttovak>()->GetTrophy(1);
       }},
      {"road coins", [](ProfileStore& s) { s.set_int("TotalCups", 99999); slots()._trophyroad->checkroad(); },
       [] { slots()._trophyroad->step_part(road_step_of_kind(5))->GetTrophy(5); }},
      {"road box", [](ProfileStore& s) { s.set_int("TotalCups", 99999); slots()._trophyroad->checkroad(); },
       [] {
         const int step = road_step_of_kind(1);
         slots()._trophyroad->step_part(static_cast<std::size_t>(step))->GetTrophy(1);
       }},
      {"jumping match payout", [](ProfileStore&) { slots().doodle_Control->height_doodle = 240; },
       [] { slots().mainMenu->GameResult(0); }},
      {"pass reset", [](ProfileStore& s) { s.set_int("Tier", 12); s.set_int("ActPass", 1); },
       [] { slots()._tovakpass->ResetPass(); }},
      {"account reset of the coins",
       [](ProfileStore& s) {
         s.set_int("Coins", 999);
         slots().mainMenu->resetcoins = true;
       },
       [] { slots().mainMenu->ResetAcc(); }},
  };
  return kActions;
}

TEST_F(PurchaseFaults, AnActionTheStoreCannotSaveChangesNothingAndWorksOnceItCan) {
  for (const Action& a : actions()) {
    SCOPED_TRACE(a.name);
    a.prepare(store());
    slots().saveload->Saving();
    game_.frames(6 * 60);  // earlier toasts gone, the reveal of the last case closed
    if (shown(slots().boxOpen->FinishPanDrop)) slots().boxOpen->CloseAll();
    const Profile before = profile();

    faulty_->fail = StoreFault::DiskFull;
    a.act();
    EXPECT_EQ(profile(), before) << "nothing taken, nothing given, nothing shown";
    EXPECT_EQ(toasts(), std::vector<std::string>{"Progress could not be saved: the disk is full"});
    EXPECT_FALSE(slots().saveload->save_waiting()) << "no snapshot of a change that did not happen";
    game_.frames(2);
    ASSERT_NE(slots().knifeshop.get(), nullptr) << "no restart for a reset that did not land";

    faulty_->fail = StoreFault::None;
    a.act();
    game_.frames(2);
    EXPECT_NE(profile(), before) << "the same tap works once the store writes";
    game_.frames(4 * 60);
    if (slots().boxOpen && shown(slots().boxOpen->FinishPanDrop)) slots().boxOpen->CloseAll();
  }
}

// The reset-everything option on a full disk resets nothing: the player is
// told, the profile and the snapshot stay, and no restart follows.
TEST_F(PurchaseFaults, ResettingEverythingOnAFullDiskResetsNothing) {
  store().set_int("Tier", 9);
  slots().saveload->Saving();
  slots()._tovakpass->gettr = {0, 1};
  slots().saveload->Saving();
  const std::string snapshot = store().get_string("SaveData");
  faulty_->fail = StoreFault::DiskFull;
  slots().mainMenu->resetall = true;
  slots().mainMenu->ResetAcc();
  game_.frames(4 * 60);
  EXPECT_EQ(store().get_string("SaveData"), snapshot);
  EXPECT_EQ(store().get_int("Tier"), 9);
  EXPECT_EQ(slots()._tovakpass->gettr, (std::vector<int>{0, 1}));
  EXPECT_EQ(toasts(), std::vector<std::string>{"Progress could not be saved: the disk is full"});
}

// A store whose lock another program holds refuses the whole batch at its
// start: none of its writes may land one by one.
TEST_F(PurchaseFaults, ALockedStoreLandsNoneOfTheBatch) {
  store().set_int("Coins", 500);
  slots().boxOpen->SureOpen(1);
  slots().saveload->Saving();
  const Profile before = profile();
  faulty_->fail = StoreFault::Locked;
  slots().boxOpen->OpenBox(1);
  EXPECT_EQ(profile(), before);
  EXPECT_EQ(toasts().size(), 1u);
}

}  // namespace
}  // namespace plonky
