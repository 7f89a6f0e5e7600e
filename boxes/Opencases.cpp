#include "boxes/Opencases.h"

#include <algorithm>

#include "boxes/AboutBoxes.h"
#include "boxes/AdsManager.h"
#include "boxes/BoxRewards.h"
#include "boxes/SkinsGenerator.h"
#include "core/ProfileChange.h"
#include "core/SavingLoading.h"
#include "core/saturating.h"
#include "menu/MajorSc.h"
#include "roster/InfoPers.h"
#include "roster/MainShop.h"
#include "tracks/roadtotrophy.h"
#include "tracks/tovakpass.h"

namespace plonky {

using namespace boxrules;

namespace {

Color col(int r, int g, int b, int a = 255) { return Color{r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
const Color kWhite{};

// The model holder's own light and floor shadow belong to the scene, not to the
// revealed Tovaker: skipping to the next line and closing the reveal both keep them.
bool is_fixed_holder_content(const SceneObject& o) { return o.name == "Directional Light" || o.name == "Shadow"; }

// The skin shop's "back to the left end" flag: true once, then cleared.
template <class G>
bool take_bundle_flag(G* skins) {
  if constexpr (requires { skins->itwasbundle = false; }) {
    if (skins && skins->itwasbundle) {
      skins->itwasbundle = false;
      return true;
    }
  }
  return false;
}

// An object field of a behaviour by its name in the behaviour's table.
SceneObject* ref_field(Behaviour* b, std::string_view name) {
  const FieldInfo* f = b ? b->type().field(name) : nullptr;
  SceneObject* found = nullptr;
  if (f && f->visit_refs) f->visit_refs(*b, [&found](SceneObject*& o) { if (!found) found = o; });
  return found;
}

// A claimed road or pass reward: its button disabled, its "got" mark shown.
void mark_claimed(SceneObject* reward, std::string_view part_type) {
  if (!reward) return;
  if (reward->button) reward->button->interactable = false;
  show(ref_field(reward->behaviour(part_type), "got"));
}

SceneObject* entry_part(SceneObject* content, int entry, std::size_t part) {
  if (!content || entry < 0) return nullptr;
  SceneObject* e = content->child(static_cast<std::size_t>(entry));
  SceneObject* body = e ? e->child(0) : nullptr;
  return body ? body->child(part) : nullptr;
}

// An operation of a controller known only by its class name.
void call_by_name(Scene& scene, std::string_view type, std::string_view op, std::vector<Arg> args) {
  Behaviour* b = scene.find_behaviour(type);
  const OpInfo* o = b ? b->type().op(op) : nullptr;
  std::string error;
  if (o) o->call(*b, args, error);
}

const Tovakers* tovaker_at(const MainShop* shop, int id) {
  if (!shop || id < 0 || static_cast<std::size_t>(id) >= shop->knifelist.size()) return nullptr;
  return &shop->knifelist[static_cast<std::size_t>(id)];
}

std::string name_of(const MainShop* shop, int id) {
  const Tovakers* t = tovaker_at(shop, id);
  return t ? t->weapName : std::string();
}

int list_size(const std::vector<int>& v) { return static_cast<int>(v.size()); }

// How a revealed Tovaker is staged, by rarity.
struct RarityLook {
  const char* type;
  Picture Opencases::*backdrop_picture;  // null: the backdrop is only tinted
  Color backdrop;
  bool lightend_shown;
  Color lightend;
  Picture Opencases::*lightend2_picture;  // null: lightend2 hidden
  int lightend2_alpha;
  Color count_color;
  bool green_background;
  bool particles;
  bool stars;
  bool rating;
  std::size_t clip;  // index into typepers
  const char* suffix_en;
  const char* suffix_ru;
};

const RarityLook kRarityLooks[] = {
    {"blue", nullptr, col(0, 132, 255), true, col(0, 168, 247), &Opencases::backblue, 191, col(0, 132, 255), false,
     false, false, false, 0, " Trophy Road Tovakers", " БОЙЦОВ ПУТИ К СЛАВЕ"},
    {"dblue", nullptr, col(0, 132, 255), true, col(0, 168, 247), &Opencases::backblue, 191, col(0, 132, 255), false,
     false, false, false, 1, " Super Rare Tovakers", " СВЕРХРЕДКИХ БОЙЦОВ"},
    {"green", &Opencases::backgreen, kWhite, false, kWhite, nullptr, 0, col(99, 230, 100), true, false, false, false,
     2, " Rare Tovakers", " РЕДКИХ БОЙЦОВ"},
    {"purple", nullptr, col(244, 55, 245), true, col(255, 62, 255), &Opencases::backpurple, 125, col(239, 77, 255),
     false, true, false, true, 3, " Epic Tovakers", " ЭПИЧЕСКИХ БОЙЦОВ"},
    {"red", nullptr, col(229, 4, 0), true, col(252, 125, 39), &Opencases::backred, 121, col(229, 4, 0), false, true,
     false, true, 4, " Mythic Tovakers", " МИФИЧЕСКИХ БОЙЦОВ"},
    {"yellow", nullptr, col(255, 240, 14), true, col(251, 252, 10), &Opencases::backyellow, 191, col(255, 240, 14),
     false, true, true, true, 5, " Legendary Tovakers", " ЛЕГЕНДАРНЫХ БОЙЦОВ"},
    {"rainbow", &Opencases::backhrom, kWhite, false, kWhite, &Opencases::backhrom2, 110, col(250, 145, 38), false,
     true, false, true, 5, " Chromatic Tovakers", " ХРОМАТИЧЕСКИХ БОЙЦОВ"},
};

const RarityLook* rarity_look(const std::string& type) {
  for (const RarityLook& r : kRarityLooks)
    if (type == r.type) return &r;
  return nullptr;
}

}  // namespace

void Opencases::describe(Describe<Opencases>& d) {
  d.field("coins", &Opencases::coins)
      .field("crystals", &Opencases::crystals)
      .field("powerpoints", &Opencases::powerpoints)
      .field("howmuchpoints", &Opencases::howmuchpoints)
      .field("p", &Opencases::p)
      .field("s", &Opencases::s)
      .field("z", &Opencases::z)
      .field("g", &Opencases::g)
      .field("ski", &Opencases::ski)
      .field("sk", &Opencases::sk)
      .field("forpower", &Opencases::forpower)
      .field("forzv", &Opencases::forzv)
      .field("forgad", &Opencases::forgad)
      .field("fornewskin", &Opencases::fornewskin)
      .field("droplist", &Opencases::droplist)
      .field("casecost", &Opencases::casecost)
      .field("whatboxnow", &Opencases::whatboxnow)
      .field("boxopen", &Opencases::boxopen)
      .field("readyclose", &Opencases::readyclose)
      .field("trophy", &Opencases::trophy)
      .field("shopbuy", &Opencases::shopbuy)
      .field("backpos", &Opencases::backpos)
      .field("podtvpan", &Opencases::podtvpan)
      .field("FinishPanDrop", &Opencases::FinishPanDrop)
      .field("DropContent", &Opencases::DropContent)
      .field("ContentEnd", &Opencases::ContentEnd)
      .field("ostalospan", &Opencases::ostalospan)
      .field("zvsilapan", &Opencases::zvsilapan)
      .field("afterpersonttr", &Opencases::afterpersonttr)
      .field("perscont", &Opencases::perscont)
      .field("persanimobj", &Opencases::persanimobj)
      .field("shadow", &Opencases::shadow)
      .field("shadowpersdrop", &Opencases::shadowpersdrop)
      .field("lightmain", &Opencases::lightmain)
      .field("lightdop", &Opencases::lightdop)
      .field("lightend", &Opencases::lightend)
      .field("lightend2", &Opencases::lightend2)
      .field("lightcoinsend", &Opencases::lightcoinsend)
      .field("endtxt", &Opencases::endtxt)
      .field("backgroundpan", &Opencases::backgroundpan)
      .field("LightTrophy", &Opencases::LightTrophy)
      .field("LightTovak", &Opencases::LightTovak)
      .field("particledroppers", &Opencases::particledroppers)
      .field("particlecoins", &Opencases::particlecoins)
      .field("starpart", &Opencases::starpart)
      .field("TapToSkip", &Opencases::TapToSkip)
      .field("powerpointspan", &Opencases::powerpointspan)
      .field("EndPrefab", &Opencases::EndPrefab)
      .field("flipboxactive", &Opencases::flipboxactive)
      .field("name_drop", &Opencases::name_drop)
      .field("howmuch", &Opencases::howmuch)
      .field("howost", &Opencases::howost)
      .field("powerwho", &Opencases::powerwho)
      .field("zvsilawho", &Opencases::zvsilawho)
      .field("zvsilatext", &Opencases::zvsilatext)
      .field("perscountiz", &Opencases::perscountiz)
      .field("persname", &Opencases::persname)
      .field("podtvcoins", &Opencases::podtvcoins)
      .field("boxpodtvname", &Opencases::boxpodtvname)
      .field("persopis", &Opencases::persopis)
      .field("zvsilaopis", &Opencases::zvsilaopis)
      .field("DropIm", &Opencases::DropIm)
      .field("Zvsilaimg", &Opencases::Zvsilaimg)
      .field("caseinpodtv", &Opencases::caseinpodtv)
      .field("casecostimgpodtv", &Opencases::casecostimgpodtv)
      .field("background", &Opencases::background)
      .field("persmat", &Opencases::persmat)
      .field("flipboxtext", &Opencases::flipboxtext)
      .field("boxinfopan", &Opencases::boxinfopan)
      .field("boxinfotitle", &Opencases::boxinfotitle)
      .field("boxinfotxt", &Opencases::boxinfotxt)
      .field("boxinfoimg", &Opencases::boxinfoimg)
      .field("ClosewithInfoBox", &Opencases::ClosewithInfoBox)
      .field("boxessp", &Opencases::boxessp)
      .field("coins_sp", &Opencases::coins_sp)
      .field("cryst_sp", &Opencases::cryst_sp)
      .field("coins_lit", &Opencases::coins_lit)
      .field("cryst_lit", &Opencases::cryst_lit)
      .field("top", &Opencases::top)
      .field("backbox", &Opencases::backbox)
      .field("backcoin", &Opencases::backcoin)
      .field("zvsilasprite", &Opencases::zvsilasprite)
      .field("gadjetsp", &Opencases::gadjetsp)
      .field("backzv", &Opencases::backzv)
      .field("gradientsp", &Opencases::gradientsp)
      .field("backgad", &Opencases::backgad)
      .field("backgroundgreen", &Opencases::backgroundgreen)
      .field("backgreen", &Opencases::backgreen)
      .field("backblue", &Opencases::backblue)
      .field("backred", &Opencases::backred)
      .field("backpurple", &Opencases::backpurple)
      .field("backyellow", &Opencases::backyellow)
      .field("backhrom", &Opencases::backhrom)
      .field("backhrom2", &Opencases::backhrom2)
      .field("dropmenuanim", &Opencases::dropmenuanim)
      .field("lightpowback", &Opencases::lightpowback)
      .field("lightendback", &Opencases::lightendback)
      .field("contentendanim", &Opencases::contentendanim)
      .field("flipboxpodtv", &Opencases::flipboxpodtv)
      .field("Drop_audio", &Opencases::Drop_audio)
      .field("dropsounds", &Opencases::dropsounds)
      .field("typepers", &Opencases::typepers)
      .field("gadget", &Opencases::gadget)
      .op("SureOpen", &Opencases::SureOpen)
      .op("CloseSure", &Opencases::CloseSure)
      .op("FlipBox", &Opencases::FlipBox)
      .op("OpenAboutBoxesWin", &Opencases::OpenAboutBoxesWin)
      .op("CloseAboutBoxWin", &Opencases::CloseAboutBoxWin)
      .op("OpenBox", &Opencases::OpenBox)
      .op("boxop", &Opencases::boxop)
      .op("Skip", &Opencases::Skip)
      .op("CoinsDrop", &Opencases::CoinsDrop)
      .op("CrystallDrop", &Opencases::CrystallDrop)
      .op("PersDrop", &Opencases::PersDrop)
      .op("WhatGot", &Opencases::WhatGot)
      .op("CloseAll", &Opencases::CloseAll)
      .op("BackGroundCheck",
          static_cast<void (Opencases::*)(std::string, int, int, int, int)>(&Opencases::BackGroundCheck))
      .op("powerpointoff", &Opencases::powerpointoff)
      .routine("anim1", &Opencases::anim1)
      .routine("TapToOpen", &Opencases::TapToOpen)
      .routine("tapskipact", &Opencases::tapskipact)
      .routine("taptoskipoff", &Opencases::taptoskipoff);
}

void Opencases::on_register() { slots().boxOpen.claim(this, log_sink()); }
void Opencases::on_destroy() { slots().boxOpen.release(this); }

void Opencases::on_start() {
  hide(lightend);
  hide(lightend2);
  hide(endtxt);
  if (backgroundpan) backpos = backgroundpan->position;
  powerpointoff();
  background.clear();
  if (backgroundpan)
    for (SceneObject* tile : backgroundpan->children())
      if (tile->image) background.push_back(tile);
  show(TapToSkip);
  hide(ostalospan);
}

void Opencases::update(float) {
  if (ski < 0 || !howost) return;
  std::string left = std::to_string(ski);
  if (label_of(howost) != left) howost->set_text(std::move(left));
}

// ---------------------------------------------------------------- small helpers

const Drop* Opencases::current_line() const {
  if (sk < 0 || static_cast<std::size_t>(sk) >= droplist.size()) return nullptr;
  return &droplist[static_cast<std::size_t>(sk)];
}

void Opencases::sound(const std::string& clip) {
  if (!Drop_audio || clip.empty() || !sound_on()) return;
  if (!Drop_audio->sound) Drop_audio->sound.emplace();
  Drop_audio->sound->clip = clip;
  Drop_audio->play_sound();
}

void Opencases::sound_at(std::size_t index) {
  if (index < dropsounds.size()) sound(dropsounds[index]);
}

void Opencases::music_db(float db) {
  if (auto* audio = services().audio) audio->set_music_volume_db(db);
}

void Opencases::play(SceneObject* o, const std::string& clip) {
  if (o) o->play_clip(clip);
}

void Opencases::set_picture(SceneObject* o, const Picture& picture, Color color) {
  plonky::set_picture(o, picture);
  tint(o, color);
}

void Opencases::tint(SceneObject* o, Color color) {
  if (!o) return;
  if (!o->image) o->image.emplace();
  o->image->color = color;
}

void Opencases::amount_label(int amount) {
  if (amount == 1 || amount == -1 || amount == -2) return;
  set_label(howmuch, "x " + std::to_string(amount));
}

void Opencases::localized_label(SceneObject* o, const LocalizedText& text) {
  if (auto t = text.pick(store().get_string("Language"))) set_label(o, *t);
}

void Opencases::powerpointoff() {
  for (SceneObject* o : powerpointspan) hide(o);
}

// The drifting background leaves copies of itself in front of it; the first one goes.
void Opencases::clear_background_copy() {
  if (!FinishPanDrop) return;
  SceneObject* first = FinishPanDrop->child(0);
  if (first && first != backgroundpan) scene().destroy(first);
}

void Opencases::BackGroundCheck(const Picture& back, Color color) {
  show(backgroundpan);
  clear_background_copy();
  if (backgroundpan) {
    backgroundpan->tag = "Start";
    backgroundpan->position = backpos;
  }
  for (SceneObject* tile : background) set_picture(tile, back, color);
}

void Opencases::BackGroundCheck(std::string back, int red, int green, int blue, int alpha) {
  auto clamp = [](int v) { return std::clamp(v, 0, 255); };
  BackGroundCheck(back, col(clamp(red), clamp(green), clamp(blue), clamp(alpha)));
}

// ---------------------------------------------------------------- confirmation panel

void Opencases::SureOpen(int index_box) {
  show(podtvpan);
  if (index_box >= 0 && static_cast<std::size_t>(index_box) < boxessp.size())
    set_picture(caseinpodtv, boxessp[static_cast<std::size_t>(index_box)]);
  else
    log("SureOpen: no box picture " + std::to_string(index_box));
  MajorSc* menu = slots().mainMenu.get();
  if (index_box == kMegaBox) {
    set_label(podtvcoins, std::to_string(kMegaBoxPrice));
    casecost = kMegaBoxPrice;
    set_picture(casecostimgpodtv, cryst_lit);
    if (menu) {
      show(menu->timerboxbtn2);
      hide(menu->timerboxbtn);
    }
    localized_label(boxpodtvname, kMegaBoxName);
  } else if (index_box == kBigBox) {
    set_label(podtvcoins, std::to_string(kBigBoxPrice));
    casecost = kBigBoxPrice;
    set_picture(casecostimgpodtv, coins_lit);
    if (menu) {
      show(menu->timerboxbtn);
      hide(menu->timerboxbtn2);
    }
    localized_label(boxpodtvname, kBigBoxName);
  }
  whatboxnow = index_box;
  // Always opens on the front face.
  for (SceneObject* face : flipboxactive) {
    if (!flipboxactive.empty() && flipboxactive.front() && !flipboxactive.front()->active_self())
      play(flipboxpodtv, "boxpodtvflipback");
    if (!face) continue;
    face->set_active(face->name != "mininfobox");
  }
}

void Opencases::CloseSure() {
  casecost = 0;
  whatboxnow = 0;
  hide(podtvpan);
}

void Opencases::FlipBox() {
  const bool front = !flipboxactive.empty() && flipboxactive.front() && flipboxactive.front()->active_self();
  play(flipboxpodtv, front ? "boxpodtvflip" : "boxpodtvflipback");
  for (SceneObject* face : flipboxactive)
    if (face) face->set_active(!face->active_self());
  if (AboutBoxes* info = slots().boxInfo.get()) info->TranslateInfoBox2(whatboxnow);
}

void Opencases::OpenAboutBoxesWin() {
  const int index = whatboxnow;
  show(boxinfopan);
  for (SceneObject* o : ClosewithInfoBox) hide(o);
  if (index >= 0 && static_cast<std::size_t>(index) < boxessp.size())
    set_picture(boxinfoimg, boxessp[static_cast<std::size_t>(index)]);
  if (AboutBoxes* info = slots().boxInfo.get()) info->TranslateInfoBox(index);
}

void Opencases::CloseAboutBoxWin() {
  hide(boxinfopan);
  for (SceneObject* o : ClosewithInfoBox) show(o);
}

// ---------------------------------------------------------------- buying or claiming

void Opencases::OpenBox(int index_box) {
  ProfileStore& st = store();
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
        mark_claimed(entry_part(road->Content, step, 3), "parttrophy");
        road->CloseRoadTrPodtv();
      });
    } else {
      log("OpenBox: the road's alternative reward waits for no step");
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
        if (w.paid) {
          SceneObject* holder = entry_part(pass->Content, w.tier, 5);
          mark_claimed(holder ? holder->child(0) : nullptr, "dopitemtk");
        } else {
          mark_claimed(entry_part(pass->Content, w.tier, 3), "parttovak");
        }
        pass->CloseRoadTrPodtv();
      });
    } else {
      log("OpenBox: the pass's alternative reward waits for no tier");
    }
  }
  // Neither a track reward nor an ad reward: the shop's box of the confirmation panel.
  const bool track_open = menu && (shown(menu->roadtotrophypan) || shown(menu->tovakpasspan));
  if (!track_open && st.get_int("Key") != 1) {
    index_box = whatboxnow;
    shopbuy = true;
  }
  st.set_int("Key", 0);

  // The box that opens, and its price in the currency of its kind: a Mega Box
  // is paid in gems whatever button asked for it.
  const int box = shown(podtvpan) ? whatboxnow : index_box;
  if (box != kTovakBox && box != kBigBox && box != kMegaBox) {
    log("OpenBox: there is no box " + std::to_string(box));
    return;
  }
  const bool gems = box == kMegaBox;
  const int price = casecost;
  if ((gems ? st.get_int("Crystals") : st.get_int("Coins")) < price) {
    if (auto text = (gems ? kNotEnoughGems : kNotEnoughCoins).pick(st.get_string("Language")); text && menu)
      menu->NotificationStart(*text);
    shopbuy = false;
    return;  // the change is dropped: no claim, no price
  }
  if (menu) {
    if (gems) menu->GmesAdd(-price);
    else menu->MoneyAdd(-price);
  }
  const bool from_shop = shopbuy;
  change.on_committed([this, menu, from_shop] {
    if (from_shop && menu) hide(menu->shoppan);
    if (store().get_int("Music") != 1) music_db(-20);
  });
  change.on_rolled_back([this] { shopbuy = false; });
  change.on_committed([this] { hide(shadowpersdrop); });
  boxop(box);
  change.commit();
}

