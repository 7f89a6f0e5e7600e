/*
 * Pays the paid reward of one season-pass tier. GetTrophy chooses the payout by reward kind, and
 * claim puts the tier on the pass's gettr2 list and updates the button and mark before the payout
 * call runs. Skin and Tovaker tiers go through named_item, which looks at the roster first and may
 * turn to the pass's alternative reward without claiming here.
 */
#include "tracks/dopitemtk.h"

#include <algorithm>

#include "boxes/Opencases.h"
#include "core/SavingLoading.h"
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

// No test of the pass here: the refresh enables a paid item only while it is bought.
void dopitemtk::GetTrophy(int id) {
  tovakpass* pass = slots()._tovakpass.get();
  Opencases* box = slots().boxOpen.get();
  if (!pass) {
    log("dopitemtk: no season pass");
    return;
  }
  pass->click_sound();
  // The label doubles as the data: in kind 5 a text of "x 50" drops 50 coins, and a text without
  // digits drops 0.
  const std::string amount = label_of(this->object().child(tovakpass::kPaidText));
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
    // No claim here: the picker gets the tier, and true names the paid track where the free reward
    // passes false.
    case 4: pass->power_point_picker(id_trophy, true, amount); break;
    case 5:
      claim();
      if (box) box->CoinsDrop(amount_in(amount));
      break;
    case 7:
      named_item();
      return;  // the named item refreshes the pass itself, unless it opened the alternative reward
    default: break;
  }
  pass->checkroad();
}

void dopitemtk::named_item() {
  tovakpass* pass = slots()._tovakpass.get();
  MainShop* shop = slots().knifeshop.get();
  if (!pass || !shop) return;
  const bool skin = id_trophy == 0 || id_trophy == 70;
  // On tiers 0 and 70 pers_name is a skin, so its owner comes from the pass; on tier 30 pers_name
  // is the Tovaker itself.
  const std::string owner = id_trophy == 0 ? pass->passTovakerA : id_trophy == 70 ? pass->passTovakerB : pers_name;
  if (!skin && id_trophy != 30) {
    pass->checkroad();
    return;
  }
  // The loop does not stop at a match, so the last entry with that name wins. Its knifeID then
  // serves as a position in knifelist, hence the range test.
  int index = -1;
  for (const Tovakers& t : shop->knifelist)
    if (t.weapName == owner) index = t.knifeID;
  if (index < 0 || static_cast<std::size_t>(index) >= shop->knifelist.size()) {
    log("dopitemtk: tier " + std::to_string(id_trophy) + " names no Tovaker \"" + owner + "\"");
    pass->checkroad();
    return;
  }
  const Tovakers& t = shop->knifelist[static_cast<std::size_t>(index)];
  Opencases* box = slots().boxOpen.get();
  if (skin) {
    if (std::find(t.skins.begin(), t.skins.end(), pers_name) != t.skins.end()) {
      pass->alternative_reward(id_trophy, true, pass->already_have(pers_name));
      return;
    }
    // The skin's owner is unlocked first if not yet bought, and the claim comes before the save so
    // that the tier is already listed when Saving runs.
    if (!t.bought) shop->addtounlock(index);
    claim();
    shop->AddNewSkin(index, pers_name);
    // The new skin is kept at once: the reveal of a skin writes nothing itself.
    if (auto* save = slots().saveload.get()) save->Saving();
  } else if (t.bought) {
    pass->alternative_reward(id_trophy, true, pass->already_have(t.weapName));
  } else {
    claim();
    if (box) box->PersDrop(index, 0);
  }
  pass->checkroad();
}

}  // namespace plonky
