#include "boxes/OddsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

namespace {

// The finest a figure is written; below half of its last digit it reads "<0.01%".
constexpr int kMostDecimals = 2;

// A percentage 0..100 with the given decimals, "." as its mark; the bound is "<" or ">"
// when the rounded figure would claim what is not so (0 or 100 for a chance that is neither).
struct Figure {
  std::string bound;
  std::string number;
};

Figure figure_of(double pct, int decimals) {
  if (pct == 0) return {"", "0"};
  if (pct == 100) return {"", "100"};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, pct);
  Figure f{"", buf};
  if (std::strtod(buf, nullptr) == 0) {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::pow(10.0, -decimals));
    f = {"<", buf};
  } else if (std::strtod(buf, nullptr) >= 100) {
    f = {">", "99." + std::string(static_cast<std::size_t>(decimals), '9')};
  }
  return f;
}

// The fewest decimals (at least one) at which no figure that is not zero reads as zero and
// two different chances never read the same.
int decimals_for(const std::vector<double>& pcts) {
  for (int decimals = 1; decimals < kMostDecimals; ++decimals) {
    bool enough = true;
    for (std::size_t i = 0; i < pcts.size() && enough; ++i) {
      const Figure a = figure_of(pcts[i], decimals);
      if (a.bound == "<") enough = false;
      for (std::size_t j = i + 1; j < pcts.size() && enough; ++j)
        if (pcts[j] != pcts[i] && figure_of(pcts[j], decimals).number == a.number) enough = false;
    }
    if (enough) return decimals;
  }
  return kMostDecimals;
}

std::string in_language(Figure f, const std::string& language) {
  // Arabic labels are drawn right to left as one run, which would turn a figure
  // that holds Arabic marks around; plain digits with "." and "%" read right.
  if (language == "Arabic") return f.bound + f.number + "%";
  const bool comma = language == "Russian" || language == "German" || language == "French" ||
                     language == "Spanish" || language == "Portuguese" || language == "Italian" ||
                     language == "Polish" || language == "Turkish";
  if (auto dot = f.number.find('.'); comma && dot != std::string::npos) f.number.replace(dot, 1, ",");
  if (language == "Turkish") return f.bound + "%" + f.number;
  if (language == "French" || language == "German" || language == "Russian" || language == "Polish")
    return f.bound + f.number + "\u00A0%";
  return f.bound + f.number + "%";
}

}  // namespace

std::string OddsPanel::percent_text(double chance, const std::string& language) {
  return percent_texts({chance}, language).front();
}

std::vector<std::string> OddsPanel::percent_texts(const std::vector<double>& chances, const std::string& language) {
  std::vector<double> pcts;
  pcts.reserve(chances.size());
  for (double c : chances) pcts.push_back(std::isfinite(c) ? std::clamp(c, 0.0, 1.0) * 100.0 : 0.0);
  const int decimals = decimals_for(pcts);
  std::vector<std::string> texts;
  texts.reserve(pcts.size());
  for (double pct : pcts) texts.push_back(in_language(figure_of(pct, decimals), language));
  return texts;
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
  // The chance rows read as one list, the portions as another: each with one number of decimals.
  const std::vector<std::string>& types = box_rarities();
  std::vector<double> chances = {odds.new_any, odds.gadget, odds.starpower};
  for (const std::string& type : types) chances.push_back(odds.new_of(type));
  const std::vector<std::string> texts = percent_texts(chances, language);
  set_label(newvalue, texts[0]);
  set_label(gadgetvalue, texts[1]);
  set_label(starvalue, texts[2]);
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (i < rarityvalues.size()) set_label(rarityvalues[i], texts[3 + i]);
    // A rarity this box never gives has no row.
    bool possible = false;
    for (int r = boxrules::kRarityDraw.lo; r < boxrules::kRarityDraw.hi && !possible; ++r)
      possible = boxrules::in_rarity_band(odds.index_box, types[i], r);
    if (i < rarityrows.size()) set_shown(rarityrows[i], possible);
  }
  std::vector<double> shares;
  for (const auto& portion : odds.portions) shares.push_back(portion.second);
  const std::vector<std::string> share_texts = percent_texts(shares, language);
  std::string portions;
  std::size_t at = 0;
  for (const auto& portion : odds.portions) {
    if (!portions.empty()) portions += "   ";
    portions += std::to_string(portion.first) + ": " + share_texts[at++];
  }
  set_label(portionsvalue, portions);
  set_label(coinsvalue, range_text(odds.coins.lo, odds.coins.hi - 1));
  set_label(gemsvalue, odds.gems.count() > 0 ? range_text(odds.gems.lo, odds.gems.hi - 1) : "0");
}

}  // namespace plonky