void Opencases::reveal_preamble(int index_box) {
  CloseSure();
  show(DropIm);
  hide(particledroppers);
  hide(particlecoins);
  hide(starpart);
  BackGroundCheck(backbox, col(14, 41, 131, 143));
  hide(lightcoinsend);
  powerpointoff();
  set_picture(FinishPanDrop, top, col(6, 11, 98));
  hide(zvsilapan);
  show(lightmain);
  hide(lightdop);
  hide(shadow);
  show(FinishPanDrop);
  show(DropContent);
  hide(howost);
  boxopen = true;
  if (static_cast<std::size_t>(index_box) < boxessp.size())
    set_picture(DropIm, boxessp[static_cast<std::size_t>(index_box)]);
  // Russian has its own call; every other value, also one outside the 13, the English.
  const LocalizedText& call = text("reveal.tap_call");
  set_label(name_drop, call.pick(store().get_string("Language")).value_or(call.english()));
  set_label(howmuch, "");
  play(dropmenuanim, "111");
  sound_at(0);
}

void Opencases::boxop(int index_box) {
  if (index_box != kTovakBox && index_box != kBigBox && index_box != kMegaBox) {
    log("boxop: there is no box " + std::to_string(index_box));
    return;
  }
  // The box's counter, its rewards, the Tovakers it unlocks and the snapshot
  // land together; the reveal starts once they have.
  ProfileChange change(store(), "box");
  draw_and_credit(index_box);
  change.on_committed([this, index_box] { reveal_preamble(index_box); });
  change.on_rolled_back([this] { forget_draw(); });
  change.commit();
}

