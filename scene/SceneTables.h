#pragma once
// Lists the scene builder hands to controllers, kept as data in
// content/scene_tables.json: the nickname filter's forbidden words and
// characters, and the skin shop's tile colours.
#include <string>
#include <vector>

namespace plonky {

struct SceneTables {
  std::vector<std::string> forbidden_words;    // removed from a nickname, any letter case
  std::vector<std::string> forbidden_symbols;  // removed from a nickname as they are
  std::vector<std::string> skin_colours;       // "#RRGGBB" tile backgrounds
};

// Reads the tables at `path`. Each problem is one line "FILE: KEY: problem" in
// `problems`; a list with a problem is left empty (no filter, plain tiles), the
// others are read.
SceneTables read_scene_tables(const std::string& path, std::vector<std::string>& problems);

}  // namespace plonky
