#include "scene/MainScene.h"

#include <algorithm>
#include <functional>
#include <map>

#include "boxes/AboutBoxes.h"
#include "boxes/AdsManager.h"
#include "boxes/Ads_Interstit.h"
#include "boxes/Ads_Rewarded.h"
#include "boxes/OddsPanel.h"
#include "boxes/ShopBuy.h"
#include "content/content_dir.h"
#include "platform/log.h"
#include "platform/screen_loader.h"
#include "platform/settings.h"
#include "boxes/SkinsGenerator.h"
#include "core/AutManager.h"
#include "core/ManagerDataBase.h"
#include "core/SavingLoading.h"
#include "core/localized_text.h"
#include "effects/MenuChanger.h"
#include "effects/RotateController.h"
#include "effects/rotate.h"
#include "effects/ToastColumn.h"
#include "menu/ButtonsAudio.h"
#include "menu/Languages.h"
#include "menu/MajorSc.h"
#include "menu/Settings.h"
#include "menu/WindowManager.h"
#include "roster/MainShop.h"
#include "roster/ManageProf.h"
#include "scene/BoxScene.h"
#include "scene/MatchScene.h"
#include "scene/ProfileScene.h"
#include "scene/RoadScene.h"
#include "scene/RosterScene.h"
#include "scene/Palette.h"
#include "scene/ScreenBehaviours.h"
#include "scene/SceneKit.h"
#include "scene/SceneTables.h"
#include "tracks/roadtotrophy.h"
#include "tracks/tovakpass.h"
#include "scene/PassScene.h"

