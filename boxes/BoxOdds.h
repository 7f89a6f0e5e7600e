#pragma once
// The chances of what the next box gives this player, computed exactly from the
// rules boxop draws by (boxes/BoxRewards.h) and the roster as it stands: every
// whole-box draw is counted over its full range through the same predicates
// boxop asks, and the unlock among several candidates is taken uniformly, as
// boxop's choice does. Nothing is sampled.
#include <string>
#include <utility>
#include <vector>

#include "boxes/BoxRewards.h"
#include "roster/tovakers.h"

namespace plonky {

struct BoxOdds {
  int index_box = 0;
  double new_any = 0;                                     // at least one new Tovaker
  std::vector<std::pair<std::string, double>> new_by_rarity;  // every rarity type, in roster-content order
  double gadget = 0;
  double starpower = 0;
  std::vector<std::pair<int, double>> portions;  // number of power-point portions -> chance, ascending
  boxrules::DrawRange coins, gems, powerpoints;  // the amounts' ranges (hi exclusive)

  // The odds of box `index_box` (0, 1 or 2) for `roster`. Any other index gives
  // an empty box (every chance 0, no portions).
  static BoxOdds of(int index_box, const std::vector<Tovakers>& roster);

  double new_of(const std::string& type) const;
  double portions_of(int count) const;
};

// One JSON object: {"box":2,"new":..,"new_by_rarity":{"green":..},"gadget":..,
// "starpower":..,"portions":{"1":..},"coins":[70,149],"gems":[6,14],"power_points":[10,24]}
// (chances 0..1, ranges inclusive).
std::string json_form(const BoxOdds& odds);

}  // namespace plonky
