#pragma once
// One skin catalogue entry: the Tovaker it belongs to (its knifeID), the price
// and the name. The name is also the name of its model template and of its
// large picture. Above 4999 the price is in coins, 4999 or less in gems; a
// price of 0 means the skin is never offered.
#include <string>

#include "platform/console_form.h"

namespace plonky {

struct Skins {
  int id = 0;
  int cost = 0;
  std::string name;

  // The highest price paid in gems; anything above it is paid in coins.
  static constexpr int kHighestGemPrice = 4999;
  bool paid_in_coins() const { return cost > kHighestGemPrice; }

  friend bool operator==(const Skins&, const Skins&) = default;
};

// {"id":3,"cost":5000,"name":"Quillix Candyfloss"}
inline std::string json_form(const Skins& s) {
  return "{\"id\":" + std::to_string(s.id) + ",\"cost\":" + std::to_string(s.cost) + ",\"name\":" + json_quote(s.name) +
         "}";
}

}  // namespace plonky
