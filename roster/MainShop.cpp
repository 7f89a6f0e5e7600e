/*
 * Keeps the roster of Tovaker records and draws it as a list of owned and locked items, as a
 * character page and as the model in the main menu. The records in knifelist are the source:
 * FillList copies them into list items, open_page fills the page from the pressed item, and
 * rewards, trophies, upgrades and selection change the records first. A rebuild is the pair
 * Destroychild then FillList, in that order, so that unchanged items can be taken back. The page
 * and the actions on it share state outside the records: TempPersID names the Tovaker shown, the
 * label Aftername holds the skin shown, and the upgrade button's picture says whether a press
 * counts. Trophies lead on to ranks, then to tokens and tiers, whose counts live in the store.
 */
#include "roster/MainShop.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <unordered_set>
#include <utility>

#include "boxes/BoxRewards.h"
#include "boxes/Opencases.h"
#include "boxes/SkinsGenerator.h"
#include "core/ProfileChange.h"
#include "core/SavingLoading.h"
#include "core/TextTable.h"
#include "core/localized_text.h"
#include "core/saturating.h"
#include "effects/RotateController.h"
#include "menu/ButtonsAudio.h"
#include "menu/MajorSc.h"
#include "menu/WindowManager.h"
#include "roster/Derjatelitem.h"
#include "roster/InfoPers.h"
#include "roster/RosterTables.h"
#include "tracks/roadtotrophy.h"
#include "tracks/tovakpass.h"


