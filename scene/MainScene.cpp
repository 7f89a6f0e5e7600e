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
#include "menu/WindowManager.h"
#include "roster/MainShop.h"
#include "roster/ManageProf.h"
#include "scene/BoxScene.h"
#include "scene/MatchScene.h"
#include "scene/RosterScene.h"
#include "scene/Palette.h"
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
  WindowManager* win;
};

Action menu_op(Controllers& c, const char* op, std::vector<Arg> args = {}) {
  return make_action(&c.menu->object(), "MajorSc", op, std::move(args));
}
Action win_op(Controllers& c, const char* op, std::vector<Arg> args = {}) {
  return make_action(&c.win->object(), "WindowManager", op, std::move(args));
}

// Templates live in the library, out of the live tree.
void build_templates(Scene& s, MajorSc& menu) {
  SceneObject& toast = panel(s, &s.library(), "Notification", 900, 140, rgb(20, 20, 40, 230), 0, 700);
  toast.layer = SortLayer::Toast;  // over everything, yet a touch goes through to what it covers
  toast.touchable = false;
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

// Canvas children 0 and 1: the sky behind every window.
void build_layers(Scene& s, SceneObject* canvas) {
  picture(s, canvas, "Backdrop", "SkyGradient", 1080, 1920);
  picture(s, canvas, "Stars", "StarField", 1080, 1920);
}

// The top bar with the counters: canvas child 5, shown with the main menu window.
void build_top_bar(Scene& s, SceneObject* canvas, Controllers& c) {
  SceneObject& top = panel(s, canvas, "TopBar", 1080, 150, kPanelDark, 0, 885);
  picture(s, &top, "CoinIcon", "CoinSmall", 70, 70, 150, 0);
  c.menu->moneytxt = &label(s, &top, "Coins", "0", 50, 200, 80, 280, 0, kWhite);
  picture(s, &top, "GemIcon", "GemSmall", 70, 70, 400, 0);
  c.menu->crystalstxt = &label(s, &top, "Gems", "0", 50, 160, 80, 490, 0, kWhite);
  picture(s, &top, "TrophyIcon", "TrophySmall", 70, 70, -150, 0);
  c.shop->totalcups = &label(s, &top, "Trophies", "0", 50, 200, 80, -30, 0, kGold);
  SceneObject& name = label(s, &top, "Name", "", 46, 360, 80, -350, 0, kWhite);
  c.prof->namemenu = &name;
  c.win->upline = &top;
}

// A window-sized panel, hidden until navigation shows it, with its title.
SceneObject& window(Scene& s, SceneObject* canvas, std::string name, std::string title, Color color) {
  SceneObject& w = panel(s, canvas, std::move(name), 1080, 1920, color, 0, 0, false);
  label(s, &w, "Title", std::move(title), 80, 1000, 120, 0, 820, kGold);
  return w;
}

// The main menu window ("MainMenuWin", canvas child 2). Its drifting background
// tiles go in at child 2, so the two lights stay behind them.
void build_main_menu(Scene& s, SceneObject* canvas, Controllers& c) {
  SceneObject& menu = panel(s, canvas, WindowManager::kMainWindowName, 1080, 1920, kBackdrop);
  c.menu->mainmenupan = &menu;
  c.win->MainWindow = &menu;
  picture(s, &menu, "Light1", "MenuLight", 1080, 1100, 0, 300);
  picture(s, &menu, "Light2", "MenuLight", 900, 900, 0, -300);
  picture(s, &menu, "BackgroundTile", "StarTile", 1400, 1400).tag = "Start";
  c.menu->curpos = &node(s, &menu, "SpawnPoint", -700, -700);

  SceneObject& holder = node(s, &menu, "SelectedTovaker", 0, 150);
  c.shop->PersMenuContent = &holder;
  SceneObject& voice = node(s, &menu, "TovakerVoice");
  voice.sound = SoundSource{};
  c.shop->PersSpeak = &voice;

  // Everything a match hides while it runs.
  SceneObject& buttons = node(s, &menu, "Buttons");
  // The window buttons get their targets once the windows exist (wire_navigation).
  text_button(s, &buttons, "ShopButton", "SHOP", 260, 150, kCandy, -380, 520, {});
  text_button(s, &buttons, "TovakersButton", "TOVAKERS", 260, 150, kCandy, -380, 340, {});
  text_button(s, &buttons, "RewardsButton", "REWARDS", 260, 150, kCandy, -380, 160, {});
  text_button(s, &buttons, "RoadButton", "ROAD TO PLONKY", 420, 130, kSky, -300, -420, {});
  text_button(s, &buttons, "PassButton", "Plonky Pass", 420, 130, kSky, 300, -420, {});
  SceneObject& mode = button(s, &buttons, "ModeButton", 640, 170, kCandy, 180, -640, {menu_op(c, "OpenModeChoose")});
  c.menu->logomodemenu = &picture(s, &mode, "Logo", "ModeJump", 130, 130, -230, 0);
  c.menu->modename = &label(s, &mode, "Name", "", 56, 420, 120, 60, 0, kWhite);
  c.menu->howmuchplastxt = &label(s, &buttons, "Plays", "x4", 48, 160, 70, 440, -540, kGold);
  text_button(s, &buttons, "PlayButton", "PLAY", 420, 200, kGreen, 180, -840, {menu_op(c, "SimulationStart")});
  text_button(s, &buttons, "MenuButton", "≡", 130, 130, kPanelDark, 450, 700, {menu_op(c, "rightmenuonoff")});
  c.menu->PlayModeOff = {&mode};

  // The selected Tovaker's rank panel; child 3 is the gadget mark.
  SceneObject& rank = panel(s, &buttons, "RankPanel", 300, 110, kPanelDark, 330, 560);
  picture(s, &rank, "RankIcon", "Rank1", 90, 90, -100, 0);
  label(s, &rank, "RankText", "RANK", 40, 160, 60, 40, 20, kWhite);
  label(s, &rank, "Trophies", "", 34, 160, 50, 40, -25, kGold);
  picture(s, &rank, "GadgetMark", "GadgetIcon", 60, 60, 130, 40).set_active(false);
  c.menu->rankpanmenu = &rank;

  // The reward animations played back on the menu after a match.
  SceneObject& trophies = picture(s, &menu, "TrophiesReward", "TrophySmall", 220, 220, 0, 420);
  trophies.animation = Animation{{"trophiesmatch"}, {}, true};
  trophies.set_active(false);
  c.menu->animtrtxt = &label(s, &trophies, "Amount", "", 80, 300, 110, 0, -160, kGold);
  c.menu->animtrophies = &trophies;
  SceneObject& tokens = picture(s, &menu, "TokensReward", "TokenSmall", 220, 220, 0, 420);
  tokens.animation = Animation{{"animtokens"}, {}, true};
  tokens.set_active(false);
  c.menu->animtoktxt = &label(s, &tokens, "Amount", "", 80, 300, 110, 0, -160, kSky);
  c.menu->animtokens = &tokens;
  SceneObject& reward_sound = node(s, &menu, "RewardSound");
  reward_sound.sound = SoundSource{};
  c.menu->Anim_Source = &reward_sound;

  // The right-hand menu slides in and out by its animator; it stays shown once opened.
  SceneObject& rightmenu = panel(s, &menu, "RightMenu", 460, 1100, kPanelDark, 310, 60, false);
  rightmenu.animator = Animator{};
  text_button(s, &rightmenu, "LikeGame", "LIKE GAME", 400, 130, kSky, 0, 400, {menu_op(c, "LikeCheck", {Arg::of_int(1)})});
  text_button(s, &rightmenu, "Privacy", "PRIVACY POLICY", 400, 130, kSky, 0, 230, {menu_op(c, "PolicyOn")});
  text_button(s, &rightmenu, "Chat", "CHAT", 400, 130, kSky, 0, 60, {menu_op(c, "chatshow")});
  text_button(s, &rightmenu, "ResetProgress", "RESET PROGRESS", 400, 130, kRed, 0, -110, {menu_op(c, "ResetOpen")});
  c.menu->rightmenu = &rightmenu;
  c.menu->rmenu = &rightmenu;

  // The chat shows its fixed labels only; nothing is sent or kept.
  SceneObject& chat = panel(s, &menu, "Chat", 1000, 1200, kPanelDark, 0, 0, false);
  chat.animation = Animation{{"chatopen", "chatclose"}, {}, true};
  label(s, &chat, "Title", "CHAT", 70, 900, 110, 0, 520, kGold);
  input_field(s, &chat, "Message", "Enter your message...", 820, 110, 0, -500, {});
  text_button(s, &chat, "Close", "X", 110, 110, kRed, 430, 540, {menu_op(c, "ChatClosed")});
  c.menu->chatpan = &chat;
  c.menu->chatanim = &chat;
}

void build_mode_chooser(Scene& s, SceneObject* canvas, Controllers& c) {
  SceneObject& chooser = panel(s, canvas, "ModeChooser", 1080, 1920, kVeil, 0, 0, false);
  label(s, &chooser, "Title", "CHOOSE EVENT", 80, 1000, 120, 0, 700, kGold);
  SceneObject& modes = node(s, &chooser, "Modes");
  struct Mode { const char* name; const char* logo; float y; };
  const Mode kModes[] = {{"VEV AZIZ", "ModeJump", 200}, {"SHOWDOWN", "ModeFly", -100}};
  for (int m = 0; m < 2; ++m) {
    SceneObject& b = button(s, &modes, "Mode" + std::to_string(m), 800, 240, kSky, 0, kModes[m].y,
                            {menu_op(c, "ChooseMode", {Arg::of_int(m)})});
    picture(s, &b, "Logo", kModes[m].logo, 180, 180, -280, 0);
    label(s, &b, "Name", kModes[m].name, 64, 500, 140, 80, 0, kWhite);
  }
  text_button(s, &chooser, "Close", "X", 120, 120, kRed, 430, 820, {menu_op(c, "CloseModeChoose")});
  c.menu->ContentModeChoose = &modes;
  c.menu->PlayModeOn = {&chooser};
}

// The match screen; the mini-games put their play field and results in it.
void build_match_screen(Scene& s, SceneObject* canvas, Controllers& c) {
  SceneObject& match = panel(s, canvas, "Results", 1080, 1920, rgb(16, 24, 60), 0, 0, false);
  c.menu->logomodesim = &picture(s, &match, "ModeLogo", "ModeJump", 150, 150, -430, 860);
  c.menu->Resultssimpan = &match;

  // What the finished match paid, shown over the game-over panel, and the way back.
  SceneObject& board = panel(s, &match, "ResultBoard", 900, 700, kPanelDark, 0, -420);
  board.animation = Animation{{"resultmatchappear"}, {}, true};
  picture(s, &board, "CoinIcon", "CoinSmall", 90, 90, -300, 200);
  c.menu->coinsmatch = &label(s, &board, "Coins", "0", 64, 240, 100, -300, 90, kGold);
  picture(s, &board, "TrophyIcon", "TrophySmall", 90, 90, 0, 200);
  c.menu->cupsmatch = &label(s, &board, "Trophies", "0", 64, 240, 100, 0, 90, kGold);
  picture(s, &board, "TokenIcon", "TokenSmall", 90, 90, 300, 200);
  c.menu->tokenmatch = &label(s, &board, "Tokens", "0", 64, 240, 100, 300, 90, kSky);
  text_button(s, &board, "Exit", "EXIT", 360, 140, kGreen, 0, -200, {menu_op(c, "ExitResults")});
  c.menu->ResultMenu = &board;
}

// Windows whose content comes with their own screens: created empty here so
// navigation reaches them, each with its way back. Answers the rewards window.
SceneObject& build_windows(Scene& s, SceneObject* canvas, Controllers& c) {
  SceneObject& shop = panel(s, canvas, "Shop", 1080, 1920, kBackdrop, 0, 0, false);
  c.menu->shoppan = &shop;

  SceneObject& road = window(s, canvas, "RoadToTrophy", "ROAD TO PLONKY", kBackdrop);
  text_button(s, &road, "Home", "HOME", 200, 110, kCandy, -420, 820, {win_op(c, "GoHome")});
  c.menu->roadtotrophypan = &road;

  SceneObject& pass = window(s, canvas, "TovakPass", "Plonky Pass", kBackdrop);
  text_button(s, &pass, "Home", "HOME", 200, 110, kCandy, -420, 820, {win_op(c, "GoHome")});
  c.menu->tovakpasspan = &pass;

  SceneObject& rewards = window(s, canvas, "Rewards", "REWARDS", kVeil);
  SceneObject& offers = node(s, &rewards, "Offers", 0, 250);
  offers.grid = GridLayout{{300, 420}, {30, 30}, 0, 0, 0, 0, 3};
  SceneObject& gems = node(s, &rewards, "GemOffers", 0, -450);
  gems.grid = GridLayout{{300, 300}, {30, 30}, 0, 0, 0, 0, 3};
  text_button(s, &rewards, "Back", "X", 120, 120, kRed, 430, 820,
              {win_op(c, "BackWindow", {Arg::of_object(&rewards)})});
  c.menu->contentrewards = &offers;
  c.menu->contentgems = &gems;

  SceneObject& finish = panel(s, canvas, "FinishPanDrop", 1080, 1920, rgb(6, 11, 98), 0, 0, false);
  c.menu->curpos_finpan = &node(s, &finish, "SpawnPoint", -700, -700);
  c.menu->finishpan = &finish;

  SceneObject& skins = window(s, canvas, "SkinShop", "SKINS", kBackdrop);
  text_button(s, &skins, "Back", "BACK", 200, 110, kCandy, -420, 820, {win_op(c, "BackToShop")});
  c.win->skinspan = &skins;
  return rewards;
}

// A window's own coin (and gem) counter in its top corner.
SceneObject& counter(Scene& s, SceneObject* parent, std::string name, Picture icon, float x) {
  picture(s, parent, name + "Icon", std::move(icon), 60, 60, x - 110, 880);
  return label(s, parent, std::move(name), "0", 44, 180, 70, x, 880, kWhite);
}

// What the shop gets after its own screen has filled it: the counters, the
// free-box timers, the way to the skins and the way home.
void finish_shop(Scene& s, Controllers& c) {
  SceneObject& shop = *c.menu->shoppan;
  c.menu->moneyshop = &counter(s, &shop, "Coins", "CoinSmall", 160);
  c.menu->crystallshop = &counter(s, &shop, "Gems", "GemSmall", 430);
  SceneObject& big = text_button(s, &shop, "BigBoxTimer", "FREE", 420, 110, kGreen, -230, -760, {});
  SceneObject& mega = text_button(s, &shop, "MegaBoxTimer", "FREE", 420, 110, kGreen, 230, -760, {});
  big.set_active(false);
  mega.set_active(false);
  c.menu->timerboxbtn = &big;
  c.menu->timerboxbtn2 = &mega;
  text_button(s, &shop, "SkinsButton", "SKINS", 260, 110, kSky, 380, 760,
              {win_op(c, "OpenWindow", {Arg::of_object(c.win->skinspan)})});
  text_button(s, &shop, "Home", "HOME", 200, 110, kCandy, -420, 820, {win_op(c, "GoHome")});
}

// What the roster's screens get once they exist: the counters, the button that
// leads to the roster, and the ways back.
void finish_roster(Scene& s, Controllers& c) {
  SceneObject* roster = c.shop->personpan;
  SceneObject* page = c.shop->PersonRewiePan;
  if (roster) {
    c.menu->moneytovak = &counter(s, roster, "Coins", "CoinSmall", 160);
    c.menu->crystaltovak = &counter(s, roster, "Gems", "GemSmall", 430);
    text_button(s, roster, "Home", "HOME", 200, 110, kCandy, -420, 740, {win_op(c, "GoHome")});
    c.menu->mainmenupan->find("Buttons/TovakersButton")->button->on_click.push_back(
        win_op(c, "GotoWindow", {Arg::of_object(roster)}));
  }
  if (page) {
    c.menu->moneypers = &counter(s, page, "Coins", "CoinSmall", 430);
    // Back clears the page's models and returns to the list (which a rebuild may have hidden).
    text_button(s, page, "Back", "BACK", 200, 110, kCandy, -420, 880,
                {win_op(c, "BackWindow", {Arg::of_object(page)}),
                 make_action(&c.shop->object(), "MainShop", "Destroychild2"),
                 win_op(c, "OpenWindow", {Arg::of_object(roster)})});
  }
}

// The main menu's window buttons: the shop, the trophy road and the pass are
// windows of their own; the rewards are laid over the menu.
void wire_navigation(Controllers& c, SceneObject& rewards) {
  SceneObject& buttons = *c.menu->mainmenupan->find_child("Buttons");
  auto go = [&](const char* button, const char* op, SceneObject* target) {
    buttons.find_child(button)->button->on_click.push_back(win_op(c, op, {Arg::of_object(target)}));
  };
  go("ShopButton", "GotoWindow", c.menu->shoppan);
  go("RoadButton", "GotoWindow", c.menu->roadtotrophypan);
  go("PassButton", "GotoWindow", c.menu->tovakpasspan);
  go("RewardsButton", "OpenWindow", &rewards);
  c.menu->simulationOff = {c.win->upline, &buttons};
}

void build_popups(Scene& s, SceneObject* canvas, Controllers& c) {
  SceneObject& like = panel(s, canvas, "RatingPrompt", 900, 700, kPanelDark, 0, 0, false);
  label(s, &like, "Title", "LIKE GAME", 70, 860, 110, 0, 260, kGold);
  label(s, &like, "Info", "If you liked the game, then please rate us.", 46, 820, 200, 0, 90, kWhite);
  text_button(s, &like, "Rate", "RATE", 300, 120, kGreen, 0, -100, {menu_op(c, "Like")});
  text_button(s, &like, "Later", "LATER", 260, 110, kSky, -200, -260, {menu_op(c, "PozheOcenka")});
  text_button(s, &like, "Never", "NEVER", 260, 110, kRed, 200, -260, {menu_op(c, "NikogdaOcenka")});
  c.menu->likepan = &like;

  SceneObject& policy = panel(s, canvas, "PrivacyPolicy", 900, 600, kPanelDark, 0, 0, false);
  label(s, &policy, "Title", "PRIVACY POLICY", 70, 860, 110, 0, 200, kGold);
  text_button(s, &policy, "Open", "PRIVACY POLICY", 560, 130, kSky, 0, -20, {menu_op(c, "Privacy")});
  text_button(s, &policy, "Close", "X", 110, 110, kRed, 390, 240, {menu_op(c, "PolicyOff")});
  c.menu->policy = &policy;

  // Hidden at start: the game has no server that could say a newer version exists.
  SceneObject& outdated = panel(s, canvas, "OutdatedVersion", 900, 800, kPanelDark, 0, 0, false);
  label(s, &outdated, "Info",
        "Your version of the game is outdated. Please update the game to the latest version.",
        42, 820, 420, 0, 120, kWhite);
  text_button(s, &outdated, "Update", "UPDATE", 360, 130, kGreen, 0, -250, {menu_op(c, "updatever")});
  text_button(s, &outdated, "Close", "X", 110, 110, kRed, 390, 340, {menu_op(c, "closeupdatewin")});
  c.menu->noverspan = &outdated;

  // Account reset: five toggles in option order, each with its "Check" mark.
  SceneObject& reset = panel(s, canvas, "ResetAccount", 1000, 1500, kPanelDark, 0, 0, false);
  label(s, &reset, "Title", "RESET ACCOUNT", 70, 900, 110, 0, 660, kGold);
  struct Option { const char* name; const char* caption; const char* info; };
  const Option kOptions[5] = {
      {"ResetCups", "RESET CUPS", "*Cups will also be lost to all tovakers and ROAD TO PLONKY"},
      {"ResetCoins", "RESET COINS", ""},
      {"ResetGems", "RESER GEMS", ""},
      {"ResetTovakers", "RESET TOVAKERS", "*All skins, levels, and cups will also be lost"},
      {"ResetAll", "RESET ALL", "*Everything will start from the beginning"},
  };
  c.menu->resettoggles.clear();
  for (int i = 0; i < 5; ++i) {
    const float y = 460.f - static_cast<float>(i) * 190.f;
    SceneObject& t = button(s, &reset, kOptions[i].name, 860, 120, kSky, 0, y,
                            {menu_op(c, "CheckToggle", {Arg::of_int(i)})});
    SceneObject& mark = picture(s, &t, "Check", "CheckMark", 80, 80, -370, 0);
    mark.set_active(false);
    label(s, &t, "Text", kOptions[i].caption, 48, 600, 100, 20, 0, kWhite);
    if (*kOptions[i].info) label(s, &reset, std::string(kOptions[i].name) + "Info", kOptions[i].info, 30, 860, 60, 0, y - 85, kGold);
    c.menu->resettoggles.push_back(&t);
  }
  label(s, &reset, "Attention",
        "ATTENTION! After clicking on the «RESET» button, you will not be able to return to the previous progress.",
        34, 900, 140, 0, -520, kRed);
  text_button(s, &reset, "Reset", "RESET", 360, 130, kRed, 0, -660, {menu_op(c, "ResetAcc")});
  text_button(s, &reset, "Close", "X", 110, 110, kRed, 440, 690, {menu_op(c, "ResetClose")});
  c.menu->resetpan = &reset;
}

void build_dev_buttons(Scene& s, SceneObject* canvas, Controllers& c) {
  SceneObject& dev = node(s, canvas, "DevButtons", 0, -880);
  SceneObject& wipe = text_button(s, &dev, "DeleteProfile", "DEV: WIPE", 300, 80, rgb(90, 90, 90), -360, 0,
                                  {menu_op(c, "Deleteolprofile")});
  SceneObject& unlock = text_button(s, &dev, "UnlockAll", "DEV: UNLOCK", 300, 80, rgb(90, 90, 90), 0, 0,
                                    {menu_op(c, "addalltounlock")});
  c.aut->devbuttons = {&wipe, &unlock};
}

}  // namespace

