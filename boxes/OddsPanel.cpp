/*
 * Turns the calculated chances of one box into label texts and row visibility. OpenOdds takes the
 * box from the box-opening controller and passes it to OpenOddsFor, which accepts two kinds,
 * computes the odds from the current roster, and lets fill write the labels before the panel is
 * shown. The odds are computed anew on each opening, so a panel left open does not follow later
 * roster changes. CloseOdds resets shownbox to 0.
 */
#include "boxes/OddsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "boxes/BoxOdds.h"
#include "boxes/BoxRewards.h"
#include "boxes/Opencases.h"
#include "core/TextTable.h"
#include "roster/MainShop.h"

namespace plonky {

void OddsPanel::describe(Describe<OddsPanel>& d) {
  d.field("oddspan", &OddsPanel::oddspan)
      .field("oddsbox", &OddsPanel::oddsbox)
      .field("newvalue", &OddsPanel::newvalue)
      .field("rarityrows", &OddsPanel::rarityrows)
      .field("rarityvalues", &OddsPanel::rarityvalues)
      .field("gadgetvalue", &OddsPanel::gadgetvalue)
      .field("starvalue", &OddsPanel::starvalue)
      .field("portionsvalue", &OddsPanel::portionsvalue)
      .field("coinsvalue", &OddsPanel::coinsvalue)
      .field("gemsvalue", &OddsPanel::gemsvalue)
      .field("shownbox", &OddsPanel::shownbox)
      .op("OpenOdds", &OddsPanel::OpenOdds)
      .op("OpenOddsFor", &OddsPanel::OpenOddsFor)
      .op("CloseOdds", &OddsPanel::CloseOdds);
}

const std::vector<std::string>& OddsPanel::box_rarities() {
  static const std::vector<std::string> kTypes = {"green", "dblue", "purple", "red", "yellow", "rainbow"};
  return kTypes;
}

std::string OddsPanel::percent_text(double chance, const std::string& language) {
  // Exact 0 and 1 are written without decimals or bound. A chance of 0.00004 is 0.004 % and reads
  // "<0.01%", since two decimals would round it to zero.
  const double pct = std::clamp(chance, 0.0, 1.0) * 100.0;
  std::string number;
  std::string bound;  // "<" or ">" when the rounded figure would claim what is not so
  if (pct == 0 || pct == 100) {
    number = pct == 0 ? "0" : "100";
  } else if (pct < 0.005) {
    number = "0.01";
    bound = "<";
  } else {
    char buf[32];
    // Two decimals below 10 %, one above, so every figure carries three digits or so.
    std::snprintf(buf, sizeof buf, pct < 10 ? "%.2f" : "%.1f", pct);
    number = buf;
    // A figure such as 99.97 rounds to "100.0" although the chance is not certain, so it is
    // written as ">99.9".
    if (number == "100.0") {
      number = "99.9";
      bound = ">";
    }
  }
  auto decimal_mark = [&number](const char* mark) {
    if (auto dot = number.find('.'); dot != std::string::npos) number.replace(dot, 1, mark);
  };
  if (language == "Arabic") {
    decimal_mark("\u066B");
    return bound + number + "\u066A";
  }
  const bool comma = language == "Russian" || language == "German" || language == "French" ||
                     language == "Spanish" || language == "Portuguese" || language == "Italian" ||
                     language == "Polish" || language == "Turkish";
  // Russian 0.125 becomes "12,5" here and then gets a no-break space before its percent sign;
  // Turkish puts the sign in front instead.
  if (comma) decimal_mark(",");
  if (language == "Turkish") return bound + "%" + number;
  if (language == "French" || language == "German" || language == "Russian" || language == "Polish")
    return bound + number + "\u00A0%";
  return bound + number + "%";
}

std::string OddsPanel::range_text(int lo, int hi) { return std::to_string(lo) + "\u2013" + std::to_string(hi); }

void OddsPanel::OpenOdds() {
  const Opencases* box = slots().boxOpen.get();
  OpenOddsFor(box ? box->whatboxnow : 0);
}

void OddsPanel::OpenOddsFor(int index_box) {
  if (index_box != boxrules::kBigBox && index_box != boxrules::kMegaBox) {
    log("OpenOddsFor: box " + std::to_string(index_box) + " has no odds panel");
    return;
  }
  const MainShop* shop = slots().knifeshop.get();
  // Static, so the reference passed on when there is no shop names a real empty roster and neither
  // branch copies a list.
  static const std::vector<Tovakers> kNone;
  const BoxOdds odds = BoxOdds::of(index_box, shop ? shop->knifelist : kNone);
  const std::string language = store().get_string("Language");
  shownbox = index_box;
  fill(odds, language);
  show(oddspan);
}

void OddsPanel::CloseOdds() {
  shownbox = 0;
  hide(oddspan);
}

void OddsPanel::fill(const BoxOdds& odds, const std::string& language) {
  const LocalizedText& name = odds.index_box == boxrules::kMegaBox ? boxrules::kMegaBoxName : boxrules::kBigBoxName;
  if (auto t = name.pick(language)) set_label(oddsbox, *t);
  set_label(newvalue, percent_text(odds.new_any, language));
  const std::vector<std::string>& types = box_rarities();
  for (std::size_t i = 0; i < types.size(); ++i) {
    const double p = odds.new_of(types[i]);
    if (i < rarityvalues.size()) set_label(rarityvalues[i], percent_text(p, language));
    // A rarity this box never gives has no row.
    bool possible = false;
    // Tries the rarity draws one by one, with hi excluded, until one falls into this type's band;
    // if none does, the row is hidden.
    for (int r = boxrules::kRarityDraw.lo; r < boxrules::kRarityDraw.hi && !possible; ++r)
      possible = boxrules::in_rarity_band(odds.index_box, types[i], r);
    if (i < rarityrows.size()) set_shown(rarityrows[i], possible);
  }
  set_label(gadgetvalue, percent_text(odds.gadget, language));
  set_label(starvalue, percent_text(odds.starpower, language));
  std::string portions;
  // Chances of 0.4 for one portion and 0.6 for two read "1: 40.0%   2: 60.0%" in English.
  for (const auto& [count, p] : odds.portions) {
    if (!portions.empty()) portions += "   ";
    portions += std::to_string(count) + ": " + percent_text(p, language);
  }
  set_label(portionsvalue, portions);
  // The upper end of a draw range is exclusive, so the largest possible amount is hi - 1. An empty
  // gem range is written as "0" below.
  set_label(coinsvalue, range_text(odds.coins.lo, odds.coins.hi - 1));
  set_label(gemsvalue, odds.gems.count() > 0 ? range_text(odds.gems.lo, odds.gems.hi - 1) : "0");
}

}  // namespace plonky
