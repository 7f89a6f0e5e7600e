#pragma once
// One item of the roster list. The roster makes an item for every Tovaker from
// its template and copies the record's values into it; a rebuild keeps the item
// only while its Tovaker would be listed exactly the same, and makes it again
// otherwise (a click that hands out power points changes the record, so the
// rebuild ends the item it came from). Items leave the `itemHolder` slot
// alone: there is one per Tovaker, and the roster reaches them through its list.
#include <string>
#include <vector>

#include "core/Controller.h"

namespace plonky {

// The skin list of roster record `id` itself, not a copy: a skin added to the
// Tovaker after the list was built shows here at once.
struct RecordSkins {
  int id = -1;
  // The record's list; empty when the roster or the record is gone.
  const std::vector<std::string>& list() const;
};
std::string json_form(const RecordSkins& skins);

class Derjatelitem : public Controller<Derjatelitem> {
 public:
  static constexpr const char* kTypeName = "Derjatelitem";
  static void describe(Describe<Derjatelitem>& d);

  // Copies of the record, taken when the list is built.
  int itemID = 0;  // the Tovaker's knifeID
  int choosenum = 0;
  int cups = 0;
  int rank = 0;
  int powerpoint = 0;
  int power = 0;
  int sortid = 0;
  float fillamountrank = 0;
  float fillamountpower = 0;
  std::string type;
  std::string weapName;
  RecordSkins skins;
  bool bought = false;
  bool choosen = false;
  bool starpower = false;
  bool gadjet = false;

  // The item's parts (an owned item has all of them; a locked one only its name and picture).
  SceneObject* uplittle = nullptr;         // upgrade-available marker
  SceneObject* backgroundslide = nullptr;  // highlight behind the power label while an upgrade is available
  SceneObject* lastlvl = nullptr;          // highest-level marker
  SceneObject* weapNametxt = nullptr;
  SceneObject* cupscount = nullptr;
  SceneObject* ranktxt = nullptr;
  SceneObject* powerpointtxt = nullptr;
  SceneObject* powertxt = nullptr;
  SceneObject* itemImage = nullptr;
  SceneObject* rankimage = nullptr;
  SceneObject* progressrank = nullptr;
  SceneObject* progresspower = nullptr;
  SceneObject* gadjetimg = nullptr;
  SceneObject* starpowerimg = nullptr;

  // A click on the item. While the trophy road's power-point picker or the
  // season pass window is up, the waiting power-point reward goes to this
  // Tovaker; otherwise its character page opens.
  void ViewBuy();
};

}  // namespace plonky
