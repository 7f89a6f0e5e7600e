/*
 * Runs the main menu around a match: the coin and gem counters, the choice of a mini-game, its
 * result and payout, the sliding panels and prompts, and the account reset. Totals and choices
 * live in the key store, from which the counter labels are redrawn. A match goes from ChooseMode
 * through SimulationLoad to the mini-game manager; GameResult fills in the result board and hands
 * the score to pay_match, which credits it, and then ExitResults returns to the menu or PlayAgain
 * starts over. MoneyAdd must run before coinsanim, since it leaves behind the amounts the
 * animation counts through.
 */
#include "menu/MajorSc.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "boxes/AdsManager.h"
#include "core/ProfileChange.h"
#include "core/SavingLoading.h"
#include "effects/MenuChanger.h"
#include "effects/RotateController.h"
#include "menu/ResultLines.h"
#include "minigames/MiniGameManager.h"
#include "core/TextTable.h"
#include "core/localized_text.h"
#include "core/saturating.h"
#include "roster/MainShop.h"
#include "tracks/roadtotrophy.h"

namespace plonky {

namespace {


// What the developer unlock adds per roster entry, to coins and to gems alike.
constexpr std::int64_t kUnlockBonus = 1'000'000;

}  // namespace

// The model is expected as the third child of `area`, so two children or fewer mean there is none
// to switch. False tells the caller that nothing changed for want of the area, the child or its
// RotateController.
bool set_selected_model_spin(SceneObject* area, bool on) {
  if (!area || area->child_count() <= 2) return false;
  auto* spin = area->child(2)->get<RotateController>();
  if (!spin) return false;
  spin->enabled = on;
  return true;
}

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
      .field("rightmenu", &MajorSc::rightmenu)
      .field("rmenu", &MajorSc::rmenu)
      .field("right", &MajorSc::right)
      .field("chatpan", &MajorSc::chatpan)
      .field("chatanim", &MajorSc::chatanim)
      .field("likepan", &MajorSc::likepan)
      .field("ocenka", &MajorSc::ocenka)
      .field("policy", &MajorSc::policy)
      .field("noverspan", &MajorSc::noverspan)
      .field("resetpan", &MajorSc::resetpan)
      .field("resetcups", &MajorSc::resetcups)
      .field("resetcoins", &MajorSc::resetcoins)
      .field("resetgems", &MajorSc::resetgems)
      .field("resettovaker", &MajorSc::resettovaker)
      .field("resetall", &MajorSc::resetall)
      .field("resettoggles", &MajorSc::resettoggles)
      .field("howmuchplays", &MajorSc::howmuchplays)
      .field("howmuchplastxt", &MajorSc::howmuchplastxt)
      .field("simulationOff", &MajorSc::simulationOff)
      .field("Resultssimpan", &MajorSc::Resultssimpan)
      .field("coinsmatch", &MajorSc::coinsmatch)
      .field("cupsmatch", &MajorSc::cupsmatch)
      .field("tokenmatch", &MajorSc::tokenmatch)
      .field("ResultMenu", &MajorSc::ResultMenu)
      .field("rankpanmenu", &MajorSc::rankpanmenu)
      .field("animtrophies", &MajorSc::animtrophies)
      .field("animtokens", &MajorSc::animtokens)
      .field("animtrtxt", &MajorSc::animtrtxt)
      .field("animtoktxt", &MajorSc::animtoktxt)
      .field("Anim_Source", &MajorSc::Anim_Source)
      .field("trophies_audio", &MajorSc::trophies_audio)
      .field("tokens_audio", &MajorSc::tokens_audio)
      .op("GameResult", &MajorSc::GameResult)
      .op("ExitResults", &MajorSc::ExitResults)
      .op("PlayAgain", &MajorSc::PlayAgain)
      .field("resultline", &MajorSc::resultline)
      .field("rankupline", &MajorSc::rankupline)
      .routine("animresults", &MajorSc::animresults)
      .field("mainmenupan", &MajorSc::mainmenupan)
      .field("shoppan", &MajorSc::shoppan)
      .field("roadtotrophypan", &MajorSc::roadtotrophypan)
      .field("tovakpasspan", &MajorSc::tovakpasspan)
      .field("finishpan", &MajorSc::finishpan)
      .field("contentrewards", &MajorSc::contentrewards)
      .field("contentgems", &MajorSc::contentgems)
      .field("timerboxbtn", &MajorSc::timerboxbtn)
      .field("timerboxbtn2", &MajorSc::timerboxbtn2)
      .field("curpos", &MajorSc::curpos)
      .field("curpos_finpan", &MajorSc::curpos_finpan)
      .field("shopSprite", &MajorSc::shopSprite)
      .field("shopAfters", &MajorSc::shopAfters)
      .field("shopModels", &MajorSc::shopModels)
      .op("MoneyAdd", &MajorSc::MoneyAdd)
      .op("GmesAdd", &MajorSc::GmesAdd)
      .op("checkmoneyandgems", &MajorSc::checkmoneyandgems)
      .op("coinsanim", &MajorSc::start_coinsanim)
      .op("gemsanim", &MajorSc::start_gemsanim)
      .op("NotificationStart", &MajorSc::NotificationStart)
      .op("OpenModeChoose", &MajorSc::OpenModeChoose)
      .op("CloseModeChoose", &MajorSc::CloseModeChoose)
      .op("ChooseMode", &MajorSc::ChooseMode)
      .op("CheckActiveMode", &MajorSc::CheckActiveMode)
      .op("SimulationStart", &MajorSc::SimulationStart)
      .op("rightmenuonoff", &MajorSc::rightmenuonoff)
      .op("chatshow", &MajorSc::chatshow)
      .op("ChatClosed", &MajorSc::ChatClosed)
      .op("LikeCheck", &MajorSc::LikeCheck)
      .op("Like", &MajorSc::Like)
      .op("PozheOcenka", &MajorSc::PozheOcenka)
      .op("NikogdaOcenka", &MajorSc::NikogdaOcenka)
      .op("PolicyOn", &MajorSc::PolicyOn)
      .op("PolicyOff", &MajorSc::PolicyOff)
      .op("Privacy", &MajorSc::Privacy)
      .op("closeupdatewin", &MajorSc::closeupdatewin)
      .op("updatever", &MajorSc::updatever)
      .op("ResetOpen", &MajorSc::ResetOpen)
      .op("CheckToggle", &MajorSc::CheckToggle)
      .op("ResetAcc", &MajorSc::ResetAcc)
      .op("ResetClose", &MajorSc::ResetClose)
      .op("Deleteolprofile", &MajorSc::Deleteolprofile)
      .op("addalltounlock", &MajorSc::addalltounlock)
      .op("lessgamesplay", &MajorSc::lessgamesplay)
      .routine("coinsanim", &MajorSc::coinsanim)
      .routine("gemsanim", &MajorSc::gemsanim)
      .routine("SimulationLoad", &MajorSc::SimulationLoad);
}