void Opencases::forget_draw() {
  howmuchpoints = coins = crystals = powerpoints = p = s = z = g = 0;
  ski = 0;
  forpower.clear();
  forzv.clear();
  forgad.clear();
  fornewskin.clear();
  droplist.clear();
}

void Opencases::draw_and_credit(int index_box) {
  ProfileStore& st = store();
  Random& rng = random();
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
    howmuchpoints = draw(amounts.portions);
  } else if (index_box == kBigBox) {
    st.set_int("BigB", add_saturating(st.get_int("BigB"), 1));
    howmuchpoints = draw(amounts.portions);
  } else {
    howmuchpoints = amounts.portions.lo;  // always one, and no draw for it
    st.set_int("TovakB", add_saturating(st.get_int("TovakB"), 1));
  }

  // One gate, one gadget and one star-power draw for the whole box.
  const int gate = draw(kGateDraw);
  const int gadget_draw = draw(kGadgetDraw);
  const int star_draw = draw(kStarPowerDraw);

  if (shop) {
    for (const Tovakers& t : shop->knifelist) {
      if (t.bought) {
        if (gadget_allowed(index_box, gadget_draw) && gadget_candidate(t)) forgad.push_back(t.knifeID);
        if (powerpoint_candidate(t)) forpower.push_back(t.knifeID);
        else if (starpower_candidate(t) && starpower_allowed(index_box, star_draw)) forzv.push_back(t.knifeID);
      } else if (index_box != kTovakBox) {
        // Every not-owned Tovaker takes its draw, whether or not the gate passed.
        const int rarity = draw(kRarityDraw);
        if (new_tovaker_gate(index_box, gate) && in_rarity_band(index_box, t.type, rarity))
          fornewskin.push_back(t.knifeID);
      }
    }
  }

  s = rng.random_int(0, list_size(fornewskin));
  z = rng.random_int(0, list_size(forzv));
  g = rng.random_int(0, list_size(forgad));

  if (coins == 0) {
    coins = draw(amounts.coins);
    droplist.push_back({0, coins, -1, word(kCoinsWord), coins_sp});
    if (menu) menu->MoneyAdd(coins);
  }

  if (crystals == 0 && amounts.gems.count() > 0) {
    crystals = draw(amounts.gems);
    droplist.push_back({1, crystals, -1, word(kGemsWord), cryst_sp});
    if (menu) menu->GmesAdd(crystals);
  }

  if (powerpoints == 0 && !forpower.empty()) {
    for (int k = 0; k < howmuchpoints; ++k) {
      p = rng.random_int(0, list_size(forpower));
      powerpoints = draw(amounts.powerpoints);
      const int who = forpower[static_cast<std::size_t>(p)];
      droplist.push_back({k + 2, powerpoints, who, word(kPowerPointsWord), picture_named(sprites, name_of(shop, who))});
      if (shop) shop->poweradd(who, powerpoints);
    }
  }

  if (!forgad.empty()) {
    const int who = forgad[static_cast<std::size_t>(g)];
    const std::string name = name_of(shop, who);
    droplist.push_back({static_cast<int>(droplist.size()) + 1, -1, -3, name, picture_named(sprites, name)});
    if (shop) shop->gadjetadd(who);
  }

  if (!forzv.empty()) {
    const int who = forzv[static_cast<std::size_t>(z)];
    const std::string name = name_of(shop, who);
    droplist.push_back({static_cast<int>(droplist.size()) + 1, -2, -2, name, picture_named(sprites, name)});
    if (shop) shop->starpoweradd(who);
  }

  if (!fornewskin.empty()) {
    const int who = fornewskin[static_cast<std::size_t>(s)];
    const std::string name = name_of(shop, who);
    droplist.push_back({static_cast<int>(droplist.size()) + 1, 1, -1, name, picture_named(afters, name)});
    if (shop) shop->addtounlock(who);
  }

  ski = static_cast<int>(droplist.size());
}

