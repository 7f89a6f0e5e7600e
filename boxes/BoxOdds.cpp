#include "boxes/BoxOdds.h"

#include <charconv>

#include "content/roster_content.h"

namespace plonky {

using namespace boxrules;

namespace {

// The share of a draw's range for which `pass` holds.
template <class Pass>
double share(DrawRange range, Pass pass) {
  if (range.count() == 0) return 0;
  int hits = 0;
  for (int n = range.lo; n < range.hi; ++n)
    if (pass(n)) ++hits;
  return static_cast<double>(hits) / range.count();
}

// Distribution of the number of candidates among independent Tovakers, each
// one a candidate with its own chance: dist[k] = P(exactly k).
std::vector<double> count_distribution(const std::vector<double>& chances) {
  std::vector<double> dist{1.0};
  for (double q : chances) {
    dist.push_back(0.0);
    for (std::size_t k = dist.size() - 1; k > 0; --k) dist[k] = dist[k] * (1 - q) + dist[k - 1] * q;
    dist[0] *= 1 - q;
  }
  return dist;
}

std::string number(double v) {
  char buf[40];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

}  // namespace

BoxOdds BoxOdds::of(int index_box, const std::vector<Tovakers>& roster) {
  BoxOdds odds;
  odds.index_box = index_box;
  for (const char* type : kRarityTypes) odds.new_by_rarity.emplace_back(type, 0.0);
  if (index_box != kTovakBox && index_box != kBigBox && index_box != kMegaBox) return odds;

  const BoxAmounts amounts = box_amounts(index_box);
  odds.coins = amounts.coins;
  odds.gems = amounts.gems;
  odds.powerpoints = amounts.powerpoints;

  bool any_power = false, any_gadget = false, any_star = false;
  std::vector<const Tovakers*> locked;
  for (const Tovakers& t : roster) {
    if (t.bought) {
      any_gadget = any_gadget || gadget_candidate(t);
      any_power = any_power || powerpoint_candidate(t);
      any_star = any_star || (!powerpoint_candidate(t) && starpower_candidate(t));
    } else {
      locked.push_back(&t);
    }
  }

  // Gadget and star power: one whole-box draw each, and at least one Tovaker to take it.
  if (any_gadget) odds.gadget = share(kGadgetDraw, [&](int c) { return gadget_allowed(index_box, c); });
  if (any_star) odds.starpower = share(kStarPowerDraw, [&](int d) { return starpower_allowed(index_box, d); });

  // Portions: the drawn number when anybody can take power points, else none.
  if (any_power) {
    const DrawRange p = amounts.portions;
    for (int k = p.lo; k < p.hi; ++k) odds.portions.emplace_back(k, 1.0 / p.count());
  } else {
    // Nobody at power 8 or below: no power points at all, so no amount either.
    odds.portions.emplace_back(0, 1.0);
    odds.powerpoints = {};
  }

  // A new Tovaker: the gate passes, then each Tovaker not owned is a candidate on
  // its own with its rarity band's share of the rarity draw; one candidate is chosen.
  const double gate = share(kGateDraw, [&](int g) { return new_tovaker_gate(index_box, g); });
  if (gate == 0 || locked.empty()) return odds;
  std::vector<double> chance;
  for (const Tovakers* t : locked)
    chance.push_back(share(kRarityDraw, [&](int r) { return in_rarity_band(index_box, t->type, r); }));
  double none = 1;
  for (double q : chance) none *= 1 - q;
  odds.new_any = gate * (1 - none);

  for (auto& [type, p] : odds.new_by_rarity) {
    // Every Tovaker of one type has the same chance; take one of them out and
    // count how many others join it: it is chosen with 1 / (1 + others).
    std::size_t first = locked.size();
    int of_type = 0;
    for (std::size_t i = 0; i < locked.size(); ++i)
      if (locked[i]->type == type) {
        if (first == locked.size()) first = i;
        ++of_type;
      }
    if (of_type == 0 || chance[first] == 0) continue;
    std::vector<double> others = chance;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(first));
    const std::vector<double> dist = count_distribution(others);
    double chosen = 0;
    for (std::size_t k = 0; k < dist.size(); ++k) chosen += dist[k] / static_cast<double>(k + 1);
    p = gate * of_type * chance[first] * chosen;
  }
  return odds;
}

double BoxOdds::new_of(const std::string& type) const {
  for (const auto& [t, p] : new_by_rarity)
    if (t == type) return p;
  return 0;
}

double BoxOdds::portions_of(int count) const {
  for (const auto& [k, p] : portions)
    if (k == count) return p;
  return 0;
}

std::string json_form(const BoxOdds& odds) {
  std::string out = "{\"box\":" + std::to_string(odds.index_box) + ",\"new\":" + number(odds.new_any) +
                    ",\"new_by_rarity\":{";
  for (std::size_t i = 0; i < odds.new_by_rarity.size(); ++i)
    out += (i ? ",\"" : "\"") + odds.new_by_rarity[i].first + "\":" + number(odds.new_by_rarity[i].second);
  out += "},\"gadget\":" + number(odds.gadget) + ",\"starpower\":" + number(odds.starpower) + ",\"portions\":{";
  for (std::size_t i = 0; i < odds.portions.size(); ++i)
    out += (i ? ",\"" : "\"") + std::to_string(odds.portions[i].first) + "\":" + number(odds.portions[i].second);
  auto range = [](DrawRange r) {
    return r.count() > 0 ? "[" + std::to_string(r.lo) + "," + std::to_string(r.hi - 1) + "]" : std::string("[]");
  };
  out += "},\"coins\":" + range(odds.coins) + ",\"gems\":" + range(odds.gems) +
         ",\"power_points\":" + range(odds.powerpoints) + "}";
  return out;
}

}  // namespace plonky
