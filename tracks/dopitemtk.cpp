#include "tracks/dopitemtk.h"

#include <algorithm>
#include <memory>

#include "boxes/Opencases.h"
#include "core/ProfileChange.h"
#include "roster/MainShop.h"
#include "tracks/TrackReward.h"
#include "tracks/pass_parts.h"
#include "tracks/tovakpass.h"

namespace plonky {

namespace {
// Redraws the pass after a claim's answer; the claiming entry may be gone by then.
void refresh_pass() {
  if (tovakpass* pass = slots()._tovakpass.get()) pass->checkroad();
}
}  // namespace

using namespace passparts;

void dopitemtk::describe(Describe<dopitemtk>& d) {
  d.field("id_trophy", &dopitemtk::id_trophy)
      .field("got", &dopitemtk::got)
      .field("count", &dopitemtk::count)
      .field("pers_name", &dopitemtk::pers_name)
      .op("GetTrophy", &dopitemtk::GetTrophy)
      .op("GetReward", &dopitemtk::GetReward);
}

void dopitemtk::claim() {
  tovakpass* pass = slots()._tovakpass.get();
  if (pass) pass->gettr2.push_back(id_trophy);
  set_interactable(&this->object(), false);
  show(got);
  if (pass && !pers_name.empty()) set_picture(got, pass->gotcheck);
}

// A claim never builds on a change still on its way to the disk: it waits for
// the answer. The entry may be rebuilt meanwhile, so it is looked up again.
void dopitemtk::GetTrophy(int id) {
  Scene* sc = &scene();
  const SceneObject::Id entry = object().id();
  ProfileChange::when_settled("paid pass reward", [sc, entry, id] {
    SceneObject* o = sc->get(entry);
    if (dopitemtk* self = o ? o->get<dopitemtk>() : nullptr) self->claim_reward(id);
    else if (Log* l = sc->services().log) l->line("paid pass reward: the entry went before the claim could start");
  });
}

void dopitemtk::claim_reward(int id) {
  tovakpass* pass = slots()._tovakpass.get();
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
  bool refresh = true;
  {
    ProfileChange change(store(), "paid pass reward");
    // The paid track hands out no TOVAK BOX, gems, badge or road Tovaker.
    const std::optional<TrackReward> kind = track_reward_of(id);
    if (kind && *kind != TrackReward::TovakBox && *kind != TrackReward::Gems && *kind != TrackReward::Badge &&
        *kind != TrackReward::RoadTovaker) {
      TrackPayout payout;
      payout.claim = [this] { claim(); };
      payout.power_points = [this, pass, amount] { pass->power_point_picker(id_trophy, true, amount); };
      payout.tovaker = [this](TrackReward) { return named_item(); };  // false: the alternative reward opened
      payout.amount = number_in(amount);
      refresh = pay_track_reward(*kind, payout);
    }
    // The pass redraws once the store answered; this entry may be rebuilt
    // by then, so it looks the pass up again.
    auto sent = std::make_shared<bool>(false);
    if (refresh) {
      change.on_committed(refresh_pass);
      change.on_rolled_back([sent] {
        if (*sent) refresh_pass();
      });
    }
    const bool ok = change.commit();
    *sent = true;
    if (refresh && !ok) refresh_pass();
  }
}

void dopitemtk::GetReward(std::string kind) {
  if (const std::optional<TrackReward> k = track_reward_named(kind)) GetTrophy(static_cast<int>(*k));
  else log("GetReward: no reward kind \"" + kind + "\"");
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
