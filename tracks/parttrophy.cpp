/*
 * Handles the claim of one trophy-road step: it checks that the step may pay, gives the reward and
 * marks the step as collected. A button press enters at GetTrophy, which waits for a settled
 * profile and then runs claim_reward on the entry it looks up again. There the reward kind goes to
 * pay_track_reward with callbacks into this object, all inside one ProfileChange. The road
 * controller holds the list of claimed steps and decides what is claimable, so this code asks it
 * first and has it redraw once the change is answered.
 */
#include "tracks/parttrophy.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "boxes/Opencases.h"
#include "core/ProfileChange.h"
#include "core/TextTable.h"
#include "core/saturating.h"
#include "menu/ButtonsAudio.h"
#include "roster/MainShop.h"
#include "tracks/RoadTables.h"
#include "tracks/TrackReward.h"
#include "tracks/roadtotrophy.h"

namespace plonky {

void parttrophy::describe(Describe<parttrophy>& d) {
  d.field("id_trophy", &parttrophy::id_trophy)
      .field("name_pers", &parttrophy::name_pers)
      .field("count", &parttrophy::count)
      .field("nextgoal", &parttrophy::nextgoal)
      .field("got", &parttrophy::got)
      .field("rankslavaobj", &parttrophy::rankslavaobj)
      .field("rankslavaimg", &parttrophy::rankslavaimg)
      .field("trophyimgtxt", &parttrophy::trophyimgtxt)
      .field("dopitems", &parttrophy::dopitems)
      .op("GetTrophy", &parttrophy::GetTrophy)
      .op("GetReward", &parttrophy::GetReward);
}

Picture parttrophy::menu_picture() const {
  const int n = road::tovaker_at(road::number_in(label_of(count)));
  // tovaker_at counts from 1 and dopitems from 0, so a threshold that gives n = 3 uses
  // dopitems[2]. With no road Tovaker, or a list too short, the first picture is used; an empty
  // list gives a default Picture.
  const std::size_t at = n > 0 ? static_cast<std::size_t>(n - 1) : 0;
  if (at < dopitems.size()) return dopitems[at];
  return dopitems.empty() ? Picture() : dopitems.front();
}

// The holder's own text wins; otherwise the first direct child with text is taken. Null when
// neither has any.
SceneObject* parttrophy::nextgoal_label() const {
  if (!nextgoal) return nullptr;
  if (nextgoal->text) return nextgoal;
  for (SceneObject* c : nextgoal->children())
    if (c->text) return c;
  return nullptr;
}

int parttrophy::shown_amount() const {
  return road::number_in(label_of(object().child(1)));
}

void parttrophy::claim() {
  if (roadtotrophy* road = slots()._trophyroad.get()) road->gettr.push_back(id_trophy);
  if (object().button) object().button->interactable = false;
  show(got);
}

// A claim never builds on a change still on its way to the disk: it waits for
// the answer. The entry may be rebuilt meanwhile, so it is looked up again.
void parttrophy::GetTrophy(int id) {
  Scene* sc = &scene();
  // The callback keeps the entry's id and not `this`, which would dangle after a rebuild.
  const SceneObject::Id entry = object().id();
  ProfileChange::when_settled("road reward", [sc, entry, id] {
    SceneObject* o = sc->get(entry);
    if (parttrophy* self = o ? o->get<parttrophy>() : nullptr) self->claim_reward(id);
    else if (Log* l = sc->services().log) l->line("road reward: the entry went before the claim could start");
  });
}

void parttrophy::claim_reward(int id) {
  roadtotrophy* road = slots()._trophyroad.get();
  // Only a reached step that is not claimed yet pays, however the call came.
  if (road && !road->claimable(id_trophy)) {
    log("GetTrophy: step " + std::to_string(id_trophy) + " cannot be claimed now");
    road->checkroad();
    return;
  }
  if (sound_on())
    if (ButtonsAudio* audio = slots().buttonsAudio.get()) audio->ClickBtn();
  {
    // The claim and its reward land together, or the step stays claimable.
    ProfileChange change(store(), "road reward");
    if (const std::optional<TrackReward> kind = track_reward_of(id)) {
      TrackPayout payout;
      payout.claim = [this] { claim(); };
      payout.power_points = [this] { power_points(); };
      payout.tovaker = [this](TrackReward k) {
        const SceneObject* holder = object().child(0);
        // A road Tovaker step got its name when the road was built; any other Tovaker reward is
        // named by the picture on the reward's child 0.
        tovaker(k == TrackReward::RoadTovaker ? name_pers
                                              : holder && holder->image ? holder->image->picture : std::string());
        return true;
      };
      payout.amount = shown_amount();
      pay_track_reward(*kind, payout);
    } else {
      log("GetTrophy: no reward kind " + std::to_string(id));
    }
    // The road redraws once the store answered; this step may be rebuilt by
    // then, so it looks the road up again.
    auto refresh_road = [] {
      if (roadtotrophy* r = slots()._trophyroad.get()) r->checkroad();
    };
    // `sent` tells a rollback during commit() from a later one. During the call it is still false
    // and the `!ok` branch redraws; later the callback does it. It is shared because the callback
    // can outlive this function.
    auto sent = std::make_shared<bool>(false);
    change.on_committed(refresh_road);
    change.on_rolled_back([sent, refresh_road] {
      if (*sent) refresh_road();
    });
    const bool ok = change.commit();
    *sent = true;
    if (!ok) refresh_road();
  }
}

void parttrophy::GetReward(std::string kind) {
  if (const std::optional<TrackReward> k = track_reward_named(kind)) GetTrophy(static_cast<int>(*k));
  else log("GetReward: no reward kind \"" + kind + "\"");
}

void parttrophy::tovaker(const std::string& name) {
  MainShop* shop = slots().knifeshop.get();
  if (!shop) return;
  // An empty name matches nobody, even a roster entry whose own name is empty.
  const auto it = std::find_if(shop->knifelist.begin(), shop->knifelist.end(),
                               [&](const Tovakers& t) { return !name.empty() && t.weapName == name; });
  if (it == shop->knifelist.end()) {
    log("GetTrophy: no Tovaker named \"" + name + "\" on the roster");
    return;
  }
  roadtotrophy* road = slots()._trophyroad.get();
  if (it->bought) {
    // claim() is not called on this path, so opening the panel does not by itself mark the step as
    // collected.
    if (road)
      road->alternative(id_trophy, road::fill_in(text("road.already_have"), store().get_string("Language"), "{name}", it->weapName));
    return;
  }
  claim();
  if (Opencases* boxes = slots().boxOpen.get()) boxes->PersDrop(it->knifeID, 0);
}

void parttrophy::power_points() {
  roadtotrophy* road = slots()._trophyroad.get();
  MainShop* shop = slots().knifeshop.get();
  if (!road || !shop) return;
  const SceneObject* amount_label = object().child(1);
  const std::string amount = amount_label && amount_label->text ? amount_label->text->text : std::string();
  // The points need a bought Tovaker with power below 9, or the picker would have nobody to offer.
  // If all bought ones stand at 9, the alternative opens instead.
  const bool someone = std::any_of(shop->knifelist.begin(), shop->knifelist.end(),
                                   [](const Tovakers& t) { return t.bought && t.power < 9; });
  if (someone) road->open_picker(id_trophy, amount);
  else road->alternative(id_trophy, road::fill_in(text("road.no_fighter"), store().get_string("Language"), "{amount}", amount));
}

}  // namespace plonky
