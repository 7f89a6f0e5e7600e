/*
 * Reads the season pass track from JSON text or from a file and checks it before handing it over.
 * parse_pass_track collects everything in a local track and moves it to out as its last step.
 * load_pass_track only adds the file reading and puts the path in front of the error.
 */
#include "content/pass_content.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace plonky {

using nlohmann::json;

namespace {

bool names(const json& root, const char* key, std::vector<std::string>& out, std::string& error) {
  auto it = root.find(key);
  if (it == root.end() || !it->is_array() || it->empty()) {
    error = std::string(key) + ": needs a list of template names";
    return false;
  }
  for (const json& v : *it) {
    if (!v.is_string() || v.get<std::string>().empty()) {
      error = std::string(key) + ": every entry is a template name";
      return false;
    }
    out.push_back(v.get<std::string>());
  }
  return true;
}

// An empty array passes here and is refused by the caller. lowest is 0 for free templates and -1
// for paid ones, where -1 means none: with 3 paid templates, -1 to 2 are accepted.
bool indices(const json& root, const char* key, std::size_t count, int lowest, std::vector<int>& out,
             std::string& error) {
  auto it = root.find(key);
  if (it == root.end() || !it->is_array()) {
    error = std::string(key) + ": needs a list of template indices";
    return false;
  }
  for (std::size_t t = 0; t < it->size(); ++t) {
    const json& v = (*it)[t];
    if (!v.is_number_integer() || v.get<long long>() < lowest || v.get<long long>() >= static_cast<long long>(count)) {
      error = std::string(key) + "[" + std::to_string(t) + "]: not a template index";
      return false;
    }
    out.push_back(static_cast<int>(v.get<long long>()));
  }
  return true;
}

}  // namespace

bool parse_pass_track(const std::string& json_text, PassTrack& out, std::string& error) {
  const json root = json::parse(json_text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return false;
  }
  PassTrack track;
  // The order is needed: the template lists give indices its upper bounds, and before names has
  // run their size is 0, so every index from 0 up would be refused. The chain stops at the first
  // failure and keeps its error text.
  if (!names(root, "freeTemplates", track.freeTemplates, error) ||
      !names(root, "paidTemplates", track.paidTemplates, error) ||
      !indices(root, "trophyarray", track.freeTemplates.size(), 0, track.trophyarray, error) ||
      !indices(root, "trophyarray2", track.paidTemplates.size(), -1, track.trophyarray2, error))
    return false;
  if (track.trophyarray.empty() || track.trophyarray.size() != track.trophyarray2.size()) {
    error = "trophyarray and trophyarray2 need one entry per tier each";
    return false;
  }
  out = std::move(track);
  return true;
}

bool load_pass_track(const std::string& path, PassTrack& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!parse_pass_track(text.str(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace plonky
