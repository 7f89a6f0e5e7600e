/*
 * Gathers one typed slot per controller in a struct reached through `slots()`. Callers fetch a
 * controller with `get()` at the time of use and test for null, since it may not be in the scene.
 */
#pragma once
// The game's singleton slots. Each controller claims its slot in the registration
// phase and releases it when destroyed; controllers reach each other only here.
#include "platform/slot.h"

namespace plonky {

// Forward declarations keep this header free of the controllers' own headers; a source file
// includes the header of each controller whose members it uses.
class MajorSc;
class MainShop;
class Opencases;
class SavingLoading;
class ManagerDataBase;
class AutManager;
class AdsManager;
class Ads_Rewarded;
class Ads_Interstit;
class Languages;
class WindowManager;
class Settings;
class ButtonsAudio;
class roadtotrophy;
class tovakpass;
class MiniGameManager;
class ShopBuy;
class SkinsGenerator;
class ManageProf;
class InfoPers;
class AboutBoxes;
class Derjatelitem;
class MenuChanger;
class Doodle_Control;
class PipeSpawner;

// A new slot needs a line in `reset_all` too.
struct Slots {
  Slot<MajorSc> mainMenu{"mainMenu"};
  Slot<MainShop> knifeshop{"knifeshop"};
  Slot<Opencases> boxOpen{"boxOpen"};
  Slot<SavingLoading> saveload{"saveload"};
  Slot<ManagerDataBase> dBManager{"dBManager"};
  // Slot names don't always follow the class: this one holds `AutManager`, `localManager` holds
  // `Languages`, and `shopManager` holds `ShopBuy` while `MainShop` is in `knifeshop`.
  Slot<AutManager> rankManager{"rankManager"};
  Slot<AdsManager> adsManager{"adsManager"};
  Slot<Ads_Rewarded> ads_Rewarded{"ads_Rewarded"};
  Slot<Ads_Interstit> ads_Interstit{"ads_Interstit"};
  Slot<Languages> localManager{"localManager"};
  Slot<WindowManager> windowManager{"windowManager"};
  Slot<Settings> settingsManager{"settingsManager"};
  Slot<ButtonsAudio> buttonsAudio{"buttonsAudio"};
  Slot<roadtotrophy> _trophyroad{"_trophyroad"};
  Slot<tovakpass> _tovakpass{"_tovakpass"};
  Slot<MiniGameManager> miniGameManager{"miniGameManager"};
  Slot<ShopBuy> shopManager{"shopManager"};
  Slot<SkinsGenerator> bundleGenerator{"bundleGenerator"};
  Slot<ManageProf> profileManager{"profileManager"};
  Slot<InfoPers> personsInfo{"personsInfo"};
  Slot<AboutBoxes> boxInfo{"boxInfo"};
  Slot<Derjatelitem> itemHolder{"itemHolder"};
  Slot<MenuChanger> menuChanger{"menuChanger"};
  Slot<Doodle_Control> doodle_Control{"doodle_Control"};
  Slot<PipeSpawner> pipeSpawner{"pipeSpawner"};

  // Scene reload: every owner is gone with the scene.
  void reset_all();
};

// Returns the same instance on every call.
Slots& slots();

}  // namespace plonky