// ---------------------------------------------------------------- the tap

void Opencases::Skip() {
  hide(particlecoins);
  hide(lightcoinsend);
  hide(shadowpersdrop);
  if (trophy) {
    trophy = false;
    CloseAll();
    return;
  }
  show(DropIm);
  hide(afterpersonttr);
  hide(persanimobj);
  if (afterpersonttr) {
    const std::vector<SceneObject*> models = afterpersonttr->children();
    for (SceneObject* m : models)
      if (!is_fixed_holder_content(*m)) scene().destroy(m);
  }
  hide(perscont);
  if (boxopen) {
    start_routine(anim1(), "anim1");
    start_routine(tapskipact(), "tapskipact");
    return;
  }
  if (ski == 0) {
    if (readyclose) {
      CloseAll();
    } else {
      start_routine(tapskipact(), "tapskipact");
      WhatGot();
    }
    return;
  }
  if (readyclose) {
    CloseAll();
    return;
  }

  ski -= 1;
  powerpointoff();
  const Drop* line = current_line();
  if (!line) {
    log("Skip: no reward line " + std::to_string(sk));
    sk += 1;
    return;
  }
  const Drop shown_line = *line;  // the displays below may touch the list
  if (shown_line.DropID == 0) {
    CoinsDrop(0);
    start_routine(tapskipact(), "tapskipact");
  }
  if (shown_line.DropID == 1) {
    CrystallDrop(0);
    start_routine(tapskipact(), "tapskipact");
  }
  if (shown_line.pointswho != -1 && shown_line.pointswho != -2 && shown_line.pointswho != -3 && !forpower.empty())
    power_point_line(shown_line);
  if (shown_line.pointswho == -2) card_line(shown_line, true);
  if (shown_line.pointswho == -3) card_line(shown_line, false);
  if (shown_line.howmuch == 1) PersDrop(-1, 0);
  sk += 1;
}

