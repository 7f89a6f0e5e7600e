#include "boxes/TovakerReveal.h"

#include <algorithm>
#include <utility>
#include <string_view>

#include "boxes/BoxRewards.h"
#include "boxes/Opencases.h"
#include "boxes/reveal_helpers.h"
#include "core/ProfileChange.h"
#include "core/TextTable.h"
#include "effects/rotate.h"
#include "menu/MajorSc.h"
#include "roster/InfoPers.h"
#include "roster/MainShop.h"

namespace plonky {

using namespace boxrules;

using reveal::col;
using reveal::tovaker_at;

namespace {

const Color kWhite{};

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
  const char* collected;  // text id of the collection count: "{owned}/{total} ... Tovakers"
};

const RarityLook kRarityLooks[] = {
    {"blue", nullptr, col(0, 132, 255), true, col(0, 168, 247), &Opencases::backblue, 191, col(0, 132, 255), false,
     false, false, false, 0, "reveal.collected.blue"},
    {"dblue", nullptr, col(0, 132, 255), true, col(0, 168, 247), &Opencases::backblue, 191, col(0, 132, 255), false,
     false, false, false, 1, "reveal.collected.dblue"},
    {"green", &Opencases::backgreen, kWhite, false, kWhite, nullptr, 0, col(99, 230, 100), true, false, false, false,
     2, "reveal.collected.green"},
    {"purple", nullptr, col(244, 55, 245), true, col(255, 62, 255), &Opencases::backpurple, 125, col(239, 77, 255),
     false, true, false, true, 3, "reveal.collected.purple"},
    {"red", nullptr, col(229, 4, 0), true, col(252, 125, 39), &Opencases::backred, 121, col(229, 4, 0), false, true,
     false, true, 4, "reveal.collected.red"},
    {"yellow", nullptr, col(255, 240, 14), true, col(251, 252, 10), &Opencases::backyellow, 191, col(255, 240, 14),
     false, true, true, true, 5, "reveal.collected.yellow"},
    {"rainbow", &Opencases::backhrom, kWhite, false, kWhite, &Opencases::backhrom2, 110, col(250, 145, 38), false,
     true, false, true, 5, "reveal.collected.rainbow"},
};

// "3/10 Trophy Road Tovakers" in the language of index `language` (one of the 13).
std::string collected_line(const char* id, int language, int owned, int total) {
  const char* line = text(id).texts[static_cast<std::size_t>(language)];
  std::string out = line ? line : "";
  for (const auto& [marker, value] : {std::pair<std::string_view, int>{"{owned}", owned}, {"{total}", total}})
    if (const auto at = out.find(marker); at != std::string::npos) out.replace(at, marker.size(), std::to_string(value));
  return out;
}

// The count sits on the reveal's dark navy plate, where the deep rarity
// colours (blue, red) hardly read: it is drawn in the colour's light variant,
// half way to white, which keeps the rarity's hue.
Color light_variant(Color c) { return Color{(c.r + 1.f) / 2.f, (c.g + 1.f) / 2.f, (c.b + 1.f) / 2.f, c.a}; }

const RarityLook* rarity_look(const std::string& type) {
  for (const RarityLook& r : kRarityLooks)
    if (type == r.type) return &r;
  return nullptr;
}

}  // namespace

void TovakerReveal::place_model(const SceneObject& tmpl) {
  if (!b.afterpersonttr) return;
  SceneObject& model = b.scene().instantiate(tmpl, b.afterpersonttr, b.afterpersonttr->world_position());
  model.rotation = {};
  if (auto* spin = model.get<rotate>()) spin->enabled = true;
  b.start_routine(b.rotateon(&model), "rotateon");
}

void TovakerReveal::place_models(const std::string& name) {
  if (MajorSc* menu = slots().mainMenu.get())
    for (SceneObject* tmpl : menu->shopModels)
      if (tmpl && tmpl->name == name) place_model(*tmpl);
}

void TovakerReveal::rarity_presentation(const std::string& type) {
  const RarityLook* look = rarity_look(type);
  if (!look) return;
  if (look->backdrop_picture) b.set_picture(b.FinishPanDrop, b.*(look->backdrop_picture));
  else b.tint(b.FinishPanDrop, look->backdrop);
  if (look->lightend_shown) b.tint(b.lightend, look->lightend);
  else hide(b.lightend);
  if (look->lightend2_picture)
    b.set_picture(b.lightend2, b.*(look->lightend2_picture), col(255, 255, 255, look->lightend2_alpha));
  else
    hide(b.lightend2);
  if (b.perscountiz) {
    if (!b.perscountiz->text) b.perscountiz->text.emplace();
    b.perscountiz->text->color = light_variant(look->count_color);
  }
  if (look->green_background) b.BackGroundCheck(b.backgroundgreen, col(61, 216, 52, 228));
  if (look->particles) {
    show(b.particledroppers);
    if (b.particledroppers) b.particledroppers->play_particles();
  }
  if (look->stars) {
    show(b.starpart);
    if (b.starpart) b.starpart->play_particles();
  }
  if (look->rating)
    if (MajorSc* menu = slots().mainMenu.get()) menu->ocenka = true;
  if (look->clip < b.typepers.size()) b.sound(b.typepers[look->clip]);
}

