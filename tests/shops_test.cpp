// The coin packs, the skin shop and the box information on a whole headless
// game: prices at their edges, what is offered and in which currency, the
// paging arrows, the purchase and what it leaves, and the information texts
// by language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "boxes/AboutBoxes.h"
#include "boxes/BoxRewards.h"
#include "boxes/KupitKnopk.h"
#include "boxes/OddsPanel.h"
#include "boxes/Opencases.h"
#include "boxes/ShopBuy.h"
#include "boxes/SkinsGenerator.h"
#include "core/SavingLoading.h"
#include "core/TextTable.h"
#include "core/localized_text.h"
#include "menu/MajorSc.h"
#include "menu/WindowManager.h"
#include "roster/MainShop.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/SpinningModel.h"
#include "tests/support/Toasts.h"

namespace plonky {
namespace {

using testing_support::toasts;

// Runs every test on a started, signed-in headless game. Tests change the live catalogue, store
// and roster directly, then use the same methods as the buttons and read labels, flags and stored
// numbers back.
class ShopGame : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game_.start(error)) << error;
    game_.sign_in("Plonkster");
    // The names are copied before any test calls offer(), which replaces the catalogue they come
    // from.
    for (const Skins& skin : skins().skinlist) catalogue_names_.push_back(skin.name);
  }

  // The name of catalogue skin i: a name the skin shop has a model for.
  const std::string& name(std::size_t i) const { return catalogue_names_.at(i); }

  // These accessors look the object up at each call and keep no pointer, so a call made after a
  // restart does not reach back to an object from before it. They dereference without a check and
  // need a started game.
  ShopBuy& coins() { return *slots().shopManager.get(); }
  SkinsGenerator& skins() { return *slots().bundleGenerator.get(); }
  MainShop& shop() { return *slots().knifeshop.get(); }
  Opencases& box() { return *slots().boxOpen.get(); }
  ProfileStore& store() { return game_.app().store(); }

  // The skin shop offering exactly `catalogue`, Tovakers 0..owners-1 owned.
  void offer(const std::vector<Skins>& catalogue) {
    // The old offers are cleared before the new ones are collected. Tests call this several times
    // in a loop and count only the offers of the last catalogue.
    skins().skinlist = catalogue;
    skins().ClearSkinsList();
    skins().GetSkins();
    // At 60 frames a second ten frames are about 0.17 s, enough to pass the 0.1 s.
    game_.frames(10);  // the paging settles 0.1 s after the tiles are built
  }
  // The index runs over the offers of all pages, not the places on one page: paging switches tiles
  // on and off but leaves them as children. Tile 4 is thus the second one on page 2.
  SceneObject* tile(int p) { return skins().ContentShopPers->child(static_cast<std::size_t>(p)); }
  KupitKnopk& knopk(int p) { return *tile(p)->get<KupitKnopk>(); }
  // Reads each tile's own flag, so the paging can be checked without opening the shop window.
  std::vector<int> shown_tiles() {
    std::vector<int> out;
    for (std::size_t p = 0; p < skins().ContentShopPers->child_count(); ++p)
      if (skins().ContentShopPers->child(p)->active_self()) out.push_back(static_cast<int>(p));
    return out;
  }

  testing_support::HeadlessGame game_;
  std::vector<std::string> catalogue_names_;
};

// ------------------------------------------------------------------ coin packs

