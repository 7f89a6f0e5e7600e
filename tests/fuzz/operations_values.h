#pragma once
// The values the operations fuzzer hands the game: numbers at and around the
// edges the game cares about (32-bit limits, the 70 pass tiers, the roster's
// length), hostile texts, every key the game stores and snapshots that are
// junk, cut short or well formed with absurd contents. One byte of the input
// picks one value, so a mutation of that byte tries its neighbour.
#include <cstdint>
#include <string>
#include <vector>

namespace plonky::fuzz_values {

// v < 128 gives the small numbers -16..111 (indices, tiers, counts); the rest
// pick from the limits.
std::int64_t integer(std::uint8_t v);
double decimal(std::uint8_t v);
// A fixed hostile text; `fuzz_text` picks the input's own bytes instead.
const std::string& text(std::uint8_t v);
bool picks_input_text(std::uint8_t v);

// Every key of the store, those of numbers and those of texts alike (a number
// written to a text key is a case of its own).
const std::vector<std::string>& keys();
// Whether writing the key can change a balance directly: the balances themselves
// and the snapshot they are restored from.
bool holds_a_balance(const std::string& key);

// Snapshot texts: junk, cut short, nested deeply, valid with values at the limits.
const std::string& snapshot(std::uint8_t v);

// Frames to run for one byte: a frame up to a minute of play.
long long frames(std::uint8_t v);
// Seconds the device's clock moves while the game is closed: minutes to years, some backwards.
long long clock_step(std::uint8_t v);

}  // namespace plonky::fuzz_values