// ---------------------------------------------------------------- line displays

void Opencases::coins_or_gems_line(bool gems) {
  powerpointoff();
  show(DropIm);
  show(particlecoins);
  if (particlecoins) particlecoins->play_particles();
  show(lightcoinsend);
  hide(shadowpersdrop);
  sound_at(2);
  if (gems) play(dropmenuanim, "333");
}

void Opencases::CoinsDrop(int skolko) { single_reward(skolko, false, "CoinsDrop"); }

void Opencases::CrystallDrop(int skolko) { single_reward(skolko, true, "CrystallDrop"); }

// A single coin or gem reward on the reveal screen. 0 shows the box's own line.
void Opencases::single_reward(int skolko, bool gems, const char* what) {
  if (skolko < 0) {
    log(std::string(what) + ": refused a negative amount " + std::to_string(skolko));
    return;
  }
  if (skolko == 0) {
    coins_or_gems_line(gems);
    if (const Drop* line = current_line()) {
      set_picture(DropIm, line->img);
      set_label(name_drop, line->DropName);
      amount_label(line->howmuch);
    }
    return;
  }
  single_amount(skolko, gems);
}

// A single reward of coins or gems from the road, the pass or an ad.
void Opencases::single_amount(int skolko, bool gems) {
  ProfileChange change(store(), gems ? "gems" : "coins");
  if (MajorSc* menu = slots().mainMenu.get()) {
    if (gems) menu->GmesAdd(skolko);
    else menu->MoneyAdd(skolko);
  }
  change.on_committed([this, skolko, gems] { present_amount(skolko, gems); });
  change.commit();
}

