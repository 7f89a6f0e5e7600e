#include "scene/RosterScene.h"

#include "content/content_dir.h"
#include "content/roster_content.h"
#include "platform/screen_loader.h"
#include "roster/InfoPers.h"
#include "roster/MainShop.h"
#include "roster/RosterTables.h"
#include "scene/SceneKit.h"
#include "scene/ScreenBehaviours.h"

namespace plonky {

using namespace kit;

const std::vector<std::string>& roster_screen_files() {
  static const std::vector<std::string> files = {
      "roster_list.json",  "roster_items.json", "tovaker_page.json",      "tovaker_page_parts.json",
      "menu_summary.json", "pass_tokens.json",  "pass_button_tokens.json"};
  return files;
}

void build_roster_controllers(MainShop& shop) {
  shop.ranks.clear();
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
  // The band behind the skin name: a plain plate in the rarity's colour, or the
  // chromatic gradient for chromatic Tovakers (never a badge over the name).
  shop.oldbackpers = "";
  shop.chromaticback = "RevealChromatic";
}

void finish_roster_screens(Scene& s, MainShop& shop, const RosterContent* content) {
  // The selected model goes in after these two, as child 2.
  if (SceneObject* holder = shop.PersMenuContent) {
    SceneObject& primer = node(s, holder, "MenuPrimer");
    primer.set_first_sibling();
    SceneObject& light = node(s, holder, "Directional Light");
    light.set_first_sibling();
  }
  if (content)
    if (auto* info = dynamic_cast<InfoPers*>(s.find_behaviour(InfoPers::kTypeName))) info->set_ratings(content->pips);
}

namespace {

void load_roster_files(Scene& s) {
  const std::string dir = content_dir(&s.services()) + "/screens";
  ScreenLoader loader(s, &screen_behaviours());
  loader.load_palette(dir + "/palette.json");
  for (const std::string& file : roster_screen_files()) loader.load_file(dir + "/" + file);
  loader.finish();
  for (const std::string& e : loader.errors())
    if (s.services().log) s.services().log->line("screens: " + e);
}

}  // namespace

void build_roster_screens(Scene& s, MainShop& shop) {
  build_roster_controllers(shop);
  load_roster_files(s);
  finish_roster_screens(s, shop, nullptr);
}

void build_roster_screens(Scene& s, MainShop& shop, const RosterContent& content) {
  build_roster_controllers(shop);
  load_roster_files(s);
  finish_roster_screens(s, shop, &content);
}

}  // namespace plonky
