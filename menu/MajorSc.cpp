#include "menu/MajorSc.h"

#include <cstdlib>

#include "core/localized_text.h"
#include "core/saturating.h"

namespace plonky {

void MajorSc::describe(Describe<MajorSc>& d) {
  d.field("moneytxt", &MajorSc::moneytxt)
      .field("moneyshop", &MajorSc::moneyshop)
      .field("moneypers", &MajorSc::moneypers)
      .field("moneytovak", &MajorSc::moneytovak)
      .field("crystalstxt", &MajorSc::crystalstxt)
      .field("crystallshop", &MajorSc::crystallshop)
      .field("crystaltovak", &MajorSc::crystaltovak)
      .field("value", &MajorSc::value)
      .field("oldvalue", &MajorSc::oldvalue)
      .field("valuegems", &MajorSc::valuegems)
      .field("oldgems", &MajorSc::oldgems)
      .field("Notification", &MajorSc::Notification)
      .field("PlayModeOn", &MajorSc::PlayModeOn)
      .field("PlayModeOff", &MajorSc::PlayModeOff)
      .field("ContentModeChoose", &MajorSc::ContentModeChoose)
      .field("modename", &MajorSc::modename)
      .field("logomodemenu", &MajorSc::logomodemenu)
      .field("logomodesim", &MajorSc::logomodesim)
      .field("likepan", &MajorSc::likepan)
      .field("howmuchplays", &MajorSc::howmuchplays)
      .field("howmuchplastxt", &MajorSc::howmuchplastxt)
      .field("mainmenupan", &MajorSc::mainmenupan)
      .field("shoppan", &MajorSc::shoppan)
      .field("shopSprite", &MajorSc::shopSprite)
      .field("shopAfters", &MajorSc::shopAfters)
      .field("shopModels", &MajorSc::shopModels)
      .op("MoneyAdd", &MajorSc::MoneyAdd)
      .op("GmesAdd", &MajorSc::GmesAdd)
      .op("checkmoneyandgems", &MajorSc::checkmoneyandgems)
      .op("NotificationStart", &MajorSc::NotificationStart)
      .op("OpenModeChoose", &MajorSc::OpenModeChoose)
      .op("CloseModeChoose", &MajorSc::CloseModeChoose)
      .op("CheckActiveMode", &MajorSc::CheckActiveMode)
      .routine("coinsanim", &MajorSc::coinsanim)
      .routine("gemsanim", &MajorSc::gemsanim);
}

void MajorSc::on_register() {
  slots().mainMenu.claim(this, log_sink());
  shopSprite = scene().pictures("MiniIcoMenu/");
  shopAfters = scene().pictures("Afters/");
  shopModels = scene().templates("Models/");
}

void MajorSc::on_start() {
  hide(likepan);
  // The play counter starts at 4 unless the trophy road has raised the multiplier.
  if (!store().has_key("MultP")) {
    howmuchplays = 4;
    store().set_int("HowMuchPlays", 4);
    set_label(howmuchplastxt, "x4");
  }
  howmuchplays = store().get_int("HowMuchPlays");
  set_label(howmuchplastxt, "x" + std::to_string(howmuchplays));
  CheckActiveMode();
}

void MajorSc::on_destroy() { slots().mainMenu.release(this); }

void MajorSc::MoneyAdd(int howmuch) {
  value = howmuch;
  oldvalue = store().get_int("Coins");
  store().set_int("Coins", add_saturating(oldvalue, howmuch));
}

void MajorSc::GmesAdd(int howmuch) {
  valuegems = howmuch;
  oldgems = store().get_int("Crystals");
  store().set_int("Crystals", add_saturating(oldgems, howmuch));
}

void MajorSc::checkmoneyandgems() {
  const std::string coins = std::to_string(store().get_int("Coins"));
  const std::string gems = std::to_string(store().get_int("Crystals"));
  for (SceneObject* l : coin_labels()) set_label(l, coins);
  for (SceneObject* l : gem_labels()) set_label(l, gems);
}

Routine MajorSc::coinsanim() { return CountUp(value, oldvalue, "Coins", coin_labels()); }
Routine MajorSc::gemsanim() { return CountUp(valuegems, oldgems, "Crystals", gem_labels()); }

Routine MajorSc::CountUp(int delta, int before, const char* key, std::vector<SceneObject*> labels) {
  const long long size = std::llabs(static_cast<long long>(delta));
  const double step = size < 25 ? 0.05 : 0.01;
  if (size > 500) {
    for (SceneObject* l : labels) set_label(l, std::to_string(store().get_int(key)));
    checkmoneyandgems();
    co_return;
  }
  if (delta > 0) {
    for (long long i = 0; i < delta; ++i) {
      for (SceneObject* l : labels) set_label(l, std::to_string(static_cast<long long>(before) + i));
      co_await seconds(step);
    }
  } else {
    for (long long i = 0; i < -static_cast<long long>(delta); ++i) {
      if (static_cast<long long>(before) - i >= 0)
        for (SceneObject* l : labels) set_label(l, std::to_string(static_cast<long long>(before) - i));
      co_await seconds(step);
    }
  }
  checkmoneyandgems();
}

void MajorSc::NotificationStart(std::string text) { start_routine(Toast(std::move(text)), "Notification"); }

Routine MajorSc::Toast(std::string text) {
  if (!Notification) co_return;
  SceneObject& toast = scene().instantiate(*Notification, &object(), object().world_position());
  toast.set_active(true);
  toast.set_last_sibling();
  toast.scale = {1, 1, 1};
  if (SceneObject* label = toast.child(0)) label->set_text(std::move(text));
  const SceneObject::Id id = toast.id();
  co_await seconds(5);
  scene().destroy(scene().get(id));
}

void MajorSc::OpenModeChoose() {
  for (SceneObject* o : PlayModeOn) show(o);
  for (SceneObject* o : PlayModeOff) hide(o);
}

void MajorSc::CloseModeChoose() {
  for (SceneObject* o : PlayModeOn) hide(o);
  for (SceneObject* o : PlayModeOff) show(o);
}

void MajorSc::CheckActiveMode() {
  if (store().has_key("PlayMode")) {
    SceneObject* button = ContentModeChoose ? ContentModeChoose->child(static_cast<std::size_t>(
                                                  std::max(0, store().get_int("PlayMode"))))
                                            : nullptr;
    if (!button || store().get_int("PlayMode") < 0) {
      log("CheckActiveMode: no mode button " + std::to_string(store().get_int("PlayMode")));
      return;
    }
    set_label(modename, label_of(button->child(1)));
    SceneObject* logo = button->child(0);
    const Picture picture = logo && logo->image ? logo->image->picture : Picture();
    for (SceneObject* target : {logomodemenu, logomodesim})
      if (target) {
        if (!target->image) target->image.emplace();
        target->image->picture = picture;
      }
    return;
  }
  store().set_int("PlayMode", 0);
  const std::string lang = store().get_string("Language");
  if (lang == "Russian") set_label(modename, defaultModeNameRu);
  else if (language_index(lang) >= 0) set_label(modename, "VEV AZIZ");
}

}  // namespace plonky