void Opencases::present_amount(int skolko, bool gems) {
  powerpointoff();
  show(DropIm);
  show(particlecoins);
  if (particlecoins) particlecoins->play_particles();
  show(lightcoinsend);
  hide(shadowpersdrop);
  sound_at(2);
  show(FinishPanDrop);
  show(DropContent);
  play(dropmenuanim, "333");
  BackGroundCheck(backcoin, gems ? col(0, 54, 176, 255) : col(1, 43, 163, 255));
  set_picture(FinishPanDrop, Picture(), col(0, 72, 177));
  hide(lightmain);
  hide(lightdop);
  show(shadow);
  boxopen = false;
  hide(ostalospan);
  set_picture(DropIm, gems ? cryst_sp : coins_sp);
  localized_label(name_drop, gems ? kGemsWord : kCoinsWord);
  trophy = true;
  set_label(howmuch, "x " + std::to_string(skolko));
}

void Opencases::power_point_line(const Drop& line) {
  start_routine(tapskipact(), "tapskipact");
  hide(shadow);
  play(dropmenuanim, "444");
  sound_at(3);
  play(lightpowback, "lightpowkrut");
  tint(FinishPanDrop, col(92, 72, 215));
  set_picture(DropIm, line.img);
  set_label(name_drop, line.DropName);
  amount_label(line.howmuch);
  hide(backgroundpan);
  clear_background_copy();
  for (SceneObject* o : powerpointspan) show(o);
  set_label(powerwho, name_of(slots().knifeshop.get(), line.pointswho));
}

// The star-power or gadget card.
void Opencases::card_line(const Drop& line, bool star) {
  powerpointoff();
  BackGroundCheck(star ? backzv : backgad, col(255, 255, 255, 209));
  set_picture(FinishPanDrop, gradientsp);
  start_routine(tapskipact(), "tapskipact");
  show(zvsilapan);
  const std::vector<int>& list = star ? forzv : forgad;
  const int pick = star ? z : g;
  const MainShop* shop = slots().knifeshop.get();
  if (pick >= 0 && static_cast<std::size_t>(pick) < list.size()) {
    if (const Tovakers* t = tovaker_at(shop, list[static_cast<std::size_t>(pick)])) {
      if (auto* info = slots().personsInfo.get()) info->FillOpisPers(t->knifeID);
      set_label(zvsilawho, t->weapName);
    }
  }
  play(dropmenuanim, "555");
  sound(gadget);
  set_label(name_drop, "");
  set_label(howmuch, "");
  set_picture(Zvsilaimg, line.img);
  localized_label(zvsilatext, star ? kStarPowerWord : kGadgetWord);
  set_picture(DropIm, star ? zvsilasprite : gadjetsp);
  hide(shadow);
}

// ---------------------------------------------------------------- presenting a Tovaker

void Opencases::place_model(const SceneObject& tmpl) {
  if (!afterpersonttr) return;
  SceneObject& model = scene().instantiate(tmpl, afterpersonttr, afterpersonttr->world_position());
  model.rotation = {};
  if (Behaviour* spin = model.behaviour("rotate")) spin->enabled = true;
  start_routine(rotateon(&model), "rotateon");
}

void Opencases::place_models(const std::string& name) {
  if (MajorSc* menu = slots().mainMenu.get())
    for (SceneObject* tmpl : menu->shopModels)
      if (tmpl && tmpl->name == name) place_model(*tmpl);
}

void Opencases::rarity_presentation(const std::string& type) {
  const RarityLook* look = rarity_look(type);
  if (!look) return;
  if (look->backdrop_picture) set_picture(FinishPanDrop, this->*(look->backdrop_picture));
  else tint(FinishPanDrop, look->backdrop);
  if (look->lightend_shown) tint(lightend, look->lightend);
  else hide(lightend);
  if (look->lightend2_picture)
    set_picture(lightend2, this->*(look->lightend2_picture), col(255, 255, 255, look->lightend2_alpha));
  else
    hide(lightend2);
  if (perscountiz) {
    if (!perscountiz->text) perscountiz->text.emplace();
    perscountiz->text->color = look->count_color;
  }
  if (look->green_background) BackGroundCheck(backgroundgreen, col(61, 216, 52, 228));
  if (look->particles) {
    show(particledroppers);
    if (particledroppers) particledroppers->play_particles();
  }
  if (look->stars) {
    show(starpart);
    if (starpart) starpart->play_particles();
  }
  if (look->rating)
    if (MajorSc* menu = slots().mainMenu.get()) menu->ocenka = true;
  if (look->clip < typepers.size()) sound(typepers[look->clip]);
}