void MajorSc::on_register() {
  slots().mainMenu.claim(this, log_sink());
  // The frame loop itself runs at 60 frames a second; nothing to ask for here.
  shopSprite = scene().pictures("MiniIcoMenu/");
  shopAfters = scene().pictures("Afters/");
  shopModels = scene().templates("Models/");
}

void MajorSc::on_start() {
  hide(likepan);
  // The play counter starts at 4 unless the trophy road has raised the multiplier.
  if (!store().has_key("MultP")) {
    // Without the "MultP" key the counter goes back to 4 at each start, whatever was left of it;
    // with the key, the stored remainder is kept and read below.
    howmuchplays = 4;
    store().set_int("HowMuchPlays", 4);
    set_label(howmuchplastxt, "x4");
  }
  howmuchplays = store().get_int("HowMuchPlays");
  set_label(howmuchplastxt, "x" + std::to_string(howmuchplays));
  CheckActiveMode();
}

void MajorSc::on_destroy() { slots().mainMenu.release(this); }

// ---------------------------------------------------------------- counters

void MajorSc::MoneyAdd(int howmuch) {
  // The new total is stored at once; `value` and `oldvalue` are kept for coinsanim, which only
  // shows the change. With 100 coins and 20 added, oldvalue is 100, value is 20 and the store
  // holds 120. The old total has to be read before the store is written, and a second call before
  // the animation starts replaces both numbers.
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

// The amounts and the label list are passed by value into the routine, so a later MoneyAdd or
// GmesAdd does not change the steps of a count already running.
Routine MajorSc::coinsanim() { return CountUp(value, oldvalue, "Coins", coin_labels()); }
Routine MajorSc::gemsanim() { return CountUp(valuegems, oldgems, "Crystals", gem_labels()); }
void MajorSc::start_coinsanim() { start_routine(coinsanim(), "coinsanim"); }
void MajorSc::start_gemsanim() { start_routine(gemsanim(), "gemsanim"); }

Routine MajorSc::CountUp(int delta, int before, const char* key, std::vector<SceneObject*> labels) {
  // Widened before the magnitude is taken, because the lowest int has no positive counterpart in
  // an int.
  const long long size = std::llabs(static_cast<long long>(delta));
  // Changes under 25 tick at 0.05 s and those up to 500 at 0.01 s: 24 asks for 1.2 s of waiting in
  // all, 500 for 5 s. Beyond 500 the labels jump to the stored total.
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
    // Counting down from 30 by 5 shows 30, 29, 28, 27, 26, and the closing call brings 25. Steps
    // that would show a negative number keep their wait but leave the labels alone. A change of 0
    // runs no step.
    for (long long i = 0; i < -static_cast<long long>(delta); ++i) {
      if (static_cast<long long>(before) - i >= 0)
        for (SceneObject* l : labels) set_label(l, std::to_string(static_cast<long long>(before) - i));
      co_await seconds(step);
    }
  }
  // The last figure comes from the store and not from the count, so a total changed during the
  // animation is shown as it now stands.
  checkmoneyandgems();
}