TEST_F(ShopGame, CoinPacksAtTheirPrice) {
  struct Case {
    int gems_held, pack, coins_gained, gems_left;
    bool refused;
  };
  // The columns are gems held, pack price, coins gained, gems left and whether the purchase is
  // refused. In the fourth row 1600 gems pay for the 1500 pack and leave 100, so the price is
  // taken and not the whole balance.
  const Case cases[] = {
      {300, 300, 1000, 0, false},      // exactly the price
      {299, 300, 0, 299, true},        // one short: nothing changes
      {1000, 1000, 2500, 0, false},
      {1600, 1500, 5000, 100, false},
      {2500, 2500, 15000, 0, false},   // six coins a gem, against 3.33 for the first pack
  };
  for (const Case& c : cases) {
    // Six seconds of game time, so that toasts() returns only what this row causes.
    game_.frames(6 * 60);  // earlier toasts run out
    store().set_int("Crystals", c.gems_held);
    // Starting from 100 rather than 0 shows that the pack is added to the balance and does not
    // replace it.
    store().set_int("Coins", 100);
    // Opening the panel chooses the pack, and BuyCoins() takes no argument, so it buys whatever
    // was opened last.
    coins().ShowPodtvCoins(c.pack);
    EXPECT_EQ(label_of(coins().howmuchcryst), std::to_string(c.pack));
    ASSERT_TRUE(coins().podtvcoins->active_self());
    coins().BuyCoins();
    EXPECT_EQ(store().get_int("Coins"), 100 + c.coins_gained) << c.pack << " with " << c.gems_held;
    EXPECT_EQ(store().get_int("Crystals"), c.gems_left) << c.pack << " with " << c.gems_held;
    EXPECT_EQ(coins().podtvcoins->active_self(), c.refused) << "a refusal keeps the panel open";
    // Compares two truth values: the list must be exactly this one message when the purchase is
    // refused, and must be something else when it is sold.
    EXPECT_EQ(toasts() == std::vector<std::string>{"You don't have enough gems!"}, c.refused) << c.pack;
    // A refused purchase leaves the panel open, so it is closed here before the next row opens its
    // own.
    coins().ClosePodtvCoins();
  }
}

// A pack whose coins would not fit under the coin ceiling is refused: it used
// to take the 2,500 gems and give nothing.
TEST_F(ShopGame, APackThatWouldPassTheCoinCeilingIsRefused) {
  // The largest 32-bit int.
  constexpr int kMax = 2147483647;
  struct Case {
    int coins_held;
    bool sold;
  };
  // The 2500 pack gives 15000 coins. Holding kMax - 14999 would end at kMax + 1, one too many,
  // while kMax - 15000 lands exactly on the ceiling and is sold. A sale leaves 500 of the 3000
  // gems.
  const Case cases[] = {{kMax, false}, {kMax - 14999, false}, {kMax - 15000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins_held);
    game_.frames(6 * 60);  // earlier toasts gone
    store().set_int("Coins", c.coins_held);
    store().set_int("Crystals", 3000);
    coins().ShowPodtvCoins(2500);
    coins().BuyCoins();
    EXPECT_EQ(store().get_int("Crystals"), c.sold ? 500 : 3000);
    EXPECT_EQ(store().get_int("Coins"), c.sold ? kMax : c.coins_held);
    EXPECT_EQ(toasts() == std::vector<std::string>{"You have as many coins as you can hold: spend some before you buy more!"},
              !c.sold);
    coins().ClosePodtvCoins();
  }
}

TEST_F(ShopGame, PanelShowsThePacksCoinsAndAnUnknownPriceCreditsNothing) {
  // Opened first so that the label holds a known number. The unknown price below can then be seen
  // to leave it alone.
  coins().ShowPodtvCoins(2500);
  EXPECT_EQ(label_of(coins().howmuchcoins), "15000");
  // A price that is no pack keeps the coin label, takes nothing and closes.
  store().set_int("Crystals", 500);
  // With 500 gems the price of 42 could be paid, so nothing is taken because no such pack exists,
  // not because gems are short.
  store().set_int("Coins", 7);
  coins().ShowPodtvCoins(42);
  EXPECT_EQ(label_of(coins().howmuchcoins), "15000");
  game_.console({"log"});
  coins().BuyCoins();
  EXPECT_EQ(store().get_int("Crystals"), 500);
  EXPECT_EQ(store().get_int("Coins"), 7);
  EXPECT_FALSE(coins().podtvcoins->active_self());
  EXPECT_NE(game_.console({"log"}).find("no pack costs 42 gems"), std::string::npos);
}