namespace plonky {

namespace {

// The power bar's fill: points gathered over points needed, held to 0..1. More
// points than needed (or a count from a hand-edited save) shows a full bar,
// never a fill the bar cannot draw.
float power_fill(int points, int needed) {
  // The test on needed comes first so that the division below cannot meet a zero. With 20 needed,
  // 5 points give 0.25, 20 or more give 1 and a negative count gives 0.
  if (needed <= 0 || points >= needed) return 1.0f;
  if (points <= 0) return 0.0f;
  return static_cast<float>(points) / static_cast<float>(needed);
}



// Frame colours of the list items by rarity ("rainbow" gets a picture instead).
struct RarityFrame {
  // Compared as text with a record's type in fill_item, which also divides the 0..255 channels by
  // 255. A type missing from the table leaves the frame as the template has it.
  const char* type;
  int r, g, b;
};
constexpr std::array<RarityFrame, 6> kRarityFrames = {{
    {"green", 46, 221, 28},
    {"dblue", 0, 134, 248},
    {"blue", 148, 215, 244},
    {"purple", 175, 20, 234},
    {"red", 255, 0, 32},
    {"yellow", 255, 241, 30},
}};

// Slots of the gadget and star-power pictures.
enum SlotPicture : int {
  // The values are indices into gadjetandpower, so the order of that picture list has to match
  // them. Readers check the list's size before using one, and a slot past its end leaves the old
  // picture in place.
  kGadgetLocked = 0,
  kGadgetOwned = 1,
  kStarLocked = 2,
  kStarOwned = 3,
  kGadgetReady = 4,
  kStarMissingOnItem = 5,
  kStarMissingOnMenu = 6,
};

// Children of the main menu holder that stay when the selected model is replaced.
bool keeps_in_menu_holder(const SceneObject* o) { return o->name == "Directional Light" || o->name == "MenuPrimer"; }

// The page's models: every child of a holder but its light, which stays put
// and never counts as a skin.
bool is_light(const SceneObject* o) { return o->name == "Directional Light"; }
std::vector<SceneObject*> models_in(const SceneObject* holder) {
  // A separate vector, so callers can destroy the models while walking it. A null holder gives an
  // empty one.
  std::vector<SceneObject*> out;
  if (holder)
    for (SceneObject* c : holder->children())
      if (!is_light(c)) out.push_back(c);
  return out;
}

// Tovakers from this id on are framed by the page's wider model holder.
constexpr int kWideFramingFrom = 5;

// Page dot of the skin on display, and of the others.
const Color kDotOn{65 / 255.f, 157 / 255.f, 240 / 255.f, 1};
const Color kDotOff{1, 1, 1, 1};

void set_color(SceneObject* o, Color c) {
  if (!o) return;
  // An object without an image gets one first, or the colour would have nowhere to go.
  if (!o->image) o->image.emplace();
  o->image->color = c;
}

// Callers ask this before setting a picture by name, so a name the set does not have keeps the
// picture that was there.
bool has_picture(const std::vector<Picture>& set, const std::string& name) {
  return std::find(set.begin(), set.end(), name) != set.end();
}

// Takes long long so that the results of std::count_if and of sizes fit as well as plain ints; 3
// of 20 becomes "3/20".
std::string fraction(long long have, long long of) { return std::to_string(have) + "/" + std::to_string(of); }

}  // namespace

void MainShop::describe(Describe<MainShop>& d) {
  // Pairs text names with member pointers. The bookkeeping of the list items (listed_ and
  // released_) is not described here, and neither is the routine slide, which upgradepower starts
  // itself.
  d.field("knifelist", &MainShop::knifelist)
      .field("sortid_tk", &MainShop::sortid_tk)
      .field("itemHolderList", &MainShop::itemHolderList)
      .field("itemHolderPrefabunlock", &MainShop::itemHolderPrefabunlock)
      .field("itemHolderPrefablock", &MainShop::itemHolderPrefablock)
      .field("Contentunlock", &MainShop::Contentunlock)
      .field("Contentlock", &MainShop::Contentlock)
      .field("lockedtitle", &MainShop::lockedtitle)
      .field("scrollRect", &MainShop::scrollRect)
      .field("personpan", &MainShop::personpan)
      .field("Tovakerscount", &MainShop::Tovakerscount)
      .field("ranks", &MainShop::ranks)
      .field("sprites", &MainShop::sprites)
      .field("rainbowsp", &MainShop::rainbowsp)
      .field("powerprogress", &MainShop::powerprogress)
      .field("powerupprogress", &MainShop::powerupprogress)
      .field("upgradebtnnonact", &MainShop::upgradebtnnonact)
      .field("upgradebtnact", &MainShop::upgradebtnact)
      .field("gadjetandpower", &MainShop::gadjetandpower)
      .field("PersMenuContent", &MainShop::PersMenuContent)
      .field("PersSpeak", &MainShop::PersSpeak)
      .field("pers_audio", &MainShop::pers_audio)
      .field("totalcups", &MainShop::totalcups)
      .field("rankmenu", &MainShop::rankmenu)
      .field("cupsmenu", &MainShop::cupsmenu)
      .field("powermenu", &MainShop::powermenu)
      .field("fillamountcupmenu", &MainShop::fillamountcupmenu)
      .field("rankimagemenu", &MainShop::rankimagemenu)
      .field("gadjetmenu", &MainShop::gadjetmenu)
      .field("starpowermenu", &MainShop::starpowermenu)
      .field("PersonRewiePan", &MainShop::PersonRewiePan)
      .field("RewieContent", &MainShop::RewieContent)
      .field("RewieContentOLD", &MainShop::RewieContentOLD)
      .field("circleprefab", &MainShop::circleprefab)
      .field("circlecontent", &MainShop::circlecontent)
      .field("leftcheckbtn", &MainShop::leftcheckbtn)
      .field("rightcheckbtn", &MainShop::rightcheckbtn)
      .field("Aftername", &MainShop::Aftername)
      .field("rankpers", &MainShop::rankpers)
      .field("cupspers", &MainShop::cupspers)
      .field("powerpers", &MainShop::powerpers)
      .field("powerpointpers", &MainShop::powerpointpers)
      .field("coinstoupgrade", &MainShop::coinstoupgrade)
      .field("fillamountcup", &MainShop::fillamountcup)
      .field("rankimagepers", &MainShop::rankimagepers)
      .field("fillamountpower", &MainShop::fillamountpower)
      .field("upgrade", &MainShop::upgrade)
      .field("upgradebtn", &MainShop::upgradebtn)
      .field("slidebackpers", &MainShop::slidebackpers)
      .field("powerprogresspanel", &MainShop::powerprogresspanel)
      .field("selectbtn", &MainShop::selectbtn)
      .field("closedpers", &MainShop::closedpers)
      .field("maxlevelpers", &MainShop::maxlevelpers)
      .field("gadget", &MainShop::gadget)
      .field("starpower", &MainShop::starpower)
      .field("powerupanimslide", &MainShop::powerupanimslide)
      .field("powerupanim", &MainShop::powerupanim)
      .field("lvlupbackpartical", &MainShop::lvlupbackpartical)
      .field("persontype", &MainShop::persontype)
      .field("personskill", &MainShop::personskill)
      .field("backgrpersname", &MainShop::backgrpersname)
      .field("oldbackpers", &MainShop::oldbackpers)
      .field("chromaticback", &MainShop::chromaticback)
      .field("personrewie", &MainShop::personrewie)
      .field("prefaboffen", &MainShop::prefaboffen)
      .field("Contentoffen", &MainShop::Contentoffen)
      .field("prefabdef", &MainShop::prefabdef)
      .field("Contentdef", &MainShop::Contentdef)
      .field("prefabutil", &MainShop::prefabutil)
      .field("Contentutil", &MainShop::Contentutil)
      .field("prefabsuper", &MainShop::prefabsuper)
      .field("Contentsuper", &MainShop::Contentsuper)
      .field("fillamounttovak", &MainShop::fillamounttovak)
      .field("fillamounttovak2", &MainShop::fillamounttovak2)
      .field("howmuchtoken", &MainShop::howmuchtoken)
      .field("howmuchtoken2", &MainShop::howmuchtoken2)
      .field("tovaklvl", &MainShop::tovaklvl)
      .field("tovaklvl2", &MainShop::tovaklvl2)
      .op("FillList", &MainShop::FillList)
      .op("Destroychild", &MainShop::Destroychild)
      .op("Destroychild2", &MainShop::Destroychild2)
      .op("ScrollToBottom", &MainShop::ScrollToBottom)
      .op("scrollrect", &MainShop::scrollrect)
      .op("LeftChoose", &MainShop::LeftChoose)
      .op("RightChoose", &MainShop::RightChoose)
      .op("circlecheck", &MainShop::circlecheck)
      .op("cupsadd", &MainShop::cupsadd)
      .op("rankchecker", &MainShop::rankchecker)
      .op("TotalCupsChecker", &MainShop::TotalCupsChecker)
      .op("poweradd", &MainShop::poweradd)
      .op("starpoweradd", &MainShop::starpoweradd)
      .op("gadjetadd", &MainShop::gadjetadd)
      .op("addtounlock", &MainShop::addtounlock)
      .op("AddNewSkin", &MainShop::AddNewSkin)
      .op("upgradepower", &MainShop::upgradepower)
      .op("choose", &MainShop::choose)
      .op("choosencheck", &MainShop::choosencheck)
      .op("tovakerscountcheck", &MainShop::tovakerscountcheck)
      .op("AddToken", &MainShop::AddToken)
      .op("CheckToken", &MainShop::CheckToken)
      .op("tokens", &MainShop::tokens)
      .op("NotificationStart", &MainShop::NotificationStart)
      .routine("rank_help", &MainShop::rank_help)
      .routine("scroll", &MainShop::scroll);
}

void MainShop::on_register() { slots().knifeshop.claim(this, log_sink()); }

void MainShop::on_start() {
  hide(closedpers);
  // Taken over from the main menu when there is one, otherwise sprites keeps what it had.
  // fill_item looks up the Tovakers' pictures in it, so a list built before this point uses the
  // earlier set.
  if (auto* menu = slots().mainMenu.get()) sprites = menu->shopSprite;
  choosencheck();
}

void MainShop::on_destroy() { slots().knifeshop.release(this); }

// A Tovaker's id is its index in knifelist. An id outside the list is logged under the operation's
// name and gives null, on which the callers leave without a change. The pointer is into the
// vector, so it must not be kept across anything that resizes knifelist.
Tovakers* MainShop::record(int id, const char* operation) {
  if (id < 0 || static_cast<std::size_t>(id) >= knifelist.size()) {
    log(std::string(operation) + ": no Tovaker " + std::to_string(id));
    return nullptr;
  }
  return &knifelist[static_cast<std::size_t>(id)];
}

void MainShop::click_sound() {
  if (!sound_on()) return;
  if (ButtonsAudio* audio = slots().buttonsAudio.get()) audio->ClickBtn();
}

// Shows nothing when there is no main menu or when the text has no wording to pick for the stored
// language.
void MainShop::toast(const LocalizedText& text) {
  auto* menu = slots().mainMenu.get();
  if (!menu) return;
  if (auto shown_text = text.pick(store().get_string("Language"))) menu->NotificationStart(*shown_text);
}

// ---------------------------------------------------------------- the roster list

void MainShop::FillList() {
  // Shown for the length of the build and hidden again at its end. A caller that wants the window
  // on screen afterwards has to show it itself, as choose and rank_help do.
  show(personpan);
  const std::string language = store().get_string("Language");
  if (lockedtitle)
    lockedtitle->set_active(std::any_of(knifelist.begin(), knifelist.end(), [](const Tovakers& t) { return !t.bought; }));
  for (Tovakers& t : knifelist) {
    // Taken before the update below, because the item is listed with the old level while the
    // record moves on. For a newly owned Tovaker this is 0 and the record becomes 1.
    const int listed_level = t.power;
    // The level is brought up to date on every build, also when no list is on screen.
    if (t.bought) {
      if (t.power == 0) {
        t.power = 1;  // first listing while owned: no power display this time
      } else if (auto step = upgrade_step(t.power)) {
        // Recomputed from the points on each build, so functions such as poweradd need to change
        // the points alone.
        t.fillamountpower = power_fill(t.powerpoint, step->powerpoints);
      } else if (t.power == kTopBoughtLevel && t.starpower) {
        // The star power lifts a Tovaker beyond the last level that can be bought, but not before
        // that level is reached. starpoweradd just sets the flag; the level follows here.
        t.power = kStarPowerLevel;
      }
    }
    sortid_tk.push_back(t.sortid);

    SceneObject* tmpl = t.bought ? itemHolderPrefabunlock : itemHolderPrefablock;
    SceneObject* parent = t.bought ? Contentunlock : Contentlock;
    // The record has been updated and its sortid noted by now, so a missing template or holder
    // costs the item on screen and nothing else.
    if (!tmpl || !parent) continue;
    // Describes what the item would be built from, after the level update. The listed level is
    // needed beside the record: a first listing has record level 1 and listed level 0, the next
    // one 1 and 1. The language belongs to it because the "upgrade ready" wording is written into
    // the item.
    ListedAs as{t, listed_level, language};
    SceneObject* o = reuse_item(as, parent);
    if (o) {
      // Built from the same record: only the selected Tovaker's menu summary,
      // which lives outside the list, is written again.
      if (t.bought && t.choosen) show_menu_summary(t);
    } else {
      o = &scene().instantiate(*tmpl, parent);
      fill_item(*o, t, listed_level);
    }
    o->set_active(true);
    itemHolderList.push_back(o);
    // The id is kept instead of the pointer, so that reuse_item can look the object up again and
    // notice when it is gone.
    listed_.push_back({o->id(), std::move(as)});
  }
  // What the last build had and this one did not reuse goes.
  for (const ListedItem& gone : released_)
    if (gone.id != 0) scene().destroy(scene().get(gone.id));
  released_.clear();

  // Each group in ascending sortid; equal sortids keep their list order. (A
  // build that was not preceded by Destroychild sorts the older items along.)
  std::sort(sortid_tk.begin(), sortid_tk.end());
  // Items that are null, destroyed or without a Derjatelitem take no part in the ordering.
  std::vector<std::pair<int, SceneObject*>> order;
  for (SceneObject* o : itemHolderList)
    if (const Derjatelitem* item = o && !o->destroyed() ? o->get<Derjatelitem>() : nullptr)
      order.emplace_back(item->sortid, o);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Moving the items to the end one after another leaves them in the order of this loop. For A, B,
  // C with sortid 3, 1, 3 the moves are B, A, C, which is the final order. Owned and locked items
  // can share the loop, since an item moves among the children of its own parent.
  for (const auto& entry : order) entry.second->set_last_sibling();

  ScrollToBottom();
  // The records may have changed since the last build, so the menu's model and the owned count are
  // refreshed along with the list.
  choosencheck();
  tovakerscountcheck();
  if (roadtotrophy* road = slots()._trophyroad.get()) road->BuildArray();
  hide(personpan);
}

// A released item built from exactly this listing, taken out of the pool; null when none.
SceneObject* MainShop::reuse_item(const ListedAs& as, const SceneObject* parent) {
  // The first untaken entry with the same knifeID decides. If it does not fit, it stays in the
  // pool with its id, and FillList destroys it after the loop over the records.
  for (ListedItem& released : released_) {
    if (released.id == 0 || released.as.record.knifeID != as.record.knifeID) continue;
    SceneObject* o = scene().get(released.id);
    // Changed, or moved out of its holder: made again.
    if (!o || o->parent() != parent || !(released.as == as)) return nullptr;
    // Zero marks the entry as taken: later searches skip it, and FillList's clean-up leaves the
    // object alone.
    released.id = 0;  // taken
    return o;
  }
  return nullptr;
}

// A new item, fresh from its template, filled from the record.
void MainShop::fill_item(SceneObject& o, Tovakers& t, int listed_level) {
  // The two templates differ in layout: the frame is child 1 of an owned item and child 0 of a
  // locked one.
  if (SceneObject* frame = o.child(t.bought ? 1 : 0)) {
    if (t.type == "rainbow") {
      set_picture(frame, rainbowsp);
    } else {
      for (const RarityFrame& f : kRarityFrames)
        if (t.type == f.type) set_color(frame, Color{f.r / 255.f, f.g / 255.f, f.b / 255.f, 1});
    }
  }

  Derjatelitem* item = o.get<Derjatelitem>();
  if (!item) return;
  // Just the id is handed over here; fill_page asks for the skin names through list() when the
  // page is opened.
  item->skins = RecordSkins{t.knifeID};
  item->itemID = t.knifeID;
  item->sortid = t.sortid;
  item->weapName = t.weapName;
  set_label(item->weapNametxt, t.weapName);
  item->cups = t.cups;
  item->rank = t.rank;
  // The level before this build's update, not t.power. fill_page depends on it: a 0 here is how it
  // recognises a Tovaker that was not listed as owned before.
  item->power = listed_level;
  item->powerpoint = t.powerpoint;
  item->bought = t.bought;
  item->choosen = t.choosen;
  // Has to come after the level and the points are copied, because list_owned_item reads both from
  // the item. A locked item gets no star power, gadget or fill values.
  if (t.bought) list_owned_item(o, *item, t);
  item->choosenum = t.choosenum;
  item->type = t.type;
  if (has_picture(sprites, t.weapName)) set_picture(item->itemImage, t.weapName);
}

// The owned part of a list item: marks, power display, slots, and the main menu
// summary for the selected Tovaker. The record's level is already brought up to date.
void MainShop::list_owned_item(SceneObject& o, Derjatelitem& item, Tovakers& t) {
  set_shown(o.find("#0/#0"), t.choosen);
  set_label(item.cupscount, std::to_string(t.cups));
  set_label(item.ranktxt, std::to_string(t.rank));

  const int level = item.power;  // as listed, before this build's changes
  if (auto step = upgrade_step(level)) {
    // Reaching the needed points exactly already counts as ready. With 20 needed, 12 points show
    // "12/20", while 20 points show the ready text and the raised look.
    if (item.powerpoint < step->powerpoints) {
      set_picture(item.progresspower, powerprogress);
      set_label(item.powerpointtxt, fraction(item.powerpoint, step->powerpoints));
      hide(item.uplittle);
      hide(item.backgroundslide);
    } else {
      set_picture(item.progresspower, powerupprogress);
      if (auto shown = text("roster.upgrade_ready").pick(store().get_string("Language"))) set_label(item.powerpointtxt, *shown);
      show(item.uplittle);
      show(item.backgroundslide);
    }
  } else if (level == kTopBoughtLevel || level == kStarPowerLevel) {
    set_label(item.powerpointtxt, "");
    hide(item.uplittle);
    show(item.lastlvl);
  }
  // Written from the record, so a first listing reads 1 here although the branches above worked
  // with the listed level 0.
  set_label(item.powertxt, std::to_string(t.power));
  // The sign is tested before the cast, since a negative rank cast to size_t would turn into a
  // huge index. A rank without a picture is logged and the item keeps its old one.
  if (t.rank >= 0 && static_cast<std::size_t>(t.rank) < ranks.size())
    set_picture(item.rankimage, ranks[static_cast<std::size_t>(t.rank)]);
  else
    log("FillList: no rank picture for rank " + std::to_string(t.rank) + " of " + t.weapName);
  item.starpower = t.starpower;
  item.gadjet = t.gadjet;

  auto slot_picture = [this](int slot) -> const Picture* {
    return static_cast<std::size_t>(slot) < gadjetandpower.size() ? &gadjetandpower[static_cast<std::size_t>(slot)]
                                                                   : nullptr;
  };
  // The level outranks ownership: below kGadgetFromLevel the slot is locked even if the record has
  // the gadget. From that level on it is owned with the gadget and ready without it.
  const int gadget_slot = t.power < kGadgetFromLevel ? kGadgetLocked : t.gadjet ? kGadgetOwned : kGadgetReady;
  if (const Picture* p = slot_picture(gadget_slot)) set_picture(item.gadjetimg, *p);
  // Needs both the level and the star power; if either is missing, the item's own "missing"
  // picture is used, which differs from the one in the menu.
  const int star_slot = t.power >= kStarPowerFromLevel && t.starpower ? kStarOwned : kStarMissingOnItem;
  if (const Picture* p = slot_picture(star_slot)) set_picture(item.starpowerimg, *p);

  if (t.choosen) show_menu_summary(t);

  set_fill(item.progressrank, t.fillamountrank);
  set_fill(item.progresspower, t.fillamountpower);
  // fill_page gets the item and not the record, so the bar values are copied along for it.
  item.fillamountrank = t.fillamountrank;
  item.fillamountpower = t.fillamountpower;
}

// Reached from two sides: list_owned_item calls it while filling a new item, FillList when the
// selected Tovaker's item was reused. Without the second call the menu would keep its old numbers
// after a reuse.
void MainShop::show_menu_summary(const Tovakers& t) {
  set_shown(gadjetmenu, t.gadjet);
  // The menu goes by ownership alone and does not test the level, unlike the list item and the
  // page.
  const std::size_t badge = t.starpower ? kStarOwned : kStarMissingOnMenu;
  if (badge < gadjetandpower.size()) set_picture(starpowermenu, gadjetandpower[badge]);
  if (starpowermenu)
    for (std::size_t i = 0; i < 2; ++i) set_shown(starpowermenu->child(i), !t.starpower);
  if (t.rank >= 0 && static_cast<std::size_t>(t.rank) < ranks.size()) {
    set_picture(rankimagemenu, ranks[static_cast<std::size_t>(t.rank)]);
    // This picture is on the character page, which fill_page sets again for the Tovaker being
    // opened.
    set_picture(rankimagepers, ranks[static_cast<std::size_t>(t.rank)]);
  }
  set_label(rankmenu, std::to_string(t.rank));
  set_label(cupsmenu, std::to_string(t.cups));
  if (auto* menu = slots().mainMenu.get()) menu->show_rank(t.rank, t.cups);
  set_label(powermenu, std::to_string(t.power));
  set_fill(fillamountcupmenu, t.fillamountrank);
}

// The list's items are let go rather than destroyed: they stay in place until
// the next FillList takes back those it would build the same and destroys the rest.
void MainShop::Destroychild() {
  // Items listed by the last build are told apart from other children of the holders by id;
  // children not in this set are destroyed at once. If this method runs twice with no FillList
  // between, the released items are no longer in the set, so the second call destroys them instead
  // of keeping them for reuse.
  std::unordered_set<SceneObject::Id> built;
  for (const ListedItem& l : listed_) built.insert(l.id);
  for (SceneObject* holder : {Contentlock, Contentunlock}) {
    if (!holder) continue;
    // A copy, because destroying an item may change the holder's own list of children during the
    // walk.
    const std::vector<SceneObject*> items = holder->children();
    for (SceneObject* item : items)
      if (!built.count(item->id())) scene().destroy(item);
  }
  // Items moved out of the two holders are not reused (FillList checks the parent).
  for (ListedItem& l : listed_) released_.push_back(std::move(l));
  // The entries were moved from just above and hold nothing usable, so they must go before
  // FillList adds new ones.
  listed_.clear();
  sortid_tk.clear();
  itemHolderList.clear();
}

void MainShop::Destroychild2() {
  // page_holder is asked once, before anything is destroyed. Its answer depends on whether the
  // close holder has models, so it could change halfway through.
  for (SceneObject* model : models_in(page_holder())) scene().destroy(model);
  if (circlecontent) {
    const std::vector<SceneObject*> dots = circlecontent->children();
    for (SceneObject* dot : dots) scene().destroy(dot);
  }
  // Also puts the selected Tovaker's model into the main menu again, so clearing the page
  // refreshes the menu too.
  choosencheck();
}

void MainShop::ScrollToBottom() {
  if (scrollRect && scrollRect->scroll) scrollRect->scroll->normalized_y = 1;  // the start of the list
  start_routine(scroll(), "scroll");
}

void MainShop::scrollrect() { start_routine(scroll(), "scroll"); }

// The list's scroll view is switched off for a moment and on again so that a
// rebuilt list is laid out afresh. Our scroll view lays its content out anew
// every frame and takes a new position at once, so there is nothing to switch:
// only the pause remains.
Routine MainShop::scroll() { co_await seconds(0.1); }

// ---------------------------------------------------------------- the character page

// The holder whose models the page shows: the close one while it holds any, else the wide one.
SceneObject* MainShop::page_holder() const {
  // The light does not count as a model. When both holders are empty the wide one is returned, so
  // callers have to cope with a holder without models.
  return !models_in(RewieContent).empty() ? RewieContent : RewieContentOLD;
}

void MainShop::paint_persmat(const std::string& skin) {
  auto* menu = slots().mainMenu.get();
  auto* box = slots().boxOpen.get();
  // A skin without an entry in shopAfters leaves the material as it was.
  if (menu && box && has_picture(menu->shopAfters, skin)) set_picture(box->persmat, skin);
}

// Opens the page for a pressed list item. The old models and dots go first, because fill_page adds
// to the holders and does not empty them. The dots are coloured last, when it is known which model
// is active.
void MainShop::open_page(Derjatelitem& item) {
  const int id = item.itemID;
  Destroychild2();
  click_sound();
  if (sound_on() && PersSpeak)
    for (const std::string& clip : pers_audio) {
      if (clip != item.weapName) continue;
      PersSpeak->stop_sound();  // one voice at a time: the last match is heard
      PersSpeak->play_sound(clip);
    }
  if (auto* info = slots().personsInfo.get()) info->Translate(id);
  // upgradepower reads this id back to learn whose page is open, so it has to be stored before the
  // upgrade button can be pressed.
  store().set_int("TempPersID", id);
  hide(powerupanimslide);
  choosencheck();
  if (models_in(RewieContent).empty()) fill_page(item);
  // For the selected Tovaker, fill_page paints its skins one after another. This repaints with the
  // skin named on the label, so the material matches the model on display.
  paint_persmat(label_of(Aftername));
  circlecheck();
}

void MainShop::fill_page(Derjatelitem& item) {
  const std::vector<std::string> skins = item.skins.list();
  // With a single skin there is nothing to step through, so the arrows and the dots are hidden.
  const bool browse = skins.size() > 1;
  for (SceneObject* o : {leftcheckbtn, rightcheckbtn, circlecontent}) set_shown(o, browse);
  show(PersonRewiePan);

  set_label(rankpers, std::to_string(item.rank));
  set_label(cupspers, std::to_string(item.cups));
  if (item.rank >= 0 && static_cast<std::size_t>(item.rank) < ranks.size())
    set_picture(rankimagepers, ranks[static_cast<std::size_t>(item.rank)]);
  set_fill(fillamountcup, item.fillamountrank);
  set_label(powerpers, std::to_string(item.power));
  // A Tovaker not owned has no power level yet; one from the road says where it comes from.
  set_shown(powerpers, item.bought);
  hide(maxlevelpers);

  if (item.bought) {
    show(selectbtn);
    hide(closedpers);
  } else {
    // selectbtn is hidden together with the power panel: a Tovaker that is not owned cannot be
    // picked from the page.
    for (SceneObject* o : {selectbtn, powerprogresspanel, upgrade}) hide(o);
    show(closedpers);
    const bool from_road = item.type == "blue";
    if (closedpers) {
      // Children 0 and 1 are two alternative notices, and exactly one of them is switched on.
      set_shown(closedpers->child(0), !from_road);
      set_shown(closedpers->child(1), from_road);
    }
  }

  const int level = item.power;
  if (level == 0) {
    // Never listed while owned: no power display until the next build gives it level 1.
    item.power = 1;
    hide(upgrade);
    hide(powerprogresspanel);
    set_picture(upgradebtn, upgradebtnnonact);
  } else if (auto step = upgrade_step(level)) {
    const bool ready = item.powerpoint >= step->powerpoints;
    set_label(powerpointpers, fraction(item.powerpoint, step->powerpoints));
    set_picture(fillamountpower, ready ? powerupprogress : powerprogress);
    set_shown(slidebackpers, ready);
    // More than decoration: upgradepower reads this picture back to decide whether a press may buy
    // the upgrade. It therefore has to follow the same comparison as the fraction and the bar.
    set_picture(upgradebtn, ready ? upgradebtnact : upgradebtnnonact);
    set_label(coinstoupgrade, std::to_string(step->coins));
    show(upgrade);
    show(powerprogresspanel);
    // Computed anew for the listed level. The other branches leave the value copied from the
    // record, and the bar is set from whichever it is below.
    item.fillamountpower = power_fill(item.powerpoint, step->powerpoints);
  } else if (level == kTopBoughtLevel || level == kStarPowerLevel) {
    show(item.lastlvl);
    set_shown(maxlevelpers, item.bought);
    set_label(powerpointpers, "");
    set_picture(upgradebtn, upgradebtnnonact);
    hide(upgrade);
    hide(powerprogresspanel);
  }
  set_fill(fillamountpower, item.fillamountpower);

  auto slot_picture = [this](int slot) -> const Picture* {
    return static_cast<std::size_t>(slot) < gadjetandpower.size() ? &gadjetandpower[static_cast<std::size_t>(slot)]
                                                                   : nullptr;
  };
  // Read after the branches above, so a listed level of 0 counts as 1 here.
  const bool gadget_open = item.power >= kGadgetFromLevel;
  if (gadget) set_shown(gadget->child(0), !gadget_open);
  // The page has one picture for "level too low" and "not owned yet". Child 0, shown just while
  // the level is too low, tells the two apart.
  if (const Picture* p = slot_picture(gadget_open && item.gadjet ? kGadgetOwned : kGadgetLocked))
    set_picture(gadget, *p);
  const bool star_open = item.power >= kStarPowerFromLevel;
  if (starpower) set_shown(starpower->child(0), !star_open);
  if (const Picture* p = slot_picture(star_open && item.starpower ? kStarOwned : kStarLocked))
    set_picture(starpower, *p);

  // One model per skin that has a template, and one dot per skin.
  SceneObject* holder = item.itemID < kWideFramingFrom ? RewieContent : RewieContentOLD;
  auto* menu = slots().mainMenu.get();
  // Keeps the skin's index beside the model, because a skin without a template leaves a gap. With
  // skins a, b, c and no model for b, the pairs have the indices 0 and 2, and skin 2 is found
  // although its model is the second one placed.
  std::vector<std::pair<std::size_t, SceneObject*>> placed;  // skin index, model
  for (std::size_t k = 0; k < skins.size(); ++k) {
    if (menu && holder)
      for (SceneObject* model : menu->shopModels) {
        if (!model || model->name != skins[k]) continue;
        SceneObject& m = scene().instantiate(*model, holder);
        m.rotation = {};
        if (auto* spin = m.get<RotateController>()) spin->enabled = false;
        m.set_active(true);
        placed.emplace_back(k, &m);
      }
    if (circleprefab && circlecontent) scene().instantiate(*circleprefab, circlecontent).set_active(true);
    if (item.choosen) paint_persmat(skins[k]);
  }

  // The skin in use for the selected Tovaker, the default one for the others.
  std::size_t on_display = 0;
  // A stored choosenum outside the skin list falls back to skin 0 instead of indexing past the
  // end.
  if (item.choosen && item.choosenum >= 0 && static_cast<std::size_t>(item.choosenum) < skins.size())
    on_display = static_cast<std::size_t>(item.choosenum);
  for (const auto& [k, model] : placed) model->set_active(k == on_display);
  // This label is also data: choose and open_page read the skin back from it, so it must hold the
  // skin's exact name and not a translated text.
  if (on_display < skins.size()) set_label(Aftername, skins[on_display]);
}

void MainShop::LeftChoose() { show_skin(-1); }
void MainShop::RightChoose() { show_skin(+1); }

// Hides the first model on display and shows its neighbour `step` away, wrapping round.
void MainShop::show_skin(int step) {
  const std::vector<SceneObject*> models = models_in(page_holder());
  const auto it = std::find_if(models.begin(), models.end(), [](const SceneObject* m) { return m->active_self(); });
  // With no model active there is no place to step from, and the page is left as it is.
  if (it == models.end()) return;
  const std::size_t n = models.size();
  const std::size_t at = static_cast<std::size_t>(it - models.begin());
  // Adding n before subtracting keeps the unsigned index from going below zero. With three models,
  // a step left from 0 gives (0 + 3 - 1) % 3 = 2, and a step right from 2 gives 3 % 3 = 0.
  SceneObject* next = models[step < 0 ? (at + n - 1) % n : (at + 1) % n];
  (*it)->set_active(false);
  // After the old model is hidden, not before: with a single model both are the same object, which
  // would otherwise end up hidden.
  next->set_active(true);
  // The models were matched to skins by name, so the model's name can stand in for the skin's
  // here, and choose will search the records for it.
  set_label(Aftername, next->name);
  paint_persmat(next->name);
  circlecheck();
}

void MainShop::circlecheck() {
  if (!circlecontent) return;
  // Dots and models are paired by their position in their holders. A position without a dot is
  // skipped.
  const std::vector<SceneObject*> models = models_in(page_holder());
  for (std::size_t k = 0; k < models.size(); ++k)
    if (SceneObject* dot = circlecontent->child(k)) set_color(dot, models[k]->active_self() ? kDotOn : kDotOff);
}

// ---------------------------------------------------------------- power points from the tracks

bool MainShop::road_picker_shown() const {
  const roadtotrophy* road = slots()._trophyroad.get();
  return road && shown(road->ContentPan);
}

bool MainShop::pass_shown() const {
  auto* menu = slots().mainMenu.get();
  return menu && shown(menu->tovakpasspan);
}

void MainShop::power_points_sound() {
  if (!sound_on()) return;
  if (ButtonsAudio* audio = slots().buttonsAudio.get()) audio->PowerPointsAdd();
}

// Gives the points waiting in the trophy road's picker to the Tovaker whose item was pressed. The
// records change first; sound, mark, rebuild and closing of the picker follow in
// road_powerpoints_given after the commit.
void MainShop::give_road_powerpoints(const Derjatelitem& item) {
  roadtotrophy* road = slots()._trophyroad.get();
  if (!road) return;
  const std::optional<int> step = road->picker_step();
  if (!step) {
    log("ViewBuy: the road's picker waits for no step");
    return;
  }
  // Id and amount are taken as plain values up front, because the rebuild after the commit can end
  // the item that the reference points to.
  const int id = item.itemID;
  // The amount comes from the picker's own label, so that text has to show the right number at the
  // moment of the pick.
  const int amount = number_in(label_of(road->howmuchgetpers));
  {
    ProfileChange change(store(), "road power points");
    // The collected step and the points belong to the same change, so that a step is not noted as
    // collected without its points.
    road->gettr.push_back(*step);
    poweradd(id, amount);
    // Registered before commit is called, and holding a copy of the step instead of a reference to
    // the local optional.
    change.on_committed([this, step = *step] { road_powerpoints_given(step); });
    change.commit();
  }
}

void MainShop::road_powerpoints_given(int step) {
  roadtotrophy* road = slots()._trophyroad.get();
  if (!road) return;
  power_points_sound();
  // A step the road does not know is logged, but the points are already given, so the list is
  // still rebuilt and the picker closed.
  if (!road->mark_collected(step)) log("ViewBuy: the trophy road has no reward at step " + std::to_string(step));
  list_again();
  road->ClosePowerPointPan();
}

void MainShop::give_pass_powerpoints(const Derjatelitem& item) {
  tovakpass* pass = slots()._tovakpass.get();
  if (!pass) return;
  // Tier and track come together: tier 4 of the paid track and tier 4 of the other one are
  // separate rewards, kept in gettr2 and gettr.
  const std::optional<tovakpass::WaitingTier> waiting = pass->picker_tier();
  if (!waiting) {
    log("ViewBuy: the pass's picker waits for no tier");
    return;
  }
  const int id = item.itemID;
  const int tier = waiting->tier;
  const int amount = number_in(label_of(pass->howmuchgetpers));
  {
    ProfileChange change(store(), "pass power points");
    (waiting->paid ? pass->gettr2 : pass->gettr).push_back(tier);
    poweradd(id, amount);
    // Both values are copied into the callback, because `waiting` is a local of this method and
    // the same tier number means different rewards on the two tracks.
    change.on_committed([this, tier, paid = waiting->paid] { pass_powerpoints_given(tier, paid); });
    change.commit();
  }
}

void MainShop::pass_powerpoints_given(int tier, bool paid_track) {
  tovakpass* pass = slots()._tovakpass.get();
  if (!pass) return;
  power_points_sound();
  if (!pass->mark_collected(tier, paid_track))
    log(std::string("ViewBuy: the season pass has no ") + (paid_track ? "paid reward" : "reward") + " at tier " +
        std::to_string(tier));
  list_again();
  pass->ClosePowerPointPan();
}

// Lists the roster again after a pick (which also ends the list item that was pressed).
void MainShop::list_again() {
  // Releasing first lets FillList take back the items whose listing is unchanged, so a pick
  // normally remakes the item of the Tovaker that got the points and leaves the rest in place.
  Destroychild();
  FillList();
}

// ---------------------------------------------------------------- trophies and ranks

void MainShop::cupsadd(int value, int id) {
  Tovakers* t = record(id, "cupsadd");
  if (!t) return;
  // Trophies go to the selected Tovaker alone; for another id just the total is checked.
  if (t->choosen) {
    t->cups = add_saturating(t->cups, value);
    store().set_int("TotalCups", add_saturating(store().get_int("TotalCups"), value));
    rankchecker(id);
  }
  // Runs in both cases and adds the records up anew, so the stored total ends equal to their sum
  // even if the addition above started from a stale number.
  TotalCupsChecker();
}

void MainShop::rankchecker(int id) {
  Tovakers* t = record(id, "rankchecker");
  if (!t) return;
  if (t->rank == 0) {
    // A starting value for a Tovaker without a rank. It lasts only if rank_band finds no band for
    // the trophies; otherwise the next step overwrites both the rank and the bar.
    t->rank = 1;
    t->fillamountrank = static_cast<float>(t->cups) / static_cast<float>(kFirstRankSpan);
  }
  if (auto band = rank_band(t->cups)) {
    t->rank = band->rank;
    t->fillamountrank = rank_bar(*band, t->cups);
  }
  // Every trophy change of the selected Tovaker also earns tokens, rank or not.
  AddToken(10);
  // The list is rebuilt two seconds later, so the caller carries on with the old items still on
  // screen.
  start_routine(rank_help(), "rank_help");
}

// The rebuild leaves the roster window hidden (FillList ends so); when the player
// is on it, it stays on screen, or they would be left on an empty screen.
Routine MainShop::rank_help() {
  co_await seconds(2);
  // Asked after the wait and before the rebuild: the player may have opened or left the window
  // during the two seconds, and FillList changes its state.
  const bool on_screen = personpan && personpan->active_self();
  Destroychild();
  FillList();
  if (on_screen) show(personpan);
}

void MainShop::TotalCupsChecker() {
  // Summed in 64 bits and cut down once at the end. Two Tovakers with 2000000000 trophies make
  // 4000000000, which is stored as 2147483647 instead of wrapping to a negative number.
  std::int64_t sum = 0;
  for (const Tovakers& t : knifelist) sum += t.cups;
  const std::int32_t total = saturate32(sum);
  // Written just when it differs, so a check that finds nothing new leaves the store untouched.
  if (total != store().get_int("TotalCups")) store().set_int("TotalCups", total);
  set_label(totalcups, std::to_string(store().get_int("TotalCups")));
}

// ---------------------------------------------------------------- rewards

void MainShop::poweradd(int idpers, int value) {
  // Changes the record and nothing on screen: the bar and the ready mark follow with the next
  // FillList. The addition stops at the limits of the integer instead of wrapping.
  if (Tovakers* t = record(idpers, "poweradd")) t->powerpoint = add_saturating(t->powerpoint, value);
}

void MainShop::starpoweradd(int idpers) {
  if (Tovakers* t = record(idpers, "starpoweradd")) t->starpower = true;
}

void MainShop::gadjetadd(int idpers) {
  if (Tovakers* t = record(idpers, "gadjetadd")) t->gadjet = true;
}

void MainShop::addtounlock(int what) {
  Tovakers* t = record(what, "addtounlock");
  if (!t) return;
  // The level is left alone here; if it is 0, the FillList below raises it to 1 now that the
  // Tovaker is owned.
  t->bought = true;
  Destroychild();
  FillList();
  if (SkinsGenerator* skin_shop = slots().bundleGenerator.get()) {
    // The skin shop's list is emptied and filled again after the unlock, so that it is drawn up
    // with the new owner's state.
    skin_shop->ClearSkinsList();
    skin_shop->GetSkins();
  }
}

void MainShop::AddNewSkin(int id_pers, std::string name_skin) {
  Tovakers* t = record(id_pers, "AddNewSkin");
  if (!t) return;
  // Only the default skin is compared: any other name is appended, even again.
  if (t->skins.empty() || name_skin != t->skins.front()) t->skins.push_back(std::move(name_skin));
  // Taken after the insertion, so it counts the new skin: a default skin plus one more gives 1. It
  // cannot be -1, since an empty list has received the name by now.
  const int last = static_cast<int>(t->skins.size()) - 1;
  if (auto* box = slots().boxOpen.get()) box->PersDrop(id_pers, last);
}

// ---------------------------------------------------------------- upgrades

void MainShop::upgradepower() {
  const int id = store().get_int("TempPersID");
  Tovakers* t = record(id, "upgradepower");
  if (!t) return;
  auto* menu = slots().mainMenu.get();
  // Payment goes through the menu, so without one the method leaves before points, level or coins
  // are touched.
  if (!menu) {
    log("upgradepower: no main menu to pay through");
    return;
  }
  // Remembered before the change, because the level in the record is overwritten below while the
  // price and the new level are both worked out from the old one.
  const int level = t->power;
  const auto step = upgrade_step(level);

  // The page's button carries the power-point check; without a page the rule itself decides.
  const bool inactive = upgradebtn && upgradebtn->image ? upgradebtn->image->picture == upgradebtnnonact
                                                        : !(step && t->powerpoint >= step->powerpoints);
  if (inactive) {
    toast(text("not_enough_power_points"));
    click_sound();
    return;
  }

  show(powerprogresspanel);
  show(powerupanimslide);
  if (step) {
    // Owning exactly the price is enough. With a price of 200, 150 coins lead to the refusal and
    // 200 coins to the upgrade.
    if (store().get_int("Coins") < step->coins) {
      NotificationStart();
    } else {
      // The coins, the points and the new level land with the snapshot, or none does.
      ProfileChange change(store(), "power upgrade");
      // The cost is widened to 64 bits before its sign is turned, so the negation has room. Points
      // above the cost are kept: 25 points and a cost of 20 leave 5.
      t->powerpoint = add_saturating(t->powerpoint, -static_cast<std::int64_t>(step->powerpoints));
      if (auto next = upgrade_step(level + 1))
        t->fillamountpower = power_fill(t->powerpoint, next->powerpoints);
      // The bar was set just before for the new level's own cost: 5 points left with 20 needed
      // next give 0.25. Where no further step exists, the record's fill stays as it was.
      t->power = level + 1;
      menu->MoneyAdd(-step->coins);
      const int powerpoint = t->powerpoint;
      // Captures numbers and the id instead of the record pointer, and the menu is fetched again
      // from its slot inside.
      change.on_committed([this, level, powerpoint, id] {
        if (sound_on())
          if (ButtonsAudio* audio = slots().buttonsAudio.get()) audio->UpgradeBtn();
        show_page_power(level + 1, powerpoint);
        if (MajorSc* m = slots().mainMenu.get()) m->start_coinsanim();
        if (lvlupbackpartical) {
          show(lvlupbackpartical);
          lvlupbackpartical->play_particles();
        }
        start_routine(slide(id), "slide");
      });
      change.commit();
    }
  }
  // From here on the code runs after a refusal for lack of coins as well: bar and list are then
  // drawn from the records as they stand.
  set_fill(fillamountpower, t->fillamountpower);
  Destroychild();
  FillList();
}

// The page's power panel for a Tovaker now at `level` with `powerpoint` points.
void MainShop::show_page_power(int level, int powerpoint) {
  // The same comparison as in fill_page, repeated so that the button's picture is right for the
  // next press without reopening the page. The level number is not written here; slide changes it
  // after its pause.
  if (auto step = upgrade_step(level)) {
    const bool ready = powerpoint >= step->powerpoints;
    set_label(powerpointpers, fraction(powerpoint, step->powerpoints));
    set_picture(fillamountpower, ready ? powerupprogress : powerprogress);
    set_shown(slidebackpers, ready);
    set_picture(upgradebtn, ready ? upgradebtnact : upgradebtnnonact);
    set_label(coinstoupgrade, std::to_string(step->coins));
  } else {
    set_label(powerpointpers, "");
    set_label(coinstoupgrade, "");
    // No further step can be bought, so the upgrade controls disappear as they do in fill_page at
    // the top level.
    hide(upgrade);
    hide(powerprogresspanel);
    set_picture(upgradebtn, upgradebtnnonact);
  }
}

void MainShop::NotificationStart() {
  click_sound();
  toast(boxrules::kNotEnoughCoins);  // the same words as the shop's refusal
}

Routine MainShop::slide(int id) {
  if (powerupanimslide) powerupanimslide->play_clip("slidepowerup");
  co_await seconds(0.7);
  if (powerupanim) powerupanim->play_clip("countpower");
  // The id is checked again after the pause and the level read at that moment, because the records
  // can change while the routine waits.
  if (id >= 0 && static_cast<std::size_t>(id) < knifelist.size())
    set_label(powerpers, std::to_string(knifelist[static_cast<std::size_t>(id)].power));
}

// ---------------------------------------------------------------- selection

void MainShop::choose() {
  // The page passes on no id here: the Tovaker is found by the name of the skin on display. The
  // first match in list order wins, so a skin name shared by two Tovakers would pick the earlier
  // one.
  const std::string on_display = label_of(Aftername);
  Tovakers* picked = nullptr;
  int skin = 0;
  for (Tovakers& t : knifelist)
    for (std::size_t k = 0; k < t.skins.size() && !picked; ++k)
      if (t.skins[k] == on_display) picked = &t, skin = static_cast<int>(k);
  // No record has that skin, so the selection is cleared and choosencheck leaves the menu holder
  // without a model.
  if (!picked) {
    for (Tovakers& t : knifelist) t.choosen = false;
    choosencheck();
    return;
  }
  {
    // The selection is kept at once, or not made.
    ProfileChange change(store(), "selection");
    // Cleared for the whole roster before one is set, which keeps at most one Tovaker selected.
    for (Tovakers& t : knifelist) t.choosen = false;
    picked->choosen = true;
    picked->choosenum = skin;
    // Draws the menu's model again from the records as they are after the roll-back.
    change.on_rolled_back([this] { choosencheck(); });
    change.on_committed([this] {
      Destroychild();
      FillList();
      choosencheck();
      // Has to follow FillList, which ends by hiding this window.
      show(personpan);
      if (auto* windows = slots().windowManager.get()) windows->GoHome();
      // Clears the page last. It calls choosencheck once more, and if the page has been closed by
      // then, that call may also set the selected skin's material.
      Destroychild2();
    });
    change.commit();
  }
}

// Brings the main menu's model in line with the records: the old one is removed and a copy of the
// selected skin's model is put in. Many paths call it, so it starts from an emptied holder, or the
// copies would pile up.
void MainShop::choosencheck() {
  if (PersMenuContent) {
    // A copy of the list, as children are destroyed during the walk.
    const std::vector<SceneObject*> children = PersMenuContent->children();
    for (SceneObject* c : children)
      if (!keeps_in_menu_holder(c)) scene().destroy(c);
  }
  auto* menu = slots().mainMenu.get();
  for (const Tovakers& t : knifelist) {
    if (!t.choosen) continue;
    // An index outside the skin list is logged and skipped; the menu then stays without a model
    // for this Tovaker.
    if (t.choosenum < 0 || static_cast<std::size_t>(t.choosenum) >= t.skins.size()) {
      log("choosencheck: " + t.weapName + " has no skin " + std::to_string(t.choosenum));
      continue;
    }
    const std::string& skin = t.skins[static_cast<std::size_t>(t.choosenum)];
    if (menu && PersMenuContent)
      for (SceneObject* model : menu->shopModels) {
        if (!model || model->name != skin) continue;
        SceneObject& m = scene().instantiate(*model, PersMenuContent);
        m.rotation = {};
        if (auto* spin = m.get<RotateController>()) spin->enabled = false;
        m.set_active(true);
      }
    // While the character page is open, the material belongs to the skin being looked at there, so
    // the selected skin must not overwrite it.
    if (!shown(PersonRewiePan) && menu && has_picture(menu->shopAfters, skin))
      if (auto* box = slots().boxOpen.get()) set_picture(box->persmat, skin);
  }
}

void MainShop::tovakerscountcheck() {
  const auto owned = std::count_if(knifelist.begin(), knifelist.end(), [](const Tovakers& t) { return t.bought; });
  set_label(Tovakerscount, fraction(owned, static_cast<long long>(knifelist.size())));
}

// ---------------------------------------------------------------- tokens and tiers

void MainShop::AddToken(int value) {
  // The sum goes into the store first, because CheckToken takes the count from there and not from
  // an argument.
  store().set_int("Token", add_saturating(store().get_int("Token"), value));
  CheckToken();
}

// Works together with tokens: this looks up the price of the next tier, tokens either draws the
// progress or pays the price and calls back here. A tier without a price that is not the top one
// leaves the bars unchanged.
void MainShop::CheckToken() {
  const int tier = store().get_int("Tier");
  if (auto cost = tokens_for_next_tier(tier)) {
    tokens(store().get_int("Token"), *cost);
  } else if (tier == kTopTier) {
    // The top tier: full bars; tokens go on piling up unconverted.
    const std::string full = fraction(kTopTierTokens, kTopTierTokens);
    for (SceneObject* bar : {fillamounttovak, fillamounttovak2}) set_fill(bar, 1);
    for (SceneObject* l : {howmuchtoken, howmuchtoken2}) set_label(l, full);
    show_tier(tier);
  }
  if (tovakpass* pass = slots()._tovakpass.get()) {
    // A pass that already has rows is just checked against the new state; an empty one is built.
    if (pass->Content && pass->Content->child_count() > 0) pass->checkroad();
    else pass->BuildArray();
  }
}

// kap is the count of tokens and lap the price of the next tier. With 130 tokens and two tiers at
// 50 each, the first call leaves 80, the second 30, and the third draws "30/50" with the bar at
// 0.6.
void MainShop::tokens(int kap, int lap) {
  // A price of zero would divide by zero or buy tiers without end, so it is refused before either
  // can happen.
  if (lap <= 0) {
    log("tokens: a tier cannot cost " + std::to_string(lap) + " tokens");
    return;
  }
  if (kap < lap) {
    // The bar uses the stored count and the label uses kap. They agree because CheckToken passes
    // the stored count.
    const float progress = static_cast<float>(store().get_int("Token")) / static_cast<float>(lap);
    for (SceneObject* bar : {fillamounttovak, fillamounttovak2}) set_fill(bar, progress);
    for (SceneObject* l : {howmuchtoken, howmuchtoken2}) set_label(l, fraction(kap, lap));
  } else {
    // Both values must be stored before CheckToken is called, since it reads the count and the
    // tier from the store. What is left over counts towards the next tier.
    store().set_int("Token", saturate32(static_cast<std::int64_t>(kap) - lap));
    store().set_int("Tier", add_saturating(store().get_int("Tier"), 1));
    CheckToken();
  }
  // The tier is read again because the nested calls may have raised it; the outer calls thus write
  // the final tier too, not the one they began with.
  show_tier(store().get_int("Tier"));
}

// The tier the player reads: the one being worked towards, and 70 at the top.
void MainShop::show_tier(int tier) {
  // Tiers are stored from 0 but read from 1: tier 0 shows "1", and both 69 and 70 show "70".
  const std::string shown_tier = std::to_string(tier < kTopTier ? tier + 1 : kTopTier);
  for (SceneObject* l : {tovaklvl, tovaklvl2}) set_label(l, shown_tier);
}

}  // namespace plonky