void Opencases::PersDrop(int whois, int skins) {
  MainShop* shop = slots().knifeshop.get();
  MajorSc* menu = slots().mainMenu.get();
  ProfileStore& st = store();

  // Who is presented, checked before anything changes on screen.
  int id = whois;
  if (whois == -1) {
    if (s < 0 || static_cast<std::size_t>(s) >= fornewskin.size()) {
      log("PersDrop: this opening has no new Tovaker");
      return;
    }
    id = fornewskin[static_cast<std::size_t>(s)];
  } else if (whois < -1) {
    log("PersDrop: no Tovaker " + std::to_string(whois));
    return;
  }
  const Tovakers* found = tovaker_at(shop, id);
  if (!found) {
    log("PersDrop: no Tovaker " + std::to_string(id));
    return;
  }
  if (whois >= 0 && (skins < 0 || static_cast<std::size_t>(skins) >= found->skins.size())) {
    log("PersDrop: Tovaker " + std::to_string(id) + " has no skin " + std::to_string(skins));
    return;
  }
  const Tovakers t = *found;  // the roster may be rebuilt while presenting

  // A Tovaker from the road or the pass is unlocked, with the claim that
  // gave it, before it is presented; only one that has a model to present.
  static const std::vector<SceneObject*> kNoModels;
  const std::vector<SceneObject*>& models = menu ? menu->shopModels : kNoModels;
  const bool has_model = std::any_of(models.begin(), models.end(),
                                     [&t](const SceneObject* m) { return m && m->name == t.weapName; });
  if (whois >= 0 && (ProfileChange::open() || (skins == 0 && has_model))) {
    ProfileChange change(st, "Tovaker");
    if (skins == 0 && has_model && shop) shop->addtounlock(whois);
    change.on_committed([this, whois, skins, t] { present_tovaker(whois, skins, t); });
    change.commit();
    return;
  }
  present_tovaker(whois, skins, t);
}

void Opencases::present_tovaker(int whois, int skins, const Tovakers& t) {
  MainShop* shop = slots().knifeshop.get();
  MajorSc* menu = slots().mainMenu.get();
  ProfileStore& st = store();
  const int id = whois == -1 && s >= 0 && static_cast<std::size_t>(s) < fornewskin.size()
                     ? fornewskin[static_cast<std::size_t>(s)]
                     : whois;
  if (st.get_int("Music") != 1) music_db(-20);
  hide(LightTrophy);
  hide(LightTovak);
  start_routine(taptoskipoff(), "taptoskipoff");
  powerpointoff();
  set_picture(FinishPanDrop, Picture(), col(6, 135, 255));
  hide(shadow);
  show(afterpersonttr);
  show(perscont);
  show(persanimobj);
  hide(backgroundpan);
  clear_background_copy();
  hide(DropIm);

  static const std::vector<Picture> kNoPictures;
  const std::vector<Picture>& afters = menu ? menu->shopAfters : kNoPictures;
  const int language = language_index(st.get_string("Language"));
  auto owned_of_type = [shop, &t, id](bool count_self) {
    int owned = 0, total = 0;
    for (const Tovakers& o : shop->knifelist) {
      if (o.type != t.type) continue;
      ++total;
      if (o.bought || (count_self && o.knifeID == id)) ++owned;
    }
    return std::pair{owned, total};
  };

  if (whois == -1) {
    // The box's new Tovaker, already unlocked by boxop.
    show(shadowpersdrop);
    play(dropmenuanim, "666");
    place_models(t.weapName);
    play(lightendback, "lightpowkrut");
    show(lightend);
    show(lightend2);
    rarity_presentation(t.type);
    set_picture(persmat, picture_named(afters, t.weapName));
    set_label(persname, t.weapName);
    if (const RarityLook* look = rarity_look(t.type); look && language >= 0) {
      auto [owned, total] = owned_of_type(true);
      set_label(perscountiz, std::to_string(owned) + "/" + std::to_string(total) +
                                 (language == 1 ? look->suffix_ru : look->suffix_en));
    }
    if (auto* info = slots().personsInfo.get()) info->FillOpisPers(t.knifeID);
    hide(zvsilapan);
    set_label(name_drop, "");
    set_label(howmuch, "");
    return;
  }

  // A Tovaker (skins = 0) or one of its skins from the road, the pass or the skin shop.
  show(FinishPanDrop);
  static const std::vector<SceneObject*> kNoModels;
  const std::vector<SceneObject*>& models = menu ? menu->shopModels : kNoModels;
  if (skins != 0) {
    const std::string& skin = t.skins[static_cast<std::size_t>(skins)];
    for (SceneObject* tmpl : models) {
      if (!tmpl || tmpl->name != skin) continue;
      show(shadowpersdrop);
      play(dropmenuanim, "666");
      place_model(*tmpl);
    }
    set_picture(persmat, picture_named(afters, skin));
    hide(perscountiz);
  } else {
    // Only a Tovaker that has a model to present is unlocked.
    for (SceneObject* tmpl : models) {
      if (!tmpl || tmpl->name != t.weapName) continue;
      show(shadowpersdrop);
      play(dropmenuanim, "666");
      place_model(*tmpl);
      set_picture(persmat, picture_named(afters, t.weapName));
    }
    show(perscountiz);
  }
  show(DropContent);
  play(lightendback, "lightpowkrut");
  show(lightend);
  show(lightend2);
  rarity_presentation(t.type);
  set_label(persname, t.skins[static_cast<std::size_t>(skins)]);
  if (language >= 0) {
    auto [owned, total] = owned_of_type(false);
    (void)total;  // the road's collection is always counted out of 10
    set_label(perscountiz,
              std::to_string(owned) + (language == 1 ? "/10 БОЙЦОВ ПУТИ К СЛАВЕ" : "/10 Trophy Road Tovakers"));
  }
  if (auto* info = slots().personsInfo.get()) info->FillOpisPers(whois);
  hide(zvsilapan);
  set_label(name_drop, "");
  set_label(howmuch, "");
  trophy = true;
}

// ---------------------------------------------------------------- summary and closing