TEST_F(ShopGame, CoinPageClosesWhenTheShopIsLeft) {
  slots().windowManager->GotoWindow(slots().mainMenu->shoppan);
  coins().OpenCoinsPage();
  // Moved off the left edge first, otherwise the check for 0 would prove nothing.
  coins().shopmenu->scroll->normalized_x = 0.7f;
  coins().ScrollToLeft();
  EXPECT_EQ(coins().shopmenu->scroll->normalized_x, 0);
  game_.frames(2);
  EXPECT_TRUE(shown(coins().coinspage));
  slots().windowManager->GoHome();
  game_.frames(2);
  // Asks for the page's own flag. A page hidden only because its shop is hidden would still be
  // switched on and would come back with the shop.
  EXPECT_FALSE(coins().coinspage->active_self());
}

// ------------------------------------------------------------------ skin offers

TEST_F(ShopGame, OffersAreUnownedPricedSkinsOfOwnedTovakers) {
  // Marks skin 2 as already owned by Tovaker 0. An entry of the catalogue below is Tovaker, price
  // and name: skin 1 drops out for its price of 0, skin 2 as owned and skin 3 because Tovaker 3 is
  // locked, which leaves 0 and 4.
  shop().knifelist[0].skins.push_back(name(2));
  offer({{0, 29, name(0)}, {0, 0, name(1)}, {0, 99, name(2)}, {3, 79, name(3)}, {0, 5000, name(4)}});
  ASSERT_EQ(skins().boughtskin.size(), 2u) << "priced, not owned, of an owned Tovaker";
  EXPECT_EQ(skins().boughtskin[0].name, name(0));
  EXPECT_EQ(skins().boughtskin[1].name, name(4));
  // Unlocking a Tovaker offers its skins at once, in roster order.
  shop().addtounlock(3);
  ASSERT_EQ(skins().boughtskin.size(), 3u);
  EXPECT_EQ(skins().boughtskin[2].name, name(3));
  EXPECT_EQ(skins().ContentShopPers->child_count(), 3u);
}

// The profile loaded again on the same scene (the snapshot applied once more)
// offers each skin once, and its shop shows one tile per offer.
TEST_F(ShopGame, LoadingAgainOffersEachSkinOnce) {
  offer({{0, 29, name(0)}, {0, 99, name(1)}});
  ASSERT_EQ(skins().boughtskin.size(), 2u);
  // Two passes, because a list that grows with each loading would show it again on the second one.
  for (int again = 0; again < 2; ++again) {
    SCOPED_TRACE(again);
    slots().saveload->Loading();
    game_.frames(2);
    EXPECT_EQ(skins().boughtskin.size(), 2u);
    EXPECT_EQ(skins().ContentShopPers->child_count(), 2u);
  }
}

TEST_F(ShopGame, CurrencyFollowsThePrice) {
  struct Case {
    int cost;
    const char* icon;
    const char* paid_with;
  };
  // The limit lies between the second and the first row: a price of 5000 is paid in coins, 4999 in
  // gems.
  const Case cases[] = {{5000, "CoinSmall", "Coins"}, {4999, "GemSmall", "Crystals"}, {1, "GemSmall", "Crystals"}};
  for (const Case& c : cases) {
    offer({{0, c.cost, name(0)}});
    ASSERT_EQ(skins().ContentShopPers->child_count(), 1u) << c.cost;
    EXPECT_EQ(knopk(0).currency->image->picture, c.icon) << "tile at " << c.cost;
    EXPECT_EQ(label_of(knopk(0).price), std::to_string(c.cost));
    knopk(0).SureOpenNEW();
    EXPECT_TRUE(skins().podtvbuypan->active_self());
    EXPECT_EQ(skins().imgcurrency->image->picture, c.icon) << "panel at " << c.cost;
    // The panel stores the Tovaker the skin belongs to, here 0, and the purchase relies on that
    // stored number.
    EXPECT_EQ(store().get_int("IdPodtvSkin"), 0);
    // Both balances could pay any of these prices, so charging the wrong currency shows up as a
    // wrong balance and not as a refusal.
    store().set_int("Coins", 6000);
    store().set_int("Crystals", 6000);
    skins().BuySkin();
    EXPECT_EQ(store().get_int(c.paid_with), 6000 - c.cost) << c.cost;
    // The other currency has to stay untouched.
    EXPECT_EQ(store().get_int(std::string(c.paid_with) == "Coins" ? "Crystals" : "Coins"), 6000) << c.cost;
    EXPECT_EQ(shop().knifelist[0].skins.back(), name(0));
    // Takes the skin away again, because an owned skin is not offered and the next row offers the
    // same one at another price.
    shop().knifelist[0].skins.pop_back();
    box().CloseAll();
  }
}

