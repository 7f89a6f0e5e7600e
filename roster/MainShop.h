#pragma once
// The roster: every Tovaker and the rules by which they are owned, selected,
// ranked and upgraded. The roster screens are built from knifelist.
#include <string>
#include <vector>

#include "core/Controller.h"
#include "roster/tovakers.h"

namespace plonky {

class MainShop : public Controller<MainShop> {
 public:
  static constexpr const char* kTypeName = "MainShop";
  static void describe(Describe<MainShop>& d);

  std::vector<Tovakers> knifelist;            // the roster in id order
  std::vector<int> sortid_tk;                 // sortid of every listed item, ascending
  std::vector<SceneObject*> itemHolderList;   // the roster list items, in knifelist order
  SceneObject* PersMenuContent = nullptr;     // holder of the selected Tovaker's model
  SceneObject* PersSpeak = nullptr;           // voice of the selected Tovaker
  std::vector<std::string> pers_audio;        // voice clips, named after Tovakers
  SceneObject* totalcups = nullptr;           // main menu trophies label

  void on_register() override;
  void on_destroy() override;

  // Builds the roster list from knifelist (the roster screens come with their own change).
  void FillList();
  void Destroychild();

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
};

}  // namespace plonky