void TovakerReveal::present(int whois, int skins) {
  MainShop* shop = slots().knifeshop.get();
  MajorSc* menu = slots().mainMenu.get();

  // Who is presented, checked before anything changes on screen.
  int id = whois;
  if (whois == -1) {
    if (b.s < 0 || static_cast<std::size_t>(b.s) >= b.fornewskin.size()) {
      b.log("PersDrop: this opening has no new Tovaker");
      return;
    }
    id = b.fornewskin[static_cast<std::size_t>(b.s)];
  } else if (whois < -1) {
    b.log("PersDrop: no Tovaker " + std::to_string(whois));
    return;
  }
  const Tovakers* found = tovaker_at(shop, id);
  if (!found) {
    b.log("PersDrop: no Tovaker " + std::to_string(id));
    return;
  }
  if (whois >= 0 && (skins < 0 || static_cast<std::size_t>(skins) >= found->skins.size())) {
    b.log("PersDrop: Tovaker " + std::to_string(id) + " has no skin " + std::to_string(skins));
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
    // It never builds on a change still on its way to the disk: it waits for the answer.
    const bool unlock = skins == 0 && has_model;
    ProfileChange::when_settled("Tovaker", [&b = b, whois, skins, t, unlock] {
      TovakerReveal(b).unlock_and_present(whois, skins, t, unlock);
    });
    return;
  }
  present_tovaker(whois, skins, t);
}

void TovakerReveal::unlock_and_present(int whois, int skins, const Tovakers& t, bool unlock) {
  ProfileChange change(b.store(), "Tovaker");
  if (MainShop* shop = slots().knifeshop.get(); unlock && shop) shop->addtounlock(whois);
  change.on_committed([&b = b, whois, skins, t] { TovakerReveal(b).present_tovaker(whois, skins, t); });
  change.commit();
}

void TovakerReveal::present_tovaker(int whois, int skins, const Tovakers& t) {
  MainShop* shop = slots().knifeshop.get();
  MajorSc* menu = slots().mainMenu.get();
  ProfileStore& st = b.store();
  const int id = whois == -1 && b.s >= 0 && static_cast<std::size_t>(b.s) < b.fornewskin.size()
                     ? b.fornewskin[static_cast<std::size_t>(b.s)]
                     : whois;
  if (st.get_int("Music") != 1) b.music_db(-20);
  hide(b.LightTrophy);
  hide(b.LightTovak);
  b.start_routine(b.taptoskipoff(), "taptoskipoff");
  b.powerpointoff();
  b.set_picture(b.FinishPanDrop, Picture(), col(6, 135, 255));
  hide(b.shadow);
  b.cover_top_bar();
  show(b.afterpersonttr);
  show(b.perscont);
  show(b.persanimobj);
  hide(b.backgroundpan);
  b.clear_background_copy();
  hide(b.DropIm);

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
    // The box's new Tovaker, already unlocked by b.boxop.
    // A model stands on its own painted ground shadow: the round one (shadowpersdrop) stays hidden.
    b.play(b.dropmenuanim, "666");
    place_models(t.weapName);
    b.play(b.lightendback, "lightpowkrut");
    show(b.lightend);
    show(b.lightend2);
    rarity_presentation(t.type);
    b.set_picture(b.persmat, picture_named(afters, t.weapName));
    set_label(b.persname, t.weapName);
    if (const RarityLook* look = rarity_look(t.type); look && language >= 0) {
      auto [owned, total] = owned_of_type(true);
      set_label(b.perscountiz, collected_line(look->collected, language, owned, total));
    }
    if (auto* info = slots().personsInfo.get()) info->FillOpisPers(t.knifeID);
    hide(b.zvsilapan);
    set_label(b.name_drop, "");
    set_label(b.howmuch, "");
    return;
  }

  // A Tovaker (skins = 0) or one of its skins from the road, the pass or the skin shop.
  show(b.FinishPanDrop);
  static const std::vector<SceneObject*> kNoModels;
  const std::vector<SceneObject*>& models = menu ? menu->shopModels : kNoModels;
  if (skins != 0) {
    const std::string& skin = t.skins[static_cast<std::size_t>(skins)];
    for (SceneObject* tmpl : models) {
      if (!tmpl || tmpl->name != skin) continue;
      b.play(b.dropmenuanim, "666");
      place_model(*tmpl);
    }
    b.set_picture(b.persmat, picture_named(afters, skin));
    hide(b.perscountiz);
  } else {
    // Only a Tovaker that has a model to present is unlocked.
    for (SceneObject* tmpl : models) {
      if (!tmpl || tmpl->name != t.weapName) continue;
      b.play(b.dropmenuanim, "666");
      place_model(*tmpl);
      b.set_picture(b.persmat, picture_named(afters, t.weapName));
    }
    show(b.perscountiz);
  }
  show(b.DropContent);
  b.play(b.lightendback, "lightpowkrut");
  show(b.lightend);
  show(b.lightend2);
  rarity_presentation(t.type);
  set_label(b.persname, t.skins[static_cast<std::size_t>(skins)]);
  if (language >= 0) {
    // Counted over the roster's Tovakers of its rarity, in that rarity's words
    // (the road's own blue ones read "Trophy Road Tovakers").
    auto [owned, total] = owned_of_type(false);
    const RarityLook* look = rarity_look(t.type);
    set_label(b.perscountiz, collected_line(look ? look->collected : "reveal.collected.blue", language, owned, total));
  }
  if (auto* info = slots().personsInfo.get()) info->FillOpisPers(whois);
  hide(b.zvsilapan);
  set_label(b.name_drop, "");
  set_label(b.howmuch, "");
  b.trophy = true;
}

}  // namespace plonky
