#include "roster/MainShop.h"

#include <algorithm>

#include "core/saturating.h"

namespace plonky {

void MainShop::describe(Describe<MainShop>& d) {
  d.field("knifelist", &MainShop::knifelist)
      .field("sortid_tk", &MainShop::sortid_tk)
      .field("itemHolderList", &MainShop::itemHolderList)
      .field("PersMenuContent", &MainShop::PersMenuContent)
      .field("PersSpeak", &MainShop::PersSpeak)
      .field("pers_audio", &MainShop::pers_audio)
      .field("totalcups", &MainShop::totalcups)
      .op("FillList", &MainShop::FillList)
      .op("Destroychild", &MainShop::Destroychild)
      .op("TotalCupsChecker", &MainShop::TotalCupsChecker)
      .op("CheckToken", &MainShop::CheckToken);
}

void MainShop::on_register() { slots().knifeshop.claim(this, log_sink()); }
void MainShop::on_destroy() { slots().knifeshop.release(this); }

void MainShop::FillList() {
  // A record never listed while owned starts at power 1.
  for (Tovakers& t : knifelist)
    if (t.bought && t.power == 0) t.power = 1;
  sortid_tk.clear();
  for (const Tovakers& t : knifelist) sortid_tk.push_back(t.sortid);
  std::sort(sortid_tk.begin(), sortid_tk.end());
}

void MainShop::Destroychild() {
  for (SceneObject* item : itemHolderList) scene().destroy(item);
  itemHolderList.clear();
}

void MainShop::TotalCupsChecker() {
  std::int64_t sum = 0;
  for (const Tovakers& t : knifelist) sum += t.cups;
  const std::int32_t total = saturate32(sum);
  if (total != store().get_int("TotalCups")) store().set_int("TotalCups", total);
  set_label(totalcups, std::to_string(store().get_int("TotalCups")));
}

void MainShop::CheckToken() {
  // Tokens into season-pass tiers: built with the roster rules.
}

void MainShop::cupsadd(int, int) {}
void MainShop::rankchecker(int) {}
void MainShop::poweradd(int, int) {}
void MainShop::starpoweradd(int) {}
void MainShop::gadjetadd(int) {}
void MainShop::addtounlock(int) {}
void MainShop::AddNewSkin(int, std::string) {}
void MainShop::upgradepower() {}
void MainShop::choose() {}
void MainShop::choosencheck() {}
void MainShop::tovakerscountcheck() {}
void MainShop::AddToken(int) {}

}  // namespace plonky
