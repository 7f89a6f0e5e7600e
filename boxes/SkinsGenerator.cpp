/*
 * Builds skin offers from the catalogue and the unlocked Tovakers, shows them three to a page, and
 * takes a purchase from the confirmation panel to the reveal. GetSkins fills `boughtskin` and has
 * ShowSkinShop rebuild the tiles, after which a short routine settles the paging. The panel's
 * labels hold the chosen name and price and the store holds the id; BuySkin reads all three back,
 * so open_panel must have run first. Once the purchase is committed, the offers are rebuilt and
 * the shop is hidden, and `update` later brings the skins window back.
 */
#include "boxes/SkinsGenerator.h"

#include <charconv>
#include <cmath>

#include "boxes/BoxRewards.h"
#include "boxes/KupitKnopk.h"
#include "boxes/Opencases.h"
#include "boxes/ShopBuy.h"
#include "core/ProfileChange.h"
#include "core/SavingLoading.h"
#include "effects/RotateController.h"
#include "effects/rotate.h"
#include "menu/ButtonsAudio.h"
#include "menu/MajorSc.h"
#include "menu/WindowManager.h"
#include "roster/MainShop.h"

namespace plonky {

namespace {

// The preview holder's own light and floor shadow stay when a model goes.
bool is_fixed_holder_content(const SceneObject& o) { return o.name == "Directional Light" || o.name == "Shadow"; }

// Takes "#RRGGBB" or "#RRGGBBAA", with alpha 255 when it is left out: "#0084FF" reads as 0, 132,
// 255, 255 before the division. On failure `out` keeps its old value.
bool parse_hex_color(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const char* b = text.data() + 1 + i * 2;
    auto [end, ec] = std::from_chars(b, b + 2, v[i], 16);
    if (ec != std::errc{} || end != b + 2) return false;
  }
  out = Color{v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
  return true;
}

// The whole text must be a number of 0 or more, so "300 " and "-5" are refused. `out` may be
// written even then ("12x" leaves 12), so callers may use it only after a true result.
bool parse_price(const std::string& text, int& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size() && out >= 0;
}

// A model's animation: its own controller, or when it has none those of its first two children.
void set_animation(SceneObject& model, bool on) {
  if (model.animator) {
    model.animator->enabled = on;
    return;
  }
  for (std::size_t i = 0; i < 2; ++i)
    if (SceneObject* c = model.child(i); c && c->animator) c->animator->enabled = on;
}

// Switches a model's behaviour of kind T on or off, when it has one.
template <class T>
void set_behaviour(SceneObject& o, bool on) {
  if (T* b = o.get<T>()) b->enabled = on;
}

// A model fills the slot it is placed in (models come at their own picture size).
void fill_parent(SceneObject& o) {
  Anchors a;
  a.min = {0, 0};
  a.max = {1, 1};
  o.anchors = a;
  o.mark_layout_dirty();
}

float wrap_degrees(float d) {
  // fmod keeps the sign of its input, hence the second step: 390 becomes 30, and -30 becomes 330.
  d = std::fmod(d, 360.f);
  return d < 0 ? d + 360.f : d;
}

}  // namespace

void SkinsGenerator::describe(Describe<SkinsGenerator>& d) {
  d.field("skinlist", &SkinsGenerator::skinlist)
      .field("boughtskin", &SkinsGenerator::boughtskin)
      .field("skincolor", &SkinsGenerator::skincolor)
      .field("skinNEW", &SkinsGenerator::skinNEW)
      .field("shopPersPrefabNEW", &SkinsGenerator::shopPersPrefabNEW)
      .field("ContentShopPers", &SkinsGenerator::ContentShopPers)
      .field("s", &SkinsGenerator::s)
      .field("k1", &SkinsGenerator::k1)
      .field("k2", &SkinsGenerator::k2)
      .field("leftb", &SkinsGenerator::leftb)
      .field("rightb", &SkinsGenerator::rightb)
      .field("pagelabel", &SkinsGenerator::pagelabel)
      .field("coinslabel", &SkinsGenerator::coinslabel)
      .field("gemslabel", &SkinsGenerator::gemslabel)
      .field("emptytext", &SkinsGenerator::emptytext)
      .field("allownedtext", &SkinsGenerator::allownedtext)
      .field("podtvbuypan", &SkinsGenerator::podtvbuypan)
      .field("skinshow", &SkinsGenerator::skinshow)
      .field("bundleshow", &SkinsGenerator::bundleshow)
      .field("skinshowNEW", &SkinsGenerator::skinshowNEW)
      .field("podtvskinimg", &SkinsGenerator::podtvskinimg)
      .field("imgcurrency", &SkinsGenerator::imgcurrency)
      .field("coins_sp", &SkinsGenerator::coins_sp)
      .field("cryst_sp", &SkinsGenerator::cryst_sp)
      .field("costofskin", &SkinsGenerator::costofskin)
      .field("nameofpers", &SkinsGenerator::nameofpers)
      .field("itwasbundle", &SkinsGenerator::itwasbundle)
      .field("bundlepan", &SkinsGenerator::bundlepan)
      .field("back_to_skins", &SkinsGenerator::back_to_skins)
      .field("tileturn", &SkinsGenerator::tileturn)
      .field("tilesway", &SkinsGenerator::tilesway)
      .field("dragturn", &SkinsGenerator::dragturn)
      .op("GetSkins", &SkinsGenerator::GetSkins)
      .op("ClearSkinsList", &SkinsGenerator::ClearSkinsList)
      .op("ShowSkinShop", &SkinsGenerator::ShowSkinShop)
      .op("GoLeft", &SkinsGenerator::GoLeft)
      .op("GoRight", &SkinsGenerator::GoRight)
      .op("ChangePage", &SkinsGenerator::ChangePage)
      .op("BuySkin", &SkinsGenerator::BuySkin)
      .op("ClosePodtvSkin", &SkinsGenerator::ClosePodtvSkin)
      .routine("paging", &SkinsGenerator::paging);
}

void SkinsGenerator::on_register() {
  slots().bundleGenerator.claim(this, log_sink());
  // A list that is already filled is kept. ShowSkinShop later matches these templates to the
  // offers by name.
  if (skinNEW.empty()) skinNEW = scene().templates("Models/");
}

// ---------------------------------------------------------------- offers and tiles

void SkinsGenerator::GetSkins() {
  boughtskin.clear();  // the offers are made anew: loading the profile again must not offer a skin twice
  if (const MainShop* shop = slots().knifeshop.get())
    for (const Tovakers& t : shop->knifelist) {
      // Skins of a Tovaker still to be unlocked are left out. The offers follow the roster's order
      // and, within one Tovaker, the catalogue's.
      if (!t.bought) continue;
      for (const Skins& skin : skinlist) {
        if (skin.id != t.knifeID || skin.cost == 0) continue;
        bool owned = false;
        // Ownership is decided by exact name, so renaming a catalogue entry would put an owned
        // skin back on offer.
        for (const std::string& have : t.skins) owned = owned || have == skin.name;
        if (!owned) boughtskin.push_back(skin);
      }
    }
  ShowSkinShop();
}

void SkinsGenerator::ClearSkinsList() { boughtskin.clear(); }

void SkinsGenerator::ShowSkinShop() {
  if (ContentShopPers) {
    // A copy of the list, since the loop destroys the very children it walks over.
    const std::vector<SceneObject*> old = ContentShopPers->children();
    for (SceneObject* tile : old) scene().destroy(tile);
  }
  if (!ContentShopPers || !shopPersPrefabNEW) {
    log("ShowSkinShop: the skin shop has no tiles to build");
    return;
  }
  int position = 0;
  for (const Skins& offer : boughtskin) {
    SceneObject& tile = scene().instantiate(*shopPersPrefabNEW, ContentShopPers, ContentShopPers->world_position());
    // Page 1 is what shows until the paging below settles it.
    tile.set_active(position++ < 3);
    if (!skincolor.empty()) {
      Color c;
      const std::string& hex = skincolor[colour_pick() % skincolor.size()];
      // Text that is no colour leaves the tile with the prefab's own look.
      if (parse_hex_color(hex, c)) {
        if (!tile.image) tile.image.emplace();
        tile.image->color = c;
      }
    }
    KupitKnopk* buy = tile.get<KupitKnopk>();
    for (SceneObject* tmpl : skinNEW) {
      // The template must bear the offer's exact name. The labels and id set below are what
      // open_panel works from when the tile is chosen.
      if (!tmpl || tmpl->name != offer.name) continue;
      if (buy && buy->model) {
        SceneObject& m = scene().instantiate(*tmpl, buy->model, buy->model->world_position());
        m.rotation = {};
        // The model's own turning and animation are switched off, because `update` sets the angle
        // of the models on visible tiles.
        set_behaviour<rotate>(m, false);
        set_behaviour<RotateController>(m, false);
        set_animation(m, false);
        fill_parent(m);
        m.set_active(true);
      }
      if (buy) {
        set_label(buy->name, tmpl->name);
        // Plain digits only: the text is parsed back as the price by open_panel and BuySkin, so a
        // currency sign or a thousands separator would break the purchase.
        set_label(buy->price, std::to_string(offer.cost));
        buy->id = offer.id;
        if (buy->currency) {
          if (!buy->currency->image) buy->currency->image.emplace();
          buy->currency->image->picture = offer.paid_in_coins() ? coins_sp : cryst_sp;
        }
      }
    }
  }
  // Nothing on offer: either Tovakers are still to unlock (their skins come
  // with them) or the player owns everything there is.
  bool every_tovaker = true;
  if (const MainShop* shop = slots().knifeshop.get())
    for (const Tovakers& t : shop->knifelist) every_tovaker = every_tovaker && t.bought;
  set_shown(emptytext, boughtskin.empty() && !every_tovaker);
  set_shown(allownedtext, boughtskin.empty() && every_tovaker);
  // Paging is not started for an empty shop, so the arrows and the page label have to be put away
  // here.
  if (boughtskin.empty()) {
    hide(leftb);
    hide(rightb);
    hide(pagelabel);
    return;
  }
  start_routine(paging(), "paging");
}

// ChangePage counts the container's children, so it runs a moment after the rebuild and not within
// it. The bounds exclude both ends: `k2` -1 and `k1` 3 show tiles 0, 1 and 2.
Routine SkinsGenerator::paging() {
  co_await seconds(0.1);
  s = 1;
  k1 = 3;
  k2 = -1;
  ChangePage();
}

// The tiles' colours come from the shop's own little sequence, so rebuilding the
// offers never shifts the game's random draws (boxes, offers, the games).
std::size_t SkinsGenerator::colour_pick() {
  colour_state_ = colour_state_ * 1664525u + 1013904223u;
  // The high bits are handed out because the low bits of a multiply-and-add sequence repeat after
  // short cycles.
  return static_cast<std::size_t>(colour_state_ >> 16);
}

int SkinsGenerator::tile_count() const {
  return ContentShopPers ? static_cast<int>(ContentShopPers->child_count()) : 0;
}

void SkinsGenerator::GoRight() {
  // `k1` is one past the page's last tile. With 7 tiles, page 2 has `k1` 6 and may go on, while
  // page 3 has 9 and stops.
  if (k1 >= tile_count()) {
    log("GoRight: page " + std::to_string(s) + " is the last");
    return;
  }
  // The three values move together: `k1` is 3 * `s` and `k2` is `k1` - 4. Changing one alone would
  // show tiles that do not match the page number.
  s += 1;
  k1 += 3;
  k2 += 3;
  ChangePage();
}

void SkinsGenerator::GoLeft() {
  if (s <= 1) {
    log("GoLeft: page 1 is the first");
    return;
  }
  s -= 1;
  k1 -= 3;
  k2 -= 3;
  ChangePage();
}

// Sets the arrows, the tiles and the page label from `s`, `k1` and `k2`, so these must be up to
// date before the call.
void SkinsGenerator::ChangePage() {
  const int n = tile_count();
  if (k1 == 3 && n >= 4) {
    hide(leftb);
    show(rightb);
  } else if (n <= 3) {
    hide(leftb);
    hide(rightb);
  } else {
    show(leftb);
    // The right arrow stays while more than three tiles fall to each page so far. With 7 tiles,
    // page 2 gives 3.5 and shows it, page 3 gives 2.33 and hides it; 6 tiles on page 2 give
    // exactly 3, also hidden.
    set_shown(rightb, s > 0 && static_cast<double>(n) / s > 3.0);
  }
  // On page 2 `k2` is 2 and `k1` is 6, so tiles 3, 4 and 5 show.
  for (int p = 0; p < n; ++p) set_shown(ContentShopPers->child(static_cast<std::size_t>(p)), k2 < p && p < k1);
  // Rounds up, so a part-filled page counts: 7 tiles make 3 pages and 6 make 2.
  const int pages = (n + 2) / 3;
  set_shown(pagelabel, pages > 1);
  set_label(pagelabel, std::to_string(s) + "/" + std::to_string(pages));
}

// ---------------------------------------------------------------- the confirmation panel

void SkinsGenerator::open_panel(const KupitKnopk& tile, bool turning_model) {
  // Fills the panel in one of two forms: a live model the player can turn, or the tile's flat
  // picture. Both end with the same name, price and id, which is all BuySkin needs.
  click_sound();
  show(podtvbuypan);
  if (turning_model) hide(bundlepan);
  for (SceneObject* o : bundleshow) hide(o);
  for (SceneObject* o : skinshow) show(o);
  show(imgcurrency);
  // Entry 0 is the flat picture and entry 1 the model holder. A shorter list gives null, and the
  // steps that place or copy a model check for it.
  SceneObject* flat = skinshowNEW.size() > 0 ? skinshowNEW[0] : nullptr;
  SceneObject* holder = skinshowNEW.size() > 1 ? skinshowNEW[1] : nullptr;
  set_shown(flat, !turning_model);
  set_shown(holder, turning_model);
  const std::string name = label_of(tile.name);
  MajorSc* menu = slots().mainMenu.get();
  if (turning_model) {
    if (menu && holder)
      for (SceneObject* tmpl : menu->shopModels) {
        if (!tmpl || tmpl->name != name) continue;
        // The model stays in the holder until ClosePodtvSkin destroys it.
        SceneObject& m = scene().instantiate(*tmpl, holder, holder->world_position());
        m.rotation = {};
        set_behaviour<rotate>(m, false);
        set_behaviour<RotateController>(m, true);  // the player turns it with one finger
        set_animation(m, true);
        fill_parent(m);
        m.set_active(true);
      }
    if (Opencases* box = slots().boxOpen.get(); box && menu && box->persmat) {
      if (!box->persmat->image) box->persmat->image.emplace();
      box->persmat->image->picture = boxrules::picture_named(menu->shopAfters, name);
    }
  } else if (podtvskinimg && tile.picture && tile.picture->image) {
    if (!podtvskinimg->image) podtvskinimg->image.emplace();
    podtvskinimg->image->picture = tile.picture->image->picture;
  }
  const std::string price = label_of(tile.price);
  set_label(costofskin, price);
  set_label(nameofpers, name);
  int cost = 0;
  // The price is compared only after it has parsed. 4999 shows the gem icon and 5000 the coin
  // icon, the same split BuySkin charges by.
  const bool coins = parse_price(price, cost) && cost > Skins::kHighestGemPrice;
  if (imgcurrency) {
    if (!imgcurrency->image) imgcurrency->image.emplace();
    imgcurrency->image->picture = coins ? coins_sp : cryst_sp;
  }
  // The id has no label in the panel, so it travels to BuySkin through the store.
  store().set_int("IdPodtvSkin", tile.id);
}

// Pays for the skin the panel shows. Each refusal returns before the balance is touched, and the
// panel stays open after it.
void SkinsGenerator::BuySkin() {
  click_sound();
  ProfileStore& st = store();
  const int id = st.get_int("IdPodtvSkin");
  int price = 0;
  if (!parse_price(label_of(costofskin), price)) {
    log("BuySkin: the panel shows no price");
    return;
  }
  MajorSc* menu = slots().mainMenu.get();
  if (!menu) {
    log("BuySkin: no main menu to pay through");
    return;
  }
  const std::string name = label_of(nameofpers);
  // Nothing is taken for a skin that could not be given.
  MainShop* shop = slots().knifeshop.get();
  // The id is checked as a position in `knifelist`, while GetSkins matches it against `knifeID`,
  // so the two must agree.
  if (!shop || id < 0 || static_cast<std::size_t>(id) >= shop->knifelist.size() || name.empty()) {
    log("BuySkin: no skin " + name + " for Tovaker " + std::to_string(id));
    return;
  }
  const bool coins = price > Skins::kHighestGemPrice;
  // A balance equal to the price is enough.
  if ((coins ? st.get_int("Coins") : st.get_int("Crystals")) < price) {
    toast(coins ? boxrules::kNotEnoughCoins : boxrules::kNotEnoughGems);
    return;
  }
  {
    // The price and the skin land with the snapshot, or neither does.
    ProfileChange change(st, "skin");
    if (coins) menu->MoneyAdd(-price);
    else menu->GmesAdd(-price);
    shop->AddNewSkin(id, name);
    // Registered before the commit so that it is in place when the change lands. It holds copies
    // of its values and so does not lean on this function's locals.
    change.on_committed([this, coins, id, name] { skin_bought(coins, id, name); });
    change.commit();
  }
}

// Follows a committed purchase: the offers are made anew, the panel closes, and the shop and skins
// windows clear the way for the reveal.
void SkinsGenerator::skin_bought(bool coins, int id, const std::string& name) {
  if (coins) log(std::to_string(id) + " " + name);
  ClearSkinsList();
  GetSkins();
  log(coins ? "kek100012" : "kek10000lsd");
  ClosePodtvSkin();
  // Tells RevealClose::close to show the shop panel again, which is hidden just below.
  if (Opencases* box = slots().boxOpen.get()) box->shopbuy = true;
  if (MajorSc* menu = slots().mainMenu.get()) hide(menu->shoppan);
  // The skins window lies over the reveal; it steps aside and comes back when the reveal closes.
  if (WindowManager* win = slots().windowManager.get(); win && win->skinspan && win->skinspan->active_self()) {
    hide(win->skinspan);
    // `update` watches this flag. It is set only if the skins window was open, so a purchase made
    // elsewhere does not bring that window up.
    back_to_skins = true;
  }
}

void SkinsGenerator::ClosePodtvSkin() {
  hide(podtvbuypan);
  if (SceneObject* holder = skinshowNEW.size() > 1 ? skinshowNEW[1] : nullptr) {
    // Only the models go; the holder's light and shadow serve the next preview. The list is copied
    // because destroying changes it.
    const std::vector<SceneObject*> models = holder->children();
    for (SceneObject* m : models)
      if (!is_fixed_holder_content(*m)) scene().destroy(m);
  }
  start_routine(close_later(), "close_later");
}

// Scrolls the shop to its left end after a bundle, unless the finish panel is up. In that case the
// flag is left for RevealClose::close, which scrolls once the reveal is over.
Routine SkinsGenerator::close_later() {
  co_await seconds(0.02);
  const MajorSc* menu = slots().mainMenu.get();
  if (itwasbundle && !(menu && shown(menu->finishpan))) {
    if (ShopBuy* shop = slots().shopManager.get()) shop->ScrollToLeft();
    itwasbundle = false;
  }
}

// ---------------------------------------------------------------- every frame

void SkinsGenerator::update(float dt) {
  // The balance over the offers follows the store.
  for (auto [label, key] : {std::pair{coinslabel, "Coins"}, std::pair{gemslabel, "Crystals"}})
    if (shown(label)) {
      std::string now = std::to_string(store().get_int(key));
      if (label_of(label) != now) set_label(label, now);
    }
  // The tiles' models sway to and fro on their stands, each a little after the
  // one before, never far enough to stand edge-on.
  if (ContentShopPers && shown(ContentShopPers)) {
    // Wrapping each hour keeps the float precise over a long session. An hour makes whole cycles
    // when `tileturn` is a multiple of 0.1, so the models do not jump at the wrap.
    swaytime_ = std::fmod(swaytime_ + dt, 3600.f);
    int position = 0;
    for (SceneObject* tile : ContentShopPers->children()) {
      // Counted before hidden tiles are skipped, so a tile's phase depends on its place in the
      // list and not on the page being shown.
      const float phase = 1.3f * static_cast<float>(position++);
      if (!tile->active_self()) continue;
      const KupitKnopk* buy = tile->get<KupitKnopk>();
      if (!buy || !buy->model) continue;
      // `tileturn` is in degrees of the sine's cycle per second: 90 gives one full sway in 4
      // seconds. The angle stays between -`tilesway` and `tilesway`.
      const float angle = tilesway * std::sin(swaytime_ * tileturn * 3.14159265f / 180.f + phase);
      for (SceneObject* m : buy->model->children()) m->rotation.y = angle;
    }
  }
  // The preview follows one finger dragged sideways; a model with its own
  // finger-turn behaviour turns by that instead.
  SceneObject* holder = skinshowNEW.size() > 1 ? skinshowNEW[1] : nullptr;
  const InputState* in = services().input;
  // Exactly one finger counts, so a gesture with two does not turn the preview.
  if (holder && shown(holder) && in && in->touch_count == 1 && in->touch_delta_x != 0)
    for (SceneObject* m : holder->children()) {
      if (is_fixed_holder_content(*m)) continue;
      const auto* own = m->get<RotateController>();
      if (own && own->enabled) continue;
      // Dragging to the right lowers the angle: from 2 degrees, a drag of 10 with `dragturn` 0.5
      // gives -3, stored as 357.
      m->rotation.y = wrap_degrees(m->rotation.y - in->touch_delta_x * dragturn);
    }
  // Back to the skins once the reveal of a bought skin has closed on the shop.
  if (back_to_skins) {
    const MajorSc* menu = slots().mainMenu.get();
    WindowManager* win = slots().windowManager.get();
    // The flag survives while the finish panel shows and is tried again next frame. This leaves
    // `update` altogether, so per-frame work added below this block would stop during a reveal.
    if (!menu || !win || shown(menu->finishpan)) return;
    back_to_skins = false;
    // If the player ended up somewhere other than the shop, the request is dropped, not kept for a
    // later visit.
    if (menu->shoppan && menu->shoppan->active_self()) show(win->skinspan);
  }
}

void SkinsGenerator::click_sound() {
  if (!sound_on()) return;
  if (ButtonsAudio* audio = slots().buttonsAudio.get()) audio->ClickBtn();
}

void SkinsGenerator::toast(const LocalizedText& text) {
  // No message appears when there is no menu or the text has nothing for the stored language.
  if (auto* menu = slots().mainMenu.get())
    if (auto shown_text = text.pick(store().get_string("Language"))) menu->NotificationStart(*shown_text);
}

}  // namespace plonky
