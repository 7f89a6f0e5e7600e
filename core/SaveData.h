#pragma once
// The save snapshot: one JSON text under the store key "SaveData".
//
// Text form: one object, fields always written in the order of kSaveFields, no
// spaces, booleans as true/false, decimals in the shortest form that reads back
// to the same single-precision value, the standard string escapes, UTF-8 as it
// is (a string holding invalid UTF-8 is written with U+FFFD in its place, so
// the text is always valid JSON).
//
// Reading accepts any valid JSON number for a numeric field (integers saturate
// to the 32-bit range, fractions are cut toward zero); a missing field or null
// reads as its default. A field of the wrong JSON type makes the whole text
// unreadable, so a damaged save is never half applied.
//
// kSaveFields and kTovakerFields are the one list of what a snapshot holds: the
// writer, the reader, Saving (which fills the record from the store) and
// Loading (which writes it back) all walk them, so a field added there is
// saved, restored and tested everywhere.
#include <cstddef>
#include <span>
#include <string>
#include <variant>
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

  // Positions in shopList of entries whose text had no `skins` member: those
  // keep the scene's skin list when restored. Never written.
  std::vector<std::size_t> skins_missing;

  friend bool operator==(const SaveData&, const SaveData&) = default;
};

// How a snapshot field meets the profile store.
enum class StoreLink {
  Key,       // copied from `key` when saved and back into it when loaded
  Presence,  // 1 when `key` exists, else 0; never restored
  Season,    // the current season when saved; loaded into `key`
  Lists,     // a list held by a controller (SavingLoading knows which)
};

struct SaveField {
  const char* name;  // the JSON member
  std::variant<std::vector<Tovakers> SaveData::*, std::vector<int> SaveData::*, std::string SaveData::*,
               int SaveData::*>
      member;
  StoreLink link;
  const char* key;  // the store key, for Key, Presence and Season
};

struct TovakerField {
  const char* name;
  std::variant<int Tovakers::*, bool Tovakers::*, std::string Tovakers::*, float Tovakers::*,
               std::vector<std::string> Tovakers::*>
      member;
  bool restored;  // progress copied onto the scene's entry at load; content stays the scene's
};

std::span<const SaveField> save_fields();
std::span<const TovakerField> tovaker_fields();

std::string to_json_text(const SaveData& data);
// False (with the reason) when the text is not a snapshot.
bool parse_save_data(const std::string& text, SaveData& out, std::string& error);

}  // namespace plonky