TEST_F(ShopGame, ShortOfTheCurrencyChangesNothing) {
  offer({{0, 5000, name(0)}, {0, 4999, name(1)}});
  // One short in each currency: 4999 coins against 5000, and 4998 gems against 4999.
  store().set_int("Coins", 4999);
  store().set_int("Crystals", 4998);
  for (int p : {0, 1}) {
    game_.frames(6 * 60);
    knopk(p).SureOpenNEW();
    skins().BuySkin();
    EXPECT_EQ(toasts(), std::vector<std::string>{p == 0 ? "You don't have enough coins!" : "You don't have enough gems!"});
    EXPECT_TRUE(skins().podtvbuypan->active_self()) << "the panel stays open";
    // Closed by hand, since the refusal left it open and the next tile opens the same panel.
    skins().ClosePodtvSkin();
  }
  EXPECT_EQ(store().get_int("Coins"), 4999);
  EXPECT_EQ(store().get_int("Crystals"), 4998);
  EXPECT_EQ(skins().boughtskin.size(), 2u);
  // Only the skin the Tovaker had at the start of the game.
  EXPECT_EQ(shop().knifelist[0].skins.size(), 1u);
}

TEST_F(ShopGame, PanelForNoTovakerTakesNothing) {
  offer({{0, 29, name(0)}});
  knopk(0).SureOpenNEW();
  // Set after the panel was opened, because opening writes the real Tovaker there. The 100 gems
  // would cover the price of 29, so a shortage cannot be the reason for the refusal.
  store().set_int("IdPodtvSkin", 9999);  // a stale or forged panel
  store().set_int("Crystals", 100);
  skins().BuySkin();
  EXPECT_EQ(store().get_int("Crystals"), 100);
  EXPECT_EQ(skins().boughtskin.size(), 1u);
}

TEST_F(ShopGame, PagingArrowsWithThreeFourAndSevenOffers) {
  // Makes n offers for the owned Tovaker 0 with different names and prices above 0, so that none
  // of them is filtered out and the number of tiles is n.
  auto catalogue = [this](int n) {
    std::vector<Skins> c;
    for (int i = 0; i < n; ++i) c.push_back({0, 10 + i, name(static_cast<std::size_t>(i))});
    return c;
  };
  struct Page {
    bool left, right;
    std::vector<int> tiles;
  };
  struct Case {
    int offers;
    std::vector<Page> pages;  // page 1, then each GoRight
  };
  // A page holds three tiles, so page k needs a right arrow when there are more than 3 times k
  // offers. With 7 offers page 2 has one, as 7 is over 6, and page 3 has none, as 7 is under 9.
  // The left arrow is missing only on page 1.
  const Case cases[] = {
      {3, {{false, false, {0, 1, 2}}}},
      {4, {{false, true, {0, 1, 2}}, {true, false, {3}}}},                        // 4 / 2 is not over 3
      {7, {{false, true, {0, 1, 2}}, {true, true, {3, 4, 5}}, {true, false, {6}}}},  // 7 / 2 is, 7 / 3 not
  };
  for (const Case& c : cases) {
    offer(catalogue(c.offers));
    for (std::size_t k = 0; k < c.pages.size(); ++k) {
      // The first round checks the page offer() leaves open, and each later round moves one page
      // on.
      if (k > 0) skins().GoRight();
      const Page& p = c.pages[k];
      EXPECT_EQ(skins().leftb->active_self(), p.left) << c.offers << " offers, page " << k + 1;
      EXPECT_EQ(skins().rightb->active_self(), p.right) << c.offers << " offers, page " << k + 1;
      EXPECT_EQ(shown_tiles(), p.tiles) << c.offers << " offers, page " << k + 1;
    }
    // Back to page 1 by the left arrow; past page 1 is refused.
    for (std::size_t k = 1; k < c.pages.size(); ++k) skins().GoLeft();
    EXPECT_EQ(skins().s, 1);
    skins().GoLeft();
    EXPECT_EQ(skins().s, 1);
    EXPECT_EQ(shown_tiles(), c.pages[0].tiles);
  }
}

