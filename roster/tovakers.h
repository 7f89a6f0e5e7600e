#pragma once
// One roster entry: a playable character, a Tovaker.
//
// "Content" fields come with the roster content and never from a save;
// "progress" fields are saved for every owned Tovaker and restored by knifeID.
#include <string>
#include <vector>

namespace plonky {

struct Tovakers {
  int knifeID = 0;           // content: equals the position in MainShop.knifelist
  int sortid = 0;            // content: order key of the roster list (ascending)
  int choosenum = 0;         // progress: index into skins of the skin in use
  int cups = 0;              // progress: trophies
  int rank = 0;              // progress: 1..35 from cups, 0 until first computed
  int powerpoint = 0;        // progress: points towards the next upgrade
  int power = 0;             // progress: 1..9, 10 = level 9 with star power, 0 never listed
  bool bought = false;       // progress: owned
  bool choosen = false;      // progress: the selected Tovaker
  bool starpower = false;    // progress
  bool gadjet = false;       // progress
  std::string weapName;      // content: display name; also names its picture and voice clip
  std::string klass;         // content: class word ("TANK", "SUPPORT", ...)
  float fillamountrank = 0;  // progress, derived: rank bar
  float fillamountpower = 0; // progress, derived: power bar
  std::string type;          // content: rarity ("blue", "green", "dblue", "purple", "red", "yellow", "rainbow")
  std::vector<std::string> skins;  // content and progress: owned skin names, [0] the default

  friend bool operator==(const Tovakers&, const Tovakers&) = default;
};

// The snapshot form: one JSON object, the 17 fields in declaration order, no spaces.
std::string json_form(const Tovakers& t);

}  // namespace plonky
