/*
 * Puts the reveal's objects away, empties the counters and lists so the next opening starts from
 * nothing, and brings back the menu screen behind it. All the state lives on the controller `b`,
 * shared with the other reveal classes. The shop panel has to come back before the main menu is
 * decided, because the menu gives way to whichever panel is showing.
 */
#include "boxes/RevealClose.h"

#include "boxes/AdsManager.h"
#include "boxes/Opencases.h"
#include "boxes/ShopBuy.h"
#include "boxes/SkinsGenerator.h"
#include "boxes/reveal_helpers.h"
#include "menu/MajorSc.h"
#include "menu/WindowManager.h"
#include "roster/MainShop.h"

namespace plonky {

using reveal::is_fixed_holder_content;

void RevealClose::close() {
  b.sound_at(5);
  for (SceneObject* o : {b.DropContent, b.FinishPanDrop, b.ostalospan, b.lightend, b.lightend2, b.endtxt, b.particledroppers,
                         b.particlecoins, b.starpart})
    hide(o);
  b.readyclose = false;
  b.sk = 0;
  b.ski = 0;

  // The child list is copied first, so destroying a model cannot disturb the loop. Children that
  // count as fixed content stay for the next reveal.
  if (b.afterpersonttr) {
    const std::vector<SceneObject*> models = b.afterpersonttr->children();
    for (SceneObject* m : models)
      if (!is_fixed_holder_content(*m)) b.scene().destroy(m);
  }
  hide(b.perscont);
  hide(b.DropContent);

  b.howmuchpoints = b.coins = b.crystals = b.powerpoints = b.p = b.s = 0;
  b.forpower.clear();
  b.forzv.clear();
  b.forgad.clear();
  b.fornewskin.clear();
  b.droplist.clear();

  if (b.ContentEnd) {
    const std::vector<SceneObject*> tiles = b.ContentEnd->children();
    for (SceneObject* t : tiles) b.scene().destroy(t);
  }
  hide(b.ContentEnd);

  MajorSc* menu = slots().mainMenu.get();
  // SkinsGenerator::skin_bought sets this flag when it hides the shop. It is spent here, so a
  // later reveal does not open the shop by itself.
  if (b.shopbuy) {
    if (menu) show(menu->shoppan);
    b.shopbuy = false;
  }
  if (menu) {
    show(menu->mainmenupan);
    if (shown(menu->shoppan) || shown(menu->roadtotrophypan) || shown(menu->tovakpasspan)) hide(menu->mainmenupan);
    // The top bar belongs to the main menu: back with it when the reveal leaves the player there.
    if (shown(menu->mainmenupan))
      if (WindowManager* win = slots().windowManager.get()) show(win->upline);
  }

  if (AdsManager* ads = slots().adsManager.get()) ads->start_ads_check();

  if (MainShop* shop = slots().knifeshop.get()) {
    shop->Destroychild();
    b.log("boxop");
    shop->FillList();
  }
  if (menu) menu->LikeCheck(2);
  if (b.store().get_int("Music") != 1) b.music_db(-5);

  // The skin shop's "back to the left end" flag: true once, then cleared.
  if (SkinsGenerator* skins = slots().bundleGenerator.get(); skins && skins->itwasbundle) {
    // SkinsGenerator::close_later leaves the flag standing while the finish panel shows, so this
    // is where it is then used up.
    skins->itwasbundle = false;
    if (ShopBuy* shop = slots().shopManager.get()) shop->ScrollToLeft();
  }
  b.scene().ambient_sky = Color{1, 1, 1, 1};
  b.scene().ambient_equator = Color{1, 1, 1, 1};
  show(b.LightTrophy);
  show(b.LightTovak);

  if (menu) {
    menu->start_coinsanim();
    menu->start_gemsanim();
  }
}

}  // namespace plonky
