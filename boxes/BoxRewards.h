#pragma once
// The fixed rules of what a box may yield, and the words the box screens show.
// The draws themselves are made by Opencases::boxop in their fixed order.
#include <string>
#include <vector>

#include "core/TextTable.h"
#include "core/localized_text.h"
#include "platform/components.h"
#include "roster/tovakers.h"

namespace plonky::boxrules {

// index_box of the three boxes.
inline constexpr int kTovakBox = 0;
inline constexpr int kBigBox = 1;
inline constexpr int kMegaBox = 2;

inline constexpr int kBigBoxPrice = 70;    // coins
inline constexpr int kMegaBoxPrice = 150;  // gems

// A draw random_int(lo, hi): lo <= n < hi.
struct DrawRange {
  int lo = 0;
  int hi = 0;  // exclusive
  int count() const { return hi > lo ? hi - lo : 0; }
};

// The whole-box draws, made once per box in this order: the gate G, the gadget
// draw C and the star-power draw D; then one rarity draw R per Tovaker not owned.
inline constexpr DrawRange kGateDraw{0, 4};
inline constexpr DrawRange kGadgetDraw{0, 10};
inline constexpr DrawRange kStarPowerDraw{0, 10};
inline constexpr DrawRange kRarityDraw{0, 1000};

// What one box of `index_box` draws its amounts from (0..2; anything else: the standard box).
struct BoxAmounts {
  DrawRange portions;     // number of power-point portions; {1, 2} means always 1
  DrawRange coins;
  DrawRange gems;         // count 0: no gems line
  DrawRange powerpoints;  // one portion's amount
};
BoxAmounts box_amounts(int index_box);

// Which list an owned Tovaker joins during the candidate scan. A Tovaker at
// power 9 or more never receives power points; the star power needs exactly 9.
bool gadget_candidate(const Tovakers& t);      // power >= 7, no gadget yet
bool powerpoint_candidate(const Tovakers& t);  // power <= 8
bool starpower_candidate(const Tovakers& t);   // power 9, no star power yet

bool new_tovaker_gate(int index_box, int gate_draw);
bool gadget_allowed(int index_box, int gadget_draw);
bool starpower_allowed(int index_box, int starpower_draw);

// A not-owned Tovaker of rarity `type` becomes an unlock candidate when its
// draw R (0..999) falls in the band of its rarity for this box. Bounds inclusive.
bool in_rarity_band(int index_box, const std::string& type, int rarity_draw);

// A Tovaker's picture in a picture set: the element named exactly like it, the
// last one when several are; empty when there is none.
Picture picture_named(const std::vector<Picture>& set, const std::string& name);

// Words of the box screens (content/text/messages.json).
inline constexpr TextId kCoinsWord{"word.coins"};  // "COINS"
inline constexpr TextId kGemsWord{"word.gems"};  // "GEMS"
inline constexpr TextId kPowerPointsWord{"word.power_points"};  // "POWER POINTS"
inline constexpr TextId kMegaBoxName{"box.mega_name"};  // "MEGA BOX"
inline constexpr TextId kBigBoxName{"box.big_name"};  // "BIG BOX"
inline constexpr TextId kStarPowerWord{"word.star_power"};  // "STAR POWER"
inline constexpr TextId kGadgetWord{"word.gadget"};  // "GADGET"
inline constexpr TextId kNotEnoughCoins{"not_enough_coins"};  // "You don't have enough coins!"
inline constexpr TextId kNotEnoughGems{"not_enough_gems"};  // "You don't have enough gems!"

// Shown on the closed box.
inline constexpr const char* kTapCallRu = "ПЛОНКУЙ! ПЛОНКУЙ!";
inline constexpr const char* kTapCall = "PLONKY ! PLONKY!";

}  // namespace plonky::boxrules
