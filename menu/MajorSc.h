#pragma once
// The main menu: coin and gem counters with their count-ups, the toast through
// which every refusal is shown, the mode chooser and the start of a match, the
// right-hand menu, the chat panel, the rating prompt, the store and privacy
// links, the outdated-version panel, the account reset and the play counter.
// It also holds the panels other screens show and hide.
#include <string>
#include <vector>

#include "core/Controller.h"

namespace plonky {

// The selected Tovaker's model is child 2 of the main menu's model area; its
// finger-spin behaviour is paused while a panel covers it. False (nothing done)
// when the area holds no model there or the model has no spin behaviour.
bool set_selected_model_spin(SceneObject* area, bool on);

class MajorSc : public Controller<MajorSc> {
 public:
  static constexpr const char* kTypeName = "MajorSc";
  static void describe(Describe<MajorSc>& d);

  // Counter labels on every screen.
  SceneObject* moneytxt = nullptr;
  SceneObject* moneyshop = nullptr;
  SceneObject* moneypers = nullptr;
  SceneObject* moneytovak = nullptr;
  SceneObject* crystalstxt = nullptr;
  SceneObject* crystallshop = nullptr;
  SceneObject* crystaltovak = nullptr;

  // Last coin and gem delta and the balance just before it (for the count-ups).
  int value = 0;
  int oldvalue = 0;
  int valuegems = 0;
  int oldgems = 0;

  SceneObject* Notification = nullptr;  // toast template; child 0 carries the text

  // Mode chooser.
  std::vector<SceneObject*> PlayModeOn;   // shown while the chooser is open
  std::vector<SceneObject*> PlayModeOff;  // shown while it is closed
  SceneObject* ContentModeChoose = nullptr;  // child N: mode N's button (0 logo, 1 name)
  SceneObject* modename = nullptr;
  SceneObject* logomodemenu = nullptr;
  SceneObject* logomodesim = nullptr;

  // Right-hand menu: the panel, the object whose animator slides it, open or not.
  SceneObject* rightmenu = nullptr;
  SceneObject* rmenu = nullptr;
  bool right = false;

  // Chat panel and the object that plays "chatopen" / "chatclose".
  SceneObject* chatpan = nullptr;
  SceneObject* chatanim = nullptr;

  // Rating prompt; `ocenka` is raised by the reveal when a top-rarity Tovaker came out.
  SceneObject* likepan = nullptr;
  bool ocenka = false;

  SceneObject* policy = nullptr;     // privacy panel
  SceneObject* noverspan = nullptr;  // outdated-version panel

  // Account reset: the panel, its five options (off when the scene starts) and
  // the five toggles whose "Check" child marks an option as chosen, in option order.
  SceneObject* resetpan = nullptr;
  bool resetcups = false;
  bool resetcoins = false;
  bool resetgems = false;
  bool resettovaker = false;
  bool resetall = false;
  std::vector<SceneObject*> resettoggles;

  // Play counter.
  int howmuchplays = 0;
  SceneObject* howmuchplastxt = nullptr;

  // Match start: what the match hides on the menu, and the match screen.
  std::vector<SceneObject*> simulationOff;
  SceneObject* Resultssimpan = nullptr;

  // Match results and the reward animations back on the menu.
  SceneObject* coinsmatch = nullptr;    // coins of the finished match
  SceneObject* cupsmatch = nullptr;     // trophies of the finished match
  SceneObject* tokenmatch = nullptr;    // tokens of the finished match
  SceneObject* resultline = nullptr;    // a line that fits the score, under GAME OVER
  SceneObject* rankupline = nullptr;    // "+10 RANK UP": the trophy change's tokens, when it lifted the rank
  SceneObject* ResultMenu = nullptr;    // plays "resultmatchappear"
  SceneObject* rankpanmenu = nullptr;   // the selected Tovaker's rank panel; child 3 marks its gadget
  SceneObject* animtrophies = nullptr;  // trophy reward animation on the menu
  SceneObject* animtokens = nullptr;    // token reward animation on the menu
  SceneObject* animtrtxt = nullptr;     // amount shown by the trophy animation
  SceneObject* animtoktxt = nullptr;    // amount shown by the token animation
  SceneObject* Anim_Source = nullptr;   // plays the two reward sounds
  std::string trophies_audio = "TrophiesGained";
  std::string tokens_audio = "TokensGained";

  // Panels and objects other screens show, hide and fill.
  SceneObject* mainmenupan = nullptr;
  SceneObject* shoppan = nullptr;
  SceneObject* roadtotrophypan = nullptr;
  SceneObject* tovakpasspan = nullptr;
  SceneObject* finishpan = nullptr;
  SceneObject* contentrewards = nullptr;
  SceneObject* contentgems = nullptr;
  SceneObject* timerboxbtn = nullptr;
  SceneObject* timerboxbtn2 = nullptr;
  SceneObject* curpos = nullptr;         // spawn point of the menu's drifting background
  SceneObject* curpos_finpan = nullptr;  // the same on the reveal backdrop

  // Picture and model sets, loaded by name at registration.
  std::vector<Picture> shopSprite;
  std::vector<Picture> shopAfters;
  std::vector<SceneObject*> shopModels;

  void on_register() override;
  void on_start() override;
  void on_destroy() override;

  // Counters.
  void MoneyAdd(int howmuch);
  void GmesAdd(int howmuch);
  void checkmoneyandgems();
  Routine coinsanim();
  Routine gemsanim();
  // The same count-ups as button or console operations.
  void start_coinsanim();
  void start_gemsanim();
  void NotificationStart(std::string text);
  // The main menu's rank panel: the selected Tovaker's rank shield and trophies.
  void show_rank(int rank, int cups);

  // Modes and the start of a match.
  void OpenModeChoose();
  void CloseModeChoose();
  void ChooseMode(int mode);
  void CheckActiveMode();
  void SimulationStart();
  Routine SimulationLoad();

  // Right-hand menu and chat.
  void rightmenuonoff();
  void chatshow();
  void ChatClosed();

  // Rating prompt and the outside addresses.
  void LikeCheck(int who);
  void Like();
  void PozheOcenka();
  void NikogdaOcenka();
  void PolicyOn();
  void PolicyOff();
  void Privacy();
  void closeupdatewin();
  void updatever();

  // Account reset.
  void ResetOpen();
  void CheckToggle(int what);
  void ResetAcc();
  void ResetClose();
  void Deleteolprofile();
  void addalltounlock();

  // Match results: pays a finished game (1 flying, 0 jumping) and saves.
  void GameResult(int game);
  void ExitResults();
  // PLAY AGAIN on the results board: the finished game's field goes and the
  // same mode is prepared at once, without the way through the menu.
  void PlayAgain();
  Routine animresults();

  // Play counter.
  void lessgamesplay();

  // "market://details?id=" followed by the installation's package id.
  std::string store_page() const;

 private:
  int match_score(int game) const;  // the score of the game just played
  void pay_match(int coins, int trophies, int tokens);  // GameResult's payout, in its own change
  Routine Toast(std::string text);
  Routine HideOnceAway(SceneObject::Id panel, bool chat);
  Routine CountUp(int delta, int before, const char* key, std::vector<SceneObject*> labels);
  std::vector<SceneObject*> coin_labels() const { return {moneytxt, moneyshop, moneypers, moneytovak}; }
  std::vector<SceneObject*> gem_labels() const { return {crystalstxt, crystallshop, crystaltovak}; }
  bool open_address(const std::string& url, const char* what);
  void set_model_spin(bool on, bool need_spinner);
  void slide_right_menu_off();
};

}  // namespace plonky
