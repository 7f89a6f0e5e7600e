/*
 * Ties a roster item to the MainShop held in slots(). The item's skin names are not stored in
 * RecordSkins but looked up in the shop's knifelist by id on each call, and ViewBuy passes the
 * item itself to the shop, whose current state decides what happens. Both paths cope with an empty
 * shop slot.
 */
#include "roster/Derjatelitem.h"

#include "roster/MainShop.h"

namespace plonky {

const std::vector<std::string>& RecordSkins::list() const {
  // Static because the function returns a reference, which must outlive the call when there is no
  // record to point at.
  static const std::vector<std::string> kNone;
  const MainShop* shop = slots().knifeshop.get();
  // The negative test comes before the cast, which would turn -1 into a huge index; with 3
  // records, ids 0 to 2 pass and 3 yields the empty list.
  if (!shop || id < 0 || static_cast<std::size_t>(id) >= shop->knifelist.size()) return kNone;
  return shop->knifelist[static_cast<std::size_t>(id)].skins;
}

std::string json_form(const RecordSkins& skins) { return json_form(skins.list()); }

void Derjatelitem::describe(Describe<Derjatelitem>& d) {
  d.field("itemID", &Derjatelitem::itemID)
      .field("choosenum", &Derjatelitem::choosenum)
      .field("cups", &Derjatelitem::cups)
      .field("rank", &Derjatelitem::rank)
      .field("powerpoint", &Derjatelitem::powerpoint)
      .field("power", &Derjatelitem::power)
      .field("sortid", &Derjatelitem::sortid)
      .field("fillamountrank", &Derjatelitem::fillamountrank)
      .field("fillamountpower", &Derjatelitem::fillamountpower)
      .field("type", &Derjatelitem::type)
      .field("weapName", &Derjatelitem::weapName)
      .field("skins", &Derjatelitem::skins)
      .field("bought", &Derjatelitem::bought)
      .field("choosen", &Derjatelitem::choosen)
      .field("starpower", &Derjatelitem::starpower)
      .field("gadjet", &Derjatelitem::gadjet)
      .field("uplittle", &Derjatelitem::uplittle)
      .field("backgroundslide", &Derjatelitem::backgroundslide)
      .field("lastlvl", &Derjatelitem::lastlvl)
      .field("weapNametxt", &Derjatelitem::weapNametxt)
      .field("cupscount", &Derjatelitem::cupscount)
      .field("ranktxt", &Derjatelitem::ranktxt)
      .field("powerpointtxt", &Derjatelitem::powerpointtxt)
      .field("powertxt", &Derjatelitem::powertxt)
      .field("itemImage", &Derjatelitem::itemImage)
      .field("rankimage", &Derjatelitem::rankimage)
      .field("progressrank", &Derjatelitem::progressrank)
      .field("progresspower", &Derjatelitem::progresspower)
      .field("gadjetimg", &Derjatelitem::gadjetimg)
      .field("starpowerimg", &Derjatelitem::starpowerimg)
      .op("ViewBuy", &Derjatelitem::ViewBuy);
}

void Derjatelitem::ViewBuy() {
  MainShop* shop = slots().knifeshop.get();
  if (!shop) {
    log("ViewBuy: no roster");
    return;
  }
  // Order matters: if the road picker and the pass are both shown, the road picker gets the item.
  // The page opens only when neither is shown.
  if (shop->road_picker_shown()) shop->give_road_powerpoints(*this);
  else if (shop->pass_shown()) shop->give_pass_powerpoints(*this);
  else shop->open_page(*this);
}

}  // namespace plonky