TEST_F(ShopGame, BoughtSkinLeavesTheOffersAndPageOneComesBack) {
  std::vector<Skins> c;
  // Skin i costs 10 + i gems, so skin 4 costs the 14 that are taken from 1000 below.
  for (int i = 0; i < 7; ++i) c.push_back({0, 10 + i, name(static_cast<std::size_t>(i))});
  offer(c);
  store().set_int("Crystals", 1000);
  // Tiles 3, 4 and 5 are on page 2. Buying from there shows that the shop goes back to page 1 and
  // does not stay where it was.
  skins().GoRight();
  ASSERT_EQ(skins().s, 2);
  knopk(4).SureOpenNEW();
  EXPECT_EQ(label_of(skins().nameofpers), name(4));
  skins().BuySkin();
  EXPECT_EQ(store().get_int("Crystals"), 1000 - 14);
  EXPECT_FALSE(shown(skins().podtvbuypan));
  EXPECT_TRUE(box().shopbuy) << "closing the presentation shows the shop again";
  EXPECT_FALSE(slots().mainMenu->shoppan->active_self());
  EXPECT_TRUE(box().trophy) << "the skin is presented on the reveal";
  // The tiles are built anew after the purchase, and the paging needs these frames to settle
  // before the flags are read.
  game_.frames(10);
  ASSERT_EQ(skins().boughtskin.size(), 6u);
  for (const Skins& s : skins().boughtskin) EXPECT_NE(s.name, name(4));
  EXPECT_EQ(skins().s, 1);
  EXPECT_EQ(shown_tiles(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(shop().knifelist[0].skins.back(), name(4));
}

TEST_F(ShopGame, SkinWindowComesBackAfterThePresentation) {
  offer({{0, 29, name(0)}, {0, 30, name(1)}});
  auto* win = slots().windowManager.get();
  win->GotoWindow(slots().mainMenu->shoppan);
  // The skin window lies over the shop, and both have to be open before the purchase so that their
  // return can be checked at the end.
  win->OpenWindow(win->skinspan);
  store().set_int("Crystals", 100);
  knopk(0).SureOpenNEW();
  // The light and the shadow are the first two children, so any count above 2 means a model is
  // there.
  ASSERT_GT(skins().skinshowNEW[1]->child_count(), 2u) << "the preview model is placed beside the light and shadow";
  skins().BuySkin();
  // Gives the game two frames to hide the window and to drop the preview model before both are
  // checked.
  game_.frames(2);
  EXPECT_FALSE(shown(win->skinspan)) << "the reveal is not covered";
  EXPECT_EQ(skins().skinshowNEW[1]->child_count(), 2u) << "only the light and the shadow stay";
  box().Skip();  // the tap that closes the presentation
  game_.frames(2);
  EXPECT_TRUE(shown(win->skinspan));
  EXPECT_TRUE(shown(slots().mainMenu->shoppan));
}

TEST_F(ShopGame, TileModelsSwayWithoutStandingEdgeOn) {
  // Three offers fill one page, so all three tiles are switched on while their models are sampled.
  offer({{0, 29, name(0)}, {0, 30, name(1)}, {0, 31, name(2)}});
  slots().windowManager->GotoWindow(slots().mainMenu->shoppan);
  slots().windowManager->OpenWindow(slots().windowManager->skinspan);
  std::vector<float> seen;
  // Forty samples seven frames apart cover 280 frames, between four and five seconds at 60 frames
  // a second.
  for (int k = 0; k < 40; ++k) {
    game_.frames(7);
    for (int p = 0; p < 3; ++p) {
      // Also guards the next line, which takes child 0 without checking that it exists.
      ASSERT_EQ(knopk(p).model->child_count(), 1u);
      const SceneObject& m = *knopk(p).model->child(0);
      EXPECT_EQ(testing_support::spin_of(m), "spin off, turn off") << "a tile's model only sways";
      // The small margin allows for float rounding at the end of the sway.
      EXPECT_LE(std::fabs(m.rotation.y), skins().tilesway + 0.01f);
      seen.push_back(m.rotation.y);
    }
  }
  // The upper bound above would also hold for a model standing still, so the samples together must
  // reach past 10 degrees on both sides.
  EXPECT_LT(*std::min_element(seen.begin(), seen.end()), -10.f);
  EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 10.f);
}

TEST_F(ShopGame, PreviewTurnsWithOneFinger) {
  offer({{0, 29, name(0)}});
  slots().windowManager->GotoWindow(slots().mainMenu->shoppan);
  slots().windowManager->OpenWindow(slots().windowManager->skinspan);
  knopk(0).SureOpenNEW();
  // Child 2 comes after the light and the shadow and is the preview model.
  SceneObject* model = skins().skinshowNEW[1]->child(2);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(testing_support::spin_of(*model), "spin off, turn on");
  const float before = model->rotation.y;
  // One finger moving by -50 for exactly one frame. The input is cleared afterwards, because
  // otherwise the same movement would count again in the next frame.
  game_.app().input().touch_count = 1;
  game_.app().input().touch_delta_x = -50;
  game_.frames(1);
  game_.app().input().touch_count = 0;
  game_.app().input().touch_delta_x = 0;
  EXPECT_NE(model->rotation.y, before);
  const float after = model->rotation.y;
  game_.frames(5);
  // Exact equality is meant: with no finger down nothing may write to the rotation.
  EXPECT_EQ(model->rotation.y, after) << "without a finger it stays where it was left";
}

// ------------------------------------------------------------------ box information

TEST_F(ShopGame, MegaBoxInformationInFrenchAndRussian) {
  struct Case {
    const char* language;
    const char* title;
    const char* first_line;
  };
  const Case cases[] = {
      {"French", "INFOS MÉGA BOÎTE", "Une Méga boîte vous donne autant de récompenses que dix Boîtes Tovak."},
      {"Russian", "СВЕДЕНИЯ О МЕГАЯЩИКЕ", "Один мегаящик приносит столько же наград, сколько десять товак-ящиков."},
      {"English", "MEGA BOX INFO", "One Mega Box gives you rewards similar to opening ten Tovak Boxes."},
  };
  for (const Case& c : cases) {
    // Set before the window is opened, as the texts are written in the language found at that
    // moment.
    store().set_string("Language", c.language);
    // The number chooses the box: 0 is the standard box, 1 the Big Box and 2 the Mega Box.
    box().SureOpen(2);
    box().OpenAboutBoxesWin();
    EXPECT_TRUE(shown(box().boxinfopan));
    EXPECT_EQ(label_of(box().boxinfotitle), c.title);
    const std::string text = label_of(box().boxinfotxt);
    // Compares only the part before the first newline. If the text had no newline, substr would
    // return all of it.
    EXPECT_EQ(text.substr(0, text.find('\n')), c.first_line) << c.language;
    // What would lie around the information is switched off while it is open and has to come back
    // when it closes.
    for (SceneObject* o : box().ClosewithInfoBox) EXPECT_FALSE(o->active_self()) << c.language;
    box().CloseAboutBoxWin();
    for (SceneObject* o : box().ClosewithInfoBox) EXPECT_TRUE(o->active_self()) << c.language;
    box().CloseSure();
  }
}

TEST_F(ShopGame, InformationOutsideTheThirteenLeavesTheLabels) {
  box().SureOpen(1);
  box().OpenAboutBoxesWin();
  // Puts a known title on the label, so that the Dutch window below can be seen to leave it as it
  // was.
  EXPECT_EQ(label_of(box().boxinfotitle), "BIG BOX INFO");
  box().CloseAboutBoxWin();
  // Dutch is not one of the languages with these texts: the window still opens but writes nothing.
  store().set_string("Language", "Dutch");
  box().SureOpen(2);
  box().OpenAboutBoxesWin();
  EXPECT_TRUE(shown(box().boxinfopan));
  EXPECT_EQ(label_of(box().boxinfotitle), "BIG BOX INFO") << "nothing written";
  // The standard box has no teaser: flipping its panel leaves the back face's text.
  store().set_string("Language", "English");
  box().CloseAboutBoxWin();
  box().SureOpen(2);
  box().FlipBox();
  const std::string mega = label_of(box().flipboxtext);
  EXPECT_EQ(mega, "Mega Box have ten times more goodies than regular size Tovak Boxes!");
  // Turns the panel back to its front, so the next FlipBox() shows the back face again, this time
  // for the standard box.
  box().FlipBox();
  box().SureOpen(0);
  box().FlipBox();
  EXPECT_EQ(label_of(box().flipboxtext), mega);
}

TEST_F(ShopGame, TheInformationWindowWritesItsFiguresAsTheOddsPanelDoes) {
  // One formatter for both windows: the language's decimal mark, and one number of decimals
  // per box (two for the Mega Box, whose smallest shares read alike at one).
  const struct {
    const char* language;
    int box;
    const char* line;  // one line of the long text as written
  } cases[] = {
      {"English", 2, "Rare Tovaker: 2.77%"},
      {"English", 2, "Power Points + Coins: 95.00%"},
      {"English", 2, "Chromatic Tovaker: 0.05%"},
      {"English", 1, "Rare Tovaker: 3.5%"},
      {"German", 2, "Seltener Tovaker: 2,77\u00A0%"},
      {"Turkish", 1, "Nadir Tovaker: %3,5"},
      {"Japanese", 2, "レアトヴァカー：2.77%"},
      {"Arabic", 1, "توفاكر نادر: 3.5%"},
  };
  for (const auto& c : cases) {
    store().set_string("Language", c.language);
    box().SureOpen(c.box);
    box().OpenAboutBoxesWin();
    const std::string written = label_of(box().boxinfotxt);
    // The newlines on both sides make the whole line match. Without them a rarity whose name ends
    // in the same words, with the same figure, could pass for the one expected.
    EXPECT_NE(written.find(std::string("\n") + c.line + "\n"), std::string::npos) << c.language << ": " << c.line;
    box().CloseAboutBoxWin();
    box().CloseSure();
  }
}

TEST_F(ShopGame, TheInformationWindowListsTheRaritiesTheBoxGives) {
  // The Big Box gives rare, super rare and epic Tovakers only; the Mega Box every rarity.
  for (std::string_view language : kLanguages) {
    store().set_string("Language", std::string(language));
    for (int index : {1, 2}) {
      SCOPED_TRACE(std::string(language) + " box " + std::to_string(index));
      box().SureOpen(index);
      box().OpenAboutBoxesWin();
      const std::string written = label_of(box().boxinfotxt);
      // An opening brace left in the text means that a placeholder was not replaced by its figure.
      EXPECT_EQ(written.find('{'), std::string::npos) << "a figure left out: " << written;
      for (const std::string& type : OddsPanel::box_rarities()) {
        const std::string name = *text("shops.odds." + type).pick(language);
        // The expectation comes from the rules of the draw and not from a list kept here: a rarity
        // counts as given if at least one roll from lo up to, but not including, hi falls in its
        // band for this box. The search stops at the first such roll.
        bool gives = false;
        for (int r = boxrules::kRarityDraw.lo; r < boxrules::kRarityDraw.hi && !gives; ++r)
          gives = boxrules::in_rarity_band(index, type, r);
        EXPECT_EQ(written.find(name) != std::string::npos, gives) << type;
      }
      box().CloseAboutBoxWin();
      box().CloseSure();
      // The teaser and the title have to exist in every language for both boxes, even though this
      // test does not open the face that shows the teaser.
      const char* part = index == 2 ? "shops.info.mega" : "shops.info.big";
      EXPECT_TRUE(text(std::string(part) + ".teaser").pick(language));
      EXPECT_TRUE(text(std::string(part) + ".title").pick(language));
    }
  }
}

TEST_F(ShopGame, OddsPanelForTheConfirmationsBox) {
  box().SureOpen(1);
  slots().boxOpen->OpenAboutBoxesWin();
  // The panel is looked up by name, and the cast gives null if the object found is of another
  // type, which the next line catches.
  auto* odds = dynamic_cast<OddsPanel*>(game_.app().scene().find_behaviour("OddsPanel"));
  ASSERT_NE(odds, nullptr);
  odds->OpenOdds();
  EXPECT_TRUE(shown(odds->oddspan));
  EXPECT_EQ(label_of(odds->oddsbox), "BIG BOX");
  // The range is written with an en dash, not a hyphen, so the escape has to stay.
  EXPECT_EQ(label_of(odds->coinsvalue), "20\u201369");
  EXPECT_EQ(label_of(odds->portionsvalue), "1: 50.0%   2: 50.0%");
  // The Big Box gives no mythic, legendary or chromatic Tovaker: those rows go.
  ASSERT_EQ(odds->rarityrows.size(), 6u);
  // The rows are in order of rarity: the first three are rare, super rare and epic, and the rest
  // are switched off for this box.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(odds->rarityrows[i]->active_self(), i < 3) << i;
  odds->CloseOdds();
  box().CloseAboutBoxWin();
  box().SureOpen(2);
  // Changed while the panel is closed: the next OpenOdds() has to pick up both the new box and the
  // new language.
  store().set_string("Language", "German");
  odds->OpenOdds();
  EXPECT_EQ(label_of(odds->oddsbox), "MEGABOX");
  // Rows switched off for the Big Box have to come back, since the same row objects serve each
  // box.
  for (SceneObject* row : odds->rarityrows) EXPECT_TRUE(row->active_self());
  EXPECT_EQ(label_of(odds->portionsvalue), "1: 25,0\u00A0%   2: 25,0\u00A0%   3: 25,0\u00A0%   4: 25,0\u00A0%");
}

TEST_F(ShopGame, PurchasesSurviveARestart) {
  store().set_int("Crystals", 400);
  coins().ShowPodtvCoins(300);
  coins().BuyCoins();
  offer({{0, 29, name(0)}});
  knopk(0).SureOpenNEW();
  skins().BuySkin();
  // Remembered rather than worked out, because the test does not set the coins the game started
  // with.
  const int coins_now = store().get_int("Coins");
  std::string error;
  ASSERT_TRUE(game_.app().restart(error)) << error;
  // Two seconds at 60 frames a second for the restarted game to load its profile and build the
  // shop.
  game_.frames(120);
  // Of 400 gems the pack takes 300 and the skin 29, which leaves 71.
  EXPECT_EQ(store().get_int("Crystals"), 400 - 300 - 29);
  EXPECT_EQ(store().get_int("Coins"), coins_now);
  // Fetched again through slots() after the restart. The skin must be among the owned ones and, in
  // the loop below, no longer among the offers.
  const std::vector<std::string>& owned = slots().knifeshop->knifelist[0].skins;
  EXPECT_NE(std::find(owned.begin(), owned.end(), name(0)), owned.end());
  for (const Skins& s : slots().bundleGenerator->boughtskin) EXPECT_NE(s.name, name(0));
}

}  // namespace
}  // namespace plonky