// The panel's children are found by position: 0 is the shield, whose own first child holds the
// rank number, and 2 is the trophy count. Negative values are shown as 0, so a rank of -1 asks for
// the picture "Rank0".
void MajorSc::show_rank(int rank, int cups) {
  if (!rankpanmenu) return;
  SceneObject* shield = rankpanmenu->child(0);
  if (shield) {
    if (!shield->image) shield->image.emplace();
    shield->image->picture = "Rank" + std::to_string(std::max(rank, 0));
    set_label(shield->child(0), std::to_string(std::max(rank, 0)));
  }
  set_label(rankpanmenu->child(2), std::to_string(std::max(cups, 0)));
}

void MajorSc::NotificationStart(std::string text) { start_routine(Toast(std::move(text)), "Notification"); }

Routine MajorSc::Toast(std::string text) {
  if (!Notification) co_return;
  SceneObject& toast = scene().instantiate(*Notification, &object(), object().world_position());
  toast.set_active(true);
  toast.set_last_sibling();
  toast.scale = {1, 1, 1};
  if (SceneObject* label = toast.child(0)) label->set_text(std::move(text));
  // The toast is remembered by id across the wait, since a reference would dangle if something
  // else destroyed the object in those 5 seconds.
  const SceneObject::Id id = toast.id();
  co_await seconds(5);
  scene().destroy(scene().get(id));
}

// ---------------------------------------------------------------- modes and match start

void MajorSc::OpenModeChoose() {
  for (SceneObject* o : PlayModeOn) show(o);
  for (SceneObject* o : PlayModeOff) hide(o);
  if (shown(chatpan)) hide(chatpan);
  if (right) slide_right_menu_off();
}

void MajorSc::CloseModeChoose() {
  for (SceneObject* o : PlayModeOn) hide(o);
  for (SceneObject* o : PlayModeOff) show(o);
}

void MajorSc::ChooseMode(int mode) {
  // Only the two games exist; another mode would start a match of nothing.
  if (mode != 0 && mode != 1) {
    log("ChooseMode: there is no mode " + std::to_string(mode));
    return;
  }
  store().set_int("PlayMode", mode);
  CloseModeChoose();
  CheckActiveMode();
  start_routine(SimulationLoad(), "SimulationLoad");
}

