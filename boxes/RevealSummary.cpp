/*
 * Swaps the line-by-line display for the closing screen and builds tiles from `droplist`. Coin and
 * gem tiles show the totals kept on the controller, while the others take their picture or amount
 * from the line or from the skin list. Nothing is credited here.
 */
#include "boxes/RevealSummary.h"

#include "boxes/BoxRewards.h"
#include "boxes/Opencases.h"
#include "boxes/reveal_helpers.h"
#include "menu/MajorSc.h"
#include "roster/MainShop.h"

namespace plonky {

using namespace boxrules;

using reveal::col;
using reveal::name_of;

void RevealSummary::show_summary() {
  b.sound_at(4);
  hide(b.particledroppers);
  hide(b.particlecoins);
  hide(b.starpart);
  hide(b.backgroundpan);
  b.clear_background_copy();
  show(b.lightend);
  show(b.lightend2);
  b.play(b.contentendanim, "contentend");
  b.play(b.lightendback, "lightpowkrut");
  show(b.endtxt);
  b.set_picture(b.FinishPanDrop, Picture(), col(0, 132, 255));
  b.tint(b.lightend, col(0, 168, 247));
  b.set_picture(b.lightend2, b.backblue, col(255, 255, 255, 191));
  hide(b.DropIm);
  hide(b.DropContent);
  show(b.ContentEnd);
  hide(b.ostalospan);

  MajorSc* menu = slots().mainMenu.get();
  const MainShop* shop = slots().knifeshop.get();
  // Gives null when the kind has no prefab or there is no container. `fill` ignores null, so a
  // missing prefab costs just its own tile.
  auto tile = [&b = b](std::size_t kind) -> SceneObject* {
    if (kind >= b.EndPrefab.size() || !b.EndPrefab[kind] || !b.ContentEnd) return nullptr;
    SceneObject& t = b.scene().instantiate(*b.EndPrefab[kind], b.ContentEnd, b.ContentEnd->world_position());
    t.scale = {1, 1, 1};
    t.set_active(true);
    return &t;
  };
  // Tile layout: child 0 the picture, child 1 the amount or name.
  auto fill = [&b = b](SceneObject* t, const Picture* picture, const std::string& text) {
    if (!t) return;
    if (picture) b.set_picture(t->child(0), *picture);
    set_label(t->child(1), text);
  };
  for (const Drop& line : b.droplist) {
    // The order of these tests matters. A line with `pointswho` 3 and `howmuch` 1 becomes a points
    // tile, because `pointswho` is tested before `howmuch` is read as a marker (-2, -1 or 1). A
    // line that fits no case gets no tile.
    if (line.DropID == 0) {
      fill(tile(0), nullptr, std::to_string(b.coins));
    } else if (line.DropID == 1) {
      fill(tile(1), nullptr, std::to_string(b.crystals));
    } else if (line.pointswho >= 0) {
      fill(tile(2), &line.img, std::to_string(line.howmuch));
    } else if (line.howmuch == -2) {
      fill(tile(4), &line.img, std::string());
    } else if (line.howmuch == -1) {
      fill(tile(5), &line.img, std::string());
    } else if (line.howmuch == 1) {
      std::string name;
      // An index outside the list leaves the name empty.
      if (b.s >= 0 && static_cast<std::size_t>(b.s) < b.fornewskin.size())
        name = name_of(shop, b.fornewskin[static_cast<std::size_t>(b.s)]);
      const Picture picture = menu ? picture_named(menu->shopSprite, name) : Picture();
      fill(tile(3), &picture, name);
    }
  }
  // Set last, once the tiles stand.
  b.readyclose = true;
}

}  // namespace plonky
