/*
 * Fills the profile page from the profile store and runs its two pickers, one for the avatar icon
 * and one for the name colour. Whether an icon may be chosen is kept in the scene: AvatarCheck
 * shows or hides the lock marks from box counts, trophies and owned Tovakers, and locked reads
 * them back, so the check has to run before the reading. Icon ids below kMilestoneIcons are earned
 * by milestones, and the ids from there on follow the order of MainShop's knifelist. Both pickers
 * take the place of ContentProfile while open and borrow the nameprofup label as their heading, so
 * closing one must put the username back.
 */
#include "roster/ManageProf.h"

#include <cstdint>

#include "core/TextTable.h"
#include "menu/MajorSc.h"
#include "roster/MainShop.h"

namespace plonky {

namespace {

// Indexed by icon id minus 8: icon 8 needs 500 trophies, icon 10 needs 2000.
constexpr std::array<int, 8> kTrophyMilestones = {500, 1000, 2000, 3000, 5000, 7000, 10000, 13000};

// Red, green and blue from 0 to 255. The row number is what the store keeps under "ColorName", so
// reordering rows would change the colour of saved names.
constexpr std::array<std::array<int, 3>, ManageProf::kColours> kNameColours = {{
    {255, 255, 255}, {162, 227, 254}, {77, 219, 162}, {255, 151, 39}, {249, 119, 93}, {240, 86, 55},
    {249, 201, 8}, {255, 206, 137}, {168, 255, 50}, {27, 165, 245}, {255, 138, 251}, {203, 99, 255}}};

// The unlock messages have their own Russian; every other language reads the English.
std::string milestone_message(const std::string& language, int icon) {
  // Icon 3 gives "This icon unlocks at 300 total boxes opened", icon 8 speaks of 500 total
  // trophies.
  const std::string n = std::to_string(ManageProf::milestone(icon));
  const bool boxes = icon <= 7;
  if (language == "Russian")
    return "Эта иконка открывается при " + n + (boxes ? " открытых ящиках всего" : " трофеях всего");
  // A language outside the table gets the bare number, which needs no translation.
  if (language_index(language) < 0) return n;
  return "This icon unlocks at " + n + (boxes ? " total boxes opened" : " total trophies");
}

}  // namespace

void ManageProf::describe(Describe<ManageProf>& d) {
  d.field("nameprof", &ManageProf::nameprof)
      .field("namemenu", &ManageProf::namemenu)
      .field("nameprofup", &ManageProf::nameprofup)
      .field("names", &ManageProf::names)
      .field("cups", &ManageProf::cups)
      .field("coins", &ManageProf::coins)
      .field("crystals", &ManageProf::crystals)
      .field("tovakboxes", &ManageProf::tovakboxes)
      .field("bigboxes", &ManageProf::bigboxes)
      .field("megaboxes", &ManageProf::megaboxes)
      .field("battle", &ManageProf::battle)
      .field("winbattle", &ManageProf::winbattle)
      .field("tovakers", &ManageProf::tovakers)
      .field("idpers", &ManageProf::idpers)
      .field("nickfield", &ManageProf::nickfield)
      .field("Avatars", &ManageProf::Avatars)
      .field("AvatarContent", &ManageProf::AvatarContent)
      .field("avatarmenu", &ManageProf::avatarmenu)
      .field("avatarprof", &ManageProf::avatarprof)
      .field("avatarmenupers", &ManageProf::avatarmenupers)
      .field("avatarprofpers", &ManageProf::avatarprofpers)
      .field("ContentColor", &ManageProf::ContentColor)
      .field("actbut", &ManageProf::actbut)
      .field("nonactbut", &ManageProf::nonactbut)
      .field("profilepan", &ManageProf::profilepan)
      .field("ContentProfile", &ManageProf::ContentProfile)
      .field("AvatarContentPan", &ManageProf::AvatarContentPan)
      .field("fakebackbtn2", &ManageProf::fakebackbtn2)
      .field("ColorContentPan", &ManageProf::ColorContentPan)
      .field("fakebackbtn", &ManageProf::fakebackbtn)
      .op("FillProfile", &ManageProf::FillProfile)
      .op("AvatarCheck", &ManageProf::AvatarCheck)
      .op("SetAvatar", &ManageProf::SetAvatar)
      .op("AvatarOpen", &ManageProf::AvatarOpen)
      .op("AvatarClosed", &ManageProf::AvatarClosed)
      .op("ColorOpen", &ManageProf::ColorOpen)
      .op("ColorClosed", &ManageProf::ColorClosed)
      .op("ChangeColor", &ManageProf::ChangeColor);
}

// Icons 1 to 7 count opened boxes in steps of 100, later ones count trophies. Icon 0, Tovaker
// icons and negative ids give 0, meaning no milestone.
int ManageProf::milestone(int icon) {
  if (icon >= 1 && icon <= 7) return 100 * icon;
  if (icon >= 8 && icon < kMilestoneIcons) return kTrophyMilestones[static_cast<std::size_t>(icon - 8)];
  return 0;
}

// Scales the table's bytes to the 0 to 1 range, so 162 becomes about 0.635, with full opacity. An
// id outside the table yields a default Color.
Color ManageProf::name_colour(int id) {
  if (id < 0 || id >= kColours) return Color{};
  const auto& c = kNameColours[static_cast<std::size_t>(id)];
  return Color{c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, 1.f};
}

void ManageProf::set_name_labels(const std::string& name) {
  set_label(nameprof, name);
  set_label(namemenu, name);
  set_label(nameprofup, name);
  for (SceneObject* o : names) set_label(o, name);
}

void ManageProf::FillProfile() {
  ProfileStore& s = store();
  set_name_labels(s.get_string("username"));
  set_label(cups, std::to_string(s.get_int("TotalCups")));
  set_label(coins, std::to_string(s.get_int("Coins")));
  set_label(crystals, std::to_string(s.get_int("Crystals")));
  set_label(tovakboxes, std::to_string(s.get_int("TovakB")));
  set_label(bigboxes, std::to_string(s.get_int("BigB")));
  set_label(megaboxes, std::to_string(s.get_int("MegaB")));
  set_label(battle, std::to_string(s.get_int("Battles")));
  set_label(winbattle, std::to_string(s.get_int("WinBattle")));
  // The count is copied from the shop's own label, not worked out here, so it is only as fresh as
  // that label. Without a shop the text is empty.
  const MainShop* shop = slots().knifeshop.get();
  set_label(tovakers, shop ? label_of(shop->Tovakerscount) : std::string());
  set_label(idpers, s.get_string("googleid"));
  // The field offers the current name to edit.
  if (nickfield && nickfield->input) nickfield->input->text = s.get_string("username");
  // A profile with no stored colour falls back to colour 0, which ChangeColor then stores.
  ChangeColor(s.has_key("ColorName") ? s.get_int("ColorName") : 0);
}

// Finds the lock in an icon's cell: child 0 for a milestone icon, child 1 for a Tovaker icon.
// Returns null when the cell or that child does not exist.
SceneObject* ManageProf::lock_mark(int id) const {
  if (!AvatarContent || id < 0 || static_cast<std::size_t>(id) >= AvatarContent->child_count()) return nullptr;
  SceneObject* cell = AvatarContent->child(static_cast<std::size_t>(id));
  const std::size_t mark = id < kMilestoneIcons ? 0 : 1;
  return cell->child_count() > mark ? cell->child(mark) : nullptr;
}

bool ManageProf::locked(int id) const {
  if (id == 0) return false;  // the default icon has no lock
  const SceneObject* mark = lock_mark(id);
  // A missing mark counts as locked, so an icon without a proper cell cannot be chosen.
  return !mark || mark->active_self();
}

void ManageProf::AvatarCheck() {
  // Tovaker i owns icon kMilestoneIcons + i. With no shop these marks keep their last state.
  if (const MainShop* shop = slots().knifeshop.get())
    for (std::size_t i = 0; i < shop->knifelist.size(); ++i)
      set_shown(lock_mark(kMilestoneIcons + static_cast<int>(i)), !shop->knifelist[i].bought);
  ProfileStore& s = store();
  // Summed wide: three stored counters can add past what one holds.
  const std::int64_t boxes = static_cast<std::int64_t>(s.get_int("TovakB")) + s.get_int("BigB") + s.get_int("MegaB");
  const std::int64_t trophies = s.get_int("TotalCups");
  // Starts at 1 because icon 0 is free. Reaching the number exactly unlocks: 300 boxes open icon
  // 3, 299 do not.
  for (int k = 1; k < kMilestoneIcons; ++k)
    set_shown(lock_mark(k), (k <= 7 ? boxes : trophies) < milestone(k));
}

void ManageProf::SetAvatar(int id) {
  // Brings the lock marks up to date first, since locked below trusts them.
  AvatarCheck();
  if (id < 0 || static_cast<std::size_t>(id) >= Avatars.size()) {
    log("SetAvatar: no icon " + std::to_string(id));
    return;
  }
  const std::string language = store().get_string("Language");
  MajorSc* menu = slots().mainMenu.get();
  const bool tovaker = id >= kMilestoneIcons;
  // A refused icon changes neither the pictures nor the stored choice; the player just gets a
  // message if there is one to show.
  if (locked(id)) {
    std::string message;
    if (!tovaker) {
      // Icon 0 is never locked, so the id here is at least 1 and has a real milestone.
      message = milestone_message(language, id);
    } else if (language_index(language) >= 0) {
      const MainShop* shop = slots().knifeshop.get();
      const std::size_t i = static_cast<std::size_t>(id - kMilestoneIcons);
      const std::string who = shop && i < shop->knifelist.size() ? shop->knifelist[i].weapName : std::string();
      message = (language == "Russian" ? "Для этой иконки нужен " : "This icon requires ") + who;
    }
    if (menu && !message.empty()) menu->NotificationStart(message);
    return;
  }
  const Picture& picture = Avatars[static_cast<std::size_t>(id)];
  // Milestone and Tovaker icons are drawn by separate objects, each with one in the menu and one
  // on the profile. The chosen kind is shown and the other hidden, or both would appear together.
  SceneObject* const shown_pair[2] = {tovaker ? avatarmenupers : avatarmenu, tovaker ? avatarprofpers : avatarprof};
  for (SceneObject* o : shown_pair) {
    if (!o) continue;
    if (o->image) o->image->picture = picture;
    show(o);
  }
  hide(tovaker ? avatarmenu : avatarmenupers);
  hide(tovaker ? avatarprof : avatarprofpers);
  store().set_int("Avatar", id);
  // Closing also brings back ContentProfile and resets the heading, so it is done only if the
  // picker is up.
  if (AvatarContentPan && AvatarContentPan->active_self()) AvatarClosed();
}

// When the text has nothing for the stored language, the label keeps what it had.
void ManageProf::header(const LocalizedText& text) {
  if (auto t = text.pick(store().get_string("Language"))) set_label(nameprofup, *t);
}

void ManageProf::AvatarOpen() {
  show(AvatarContentPan);
  show(fakebackbtn2);
  hide(ContentProfile);
  header(text("profile.select_icon"));
  AvatarCheck();
}

void ManageProf::AvatarClosed() {
  hide(AvatarContentPan);
  hide(fakebackbtn2);
  show(ContentProfile);
  // Undoes the heading set by AvatarOpen.
  set_label(nameprofup, store().get_string("username"));
}

void ManageProf::ColorOpen() {
  show(ColorContentPan);
  show(fakebackbtn);
  hide(ContentProfile);
  header(text("profile.select_color"));
}

void ManageProf::ColorClosed() {
  hide(ColorContentPan);
  hide(fakebackbtn);
  show(ContentProfile);
  set_label(nameprofup, store().get_string("username"));
}

// Colours three name labels, stores the choice and marks its button. The labels in names get the
// text of the name but not its colour.
void ManageProf::ChangeColor(int id) {
  if (id >= 0 && id < kColours) {
    const Color c = name_colour(id);
    for (SceneObject* o : {nameprof, namemenu, nameprofup})
      if (o && o->text) o->text->color = c;
    // Every profile refresh applies the stored colour again; only a change is written.
    if (!store().has_key("ColorName") || store().get_int("ColorName") != id) store().set_int("ColorName", id);
  } else {
    log("ChangeColor: no colour " + std::to_string(id));
  }
  if (!ContentColor) return;
  // Button k stands for colour k. This runs for a refused id too: -1 matches no button, so they
  // all get nonactbut.
  for (std::size_t k = 0; k < ContentColor->child_count(); ++k) {
    SceneObject* b = ContentColor->child(k);
    if (b->image) b->image->picture = static_cast<int>(k) == id ? actbut : nonactbut;
  }
}

}  // namespace plonky
