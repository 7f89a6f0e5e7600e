/*
 * Turns one box into rewards and credits them as it goes. A scan of the shop's roster sorts
 * Tovakers into candidate lists on the controller, one index is picked per list, and each reward
 * then appends a line to droplist and is credited through the menu or the shop. With no shop the
 * lists stay empty, so only coins and gems can come out. The order of the random draws is fixed:
 * moving or skipping one shifts the numbers every later draw receives.
 */
#include "boxes/BoxDraw.h"

#include "boxes/BoxRewards.h"
#include "boxes/Opencases.h"
#include "boxes/reveal_helpers.h"
#include "core/saturating.h"
#include "menu/MajorSc.h"
#include "roster/MainShop.h"

namespace plonky {

using namespace boxrules;
using reveal::name_of;

namespace {

int list_size(const std::vector<int>& v) { return static_cast<int>(v.size()); }

}  // namespace

void BoxDraw::draw_and_credit(int index_box) {
  ProfileStore& st = b.store();
  Random& rng = b.random();
  MainShop* shop = slots().knifeshop.get();
  MajorSc* menu = slots().mainMenu.get();
  const std::string language = st.get_string("Language");
  auto word = [&language](const LocalizedText& t) { return t.pick(language).value_or(std::string()); };
  static const std::vector<Picture> kNoPictures;
  const std::vector<Picture>& sprites = menu ? menu->shopSprite : kNoPictures;
  const std::vector<Picture>& afters = menu ? menu->shopAfters : kNoPictures;

  const BoxAmounts amounts = box_amounts(index_box);
  auto draw = [&rng](DrawRange r) { return rng.random_int(r.lo, r.hi); };

  // The box counter and the number of power-point portions.
  if (index_box == kMegaBox) {
    st.set_int("MegaB", add_saturating(st.get_int("MegaB"), 1));
    b.howmuchpoints = draw(amounts.portions);
  } else if (index_box == kBigBox) {
    st.set_int("BigB", add_saturating(st.get_int("BigB"), 1));
    b.howmuchpoints = draw(amounts.portions);
  } else {
    b.howmuchpoints = amounts.portions.lo;  // always one, and no draw for it
    st.set_int("TovakB", add_saturating(st.get_int("TovakB"), 1));
  }

  // One gate, one b.gadget and one star-power draw for the whole box.
  const int gate = draw(kGateDraw);
  // Drawn even when no Tovaker could take a gadget, so the number of whole-box draws doesn't
  // depend on the roster.
  const int gadget_draw = draw(kGadgetDraw);
  const int star_draw = draw(kStarPowerDraw);

  if (shop) {
    for (const Tovakers& t : shop->knifelist) {
      if (t.bought) {
        // The lists can overlap: a Tovaker at power 8 without a gadget joins both forgad and
        // forpower, and one box may then reward it twice.
        if (gadget_allowed(index_box, gadget_draw) && gadget_candidate(t)) b.forgad.push_back(t.knifeID);
        if (powerpoint_candidate(t)) b.forpower.push_back(t.knifeID);
        else if (starpower_candidate(t) && starpower_allowed(index_box, star_draw)) b.forzv.push_back(t.knifeID);
      } else if (index_box != kTovakBox) {
        // Every not-owned Tovaker takes its draw, whether or not the gate passed.
        const int rarity = draw(kRarityDraw);
        if (new_tovaker_gate(index_box, gate) && in_rarity_band(index_box, t.type, rarity))
          b.fornewskin.push_back(t.knifeID);
      }
    }
  }

  // The upper bound is exclusive, so three candidates give 0 to 2. The picks are made for empty
  // lists too; each index is used only after its list is found non-empty.
  b.s = rng.random_int(0, list_size(b.fornewskin));
  b.z = rng.random_int(0, list_size(b.forzv));
  b.g = rng.random_int(0, list_size(b.forgad));

  if (b.coins == 0) {
    b.coins = draw(amounts.coins);
    b.droplist.push_back({0, b.coins, -1, word(kCoinsWord), b.coins_sp});
    if (menu) menu->MoneyAdd(b.coins);
  }

  if (b.crystals == 0 && amounts.gems.count() > 0) {
    b.crystals = draw(amounts.gems);
    b.droplist.push_back({1, b.crystals, -1, word(kGemsWord), b.cryst_sp});
    if (menu) menu->GmesAdd(b.crystals);
  }

  // The guard is tested once, before the loop, so the first portion's amount doesn't stop the
  // others. Each portion picks its Tovaker afresh, and the same one can come up again.
  if (b.powerpoints == 0 && !b.forpower.empty()) {
    for (int k = 0; k < b.howmuchpoints; ++k) {
      b.p = rng.random_int(0, list_size(b.forpower));
      b.powerpoints = draw(amounts.powerpoints);
      const int who = b.forpower[static_cast<std::size_t>(b.p)];
      b.droplist.push_back({k + 2, b.powerpoints, who, word(kPowerPointsWord), picture_named(sprites, name_of(shop, who))});
      if (shop) shop->poweradd(who, b.powerpoints);
    }
  }

  if (!b.forgad.empty()) {
    const int who = b.forgad[static_cast<std::size_t>(b.g)];
    const std::string name = name_of(shop, who);
    // With coins, gems and two portions already listed, this DropID is 5, after the portions' 2
    // and 3.
    b.droplist.push_back({static_cast<int>(b.droplist.size()) + 1, -1, -3, name, picture_named(sprites, name)});
    if (shop) shop->gadjetadd(who);
  }

  if (!b.forzv.empty()) {
    const int who = b.forzv[static_cast<std::size_t>(b.z)];
    const std::string name = name_of(shop, who);
    b.droplist.push_back({static_cast<int>(b.droplist.size()) + 1, -2, -2, name, picture_named(sprites, name)});
    if (shop) shop->starpoweradd(who);
  }

  if (!b.fornewskin.empty()) {
    const int who = b.fornewskin[static_cast<std::size_t>(b.s)];
    const std::string name = name_of(shop, who);
    b.droplist.push_back({static_cast<int>(b.droplist.size()) + 1, 1, -1, name, picture_named(afters, name)});
    if (shop) shop->addtounlock(who);
  }

  b.ski = static_cast<int>(b.droplist.size());
}

// Clears only the opening's own state and takes back no credit. The zeros and empty lists matter
// to the next draw, which skips coins, gems or power points whose amount is not 0 and appends to
// the lists without clearing them.
void BoxDraw::forget_draw() {
  b.howmuchpoints = b.coins = b.crystals = b.powerpoints = b.p = b.s = b.z = b.g = 0;
  b.ski = 0;
  b.forpower.clear();
  b.forzv.clear();
  b.forgad.clear();
  b.fornewskin.clear();
  b.droplist.clear();
}

}  // namespace plonky
