#include "tracks/dopitemtk.h"

#include <algorithm>

#include "boxes/Opencases.h"
#include "core/ProfileChange.h"
#include "roster/MainShop.h"
#include "tracks/pass_parts.h"
#include "tracks/tovakpass.h"

namespace plonky {

using namespace passparts;

void dopitemtk::describe(Describe<dopitemtk>& d) {
  d.field("id_trophy", &dopitemtk::id_trophy)
      .field("got", &dopitemtk::got)
      .field("count", &dopitemtk::count)
      .field("pers_name", &dopitemtk::pers_name)
      .op("GetTrophy", &dopitemtk::GetTrophy);
}

void dopitemtk::claim() {
  tovakpass* pass = slots()._tovakpass.get();
  if (pass) pass->gettr2.push_back(id_trophy);
  set_interactable(&this->object(), false);
  show(got);
  if (pass && !pers_name.empty()) set_picture(got, pass->gotcheck);
}

void dopitemtk::GetTrophy(int id) {
  tovakpass* pass = slots()._tovakpass.get();
  Opencases* box = slots().boxOpen.get();
  if (!pass) {
    log("dopitemtk: no season pass");
    return;
  }
  // The pass bought, the tier reached, not claimed yet: however the call came.
  if (!pass->claimable(id_trophy, true)) {
    log("dopitemtk: paid tier " + std::to_string(id_trophy) + " cannot be claimed now");
    pass->checkroad();
    return;
  }
  pass->click_sound();
  const std::string amount = label_of(this->object().child(tovakpass::kPaidText));
  {
    ProfileChange change(store(), "paid pass reward");
    switch (id) {
      case 1:
      case 2:
        claim();
        if (box) box->OpenBox(1);
        break;
      case 3:
        claim();
        if (box) box->OpenBox(2);
        break;
      case 4:
        pass->power_point_picker(id_trophy, true, amount);
        break;
      case 5:
        claim();
        if (box) box->CoinsDrop(number_in(amount));
        break;
      case 7: {
        const bool claimed_or_nothing = named_item();
        change.commit();
        if (!claimed_or_nothing) return;  // the alternative reward opened: no refresh follows
        break;
      }
      default: break;
    }
    change.commit();
  }
  pass->checkroad();
}

// False when the alternative-reward panel opened instead of a claim.
bool dopitemtk::named_item() {
  tovakpass* pass = slots()._tovakpass.get();
  MainShop* shop = slots().knifeshop.get();
  if (!pass || !shop) return true;
  const bool skin = id_trophy == 0 || id_trophy == 70;
  const std::string owner = id_trophy == 0 ? pass->passTovakerA : id_trophy == 70 ? pass->passTovakerB : pers_name;
  if (!skin && id_trophy != 30) return true;
  int index = -1;
  for (const Tovakers& t : shop->knifelist)
    if (t.weapName == owner) index = t.knifeID;
  if (index < 0 || static_cast<std::size_t>(index) >= shop->knifelist.size()) {
    log("dopitemtk: tier " + std::to_string(id_trophy) + " names no Tovaker \"" + owner + "\"");
    return true;
  }
  const Tovakers& t = shop->knifelist[static_cast<std::size_t>(index)];
  Opencases* box = slots().boxOpen.get();
  if (skin) {
    if (std::find(t.skins.begin(), t.skins.end(), pers_name) != t.skins.end()) {
      pass->alternative_reward(id_trophy, true, pass->already_have(pers_name));
      return false;
    }
    if (!t.bought) shop->addtounlock(index);
    claim();
    shop->AddNewSkin(index, pers_name);
  } else if (t.bought) {
    pass->alternative_reward(id_trophy, true, pass->already_have(t.weapName));
  } else {
    claim();
    if (box) box->PersDrop(index, 0);
  }
  return true;
}

}  // namespace plonky
