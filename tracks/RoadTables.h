#pragma once
// The trophy road's number tables: the trophy threshold of every step, the
// amount each step's label shows by the entry's tag, the thresholds that carry
// a road Tovaker or a league badge, and the league picture the main menu shows
// for a trophy total.
#include <optional>
#include <string>
#include <string_view>

#include "core/Controller.h"
#include "core/localized_text.h"

namespace plonky::road {

// The thresholds are a running total that starts here and grows by each step's increment.
inline constexpr int kFirstTotal = -5;
// Steps 0..164 have an increment; from this step on the total stays where it is.
inline constexpr int kRuledSteps = 165;
inline constexpr int kRoadTop = 49500;
inline constexpr int kRoadTovakers = 11;
inline constexpr int kLeaguePictures = 11;

// What step `t` adds to the running total (0 from step 165 on, and for t < 0).
int increment(int t);
// The threshold of step `t`: the running total after its own increment.
int threshold(int t);

// The text the amount label of step `t` gets when its entry carries `tag`
// ("Coins", "Crystalls", "Powerpoints", "MultP"); nothing leaves the template's text.
std::optional<std::string> amount(int t, std::string_view tag);

// The road Tovaker (1..11) a threshold carries, or 0.
int tovaker_at(int threshold);
// The threshold of road Tovaker n (1..11), or -1.
int tovaker_threshold(int n);

struct Badge {
  int league;            // index into the league pictures
  const char* numeral;   // "I" .. "V"
};
// The league badge a threshold carries, if any.
std::optional<Badge> badge_at(int threshold);

// The main menu's league picture for a trophy total; nothing below 500 (the picture stays).
std::optional<int> menu_league(int total_cups);

// The play multiplier mark a claimed step leaves in "MultP": 6, 8, 10 for the
// multiplier steps 101, 121, 155, otherwise 4.
int multiplier_mark(int step);

// The first whole number in a label ("50", "x6", "UNLOCK: ..." has none: 0).
using plonky::number_in;

// `message` in `language` with every `marker` replaced by `value`; nothing when
// the message has no text in that language.
std::optional<std::string> fill_in(const LocalizedText& message, std::string_view language,
                                   std::string_view marker, const std::string& value);
}  // namespace plonky::road
