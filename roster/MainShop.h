#pragma once
// The roster: every Tovaker and the rules by which they are owned, selected,
// ranked and upgraded, the roster list built from knifelist, and the turning
// of tokens into season-pass tiers.
#include <string>
#include <vector>

#include "core/Controller.h"
#include "core/localized_text.h"
#include "roster/tovakers.h"

namespace plonky {

class Derjatelitem;

class MainShop : public Controller<MainShop> {
 public:
  static constexpr const char* kTypeName = "MainShop";
  static void describe(Describe<MainShop>& d);

  std::vector<Tovakers> knifelist;            // the roster in id order
  std::vector<int> sortid_tk;                 // sortid of every listed item, ascending
  std::vector<SceneObject*> itemHolderList;   // the roster list items, in knifelist order

  // Roster list.
  SceneObject* itemHolderPrefabunlock = nullptr;  // item template of an owned Tovaker
  SceneObject* itemHolderPrefablock = nullptr;    // item template of a Tovaker not owned
  SceneObject* Contentunlock = nullptr;           // parent of the owned items
  SceneObject* Contentlock = nullptr;             // parent of the other items
  SceneObject* lockedtitle = nullptr;             // heading over them, shown while any is locked
  SceneObject* scrollRect = nullptr;              // the list's scroll view
  SceneObject* personpan = nullptr;               // shown while the list is built
  SceneObject* Tovakerscount = nullptr;           // "owned/total"

  // Pictures.
  std::vector<Picture> ranks;           // rank pictures, index = rank (0..35)
  std::vector<Picture> sprites;         // list pictures by Tovaker name (the main menu's shopSprite)
  Picture rainbowsp;                    // frame of a "rainbow" Tovaker
  Picture powerprogress;                // power bar: not enough points yet
  Picture powerupprogress;              // power bar: enough points to upgrade
  Picture upgradebtnnonact;             // upgrade button: inactive
  Picture upgradebtnact;                // upgrade button: active
  std::vector<Picture> gadjetandpower;  // the seven gadget and star-power slot pictures

  // Main menu: the selected Tovaker.
  SceneObject* PersMenuContent = nullptr;    // holder of the selected Tovaker's model
  SceneObject* PersSpeak = nullptr;          // voice of the selected Tovaker
  std::vector<std::string> pers_audio;       // voice clips, named after Tovakers
  SceneObject* totalcups = nullptr;          // trophies label
  SceneObject* rankmenu = nullptr;
  SceneObject* cupsmenu = nullptr;
  SceneObject* powermenu = nullptr;
  SceneObject* fillamountcupmenu = nullptr;  // rank bar
  SceneObject* rankimagemenu = nullptr;
  SceneObject* gadjetmenu = nullptr;         // gadget badge
  SceneObject* starpowermenu = nullptr;      // star-power badge with two marks as children

  // Character page.
  SceneObject* PersonRewiePan = nullptr;     // the page
  SceneObject* RewieContent = nullptr;       // models of Tovakers 0..4
  SceneObject* RewieContentOLD = nullptr;    // models of Tovakers 5 and up
  SceneObject* circleprefab = nullptr;       // page dot template
  SceneObject* circlecontent = nullptr;      // page dots, one per skin
  SceneObject* leftcheckbtn = nullptr;
  SceneObject* rightcheckbtn = nullptr;
  SceneObject* Aftername = nullptr;          // name of the skin on display
  SceneObject* rankpers = nullptr;
  SceneObject* cupspers = nullptr;
  SceneObject* powerpers = nullptr;          // level
  SceneObject* powerpointpers = nullptr;     // "points/needed"
  SceneObject* coinstoupgrade = nullptr;     // price of the next level
  SceneObject* fillamountcup = nullptr;      // rank bar
  SceneObject* rankimagepers = nullptr;
  SceneObject* fillamountpower = nullptr;    // power bar
  SceneObject* upgrade = nullptr;            // holder of the upgrade button
  SceneObject* upgradebtn = nullptr;         // the upgrade button; its picture gates upgradepower
  SceneObject* slidebackpers = nullptr;      // upgrade-ready highlight
  SceneObject* powerprogresspanel = nullptr; // power panel
  SceneObject* selectbtn = nullptr;
  SceneObject* closedpers = nullptr;         // not-owned overlay; child 0 the box text, child 1 the road's
  SceneObject* maxlevelpers = nullptr;       // the character page's mark of the top power level
  SceneObject* gadget = nullptr;             // gadget slot; child 0 is its lock
  SceneObject* starpower = nullptr;          // star-power slot; child 0 is its lock
  SceneObject* powerupanimslide = nullptr;   // plays "slidepowerup"
  SceneObject* powerupanim = nullptr;        // plays "countpower"
  SceneObject* lvlupbackpartical = nullptr;  // level-up particles

