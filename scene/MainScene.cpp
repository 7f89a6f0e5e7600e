#include "scene/MainScene.h"

#include <algorithm>
#include <functional>
#include <map>

#include "boxes/AdsManager.h"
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
#include "menu/Languages.h"
#include "menu/MajorSc.h"
#include "menu/WindowManager.h"
#include "roster/MainShop.h"
#include "roster/ManageProf.h"
#include "scene/BoxScene.h"
#include "scene/MatchScene.h"
#include "scene/ProfileScene.h"
#include "scene/RosterScene.h"
#include "scene/Palette.h"
#include "scene/ScreenBehaviours.h"
#include "scene/SceneKit.h"
#include "tracks/roadtotrophy.h"
#include "tracks/tovakpass.h"

namespace plonky {

using namespace kit;
using namespace palette;

namespace {

// Words a nickname may not contain (any letter case) and characters it may not hold.
const std::vector<std::string> kForbiddenWords = {"bad", "fuck", "shit", "bitch", "cunt", "dick", "nazi",
                                                  "хуй", "пизд", "бля", "сука", "ебат", "admin", "moderator"};
const std::vector<std::string> kForbiddenSymbols = {"<", ">", "{", "}", "[", "]", "\\", "|", "\"",
                                                    "`", "\n", "\r", "\t"};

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

Action menu_op(Controllers& c, const char* op, std::vector<Arg> args = {}) {
  return make_action(&c.menu->object(), "MajorSc", op, std::move(args));
}

// Pictures and models of every Tovaker and skin, found by name.
void add_roster_resources(Scene& s, const RosterContent& content) {
  for (const std::string& name : picture_names(content)) {
    s.add_picture("MiniIcoMenu/", name);
    s.add_picture("Afters/", name);
  }
  SceneObject& models = node(s, &s.library(), "Models");
  for (const std::string& name : model_names(content)) {
    SceneObject& m = picture(s, &models, name, "model:" + name, 520, 620);
    s.add_template("Models/", &m);
  }
}

// Each language button shows the language's own name.
const char* const kOwnNames[13] = {"English", "Русский", "Deutsche", "Français", "Español",
                                   "Português", "Italiano", "Polskie", "Türkçe", "عرب",
                                   "中国人", "日本人", "韓国語"};

// Until the layout pass places anchored objects, the first screens are still
// built here; their screen files replace these builders.
// Templates live in the library, out of the live tree.
void build_templates(Scene& s, MajorSc& menu) {
  SceneObject& toast = panel(s, &s.library(), "Notification", 900, 140, rgb(20, 20, 40, 230), 0, 700);
  toast.layer = SortLayer::Toast;  // over everything, yet a touch goes through to what it covers
  toast.touchable = false;
  label(s, &toast, "Text", "", 44, 860, 120, 0, 0, kWhite);
  menu.Notification = &toast;
}

void build_sign_in(Scene& s, SceneObject* canvas, Controllers& c, const Config& config) {
  SceneObject& autpan = panel(s, canvas, "SignIn", 1080, 1920, rgb(18, 36, 96));
  label(s, &autpan, "Title", "PLONKY STARS", 120, 1000, 200, 0, 300, kGold);
  SceneObject& status = label(s, &autpan, "Status", "", 44, 1000, 80, 0, -300, kWhite);
  SceneObject& bar = panel(s, &autpan, "Progress", 700, 40, kGreen, 0, -380);
  bar.image->fill_amount = 0;
  c.aut->autpan = &autpan;
  c.aut->progressbar = &bar;
  c.db->podklstatus = &status;

  SceneObject& names = panel(s, canvas, "NameEntry", 1080, 1920, rgb(28, 44, 120, 245), 0, 0, false);
  label(s, &names, "Welcome", "WELCOME TO\nPLONKY STARS", 90, 1000, 260, 0, 420, kGold);
  label(s, &names, "Question", "What is your name?", 56, 1000, 100, 0, 180, kWhite);
  SceneObject& field = input_field(s, &names, "Nickname", "Input your name", 800, 120, 0, 40,
                                   {make_action(&c.aut->object(), "AutManager", "Inputchecknull")});
  SceneObject& save = text_button(s, &names, "Save", "OK", 420, 130, kGreen, 0, -160, {});
  save.button->on_click.push_back(make_action(&c.aut->object(), "AutManager", "SetName", {Arg::of_object(&field)}));
  c.aut->inputnamepan = &names;
  c.aut->IF = &field;
  c.aut->savebtn = &save;

  SceneObject& err = panel(s, canvas, "ConnectionError", 1080, 1920, rgb(10, 10, 30, 230), 0, 0, false);
  label(s, &err, "Title", "CONNECTION", 80, 1000, 120, 0, 300, kRed);
  label(s, &err, "Info", "Your Internet connection is interrupted. Check your Internet connection", 46, 900, 260, 0,
        100, kWhite);
  label(s, &err, "Reconnecting", "Reconnection...", 46, 900, 80, 0, -120, kGold);
  text_button(s, &err, "Retry", "RETRY", 420, 130, kGold, 0, -300,
              {make_action(&c.db->object(), "ManagerDataBase", "Reconnect")});
  c.db->errorpan = &err;

  SceneObject& fail = panel(s, canvas, "SignInFailed", 1080, 1920, rgb(10, 10, 30, 230), 0, 0, false);
  label(s, &fail, "Title", "FAILED TO LOGIN", 80, 1000, 120, 0, 300, kRed);
  label(s, &fail, "Info",
        "Failed to connect to the database. Try restarting the game. Please contact our support team - " +
            config.get_string("supportEmail"),
        44, 900, 300, 0, 60, kWhite);
  label(s, &fail, "Sorry", "Sorry for the inconvenience", 44, 900, 80, 0, -160, kGold);
  text_button(s, &fail, "Retry", "RETRY", 420, 130, kGold, 0, -300,
              {make_action(&c.aut->object(), "AutManager", "Auth")});
  c.aut->errorpanauth = &fail;
}

void build_language_chooser(Scene& s, SceneObject* canvas, Controllers& c) {
  SceneObject& chooser = panel(s, canvas, "LanguageChooser", 1080, 1920, rgb(24, 40, 110, 250), 0, 0, false);
  label(s, &chooser, "Title", "LANGUAGE", 80, 1000, 120, 0, 800, kGold);
  SceneObject& grid = node(s, &chooser, "Buttons", 0, 200);
  grid.grid = GridLayout{{460, 130}, {30, 30}, 0, 0, 0, 0, 2};
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    const std::string name(kLanguages[i]);
    float x = (i % 2 == 0) ? -245.f : 245.f;
    float y = 520.f - static_cast<float>(i / 2) * 160.f;
    SceneObject& b = text_button(s, &grid, name, kOwnNames[i], 460, 130, rgb(60, 90, 200), x, y,
                                 {make_action(&c.lang->object(), "Languages", "SetLanguage", {Arg::of_text(name)})});
    b.image->picture = c.lang->nonactbut;
  }
  c.lang->languageinput = &chooser;
  c.lang->contentoflangpan2 = &grid;
}

void build_dev_buttons(Scene& s, SceneObject* canvas, Controllers& c) {
  SceneObject& dev = node(s, canvas, "DevButtons", 0, -880);
  SceneObject& wipe = text_button(s, &dev, "DeleteProfile", "DEV: WIPE", 300, 80, rgb(90, 90, 90), -360, 0,
                                  {menu_op(c, "Deleteolprofile")});
  SceneObject& unlock = text_button(s, &dev, "UnlockAll", "DEV: UNLOCK", 300, 80, rgb(90, 90, 90), 0, 0,
                                    {menu_op(c, "addalltounlock")});
  c.aut->devbuttons = {&wipe, &unlock};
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

}  // namespace

std::string screens_dir(const Services& services) { return content_dir(&services) + "/screens"; }

void build_main_scene(Scene& s, const RosterContent& content, std::vector<std::string>* errors_out) {
  const Config& config = *s.services().config;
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
  c.prof = &node(s, &game, "ManageProf").add<ManageProf>();
  node(s, &game, "MenuChanger").add<MenuChanger>();
  node(s, &game, "SkinsGenerator").add<SkinsGenerator>();
  node(s, &game, "AdsManager").add<AdsManager>();
  c.win = &node(s, &game, "WindowManager").add<WindowManager>();

  c.aut->mat = kForbiddenWords;
  c.aut->special_symb = kForbiddenSymbols;
  c.shop->knifelist = content.tovakers;
  for (const Tovakers& t : content.tovakers) c.shop->pers_audio.push_back(t.weapName);

  SceneObject& canvas = node(s, nullptr, "Canvas");
  c.win->Canvas = &canvas;
  // The input layer, never hidden by navigation. The main menu controller lives
  // in it, so its toasts stay up across windows and draw over everything.
  SceneObject& events = node(s, &canvas, WindowManager::kEventSystemName);
  SceneObject& menu_object = node(s, &events, "MajorSc");
  c.menu = &menu_object.add<MajorSc>();

  // The steps of scene code; content/screens/index.json interleaves them with
  // the screen files. Canvas children in order: 0, 1 the sky layers; 2 the main
  // menu window; 3 the mode chooser; 4 the match screen; 5 the top bar (shown
  // with the main menu); then the other windows, the popups, the sign-in panels;
  // the input layer last. Window navigation addresses 0, 1 and 5 by index.
  // A new window goes after the others, before the popups (the profile does).
  // The windows, panels and templates come from screen files; what stays in
  // code makes the box and roster controllers' picture names and content, and
  // the order of a few children the controllers rely on.
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"box_controllers", [&] { build_box_controllers(s, content); }},
      {"box_screens", [&] { finish_box_screens(s); }},
      {"roster_controllers", [&] { build_roster_controllers(*c.shop); }},
      {"roster_screens", [&] { finish_roster_screens(s, *c.shop, &content); }},
      {"profile_icons", [&] { build_profile_icons(s, *c.prof, c.shop->knifelist); }},
      {"input_layer", [&] { events.set_last_sibling(); }},
      {"resources", [&] { add_roster_resources(s, content); }},
      {"match_screens", [&] { build_match_screens(s, canvas); }},
      {"language_chooser", [&] { build_language_chooser(s, &canvas, c); }},
      {"sign_in",
       [&] {
         build_sign_in(s, &canvas, c, config);
         // A first run shows the name entry and the language chooser together: the
         // language is picked first, so its chooser lies over the name entry.
         c.lang->languageinput->set_sibling_index(static_cast<std::size_t>(c.aut->inputnamepan->sibling_index()) + 1);
       }},
      {"dev_buttons", [&] { build_dev_buttons(s, &canvas, c); }},
      {"templates", [&] { build_templates(s, *c.menu); }},
  };

  const std::string dir = screens_dir(s.services());
  ScreenLoader loader(s, &screen_behaviours());
  loader.allow_template_folders({"Models/", "MiniIcoMenu/", "Afters/"});
  loader.load_palette(dir + "/palette.json");
  std::vector<std::string> entries;
  std::vector<std::string> problems;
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
