#pragma once
// The season pass's tiers as data (content/tracks/pass.json): which free
// template and which paid template (or none) each tier takes.
#include <string>
#include <vector>

namespace plonky {

struct PassTrack {
  std::vector<std::string> freeTemplates;  // template names, in trophyprefabs order
  std::vector<std::string> paidTemplates;  // in trophyprefabs2 order
  std::vector<int> trophyarray;            // per tier, an index into freeTemplates
  std::vector<int> trophyarray2;           // per tier, an index into paidTemplates, or -1
};

// Reads and checks the track: both arrays of one length, every index in range.
// On failure `error` says what is wrong and `out` is left as it was.
bool parse_pass_track(const std::string& json_text, PassTrack& out, std::string& error);
bool load_pass_track(const std::string& path, PassTrack& out, std::string& error);

}  // namespace plonky