void build_main_scene(Scene& s, const RosterContent& content) {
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

  // Canvas children in order: 0, 1 the sky layers; 2 the main menu window;
  // 3 the mode chooser; 4 the match screen; 5 the top bar (shown with the main
  // menu); then the other windows, the popups, the sign-in panels; the input
  // layer last.
  build_layers(s, &canvas);
  build_main_menu(s, &canvas, c);
  build_mode_chooser(s, &canvas, c);
  build_match_screen(s, &canvas, c);
  build_top_bar(s, &canvas, c);
  SceneObject& rewards = build_windows(s, &canvas, c);
  wire_navigation(c, rewards);

  // The box screens fill the shop and the reveal backdrop; the roster screens
  // bring their own windows and put the selected Tovaker's summary on the menu.
  build_box_screens(s, canvas, content);
  finish_shop(s, c);
  build_roster_screens(s, canvas, *c.shop, content);
  finish_roster(s, c);
  build_popups(s, &canvas, c);

  build_language_chooser(s, &canvas, c);
  build_sign_in(s, &canvas, c, config);
  // A first run shows the name entry and the language chooser together: the
  // language is picked first, so its chooser lies over the name entry.
  c.lang->languageinput->set_sibling_index(static_cast<std::size_t>(c.aut->inputnamepan->sibling_index()) + 1);
  build_dev_buttons(s, &canvas, c);
  events.set_last_sibling();
  add_roster_resources(s, content);
  build_templates(s, *c.menu);
  build_match_screens(s, canvas);
}

}  // namespace plonky
