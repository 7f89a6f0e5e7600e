#pragma once
// "Your odds": beside the fixed box information, the true chances of the next
// Big Box or Mega Box for this player's roster at the moment the panel opens
// (boxes/BoxOdds.h), written as percentages in the player's language.
#include <string>
#include <vector>

#include "core/Controller.h"

namespace plonky {

struct BoxOdds;

class OddsPanel : public Controller<OddsPanel> {
 public:
  static constexpr const char* kTypeName = "OddsPanel";
  static void describe(Describe<OddsPanel>& d);

  SceneObject* oddspan = nullptr;        // the panel
  SceneObject* oddsbox = nullptr;        // which box: "MEGA BOX"
  SceneObject* newvalue = nullptr;       // at least one new Tovaker
  std::vector<SceneObject*> rarityrows;  // one row per box rarity, in rarityvalues' order
  std::vector<SceneObject*> rarityvalues;  // green, dblue, purple, red, yellow, rainbow
  SceneObject* gadgetvalue = nullptr;
  SceneObject* starvalue = nullptr;
  SceneObject* portionsvalue = nullptr;
  SceneObject* coinsvalue = nullptr;
  SceneObject* gemsvalue = nullptr;
  int shownbox = 0;  // the box the panel shows, 0 while closed

  // The rarities a box can give, in the order of the panel's rows.
  static const std::vector<std::string>& box_rarities();
  // A chance 0..1 as the player's language writes a percentage ("12.5%",
  // "12,5 %", "%12,5"); below 0.01 % but above 0 it reads "<0.01%".
  static std::string percent_text(double chance, const std::string& language);
  // The chances of one list, all with the same decimals: the fewest (at least one,
  // at most two) at which no chance above zero reads 0.0 and different chances
  // read differently. 0 and 1 stay whole ("0%", "100%").
  static std::vector<std::string> percent_texts(const std::vector<double>& chances, const std::string& language);
  // lo–hi with the language's own dash spacing.
  static std::string range_text(int lo, int hi);

  void OpenOdds();       // for the box of the confirmation panel
  void OpenOddsFor(int index_box);
  void CloseOdds();

 private:
  void fill(const BoxOdds& odds, const std::string& language);
};

}  // namespace plonky
