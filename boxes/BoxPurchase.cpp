#include "boxes/BoxPurchase.h"

#include "boxes/BoxRewards.h"
#include "boxes/Opencases.h"
#include "core/ProfileChange.h"
#include "menu/MajorSc.h"
#include "tracks/roadtotrophy.h"
#include "tracks/tovakpass.h"

namespace plonky {

using namespace boxrules;

void BoxPurchase::open(int index_box) {
  ProfileStore& st = b.store();
  MajorSc* menu = slots().mainMenu.get();
  // The claimed step, the key, the price, the box's rewards and the snapshot
  // land in one change; the screen follows once it has.
  ProfileChange change(st, "box opening");

  // A box taken as the alternative to a Tovaker the player already owns claims
  // that road step; the road holds the step while its panel is open.
  roadtotrophy* road = slots()._trophyroad.get();
  if (road && shown(road->winagaistpers)) {
    if (const std::optional<int> step = road->alternative_step()) {
      road->gettr.push_back(*step);
      change.on_committed([road, step = *step] {
        road->mark_collected(step);
        road->CloseRoadTrPodtv();
      });
    } else {
      b.log("OpenBox: the road's alternative reward waits for no step");
    }
  }
  // The same for the pass: its free track or its paid track.
  tovakpass* pass = slots()._tovakpass.get();
  if (pass && shown(pass->winagaistpers)) {
    if (const std::optional<tovakpass::WaitingTier> waiting = pass->alternative_tier()) {
      if (waiting->paid) {
        pass->gettr2.push_back(waiting->tier);
        st.set_int("its3", 0);
      } else {
        pass->gettr.push_back(waiting->tier);
      }
      change.on_committed([pass, w = *waiting] {
        pass->mark_collected(w.tier, w.paid);
        pass->CloseRoadTrPodtv();
      });
    } else {
      b.log("OpenBox: the pass's alternative reward waits for no tier");
    }
  }
  // Neither a track reward nor an ad reward: the shop's box of the confirmation panel.
  const bool track_open = menu && (shown(menu->roadtotrophypan) || shown(menu->tovakpasspan));
  if (!track_open && st.get_int("Key") != 1) {
    index_box = b.whatboxnow;
    b.shopbuy = true;
  }
  st.set_int("Key", 0);

  // The box that opens, and its price in the currency of its kind: a Mega Box
  // is paid in gems whatever button asked for it.
  const int box = shown(b.podtvpan) ? b.whatboxnow : index_box;
  if (box != kTovakBox && box != kBigBox && box != kMegaBox) {
    b.log("OpenBox: there is no box " + std::to_string(box));
    return;
  }
  const bool gems = box == kMegaBox;
  const int price = b.casecost;
  if ((gems ? st.get_int("Crystals") : st.get_int("Coins")) < price) {
    if (auto text = (gems ? kNotEnoughGems : kNotEnoughCoins).pick(st.get_string("Language")); text && menu)
      menu->NotificationStart(*text);
    b.shopbuy = false;
    return;  // the change is dropped: no claim, no price
  }
  if (menu) {
    if (gems) menu->GmesAdd(-price);
    else menu->MoneyAdd(-price);
  }
  const bool from_shop = b.shopbuy;
  change.on_committed([&b = b, menu, from_shop] {
    if (from_shop && menu) hide(menu->shoppan);
    if (b.store().get_int("Music") != 1) b.music_db(-20);
  });
  change.on_rolled_back([&b = b] { b.shopbuy = false; });
  change.on_committed([&b = b] { hide(b.shadowpersdrop); });
  b.boxop(box);
  change.commit();
}

}  // namespace plonky
