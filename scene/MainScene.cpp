#include "scene/MainScene.h"

#include "boxes/AdsManager.h"
#include "boxes/SkinsGenerator.h"
#include "core/AutManager.h"
#include "core/ManagerDataBase.h"
#include "core/SavingLoading.h"
#include "core/localized_text.h"
#include "effects/MenuChanger.h"
#include "menu/Languages.h"
#include "menu/MajorSc.h"
#include "roster/MainShop.h"
#include "roster/ManageProf.h"
#include "scene/SceneKit.h"
#include "tracks/roadtotrophy.h"
#include "tracks/tovakpass.h"

namespace plonky {

using namespace kit;

namespace {

// The game's palette: a bright night-sky blue with warm gold and candy accents.
const Color kBackdrop = rgb(38, 72, 160);
const Color kPanelDark = rgb(22, 30, 68, 235);
const Color kGold = rgb(255, 196, 40);
const Color kGreen = rgb(86, 214, 74);
const Color kRed = rgb(232, 64, 72);
const Color kWhite = rgb(255, 255, 255);

// Words a nickname may not contain (any letter case) and characters it may not hold.
const std::vector<std::string> kForbiddenWords = {"bad", "fuck", "shit", "bitch", "cunt", "dick", "nazi",
                                                  "хуй", "пизд", "бля", "сука", "ебат", "admin", "moderator"};
const std::vector<std::string> kForbiddenSymbols = {"<", ">", "{", "}", "[", "]", "\\", "|", "\"",
                                                    "`", "\n", "\r", "\t"};

// Each language button shows the language's own name.
const char* const kOwnNames[13] = {"English", "Русский", "Deutsche", "Français", "Español",
                                   "Português", "Italiano", "Polskie", "Türkçe", "عرب",
                                   "中国人", "日本人", "韓国語"};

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
};

// Templates live in the library, out of the live tree.
void build_templates(Scene& s, MajorSc& menu) {
  SceneObject& toast = panel(s, &s.library(), "Notification", 900, 140, rgb(20, 20, 40, 230), 0, 700);
  label(s, &toast, "Text", "", 44, 860, 120, 0, 0, kWhite);
  menu.Notification = &toast;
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

void build_main_menu(Scene& s, SceneObject* canvas, Controllers& c) {
  SceneObject& menu = panel(s, canvas, "MainMenu", 1080, 1920, kBackdrop);
  c.menu->mainmenupan = &menu;

  SceneObject& top = panel(s, &menu, "TopBar", 1080, 150, kPanelDark, 0, 885);
  picture(s, &top, "CoinIcon", "CoinSmall", 70, 70, 150, 0);
  c.menu->moneytxt = &label(s, &top, "Coins", "0", 50, 200, 80, 280, 0, kWhite);
  picture(s, &top, "GemIcon", "GemSmall", 70, 70, 400, 0);
  c.menu->crystalstxt = &label(s, &top, "Gems", "0", 50, 160, 80, 490, 0, kWhite);
  picture(s, &top, "TrophyIcon", "TrophySmall", 70, 70, -150, 0);
  c.shop->totalcups = &label(s, &top, "Trophies", "0", 50, 200, 80, -30, 0, kGold);
  SceneObject& name = label(s, &top, "Name", "", 46, 360, 80, -350, 0, kWhite);
  c.prof->namemenu = &name;

  SceneObject& holder = node(s, &menu, "SelectedTovaker", 0, 150);
  c.shop->PersMenuContent = &holder;
  SceneObject& voice = node(s, &menu, "TovakerVoice");
  voice.sound = SoundSource{};
  c.shop->PersSpeak = &voice;

  SceneObject& mode = button(s, &menu, "ModeButton", 640, 170, rgb(250, 170, 30), 180, -640,
                             {make_action(&c.menu->object(), "MajorSc", "OpenModeChoose")});
  c.menu->logomodemenu = &picture(s, &mode, "Logo", "ModeJump", 130, 130, -230, 0);
  c.menu->modename = &label(s, &mode, "Name", "", 56, 420, 120, 60, 0, kWhite);
  c.menu->howmuchplastxt = &label(s, &menu, "Plays", "x4", 48, 160, 70, 440, -540, kGold);
  c.menu->PlayModeOff = {&mode};

  SceneObject& chooser = panel(s, canvas, "ModeChooser", 1080, 1920, rgb(10, 16, 50, 235), 0, 0, false);
  label(s, &chooser, "Title", "CHOOSE EVENT", 80, 1000, 120, 0, 700, kGold);
  SceneObject& modes = node(s, &chooser, "Modes");
  struct Mode { const char* name; const char* logo; float y; };
  const Mode kModes[] = {{"VEV AZIZ", "ModeJump", 200}, {"SHOWDOWN", "ModeFly", -100}};
  for (int m = 0; m < 2; ++m) {
    SceneObject& b = button(s, &modes, "Mode" + std::to_string(m), 800, 240, rgb(70, 110, 230), 0, kModes[m].y, {});
    picture(s, &b, "Logo", kModes[m].logo, 180, 180, -280, 0);
    label(s, &b, "Name", kModes[m].name, 64, 500, 140, 80, 0, kWhite);
  }
  text_button(s, &chooser, "Close", "X", 120, 120, kRed, 430, 820,
              {make_action(&c.menu->object(), "MajorSc", "CloseModeChoose")});
  c.menu->ContentModeChoose = &modes;
  c.menu->PlayModeOn = {&chooser};

  SceneObject& like = panel(s, canvas, "RatingPrompt", 900, 700, kPanelDark, 0, 0, false);
  c.menu->likepan = &like;
}

void build_dev_buttons(Scene& s, SceneObject* canvas, Controllers& c) {
  SceneObject& dev = node(s, canvas, "DevButtons", 0, -880);
  SceneObject& wipe = text_button(s, &dev, "DeleteProfile", "DEV: WIPE", 300, 80, rgb(90, 90, 90), -360, 0, {});
  c.aut->devbuttons = {&wipe};
}

}  // namespace

void build_main_scene(Scene& s, const RosterContent& content) {
  const Config& config = *s.services().config;
  // Controllers that are not drawn. Their order is the order of their start steps:
  // sign-in first (it clears the counter keys), then the rest.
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

  c.aut->mat = kForbiddenWords;
  c.aut->special_symb = kForbiddenSymbols;
  c.shop->knifelist = content.tovakers;
  for (const Tovakers& t : content.tovakers) c.shop->pers_audio.push_back(t.weapName);

  SceneObject& canvas = node(s, nullptr, "Canvas");
  SceneObject& menu_object = node(s, &canvas, "MajorSc");
  c.menu = &menu_object.add<MajorSc>();
  build_main_menu(s, &canvas, c);
  build_language_chooser(s, &canvas, c);
  build_sign_in(s, &canvas, c, config);
  build_dev_buttons(s, &canvas, c);
  // The main menu controller sits last on the canvas: its toasts draw over everything.
  menu_object.set_last_sibling();
  add_roster_resources(s, content);
  build_templates(s, *c.menu);
}

}  // namespace plonky