void Opencases::WhatGot() {
  sound_at(4);
  hide(particledroppers);
  hide(particlecoins);
  hide(starpart);
  hide(backgroundpan);
  clear_background_copy();
  show(lightend);
  show(lightend2);
  play(contentendanim, "contentend");
  play(lightendback, "lightpowkrut");
  show(endtxt);
  set_picture(FinishPanDrop, Picture(), col(0, 132, 255));
  tint(lightend, col(0, 168, 247));
  set_picture(lightend2, backblue, col(255, 255, 255, 191));
  hide(DropIm);
  hide(DropContent);
  show(ContentEnd);
  hide(ostalospan);

  MajorSc* menu = slots().mainMenu.get();
  const MainShop* shop = slots().knifeshop.get();
  auto tile = [this](std::size_t kind) -> SceneObject* {
    if (kind >= EndPrefab.size() || !EndPrefab[kind] || !ContentEnd) return nullptr;
    SceneObject& t = scene().instantiate(*EndPrefab[kind], ContentEnd, ContentEnd->world_position());
    t.scale = {1, 1, 1};
    t.set_active(true);
    return &t;
  };
  // Tile layout: child 0 the picture, child 1 the amount or name.
  auto fill = [this](SceneObject* t, const Picture* picture, const std::string& text) {
    if (!t) return;
    if (picture) set_picture(t->child(0), *picture);
    set_label(t->child(1), text);
  };
  for (const Drop& line : droplist) {
    if (line.DropID == 0) {
      fill(tile(0), nullptr, std::to_string(coins));
    } else if (line.DropID == 1) {
      fill(tile(1), nullptr, std::to_string(crystals));
    } else if (line.pointswho >= 0) {
      fill(tile(2), &line.img, std::to_string(line.howmuch));
    } else if (line.howmuch == -2) {
      fill(tile(4), &line.img, std::string());
    } else if (line.howmuch == -1) {
      fill(tile(5), &line.img, std::string());
    } else if (line.howmuch == 1) {
      std::string name;
      if (s >= 0 && static_cast<std::size_t>(s) < fornewskin.size())
        name = name_of(shop, fornewskin[static_cast<std::size_t>(s)]);
      const Picture picture = menu ? picture_named(menu->shopSprite, name) : Picture();
      fill(tile(3), &picture, name);
    }
  }
  readyclose = true;
}

void Opencases::CloseAll() {
  sound_at(5);
  for (SceneObject* o : {DropContent, FinishPanDrop, ostalospan, lightend, lightend2, endtxt, particledroppers,
                         particlecoins, starpart})
    hide(o);
  readyclose = false;
  sk = 0;
  ski = 0;

  if (afterpersonttr) {
    const std::vector<SceneObject*> models = afterpersonttr->children();
    for (SceneObject* m : models)
      if (!is_fixed_holder_content(*m)) scene().destroy(m);
  }
  hide(perscont);
  hide(DropContent);

  howmuchpoints = coins = crystals = powerpoints = p = s = 0;
  forpower.clear();
  forzv.clear();
  forgad.clear();
  fornewskin.clear();
  droplist.clear();

  if (ContentEnd) {
    const std::vector<SceneObject*> tiles = ContentEnd->children();
    for (SceneObject* t : tiles) scene().destroy(t);
  }
  hide(ContentEnd);

  MajorSc* menu = slots().mainMenu.get();
  if (shopbuy) {
    if (menu) show(menu->shoppan);
    shopbuy = false;
  }
  if (menu) {
    show(menu->mainmenupan);
    if (shown(menu->shoppan) || shown(menu->roadtotrophypan) || shown(menu->tovakpasspan)) hide(menu->mainmenupan);
  }

  if (AdsManager* ads = slots().adsManager.get(); ads && ads->type().routine("Ads")) ads->start_routine("Ads");

  if (MainShop* shop = slots().knifeshop.get()) {
    shop->Destroychild();
    log("boxop");
    shop->FillList();
  }
  if (menu) menu->LikeCheck(2);
  if (store().get_int("Music") != 1) music_db(-5);

  if (take_bundle_flag(slots().bundleGenerator.get())) call_by_name(scene(), "ShopBuy", "ScrollToLeft", {});
  scene().ambient_sky = Color{1, 1, 1, 1};
  scene().ambient_equator = Color{1, 1, 1, 1};
  show(LightTrophy);
  show(LightTovak);

  if (menu) {
    menu->start_routine("coinsanim");
    menu->start_routine("gemsanim");
  }
}

// ---------------------------------------------------------------- timed sequences

Routine Opencases::anim1() {
  set_label(name_drop, "");
  show(lightdop);
  play(dropmenuanim, "222");
  sound_at(1);
  co_await seconds(0.3);
  start_routine(TapToOpen(), "TapToOpen");
}

Routine Opencases::TapToOpen() {
  play(dropmenuanim, "333");
  BackGroundCheck(backcoin, col(1, 43, 163, 255));
  set_picture(FinishPanDrop, Picture(), col(0, 72, 177));
  show(ostalospan);
  hide(lightmain);
  hide(lightdop);
  show(shadow);
  boxopen = false;
  show(howost);
  Skip();  // the first line follows the opening by itself
  co_await next_frame();
}

Routine Opencases::tapskipact() {
  hide(TapToSkip);
  co_await seconds(0.4);
  show(TapToSkip);
}

Routine Opencases::taptoskipoff() {
  hide(TapToSkip);
  co_await seconds(4);
  show(TapToSkip);
}

Routine Opencases::rotateon(SceneObject* a) {
  if (!a) co_return;
  const SceneObject::Id id = a->id();
  if (a->animator) a->animator->enabled = false;
  if (Behaviour* spin = a->behaviour("RotateController")) spin->enabled = false;
  co_await seconds(3);
  if (SceneObject* model = scene().get(id); model && model->animator) model->animator->enabled = true;
}

}  // namespace plonky