void MajorSc::CheckActiveMode() {
  if (store().has_key("PlayMode")) {
    const int mode = store().get_int("PlayMode");
    // The mode number doubles as the position of its button in ContentModeChoose. A negative
    // number is turned away before the cast, which would make it a huge index.
    SceneObject* button =
        ContentModeChoose && mode >= 0 ? ContentModeChoose->child(static_cast<std::size_t>(mode)) : nullptr;
    if (!button) {
      log("CheckActiveMode: no mode button " + std::to_string(mode));
      return;
    }
    // Name and logo are taken from the button itself (child 1 and child 0), so the name is in
    // whatever language the button shows, and a language switch has to call this method again.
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
  // The default mode's own name; a language outside the 13 leaves the label as it was.
  if (auto name = text("gemgrab").pick(store().get_string("Language"))) set_label(modename, *name);
}

void MajorSc::SimulationStart() { start_routine(SimulationLoad(), "SimulationLoad"); }

Routine MajorSc::SimulationLoad() {
  // A stored mode that is no game prepares nothing, and the menu stays: an
  // empty match screen would leave the player no way back.
  const int mode = store().get_int("PlayMode");
  const char* start = mode == 0 ? "StartJump" : mode == 1 ? "StartBird" : nullptr;
  if (!start) {
    log("SimulationLoad: there is no mode " + std::to_string(mode) + "; the menu stays");
    co_return;
  }
  for (SceneObject* o : simulationOff) hide(o);
  co_await seconds(0.1);
  hide(mainmenupan);
  show(Resultssimpan);
  MiniGameManager* games = slots().miniGameManager.get();
  if (!games) {
    log(std::string("SimulationLoad: no mini-game manager to run ") + start);
    co_return;
  }
  if (mode == 0) games->StartJump();
  else games->StartBird();
}

// ---------------------------------------------------------------- right-hand menu and chat

// How long the sliding clips of the right-hand menu and the chat take.
constexpr double kSlideAwaySeconds = 0.35;

// The right-hand menu and the chat are modal cards: shown, they dim the menu and
// take every touch. Once their closing clip has slid them out of view they are
// hidden, so that nothing keeps dimming or blocking the menu under them; opening
// shows them again. Closed and opened again before the clip ends, they stay.
Routine MajorSc::HideOnceAway(SceneObject::Id id, bool chat) {
  co_await seconds(kSlideAwaySeconds);
  SceneObject* panel = scene().get(id);
  if (!panel) co_return;
  // The menu's state is the flag `right`. The chat has no such flag, so the last clip played on
  // the panel tells: "chatopen" played after "chatclose" means it was opened again and must stay.
  const bool away = chat ? (panel->animation && !panel->animation->played.empty() &&
                            panel->animation->played.back() == "chatclose")
                         : !right;
  if (away) panel->set_active(false);
}

void MajorSc::slide_right_menu_off() {
  if (rmenu) {
    if (!rmenu->animator) rmenu->animator.emplace();
    rmenu->animator->enabled = true;
    rmenu->play_state("rightmenuoff");
  }
  right = false;
  if (rightmenu) start_routine(HideOnceAway(rightmenu->id(), false), "HideOnceAway");
}

void MajorSc::rightmenuonoff() {
  if (!right) {
    // `rightmenu` is the card that is shown and hidden, `rmenu` the object whose animator plays
    // the slide. An earlier close may have hidden the card, so it is shown before the clip starts.
    show(rightmenu);
    if (rmenu) {
      if (!rmenu->animator) rmenu->animator.emplace();
      rmenu->animator->enabled = true;
      rmenu->play_state("rightmenu");
    }
    right = true;
    return;
  }
  // The clip slides the panel out of view; it is hidden once it is away.
  slide_right_menu_off();
}

void MajorSc::chatshow() {
  // RotateController turns the model for a finger anywhere on the screen, so it is switched off
  // when the chat opens; ChatClosed switches it back on.
  if (auto* shop = slots().knifeshop.get()) set_selected_model_spin(shop->PersMenuContent, false);
  show(chatpan);
  if (chatanim) chatanim->play_clip("chatopen");
}

void MajorSc::ChatClosed() {
  if (auto* shop = slots().knifeshop.get()) set_selected_model_spin(shop->PersMenuContent, true);
  // The closing clip slides the panel away; it is hidden once it is away.
  if (chatanim) chatanim->play_clip("chatclose");
  // HideOnceAway reads the clips played on the panel itself, so it can serve only when the
  // animated object and the panel are one and the same.
  if (chatpan && chatanim == chatpan) start_routine(HideOnceAway(chatpan->id(), true), "HideOnceAway");
}

// ---------------------------------------------------------------- rating prompt and addresses

void MajorSc::LikeCheck(int who) {
  // With 1 the prompt is shown whatever was answered before. Any other value shows it at most once
  // for each time `ocenka` is set, and not after a stored "Like" of 1 (page opened) or 2 (never
  // ask).
  if (who == 1) {
    show(likepan);
  } else if (ocenka) {
    const int like = store().get_int("Like");
    set_shown(likepan, like != 1 && like != 2);
  }
  ocenka = false;
}

std::string MajorSc::store_page() const {
  return "market://details?id=" + config().get_string("storePackageId");
}

bool MajorSc::open_address(const std::string& url, const char* what) {
  const bool ok = !url.empty() && device().open_url(url);
  if (ok) {
    log(std::string("Opened ") + what + ": " + url);
    return true;
  }
  log(std::string("Could not open ") + what + (url.empty() ? std::string(": no address is set") : ": " + url));
  if (auto shown = text("menu.page_not_opened").pick(store().get_string("Language"))) NotificationStart(*shown);
  return false;
}

void MajorSc::Like() {
  // An unset package id becomes an empty address, because store_page would otherwise give a link
  // with nothing after "id=".
  const std::string package = config().get_string("storePackageId");
  // Only a page that really opened counts as rated; otherwise the prompt may come back.
  if (open_address(package.empty() ? std::string() : store_page(), "the store page")) store().set_int("Like", 1);
  if (shown(likepan)) hide(likepan);
}

void MajorSc::PozheOcenka() { hide(likepan); }

void MajorSc::NikogdaOcenka() {
  hide(likepan);
  store().set_int("Like", 2);
}

void MajorSc::PolicyOn() { show(policy); }
void MajorSc::PolicyOff() { hide(policy); }

void MajorSc::Privacy() { open_address(config().get_string("privacyPolicyUrl"), "the privacy policy"); }

void MajorSc::closeupdatewin() { hide(noverspan); }

void MajorSc::updatever() {
  const std::string package = config().get_string("storePackageId");
  open_address(package.empty() ? std::string() : store_page(), "the store page");
}

// ---------------------------------------------------------------- account reset

void MajorSc::ResetOpen() { show(resetpan); }
void MajorSc::ResetClose() { hide(resetpan); }

void MajorSc::CheckToggle(int what) {
  // The position in this array is the option number the caller passes: 0 trophies, 1 coins, 2
  // gems, 3 roster, 4 everything. A new option needs the bound below raised as well.
  bool* options[] = {&resetcups, &resetcoins, &resetgems, &resettovaker, &resetall};
  if (what < 0 || what >= 5) {
    log("CheckToggle: no reset option " + std::to_string(what));
    return;
  }
  bool& option = *options[what];
  option = !option;
  const std::size_t i = static_cast<std::size_t>(what);
  if (i < resettoggles.size() && resettoggles[i]) set_shown(resettoggles[i]->find_child("Check"), option);
}

void MajorSc::ResetAcc() {
  // A full reset goes through the save controller and ignores the other options; the flag is
  // cleared either way, so the next call starts without it.
  if (resetall) {
    if (auto* saveload = slots().saveload.get()) saveload->delete_();
    else log("ResetAcc: no save controller; nothing reset");
    resetall = false;
    return;
  }
  auto* shop = slots().knifeshop.get();
  auto* road = slots()._trophyroad.get();
  // Every option chosen lands with the snapshot, or none does.
  ProfileChange reset(store(), "account reset");
  // Shared by the trophy and the roster reset, since both set the entries' trophies to 0 and the
  // total and the trophy road's `gettr` have to follow.
  auto clear_trophies = [&] {
    if (road) road->gettr.clear();
    store().set_int("TotalCups", 0);
  };
  if (resetcups) {
    if (shop)
      for (Tovakers& t : shop->knifelist) {
        t.cups = 0;
        t.rank = 0;
        t.fillamountrank = 0;
      }
    clear_trophies();
  }
  if (resetcoins) store().set_int("Coins", 0);
  if (resetgems) store().set_int("Crystals", 0);
  if (resettovaker) {
    if (shop)
      for (Tovakers& t : shop->knifelist) {
        t.bought = false;
        // The first skin is kept; a list already empty is left so, where a plain resize(1) would
        // add a blank skin.
        if (t.skins.size() > 1) t.skins.resize(1);
        t.cups = 0;
        t.rank = 0;
        t.fillamountrank = 0;
      }
    clear_trophies();
  }
  if (!(resetcups || resetcoins || resetgems || resettovaker)) return;
  if (!slots().saveload.get()) log("ResetAcc: no save controller; the reset is not saved");
  // The reload hangs on the commit, so the scene is reloaded only once the reset data has landed.
  reset.on_committed([this] { scene_reload(); });
  reset.commit();
}

void MajorSc::Deleteolprofile() {
  store().delete_all();
  log("Deleteolprofile: every stored key deleted");
}

void MajorSc::addalltounlock() {
  ProfileChange change(store(), "unlock all");
  if (auto* shop = slots().knifeshop.get()) {
    for (Tovakers& t : shop->knifelist) {
      t.bought = true;
      // The bonus is added once per entry, owned before or not: a roster of 10 gives 10,000,000
      // coins and as many gems, held at the limit by the saturating add.
      store().set_int("Coins", add_saturating(store().get_int("Coins"), kUnlockBonus));
      store().set_int("Crystals", add_saturating(store().get_int("Crystals"), kUnlockBonus));
    }
  }
  change.on_committed([this] { checkmoneyandgems(); });
  change.commit();
}

// ---------------------------------------------------------------- play counter

void MajorSc::lessgamesplay() {
  if (howmuchplays <= 1) return;
  --howmuchplays;
  store().set_int("HowMuchPlays", add_saturating(store().get_int("HowMuchPlays"), -1));
  set_label(howmuchplastxt, "x" + std::to_string(howmuchplays));
}

}  // namespace plonky

