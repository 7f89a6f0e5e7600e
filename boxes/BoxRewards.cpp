/*
 * Turns numbers that were already drawn into a box's yields, through fixed ranges and yes-or-no
 * predicates that keep no state and draw nothing. BoxOdds counts the same predicates over their
 * full ranges, so a changed threshold here shifts the computed chances too.
 */
#include "boxes/BoxRewards.h"

namespace plonky::boxrules {

BoxAmounts box_amounts(int index_box) {
  if (index_box == kMegaBox) return {{1, 5}, {70, 150}, {6, 15}, {10, 25}};
  if (index_box == kBigBox) return {{1, 3}, {20, 70}, {2, 5}, {5, 20}};
  return {{1, 2}, {10, 30}, {0, 0}, {5, 15}};
}

bool gadget_candidate(const Tovakers& t) { return t.power >= 7 && !t.gadjet; }
// Powers 7 and 8 can satisfy this and the gadget test together; power 9 leaves only gadget and
// star power.
bool powerpoint_candidate(const Tovakers& t) { return t.power <= 8; }
bool starpower_candidate(const Tovakers& t) { return t.power == 9 && !t.starpower; }

// Of the draws 0..3, Mega passes on 2 and 3 (50%), Big on 3 alone (25%).
bool new_tovaker_gate(int index_box, int gate_draw) {
  if (index_box == kMegaBox) return gate_draw >= 2;
  if (index_box == kBigBox) return gate_draw == 3;
  return false;
}

bool gadget_allowed(int index_box, int gadget_draw) {
  if (index_box == kMegaBox) return gadget_draw >= 7;
  if (index_box == kBigBox) return gadget_draw == 9;
  return false;
}

bool starpower_allowed(int index_box, int starpower_draw) {
  if (index_box == kMegaBox) return starpower_draw >= 7;
  if (index_box == kBigBox) return starpower_draw == 9;
  return false;
}

namespace {

struct Band {
  const char* type;
  int lo, hi;  // inclusive; lo > hi: never
};

// Bands must not overlap; draws below 300 unlock nothing, and green's 300..500 covers 201 of 1000
// draws, or 20.1%.
constexpr Band kMegaBands[] = {{"green", 300, 500},  {"dblue", 501, 600},  {"purple", 601, 700},
                               {"red", 701, 800},    {"yellow", 801, 900}, {"rainbow", 901, 999}};
constexpr Band kBigBands[] = {{"green", 500, 850}, {"dblue", 851, 950}, {"purple", 951, 999}};

template <std::size_t N>
bool in_bands(const Band (&bands)[N], const std::string& type, int r) {
  // Each type is listed once per table, so the first name match settles the answer.
  for (const Band& b : bands)
    if (type == b.type) return r >= b.lo && r <= b.hi;
  return false;  // "blue" and anything else never come from a box
}

}  // namespace

bool in_rarity_band(int index_box, const std::string& type, int rarity_draw) {
  if (index_box == kMegaBox) return in_bands(kMegaBands, type, rarity_draw);
  if (index_box == kBigBox) return in_bands(kBigBands, type, rarity_draw);
  return false;
}

Picture picture_named(const std::vector<Picture>& set, const std::string& name) {
  Picture found;
  for (const Picture& p : set)
    if (p == name) found = p;
  return found;
}

}  // namespace plonky::boxrules
