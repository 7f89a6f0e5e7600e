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

}  // namespace plonky::harness
