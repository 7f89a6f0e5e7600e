#include "tracks/parttovak.h"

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

void parttovak::describe(Describe<parttovak>& d) {
  d.field("id_trophy", &parttovak::id_trophy)
      .field("count", &parttovak::count)
      .field("got", &parttovak::got)
      .op("GetTrophy", &parttovak::GetTrophy)
      .op("GetReward", &parttovak::GetReward);
}

void parttovak::claim() {
  // The free track has its own list, gettr; paid tiers are recorded in gettr2, so one tier number
  // can be claimed once on each track.
  if (tovakpass* pass = slots()._tovakpass.get()) pass->gettr.push_back(id_trophy);
  set_interactable(&self(), false);
  show(got);
}

// A claim never builds on a change still on its way to the disk: it waits for
// the answer. The entry may be rebuilt meanwhile, so it is looked up again.
void parttovak::GetTrophy(int id) {
  Scene* sc = &scene();
  const SceneObject::Id entry = object().id();
  ProfileChange::when_settled("pass reward", [sc, entry, id] {
    SceneObject* o = sc->get(entry);
    if (parttovak* self = o ? o->get<parttovak>() : nullptr) self->claim_reward(id);
    else if (Log* l = sc->services().log) l->line("pass reward: the entry went before the claim could start");
  });
}

void parttovak::claim_reward(int id) {
  tovakpass* pass = slots()._tovakpass.get();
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
    // The free track has no road Tovakers; any other kind pays nothing.
    const std::optional<TrackReward> kind = track_reward_of(id);
    if (kind && *kind != TrackReward::RoadTovaker) {
      TrackPayout payout;
      payout.claim = [this] { claim(); };
      payout.power_points = [this, pass, amount] { pass->power_point_picker(id_trophy, false, amount); };
      payout.tovaker = [this](TrackReward) {
        tovaker();
        return true;
      };
      payout.amount = number_in(amount);
      pay_track_reward(*kind, payout);
    }
    // A panel that only opened (the picker, the alternative) lands its
    // waiting keys the same way. The pass redraws once the store answered;
    // this entry may be rebuilt by then, so it looks the pass up again.
    auto sent = std::make_shared<bool>(false);
    change.on_committed(refresh_pass);
    change.on_rolled_back([sent] {
      if (*sent) refresh_pass();
    });
    const bool ok = change.commit();
    *sent = true;
    if (!ok) refresh_pass();
  }
}

// The Tovaker whose name the reward's picture carries; one already owned gives
// the alternative reward.
void parttovak::tovaker() {
  tovakpass* pass = slots()._tovakpass.get();
  if (!pass) return;
  const SceneObject* picture = self().child(0);
  const std::string name = picture && picture->image ? picture->image->picture : std::string();
  MainShop* shop = slots().knifeshop.get();
  const Tovakers* who = nullptr;
  if (shop)
    for (const Tovakers& t : shop->knifelist)
      if (t.weapName == name) who = &t;
  if (!who) {
    log("parttovak: tier " + std::to_string(id_trophy) + " names no Tovaker \"" + name + "\"");
    return;
  }
  if (who->bought) {
    pass->alternative_reward(id_trophy, false, pass->already_have(who->weapName));
    return;
  }
  claim();
  if (Opencases* box = slots().boxOpen.get()) box->PersDrop(who->knifeID, 0);
}

void parttovak::GetReward(std::string kind) {
  if (const std::optional<TrackReward> k = track_reward_named(kind)) GetTrophy(static_cast<int>(*k));
  else log("GetReward: no reward kind \"" + kind + "\"");
}

}  // namespace plonky