// ---------------------------------------------------------------- match results

namespace plonky {

int MajorSc::match_score(int game) const {
  const MiniGameManager* games = slots().miniGameManager.get();
  return games ? games->match_score(game) : 0;
}

void MajorSc::GameResult(int game) {
  const int s = match_score(game);
  // A score of 37 gives 7 trophies and 7 pass tokens, next to 37 coins.
  const int t = s / 5;  // truncates toward zero: -7 gives -1
  const int k = s / 5;
  set_label(coinsmatch, std::to_string(s));
  set_label(cupsmatch, std::to_string(t));
  set_label(tokenmatch, std::to_string(k));
  // Before the player has chosen a language the board reads in English, as its titles do.
  const LocalizedText& line = result_line(s);
  set_label(resultline, line.pick(store().get_string("Language")).value_or(line.english()));
  // A payout never builds on a purchase still on its way to the disk: it
  // waits for the answer, and lands on what the answer left.
  ProfileChange::when_settled("match payout", [this, s, t, k] { pay_match(s, t, k); });
}

void MajorSc::pay_match(int s, int t, int k) {
  // Read before anything is credited, as the mark from which the rank-up bonus is measured.
  const std::int64_t tokens_before = pass_tokens_earned(store());  // the board shows every token credited

  // What the match paid (coins, tokens, trophies, the last match's trophies)
  // lands with the snapshot in one commit, or none of it does.
  ProfileChange payout(store(), "match payout");
  // A loss takes the coins no lower than 0. With 3 coins and a score of -7 the sum is -4, so the
  // store gets 0 and MoneyAdd(0) sets value and oldvalue to 0, leaving coinsanim nothing to count.
  // The sum is made in long long so that it cannot overflow.
  if (static_cast<long long>(store().get_int("Coins")) + s < 0) {
    store().set_int("Coins", 0);
    MoneyAdd(0);
  } else {
    MoneyAdd(s);
  }
  auto* shop = slots().knifeshop.get();
  if (shop) shop->AddToken(k);
  set_label(animtoktxt, "+" + std::to_string(k));
  bool ranked_up = false;  // a rank not yet worked out (0) reads as rank 1
  if (shop)
    for (std::size_t i = 0; i < shop->knifelist.size(); ++i) {
      if (!shop->knifelist[i].choosen) continue;
      // Rank 0 is raised to 1 for the comparison: going from 0 to 1 is no rank-up, going from 0 to
      // 2 is.
      const int rank_before = std::max(shop->knifelist[i].rank, 1);
      shop->cupsadd(t, static_cast<int>(i));
      ranked_up = ranked_up || shop->knifelist[i].rank > rank_before;
      set_label(animtrtxt, (t >= 0 ? "+" : "") + std::to_string(t));
    }
  store().set_int("tempcup", t);
  // The board appears once the store answered, whether the payout landed or
  // not (a failed one shows the rank as it stays). The trophy change's own
  // tokens are named a rank-up only when the rank did go up.
  auto board = [this, tokens_before, k, ranked_up] {
    // With 100 tokens before, 7 from the match and 117 now, the bonus is 10. The lambda holds
    // copies because it may run after pay_match has returned.
    const auto bonus = ranked_up ? pass_tokens_earned(store()) - tokens_before - k : 0;
    show_rank_bonus(rankupline, static_cast<int>(bonus), store().get_string("Language"));
    if (rankpanmenu) hide(rankpanmenu->child(3));
    if (ResultMenu) ResultMenu->play_clip("resultmatchappear");
  };
  // Keeps the board from appearing twice. A rollback inside commit() finds `sent` false and does
  // nothing, as the false result shows the board below; one that arrives later finds it true and
  // shows the board itself. The flag is shared because the callback can outlive this call.
  auto sent = std::make_shared<bool>(false);
  payout.on_committed(board);
  payout.on_rolled_back([sent, board] {
    if (*sent) board();
  });
  const bool landed = payout.commit();
  *sent = true;
  if (!landed) board();
}

void MajorSc::ExitResults() {
  if (MiniGameManager* games = slots().miniGameManager.get()) games->ExitGame();
  for (SceneObject* o : simulationOff) show(o);
  // The board hid this child of the rank panel in pay_match; it comes back when a chosen entry has
  // `gadjet` set.
  if (auto* shop = slots().knifeshop.get())
    for (const Tovakers& t : shop->knifelist)
      if (t.choosen && t.gadjet && rankpanmenu) show(rankpanmenu->child(3));
  if (auto* colours = slots().menuChanger.get()) colours->ChangeColor();
  show(mainmenupan);
  hide(Resultssimpan);
  // The count runs through the amounts MoneyAdd left in pay_match; it starts here, now that the
  // menu is shown again.
  start_routine(coinsanim(), "coinsanim");
  if (auto* ads = slots().adsManager.get()) ads->start_ads_check();  // interstitial pacing
  start_routine(animresults(), "animresults");
}

void MajorSc::PlayAgain() {
  MiniGameManager* games = slots().miniGameManager.get();
  if (!games || !games->game_over()) {
    log("PlayAgain: no finished match to play again");
    return;
  }
  const int mode = store().get_int("PlayMode");
  const char* start = mode == 0 ? "StartJump" : mode == 1 ? "StartBird" : nullptr;
  if (!start) {
    log("PlayAgain: no such mode " + std::to_string(mode));
    return;
  }
  // The finished game is closed before the new one starts. ExitResults is not passed through here,
  // so after several rounds its coin animation covers the last match alone.
  games->ExitGame();
  if (mode == 0) games->StartJump();
  else games->StartBird();
  show(Resultssimpan);  // ExitGame closed the fields only; the match screen stays
}

Routine MajorSc::animresults() {
  // Both are hidden first, whatever an earlier run left showing; then the trophies have 1.5 s and
  // the tokens 2 s, one after the other. With sound off the pictures run the same, in silence.
  hide(animtrophies);
  hide(animtokens);
  if (sound_on() && Anim_Source) Anim_Source->play_sound(trophies_audio);
  show(animtrophies);
  if (animtrophies) animtrophies->play_clip("trophiesmatch");
  co_await seconds(1.5);
  if (sound_on() && Anim_Source) Anim_Source->play_sound(tokens_audio);
  hide(animtrophies);
  show(animtokens);
  if (animtokens) animtokens->play_clip("animtokens");
  co_await seconds(2);
  hide(animtokens);
}

}  // namespace plonky
