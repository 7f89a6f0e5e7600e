#pragma once
// The fixed rules of what a box may yield, and the words the box screens show.
// The draws themselves are made by Opencases::boxop in their fixed order.
#include <string>
#include <vector>

#include "core/TextTable.h"
#include "core/localized_text.h"
#include "platform/components.h"

namespace plonky::boxrules {

// index_box of the three boxes.
inline constexpr int kTovakBox = 0;
inline constexpr int kBigBox = 1;
inline constexpr int kMegaBox = 2;

inline constexpr int kBigBoxPrice = 70;    // coins
inline constexpr int kMegaBoxPrice = 150;  // gems

// The whole-box draws: gate G in 0..3, gadget C and star power D in 0..9.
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
