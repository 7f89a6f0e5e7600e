#include "tracks/parttovak.h"

#include "boxes/Opencases.h"
#include "core/ProfileChange.h"
#include "roster/MainShop.h"
#include "tracks/pass_parts.h"
#include "tracks/tovakpass.h"

namespace plonky {

using namespace passparts;

void parttovak::describe(Describe<parttovak>& d) {
  d.field("id_trophy", &parttovak::id_trophy)
      .field("count", &parttovak::count)
      .field("got", &parttovak::got)
      .op("GetTrophy", &parttovak::GetTrophy);
}

void parttovak::claim() {
  if (tovakpass* pass = slots()._tovakpass.get()) pass->gettr.push_back(id_trophy);
  set_interactable(&self(), false);
  show(got);
}

void parttovak::GetTrophy(int id) {
  tovakpass* pass = slots()._tovakpass.get();
  Opencases* box = slots().boxOpen.get();
  if (!pass) {
    log("parttovak: no season pass");
    return;
  }
  // Only a reached tier that is not claimed yet pays, however the call came.
  if (!pass->claimable(id_trophy, false)) {
    log("parttovak: tier " + std::to_string(id_trophy) + " cannot be claimed now");
    pass->checkroad();
    return;
  }
  pass->click_sound();
  const std::string amount = label_of(self().child(1));
  {
    // The claim and its reward land together: a reward that cannot be saved
    // leaves the tier claimable.
    ProfileChange change(store(), "pass reward");
    switch (id) {
      case 0:
        claim();
        if (box) box->OpenBox(0);
        break;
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
        pass->power_point_picker(id_trophy, false, amount);
        break;
      case 5:
        claim();
        if (box) box->CoinsDrop(number_in(amount));
        break;
      case 6:
        claim();
        if (box) box->CrystallDrop(number_in(amount));
        break;
      case 7: {
        // The Tovaker whose name the reward's picture carries.
        const SceneObject* picture = self().child(0);
        const std::string name = picture && picture->image ? picture->image->picture : std::string();
        MainShop* shop = slots().knifeshop.get();
        const Tovakers* who = nullptr;
        if (shop)
          for (const Tovakers& t : shop->knifelist)
            if (t.weapName == name) who = &t;
        if (!who) {
          log("parttovak: tier " + std::to_string(id_trophy) + " names no Tovaker \"" + name + "\"");
            break;
        }
        if (who->bought) {
            pass->alternative_reward(id_trophy, false, pass->already_have(who->weapName));
        } else {
          claim();
          if (box) box->PersDrop(who->knifeID, 0);
        }
        break;
      }
      case 8:
        // Nothing to hand out but the claim itself.
        claim();
        break;
      default: break;
    }
    // A panel that only opened (the picker, the alternative) lands its
    // waiting keys the same way.
    change.commit();
  }
  pass->checkroad();
}

}  // namespace plonky
