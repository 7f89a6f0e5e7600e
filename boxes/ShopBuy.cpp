#include "boxes/ShopBuy.h"

#include <cstdint>
#include <limits>

#include "boxes/BoxRewards.h"
#include "core/ProfileChange.h"
#include "core/TextTable.h"
#include "menu/MajorSc.h"

namespace plonky {

namespace {

struct Pack {
  int gems;
  int coins;
};
constexpr Pack kPacks[] = {{300, 1000}, {1000, 2500}, {1500, 5000}, {2500, 15000}};

}  // namespace

void ShopBuy::describe(Describe<ShopBuy>& d) {
  d.field("shopmenu", &ShopBuy::shopmenu)
      .field("podtvcoins", &ShopBuy::podtvcoins)
      .field("howmuchcryst", &ShopBuy::howmuchcryst)
      .field("howmuchcoins", &ShopBuy::howmuchcoins)
      .field("coinspage", &ShopBuy::coinspage)
      .field("g", &ShopBuy::g)
      .op("ShowPodtvCoins", &ShopBuy::ShowPodtvCoins)
      .op("BuyCoins", &ShopBuy::BuyCoins)
      .op("ClosePodtvCoins", &ShopBuy::ClosePodtvCoins)
      .op("ScrollToLeft", &ShopBuy::ScrollToLeft)
      .op("OpenCoinsPage", &ShopBuy::OpenCoinsPage)
      .op("CloseCoinsPage", &ShopBuy::CloseCoinsPage);
}

std::optional<int> ShopBuy::pack_coins(int gems) {
  // Only an exact price matches: 1000 gives 2500, while 999 gives nullopt.
  for (const Pack& p : kPacks)
    if (p.gems == gems) return p.coins;
  return std::nullopt;
}

void ShopBuy::update(float) {
  // Leaving the shop (home, a match, the reveal of a bought box keeps it) closes
  // the coin page and its panel, so the shop opens on its boxes next time.
  const MajorSc* menu = slots().mainMenu.get();
  if (!menu || !menu->shoppan || menu->shoppan->active_self()) return;
  if (coinspage && coinspage->active_self()) hide(coinspage);
  if (podtvcoins && podtvcoins->active_self()) hide(podtvcoins);
}

void ShopBuy::ShowPodtvCoins(int k) {
  g = k;
  set_label(howmuchcryst, std::to_string(k));
  if (auto coins = pack_coins(k)) set_label(howmuchcoins, std::to_string(*coins));
  else log("ShowPodtvCoins: no pack costs " + std::to_string(k) + " gems");
  show(podtvcoins);
}

void ShopBuy::BuyCoins() {
  ProfileStore& st = store();
  MajorSc* menu = slots().mainMenu.get();
  const std::optional<int> coins = pack_coins(g);
  if (!coins || !menu) {
    log("BuyCoins: no pack costs " + std::to_string(g) + " gems");
    ClosePodtvCoins();
    return;
  }
  const std::string language = st.get_string("Language");
  if (st.get_int("Crystals") < g) {
    if (auto text = boxrules::kNotEnoughGems.pick(language)) menu->NotificationStart(*text);
    return;
  }
  // A pack that would not fit under the coin ceiling is not sold: the gems
  // would go and only part of the coins would come.
  if (static_cast<std::int64_t>(st.get_int("Coins")) + *coins > std::numeric_limits<std::int32_t>::max()) {
    if (auto full = text("shops.coins_full").pick(language)) menu->NotificationStart(*full);
    log("BuyCoins: refused at the coin ceiling");
    return;
  }
  ProfileChange change(st, "coin pack");
  menu->GmesAdd(-g);
  menu->MoneyAdd(*coins);
  if (!change.commit()) return;
  menu->start_coinsanim();
  menu->start_gemsanim();
  log("123123");
  ClosePodtvCoins();
}

void ShopBuy::ClosePodtvCoins() { hide(podtvcoins); }

void ShopBuy::ScrollToLeft() {
  if (shopmenu && shopmenu->scroll) shopmenu->scroll->normalized_x = 0;
}

void ShopBuy::OpenCoinsPage() {
  show(coinspage);
  ScrollToLeft();
}

void ShopBuy::CloseCoinsPage() {
  hide(podtvcoins);
  hide(coinspage);
}

}  // namespace plonky
