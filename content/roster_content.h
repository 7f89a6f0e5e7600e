#pragma once
// The roster content: every Tovaker the game knows, its look, ratings and
// descriptions, the skin catalogue, and the names the progression tracks reserve.
// It ships as content/roster.json and is read once when the scene is set up.
#include <array>
#include <string>
#include <vector>

#include "roster/tovakers.h"

namespace plonky {

// What the procedural artist needs to draw a Tovaker or one of its skins.
struct TovakerLook {
  std::string body;     // "#RRGGBB"
  std::string accent;   // "#RRGGBB"
  std::string shape;    // "round", "tall", "square", "tri", "blob", "star", "bean"
  std::string feature;  // "horns", "antenna", "hat", "crest", "ears", "halo", "spikes", "none"
  int eyes = 1;         // 1..3

  friend bool operator==(const TovakerLook&, const TovakerLook&) = default;
};

// One skin catalogue entry: owner id, price (above 4999 coins, else gems; 0 never offered), name.
struct SkinEntry {
  int id = 0;
  int cost = 0;
  std::string name;
  TovakerLook look;
};

struct RosterContent {
  std::vector<Tovakers> tovakers;          // in id order; content fields filled, id 0 owned and selected
  std::vector<TovakerLook> looks;          // one per Tovaker, same order
  std::vector<std::string> descriptionEn;  // one per Tovaker
  std::vector<std::string> descriptionRu;  // one per Tovaker
  std::vector<std::array<int, 4>> pips;    // offence, defence, utility, super for ids 0..75
  std::vector<SkinEntry> skins;            // the skin catalogue, in shop order
  std::vector<int> trophyRoadTovakers;     // the eleven road Tovakers in the order the road awards them
  std::string passSkinA;                   // season pass tier 0: a skin of pass Tovaker A
  std::string passTovakerB;                // season pass tier 30: this Tovaker itself
  std::string passSkinB;                   // season pass tier 70: a skin of pass Tovaker B
};

// Ids 0..kRatedTovakers-1 carry rating pips; later ids have none.
inline constexpr int kRatedTovakers = 76;

inline constexpr std::array<const char*, 7> kRarityTypes = {"blue", "green",  "dblue",  "purple",
                                                            "red",  "yellow", "rainbow"};

inline constexpr std::array<const char*, 18> kClassWords = {
    "ARTILLERY", "TANK",     "BATTER",           "FIREBREATHER",      "HEAVYWEIGHT",   "TOXIC ASSASSIN",
    "THROWER",   "SUPPORT",  "HYBRID",           "STEALTHY ASSASSIN", "DAMAGE DEALER", "SHARPSHOOTER",
    "MARKSMAN",  "ASSASSIN", "DASHING ASSASSIN", "CONTROLLER",        "FIGHTER",       "ACTION ASSASSIN"};

bool is_rarity_type(const std::string& type);
bool is_class_word(const std::string& klass);

// Reads and checks the roster file. On failure returns false, leaves `out`
// untouched and puts a one-line reason naming the offending entry in `error`.
bool load_roster_content(const std::string& path, RosterContent& out, std::string& error);

// The shipped roster file: PLONKY_CONTENT_DIR "/roster.json".
std::string default_roster_path();

// Every name a list picture and a large picture is looked up by: each Tovaker's
// name, its default skin and every catalogue skin, each once, in that order.
std::vector<std::string> picture_names(const RosterContent& content);

// Every name a model template is looked up by: each Tovaker's default skin and
// every catalogue skin, each once.
std::vector<std::string> model_names(const RosterContent& content);

}  // namespace plonky
