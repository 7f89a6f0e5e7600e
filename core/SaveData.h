#pragma once
// The save snapshot: one JSON text under the store key "SaveData".
//
// Text form: one object, fields always written in the order below, no spaces,
// booleans as true/false, decimals in the shortest form that reads back to the
// same single-precision value, the standard string escapes, UTF-8 as it is.
//
// Reading accepts any valid JSON number for a numeric field (integers saturate
// to the 32-bit range, fractions are cut toward zero); a missing field or null
// reads as its default. A field of the wrong JSON type makes the whole text
// unreadable, so a damaged save is never half applied.
#include <string>
#include <vector>

#include "roster/tovakers.h"

namespace plonky {

struct SaveData {
  std::vector<Tovakers> shopList;
  std::vector<int> gotpas;
  std::vector<int> gotpas2;
  std::vector<int> gottr;
  std::string name;
  int money = 0;
  int crystals = 0;
  int donate = 0;
  int ads = 0;
  int ban = 0;
  int totalcups = 0;
  int tkb = 0;
  int bib = 0;
  int meb = 0;
  int coln = 0;
  int token = 0;
  int tier = 0;
  int pass = 0;
  int curpass = 0;

  friend bool operator==(const SaveData&, const SaveData&) = default;
};

std::string to_json_text(const SaveData& data);
// False (with the reason) when the text is not a snapshot.
bool parse_save_data(const std::string& text, SaveData& out, std::string& error);

}  // namespace plonky
