#include "scene/RosterScene.h"

#include <string>

#include "content/roster_content.h"
#include "roster/Derjatelitem.h"
#include "roster/InfoPers.h"
#include "roster/MainShop.h"
#include "roster/RosterTables.h"
#include "scene/SceneKit.h"

namespace plonky {

using namespace kit;

namespace {

const Color kWindow = rgb(30, 58, 140);
const Color kCard = rgb(24, 34, 80, 240);
const Color kGold = rgb(255, 196, 40);
const Color kGreen = rgb(86, 214, 74);
const Color kWhite = rgb(255, 255, 255);
const Color kShade = rgb(8, 12, 30, 200);
const Color kBarBack = rgb(12, 18, 44);

Action shop_op(MainShop& shop, const char* op) { return make_action(&shop.object(), "MainShop", op); }

void set_pictures(MainShop& shop) {
  for (int r = 0; r <= kTopRank; ++r) shop.ranks.push_back("Rank" + std::to_string(r));
  shop.rainbowsp = "FrameRainbow";
  shop.powerprogress = "PowerBar";
  shop.powerupprogress = "PowerBarReady";
  shop.upgradebtnnonact = "UpgradeButtonOff";
  shop.upgradebtnact = "UpgradeButtonOn";
  // In slot order: gadget locked, gadget owned, star power locked, star power
  // owned, gadget ready, star power missing (list), star power missing (menu badge).
  shop.gadjetandpower = {"GadgetLocked",   "GadgetOwned",      "StarPowerLocked",   "StarPowerOwned",
                         "GadgetReady",    "StarPowerMissing", "StarPowerBadgeEmpty"};
}

// A bar: a dark back with the filled part as its own image.
SceneObject& bar(Scene& s, SceneObject* parent, std::string name, float w, float h, float x, float y, Color fill) {
  SceneObject& back = panel(s, parent, name + "Back", w, h, kBarBack, x, y);
  SceneObject& b = panel(s, &back, std::move(name), w, h, fill);
  b.image->fill_amount = 0;
  return b;
}

// Owned item layout: child 0 holds the selection mark as its child 0, child 1 is the frame.
SceneObject& owned_item_template(Scene& s, SceneObject* library, const MainShop& shop) {
  SceneObject& item = panel(s, library, "TovakerOwned", 300, 420, kCard);
  Derjatelitem& d = item.add<Derjatelitem>();
  item.button = Button{true, {make_action(&item, "Derjatelitem", "ViewBuy")}};
  SceneObject& top = node(s, &item, "Top", 0, 190);
  panel(s, &top, "Selected", 300, 36, kGreen).set_active(false);
  panel(s, &item, "Frame", 300, 420, kWhite);
  d.itemImage = &picture(s, &item, "Picture", "", 260, 260, 0, 40);
  d.weapNametxt = &label(s, &item, "Name", "", 36, 280, 50, 0, -110, kWhite);
  picture(s, &item, "TrophyIcon", "TrophySmall", 40, 40, -110, 150);
  d.cupscount = &label(s, &item, "Trophies", "0", 32, 120, 44, -40, 150, kGold);
  d.rankimage = &picture(s, &item, "Rank", shop.ranks.empty() ? Picture() : shop.ranks[0], 56, 56, 110, 150);
  d.ranktxt = &label(s, &item, "Text", "0", 28, 56, 56, 0, 0, kWhite);
  d.ranktxt->set_parent(d.rankimage);
  d.progressrank = &bar(s, &item, "RankBar", 260, 16, 0, 118, kGold);
  d.backgroundslide = &panel(s, &item, "PowerGlow", 280, 60, rgb(120, 255, 110, 120), 0, -160);
  d.backgroundslide->set_active(false);
  d.progresspower = &bar(s, &item, "PowerBar", 200, 40, 20, -160, kGreen);
  d.progresspower->image->picture = shop.powerprogress;
  d.powerpointtxt = &label(s, &item, "PowerPoints", "", 28, 200, 40, 20, -160, kWhite);
  d.powertxt = &label(s, &item, "Level", "1", 36, 60, 60, -110, -160, kGold);
  d.uplittle = &picture(s, &item, "UpgradeMark", "UpgradeArrow", 48, 48, 120, -120);
  d.uplittle->set_active(false);
  d.lastlvl = &picture(s, &item, "MaxLevel", "MaxLevelMark", 60, 60, -110, -160);
  d.lastlvl->set_active(false);
  d.gadjetimg = &picture(s, &item, "Gadget", shop.gadjetandpower[0], 44, 44, 100, -60);
  d.starpowerimg = &picture(s, &item, "StarPower", shop.gadjetandpower[5], 44, 44, 100, -10);
  return item;
}

// Locked item layout: child 0 is the frame.
SceneObject& locked_item_template(Scene& s, SceneObject* library) {
  SceneObject& item = panel(s, library, "TovakerLocked", 300, 420, kShade);
  Derjatelitem& d = item.add<Derjatelitem>();
  item.button = Button{true, {make_action(&item, "Derjatelitem", "ViewBuy")}};
  panel(s, &item, "Frame", 300, 420, kWhite);
  d.itemImage = &picture(s, &item, "Picture", "", 260, 260, 0, 40);
  d.itemImage->image->color = rgb(60, 60, 80);  // a silhouette until unlocked
  d.weapNametxt = &label(s, &item, "Name", "", 36, 280, 50, 0, -110, kWhite);
  picture(s, &item, "Lock", "LockSmall", 70, 70, 0, -170);
  return item;
}

void build_roster_window(Scene& s, SceneObject& canvas, MainShop& shop) {
  // Shown while the list is built and hidden afterwards; navigation opens it.
  SceneObject& win = panel(s, &canvas, "Tovakers", 1080, 1920, kWindow, 0, 0, false);
  label(s, &win, "Title", "TOVAKERS", 80, 700, 120, -120, 820, kGold);
  shop.Tovakerscount = &label(s, &win, "Count", "0/0", 56, 240, 90, 380, 820, kWhite);

  SceneObject& list = node(s, &win, "List", 0, -60);
  list.rect = RectOffsets{{1040, 1560}, {}, {}};
  list.scroll = ScrollView{};
  SceneObject& owned = node(s, &list, "Owned");
  owned.grid = GridLayout{{300, 420}, {30, 30}, 20, 20, 20, 20, 3};
  SceneObject& locked = node(s, &list, "Locked");
  locked.grid = GridLayout{{300, 420}, {30, 30}, 20, 20, 20, 20, 3};

  SceneObject& items = node(s, &s.library(), "RosterItems");
  shop.itemHolderPrefabunlock = &owned_item_template(s, &items, shop);
  shop.itemHolderPrefablock = &locked_item_template(s, &items);
  shop.Contentunlock = &owned;
  shop.Contentlock = &locked;
  shop.scrollRect = &list;
  shop.personpan = &win;
}

// From the top: the skin name on its rarity-coloured band with the rarity and
// the class below it; the models with the browse buttons and the dots; trophies
// and level; the power panel and the upgrade button; the select button between
// the gadget and star-power slots; the ratings and the description at the bottom.
void build_character_page(Scene& s, SceneObject& canvas, MainShop& shop) {
  SceneObject& page = panel(s, &canvas, "TovakerPage", 1080, 1920, kWindow, 0, 0, false);
  shop.PersonRewiePan = &page;

  shop.oldbackpers = "NameBand";
  shop.chromaticback = "NameBandChromatic";
  shop.backgrpersname = &picture(s, &page, "NameBand", shop.oldbackpers, 1000, 120, 0, 800);
  shop.Aftername = &label(s, &page, "SkinName", "", 64, 900, 100, 0, 800, kWhite);
  shop.persontype = &label(s, &page, "Rarity", "", 40, 900, 56, 0, 712, kWhite);
  shop.personskill = &label(s, &page, "Class", "", 34, 900, 50, 0, 662, kGold);

  // Model holders: the first five Tovakers are framed closer than the later ones.
  shop.RewieContent = &node(s, &page, "Models", 0, 400);
  shop.RewieContent->scale = {0.8f, 0.8f, 1};
  node(s, shop.RewieContent, "Directional Light");
  shop.RewieContentOLD = &node(s, &page, "ModelsWide", 0, 370);
  shop.RewieContentOLD->scale = {0.72f, 0.72f, 1};
  node(s, shop.RewieContentOLD, "Directional Light");
  SceneObject& dot = panel(s, &s.library(), "PageDot", 28, 28, kWhite);
  shop.circleprefab = &dot;
  shop.circlecontent = &node(s, &page, "Dots", 0, 120);
  shop.circlecontent->grid = GridLayout{{28, 28}, {16, 0}, 0, 0, 0, 0, 0};
  shop.leftcheckbtn = &text_button(s, &page, "Previous", "<", 120, 160, kCard, -440, 400,
                                   {shop_op(shop, "LeftChoose")});
  shop.rightcheckbtn = &text_button(s, &page, "Next", ">", 120, 160, kCard, 440, 400,
                                    {shop_op(shop, "RightChoose")});
  shop.leftcheckbtn->set_active(false);
  shop.rightcheckbtn->set_active(false);

  SceneObject& trophies = node(s, &page, "TrophyPanel", -260, 20);
  shop.rankimagepers = &picture(s, &trophies, "Rank", shop.ranks[0], 110, 110, -150, 0);
  shop.rankpers = &label(s, &trophies, "Text", "0", 44, 110, 110, 0, 0, kWhite);
  shop.rankpers->set_parent(shop.rankimagepers);
  shop.cupspers = &label(s, &trophies, "Trophies", "0", 48, 200, 70, 60, 20, kGold);
  shop.fillamountcup = &bar(s, &trophies, "RankBar", 260, 24, 60, -40, kGold);

  label(s, &page, "LevelCaption", "POWER LEVEL", 40, 300, 60, 260, 60, kWhite);
  shop.powerpers = &label(s, &page, "Level", "1", 70, 120, 100, 260, -10, kGold);
  shop.powerupanim = shop.powerpers;
  shop.powerupanim->animation = Animation{{"countpower"}, {}, true};

  shop.powerprogresspanel = &node(s, &page, "PowerPanel", 0, -150);
  shop.slidebackpers = &panel(s, shop.powerprogresspanel, "Glow", 700, 90, rgb(120, 255, 110, 120));
  shop.slidebackpers->set_active(false);
  shop.fillamountpower = &bar(s, shop.powerprogresspanel, "PowerBar", 640, 60, 0, 0, kGreen);
  shop.fillamountpower->image->picture = shop.powerprogress;
  shop.powerpointpers = &label(s, shop.powerprogresspanel, "PowerPoints", "", 44, 640, 60, 0, 0, kWhite);

  // The upgrade button starts inactive: only an open page with enough power points makes it active.
  shop.upgrade = &node(s, &page, "Upgrade", 0, -300);
  shop.upgradebtn = &text_button(s, shop.upgrade, "Button", "UPGRADE", 520, 150, kGreen, 0, 0,
                                 {shop_op(shop, "upgradepower")});
  shop.upgradebtn->image->picture = shop.upgradebtnnonact;
  picture(s, shop.upgradebtn, "CoinIcon", "CoinSmall", 50, 50, 150, -45);
  shop.coinstoupgrade = &label(s, shop.upgradebtn, "Price", "", 38, 140, 50, 230, -45, kGold);

  shop.selectbtn = &text_button(s, &page, "Select", "SELECT", 420, 140, kGold, 0, -460, {shop_op(shop, "choose")});
  shop.closedpers = &panel(s, &page, "Locked", 900, 200, kShade, 0, -300);
  label(s, shop.closedpers, "Text", "Unlock Tovaker from Tovak Boxes", 44, 860, 180, 0, 0, kWhite);

  shop.gadget = &picture(s, &page, "Gadget", shop.gadjetandpower[0], 120, 120, -400, -460);
  picture(s, shop.gadget, "Lock", "LockSmall", 60, 60);
  shop.starpower = &picture(s, &page, "StarPower", shop.gadjetandpower[2], 120, 120, 400, -460);
  picture(s, shop.starpower, "Lock", "LockSmall", 60, 60);

  shop.powerupanimslide = &picture(s, &page, "LevelUpSlide", "LevelUpBanner", 1080, 300, 0, 20);
  shop.powerupanimslide->animation = Animation{{"slidepowerup"}, {}, true};
  shop.powerupanimslide->set_active(false);
  shop.lvlupbackpartical = &node(s, &page, "LevelUpParticles", 260, -10);
  shop.lvlupbackpartical->particles = ParticleEffect{false, 0, kGold, "spark"};
  shop.lvlupbackpartical->set_active(false);
}

// The ratings: four rows, each an icon and a row of pips filled by InfoPers,
// two rows a line; the description below them.
void build_character_info(Scene& s, MainShop& shop) {
  SceneObject& page = *shop.PersonRewiePan;
  SceneObject& info = node(s, &page, "Info", 0, -680);
  SceneObject& pips = node(s, &s.library(), "RatingPips");
  struct Row {
    const char* name;
    const char* icon;
    Color color;
    float x, y;
    SceneObject* MainShop::*pip;
    SceneObject* MainShop::*holder;
  };
  const Row rows[] = {
      {"Offence", "RatingOffence", rgb(255, 96, 80), -270, 60, &MainShop::prefaboffen, &MainShop::Contentoffen},
      {"Defence", "RatingDefence", rgb(90, 170, 255), 270, 60, &MainShop::prefabdef, &MainShop::Contentdef},
      {"Utility", "RatingUtility", rgb(120, 230, 110), -270, 0, &MainShop::prefabutil, &MainShop::Contentutil},
      {"Super", "RatingSuper", kGold, 270, 0, &MainShop::prefabsuper, &MainShop::Contentsuper},
  };
  for (const Row& r : rows) {
    SceneObject& row = node(s, &info, r.name, r.x, r.y);
    picture(s, &row, "Icon", r.icon, 48, 48, -150, 0);
    SceneObject& holder = node(s, &row, "Pips", 20, 0);
    holder.rect = RectOffsets{{230, 40}, {}, {}};
    holder.grid = GridLayout{{36, 36}, {8, 0}, 0, 0, 0, 0, 5};
    shop.*r.holder = &holder;
    shop.*r.pip = &panel(s, &pips, std::string("Pip") + r.name, 36, 36, r.color);
  }
  shop.personrewie = &label(s, &info, "Description", "", 32, 980, 170, 0, -130, kWhite);
}

// The selected Tovaker's summary beside its model on the main menu.
void build_menu_summary(Scene& s, SceneObject& canvas, MainShop& shop) {
  SceneObject* menu = canvas.find_child("MainMenuWin");
  SceneObject& summary = node(s, menu ? menu : &canvas, "SelectedSummary", 300, 420);
  shop.rankimagemenu = &picture(s, &summary, "Rank", shop.ranks[0], 90, 90, -90, 0);
  shop.rankmenu = &label(s, &summary, "Text", "0", 38, 90, 90, 0, 0, kWhite);
  shop.rankmenu->set_parent(shop.rankimagemenu);
  shop.cupsmenu = &label(s, &summary, "Trophies", "0", 44, 180, 60, 60, 16, kGold);
  shop.fillamountcupmenu = &bar(s, &summary, "RankBar", 200, 18, 60, -30, kGold);
  shop.powermenu = &label(s, &summary, "Level", "1", 44, 90, 60, -90, -90, kGold);
  shop.gadjetmenu = &picture(s, &summary, "Gadget", shop.gadjetandpower[1], 60, 60, 20, -90);
  shop.gadjetmenu->set_active(false);
  shop.starpowermenu = &picture(s, &summary, "StarPower", shop.gadjetandpower[6], 60, 60, 100, -90);
  picture(s, shop.starpowermenu, "MarkLeft", "StarMark", 20, 20, -18, 0);
  picture(s, shop.starpowermenu, "MarkRight", "StarMark", 20, 20, 18, 0);

  // The selected model goes in after these two, as child 2.
  if (SceneObject* holder = shop.PersMenuContent) {
    SceneObject& primer = node(s, holder, "MenuPrimer");
    primer.set_first_sibling();
    SceneObject& light = node(s, holder, "Directional Light");
    light.set_first_sibling();
  }
}

// Token bar, count and tier: one set on the season pass window, one on its
// main menu button.
void build_token_bars(Scene& s, SceneObject& canvas, MainShop& shop) {
  SceneObject* pass_window = canvas.find_child("TovakPass");
  SceneObject& head = node(s, pass_window ? pass_window : &canvas, "Tokens", 0, 680);
  shop.tovaklvl = &label(s, &head, "Tier", "1", 64, 120, 100, -380, 0, kGold);
  shop.fillamounttovak = &bar(s, &head, "TokenBar", 600, 50, 60, 0, kGold);
  shop.howmuchtoken = &label(s, &head, "Count", "0/75", 40, 600, 50, 60, 0, kWhite);

  SceneObject* menu = canvas.find_child("MainMenuWin");
  SceneObject* pass_button = menu ? menu->find("Buttons/PassButton") : nullptr;
  SceneObject& widget = node(s, pass_button ? pass_button : &canvas, "Tokens", 0, -90);
  shop.tovaklvl2 = &label(s, &widget, "Tier", "1", 40, 70, 60, -170, 0, kGold);
  shop.fillamounttovak2 = &bar(s, &widget, "TokenBar", 300, 30, 30, 0, kGold);
  shop.howmuchtoken2 = &label(s, &widget, "Count", "0/75", 28, 300, 30, 30, 0, kWhite);
}

}  // namespace

void build_roster_screens(Scene& s, SceneObject& canvas, MainShop& shop) {
  set_pictures(shop);
  build_roster_window(s, canvas, shop);
  build_character_page(s, canvas, shop);
  build_character_info(s, shop);
  build_menu_summary(s, canvas, shop);
  build_token_bars(s, canvas, shop);
}

void build_roster_screens(Scene& s, SceneObject& canvas, MainShop& shop, const RosterContent& content) {
  build_roster_screens(s, canvas, shop);
  if (auto* info = dynamic_cast<InfoPers*>(s.find_behaviour(InfoPers::kTypeName))) info->set_ratings(content.pips);
}

}  // namespace plonky