namespace plonky {

using namespace kit;
using namespace palette;

namespace {

struct Controllers {
  AutManager* aut;
  ManagerDataBase* db;
  SavingLoading* saveload;
  MainShop* shop;
  roadtotrophy* road;
  tovakpass* pass;
  Languages* lang;
  ManageProf* prof;
  MajorSc* menu;
  WindowManager* win;
};


// Pictures and models of every Tovaker and skin, found by name.
void add_roster_resources(Scene& s, const RosterContent& content) {
  for (const std::string& name : picture_names(content)) {
    s.add_picture("MiniIcoMenu/", name);
    s.add_picture("Afters/", name);
  }
  SceneObject& models = node(s, &s.library(), "Models");
  for (const std::string& name : model_names(content)) {
    SceneObject& m = picture(s, &models, name, "model:" + name, 520, 620);
    // Every copy spins and turns under one finger, unless the code that copies it says otherwise.
    m.add<rotate>();
    m.add<RotateController>();
    s.add_template("Models/", &m);
  }
}

// Labels may name an installation setting as "{settings.KEY}" (the support
// address in the sign-in failure text); the loaded text gets the setting's value.
void fill_settings(SceneObject& o, const Config& config) {
  if (o.text) {
    std::string& t = o.text->text;
    static constexpr std::string_view kOpen = "{settings.";
    for (std::size_t at = t.find(kOpen); at != std::string::npos; at = t.find(kOpen, at)) {
      const std::size_t end = t.find('}', at);
      if (end == std::string::npos) break;
      const std::string value = config.get_string(t.substr(at + kOpen.size(), end - at - kOpen.size()));
      t.replace(at, end - at + 1, value);
      at += value.size();
    }
  }
  for (SceneObject* c : o.children()) fill_settings(*c, config);
}

// The input layer spans the canvas; the main menu controller's object in it is
// the column the toasts stack in, above every other layer, letting touches
// through. It hangs well below the top bar, so a toast never hides the menu's
// top row of buttons (SHOP, RANK, the menu) nor the first row of a list.
constexpr float kToastsFromTop = 640;

void make_toast_column(SceneObject& events, SceneObject& holder) {
  events.anchors = Anchors{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, false};
  events.rect = RectOffsets{};
  events.touchable = false;
  Anchors a;
  a.min = {0, 1};
  a.max = {1, 1};
  a.pivot = {0.5f, 1};
  a.offset = {0, -kToastsFromTop};
  a.size = {0, 480};     // room for three toasts at once
  a.inset_min = {40, 0};
  a.inset_max = {40, 0};
  a.safe_area = true;
  holder.anchors = a;
  holder.rect = RectOffsets{{1000, 480}, {}, {}};
  Stack column;
  column.axis = Stack::Axis::Column;
  column.spacing = 16;
  column.stretch = true;
  holder.stack = column;
  holder.layer = SortLayer::Toast;
  holder.touchable = false;
  holder.add<ToastColumn>().top_offset = kToastsFromTop;  // steps aside from a modal card in its way
}

}  // namespace

std::string screens_dir(const Services& services) { return content_dir(&services) + "/screens"; }

void build_main_scene(Scene& s, const RosterContent& content, std::vector<std::string>* errors_out) {
  const Config& config = *s.services().config;
  std::vector<std::string> table_problems;
  const SceneTables tables = read_scene_tables(content_dir(&s.services()) + "/scene_tables.json", table_problems);
  // Controllers that are not drawn. Their order is the order of their start steps:
  // sign-in first (it clears the counter keys), then the rest; the main menu
  // controller, created below on the canvas, starts after all of them.
  SceneObject& game = node(s, nullptr, "Game");
  Controllers c{};
  c.aut = &node(s, &game, "AutManager").add<AutManager>();
  c.db = &node(s, &game, "ManagerDataBase").add<ManagerDataBase>();
  c.saveload = &node(s, &game, "SavingLoading").add<SavingLoading>();
  c.shop = &node(s, &game, "MainShop").add<MainShop>();
  c.road = &node(s, &game, "roadtotrophy").add<roadtotrophy>();
  c.pass = &node(s, &game, "tovakpass").add<tovakpass>();
  c.lang = &node(s, &game, "Languages").add<Languages>();
  // The settings start writes "Sound" 1 on a fresh install and sets the music
  // level, long before the save is loaded and the selected Tovaker speaks.
  node(s, &game, "Settings").add<Settings>();
  SceneObject& clicks = node(s, &game, "ButtonsAudio");
  clicks.sound.emplace();
  ButtonsAudio& sounds = clicks.add<ButtonsAudio>();
  sounds.clickbtn = &clicks;
  SceneObject& game_sounds = node(s, &clicks, "GameSounds");
  game_sounds.sound.emplace();
  sounds.gamesfx = &game_sounds;
  c.prof = &node(s, &game, "ManageProf").add<ManageProf>();
  node(s, &game, "MenuChanger").add<MenuChanger>();
  SkinsGenerator& skins = node(s, &game, "SkinsGenerator").add<SkinsGenerator>();
  for (const SkinEntry& e : content.skins) skins.skinlist.push_back(Skins{e.id, e.cost, e.name});
  skins.skincolor = tables.skin_colours;
  skins.coins_sp = "CoinSmall";
  skins.cryst_sp = "GemSmall";
  node(s, &game, "ShopBuy").add<ShopBuy>();
  node(s, &game, "AboutBoxes").add<AboutBoxes>();
  node(s, &game, "OddsPanel").add<OddsPanel>();
  node(s, &game, "AdsManager").add<AdsManager>();
  node(s, &game, "Ads_Rewarded").add<Ads_Rewarded>();
  node(s, &game, "Ads_Interstit").add<Ads_Interstit>();
  c.win = &node(s, &game, "WindowManager").add<WindowManager>();

  c.aut->mat = tables.forbidden_words;
  c.aut->special_symb = tables.forbidden_symbols;
  c.shop->knifelist = content.tovakers;
  for (const Tovakers& t : content.tovakers) c.shop->pers_audio.push_back(t.weapName);

  SceneObject& canvas = node(s, nullptr, "Canvas");
  c.win->Canvas = &canvas;
  // The input layer, never hidden by navigation. The main menu controller lives
  // in it, so its toasts stay up across windows and draw over everything.
  SceneObject& events = node(s, &canvas, WindowManager::kEventSystemName);
  SceneObject& menu_object = node(s, &events, "MajorSc");
  c.menu = &menu_object.add<MajorSc>();
  make_toast_column(events, menu_object);

  // The steps of scene code; content/screens/index.json interleaves them with
  // the screen files. Canvas children in order: 0, 1 the sky layers; 2 the main
  // menu window; 3 the mode chooser; 4 the match screen; 5 the top bar (shown
  // with the main menu); then the other windows, the popups, the sign-in panels;
  // the input layer last. A new window goes after the others, before the
  // popups (the profile does).
  // The windows, panels and templates come from screen files; what stays in
  // code makes the box and roster controllers' picture names and content, and
  // the order of a few children the controllers rely on.
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"box_controllers", [&] { build_box_controllers(s, content); }},
      {"box_screens", [&] { finish_box_screens(s); }},
      {"roster_controllers", [&] { build_roster_controllers(*c.shop); }},
      {"roster_screens", [&] { finish_roster_screens(s, *c.shop, &content); }},
      {"road_screens", [&] { build_road_scene(s, *c.road, *c.shop, content); }},
      {"profile_icons", [&] { build_profile_icons(s, *c.prof, c.shop->knifelist); }},
      {"input_layer", [&] { events.set_last_sibling(); }},
      {"resources", [&] { add_roster_resources(s, content); }},
      {"match_screens", [&] { build_match_screens(s, canvas); }},
      {"pass_track", [&] { build_pass_track(s, *c.pass, *c.shop, content); }},
  };

  const std::string dir = screens_dir(s.services());
  ScreenLoader loader(s, &screen_behaviours());
  loader.allow_template_folders({"Models/", "MiniIcoMenu/", "Afters/"});
  loader.load_palette(dir + "/palette.json");
  loader.load_label_ink(dir + "/style.json");  // dark labels on the gold cards
  std::vector<std::string> entries;
  std::vector<std::string> problems = std::move(table_problems);
  std::string error;
  if (!read_screen_index(dir + "/index.json", entries, error)) problems.push_back(error);
  std::map<std::string, bool> done;
  for (const std::string& entry : entries) {
    if (entry.starts_with("code:")) {
      const std::string name = entry.substr(5);
      auto it = std::find_if(steps.begin(), steps.end(), [&](const auto& st) { return st.first == name; });
      if (it == steps.end()) problems.push_back(dir + "/index.json: screens: no scene code step " + name);
      else if (done[name]) problems.push_back(dir + "/index.json: screens: code:" + name + " listed twice");
      else {
        done[name] = true;
        it->second();
      }
    } else {
      for (SceneObject* o : loader.load_file(dir + "/" + entry)) fill_settings(*o, config);
    }
  }
  // A step the index leaves out still runs, last, so the game has its controllers' objects.
  for (const auto& [name, run] : steps)
    if (!done[name]) {
      problems.push_back(dir + "/index.json: screens: code:" + name + " is missing; built last");
      run();
    }
  loader.finish();
  problems.insert(problems.end(), loader.errors().begin(), loader.errors().end());
  for (const std::string& p : problems)
    if (s.services().log) s.services().log->line("screens: " + p);
  if (errors_out) *errors_out = std::move(problems);
}

}  // namespace plonky
