#include "tracks/parttrophy.h"

#include <algorithm>
#include <cctype>

#include "boxes/Opencases.h"
#include "core/ProfileChange.h"
#include "core/TextTable.h"
#include "core/saturating.h"
#include "menu/ButtonsAudio.h"
#include "roster/MainShop.h"
#include "tracks/RoadTables.h"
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
      .op("GetTrophy", &parttrophy::GetTrophy);
}

Picture parttrophy::menu_picture() const {
  const int n = road::tovaker_at(road::number_in(label_of(count)));
  const std::size_t at = n > 0 ? static_cast<std::size_t>(n - 1) : 0;
  if (at < dopitems.size()) return dopitems[at];
  return dopitems.empty() ? Picture() : dopitems.front();
}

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

void parttrophy::GetTrophy(int id) {
  roadtotrophy* road = slots()._trophyroad.get();
  // Only a reached step that is not claimed yet pays, however the call came.
  if (road && !road->claimable(id_trophy)) {
    log("GetTrophy: step " + std::to_string(id_trophy) + " cannot be claimed now");
    road->checkroad();
    return;
  }
  if (sound_on())
    if (ButtonsAudio* audio = slots().buttonsAudio.get()) audio->ClickBtn();
  Opencases* boxes = slots().boxOpen.get();
  {
    // The claim and its reward land together, or the step stays claimable.
    ProfileChange change(store(), "road reward");
    switch (id) {
      case 0:
      case 1:
      case 2:
      case 3:
        claim();
        // Kinds 1 and 2 are the same box.
        if (boxes) boxes->OpenBox(id == 0 ? 0 : id == 3 ? 2 : 1);
        break;
      case 4: power_points(); break;
      case 5:
        claim();
        if (boxes) boxes->CoinsDrop(shown_amount());
        break;
      case 6:
        claim();
        if (boxes) boxes->CrystallDrop(shown_amount());
        break;
      case 7: {
        const SceneObject* holder = object().child(0);
        tovaker(holder && holder->image ? holder->image->picture : std::string());
        break;
      }
      case 8: claim(); break;
      case 9: tovaker(name_pers); break;
      default: log("GetTrophy: no reward kind " + std::to_string(id)); break;
    }
    change.commit();
  }
  if (road) road->checkroad();
}

void parttrophy::tovaker(const std::string& name) {
  MainShop* shop = slots().knifeshop.get();
  if (!shop) return;
  const auto it = std::find_if(shop->knifelist.begin(), shop->knifelist.end(),
                               [&](const Tovakers& t) { return !name.empty() && t.weapName == name; });
  if (it == shop->knifelist.end()) {
    log("GetTrophy: no Tovaker named \"" + name + "\" on the roster");
    return;
  }
  roadtotrophy* road = slots()._trophyroad.get();
  if (it->bought) {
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
  const bool someone = std::any_of(shop->knifelist.begin(), shop->knifelist.end(),
                                   [](const Tovakers& t) { return t.bought && t.power < 9; });
  if (someone) road->open_picker(id_trophy, amount);
  else road->alternative(id_trophy, road::fill_in(text("road.no_fighter"), store().get_string("Language"), "{amount}", amount));
}

}  // namespace plonky