  // The page's information panel, filled by InfoPers.Translate.
  SceneObject* persontype = nullptr;         // rarity label
  SceneObject* personskill = nullptr;        // class word
  SceneObject* backgrpersname = nullptr;     // background of the name
  Picture oldbackpers;                       // its usual picture
  Picture chromaticback;                     // its picture for a "rainbow" Tovaker
  SceneObject* personrewie = nullptr;        // description
  SceneObject* prefaboffen = nullptr;        // one pip of each rating row, and the rows
  SceneObject* Contentoffen = nullptr;
  SceneObject* prefabdef = nullptr;
  SceneObject* Contentdef = nullptr;
  SceneObject* prefabutil = nullptr;
  SceneObject* Contentutil = nullptr;
  SceneObject* prefabsuper = nullptr;
  SceneObject* Contentsuper = nullptr;

  // Token bars and tier labels: the season pass window (1) and the main menu (2).
  SceneObject* fillamounttovak = nullptr;
  SceneObject* fillamounttovak2 = nullptr;
  SceneObject* howmuchtoken = nullptr;
  SceneObject* howmuchtoken2 = nullptr;
  SceneObject* tovaklvl = nullptr;
  SceneObject* tovaklvl2 = nullptr;

  void on_register() override;
  void on_start() override;
  void on_destroy() override;

  // The roster list. Destroychild empties it and FillList builds it again; an
  // item whose Tovaker would be listed exactly as before is kept from the last
  // build instead of being made again, so a refresh after one change costs one item.
  void FillList();
  void Destroychild();
  void Destroychild2();
  void ScrollToBottom();
  void scrollrect();
  Routine scroll();

  // The character page.
  void LeftChoose();
  void RightChoose();
  void circlecheck();

  // Roster rules. Ids are positions in knifelist; out-of-range ids are refused with a log line.
  void cupsadd(int value, int id);
  void rankchecker(int id);
  void TotalCupsChecker();
  void poweradd(int idpers, int value);
  void starpoweradd(int idpers);
  void gadjetadd(int idpers);
  void addtounlock(int what);
  void AddNewSkin(int id_pers, std::string name_skin);
  void upgradepower();
  void choose();
  void choosencheck();
  void tovakerscountcheck();
  void AddToken(int value);
  void CheckToken();

  Routine rank_help();

  // What a click on list item `item` does (Derjatelitem.ViewBuy): a pending
  // trophy-road or season-pass power-point reward goes to its Tovaker, or
  // else its character page opens.
  void give_road_powerpoints(const Derjatelitem& item);
  void give_pass_powerpoints(const Derjatelitem& item);
  // The screen once the points (and the claim) landed.
  void road_powerpoints_given(int step);
  void pass_powerpoints_given(int tier, bool paid_track);
  void open_page(Derjatelitem& item);
  // The trophy road's power-point picker, or the season pass window, is up.
  bool road_picker_shown() const;
  bool pass_shown() const;

 private:
  // What a list item was built from: the record as listed, its level before
  // the build brought it up to date, and the language of its texts.
  struct ListedAs {
    Tovakers record;
    int listed_level = 0;
    std::string language;
    friend bool operator==(const ListedAs&, const ListedAs&) = default;
  };
  struct ListedItem {
    SceneObject::Id id = 0;
    ListedAs as;
  };
  std::vector<ListedItem> listed_;    // every item of the list as built
  std::vector<ListedItem> released_;  // items Destroychild let go, kept for the next build
  SceneObject* reuse_item(const ListedAs& as, const SceneObject* parent);
  void fill_item(SceneObject& o, Tovakers& t, int listed_level);

  void tokens(int kap, int lap);
  void NotificationStart();  // the not-enough-coins refusal of an upgrade
  Routine slide(int id);

  Tovakers* record(int id, const char* operation);
  void list_owned_item(SceneObject& o, Derjatelitem& item, Tovakers& t);
  void show_menu_summary(const Tovakers& t);
  void show_page_power(int level, int powerpoint);
  void fill_page(Derjatelitem& item);
  void show_skin(int step);
  SceneObject* page_holder() const;
  void paint_persmat(const std::string& skin);
  void power_points_sound();
  void list_again();
  void show_tier(int tier);
  void click_sound();
  void toast(const LocalizedText& text);
};

}  // namespace plonky
