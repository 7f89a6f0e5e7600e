#pragma once
// What plonky_store_writer writes, shared with the test that kills it, so the
// test can tell a whole value from a torn or mixed one.
#include <string>

namespace plonky::store_writer {

inline constexpr int kSlots = 50;  // the writer cycles through keys k0 .. k49

// "value-<i>:" and about 2 KB of padding whose pattern depends on i: a value
// made of pieces of two neighbouring writes equals neither.
inline std::string text(int i) {
  std::string s = "value-";
  s += std::to_string(i);
  s += ':';
  for (int j = 0; j < 2048; ++j) s += static_cast<char>('a' + (i + j) % 26);
  return s;
}

inline std::string slot_key(int slot) {
  std::string key = "k";
  key += std::to_string(slot);
  return key;
}

}  // namespace plonky::store_writer
