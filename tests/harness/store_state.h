#pragma once
// The state a restart restores, as the console's `keys` prints it after
// start-up, and how two of them differ.
#include <map>
#include <string>
#include <vector>

namespace plonky::harness {

using StoreState = std::map<std::string, std::string>;  // key -> value as printed

// Reads `keys` output ("KEY=VALUE" a line). Keys that differ from run to run
// without being progress are left out: "LastAd" is the date and time of the
// last interstitial ad (a clock reading; start-up deletes it anyway).
StoreState parse_keys(const std::vector<std::string>& lines);

// What differs between `a` and `b`, at most `limit` lines ("KEY: A -> B"; the
// snapshot is compared member by member, a Tovaker by its id).
std::vector<std::string> differences(const StoreState& a, const StoreState& b, std::size_t limit = 12);

// The same for two SaveData texts.
std::vector<std::string> snapshot_differences(const std::string& a, const std::string& b, std::size_t limit = 12);

// Where the game's live snapshot and its stored one disagree on balances,
// claims and the roster. The power and rank bars' fill amounts are left out:
// the roster screen redraws them from the points and trophies whenever it is
// rebuilt, after the save that holds the points; they price and pay nothing.
// An empty stored text (a first run before the name is given) has nothing to
// agree with.
std::vector<std::string> disagreements(const std::string& stored, const std::string& live, std::size_t limit = 12);

}  // namespace plonky::harness
