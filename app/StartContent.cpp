#include "app/StartContent.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "scene/RoadScene.h"
#include "tracks/RoadTables.h"

namespace plonky {

namespace {

// A text file that holds no entry: nothing, blanks only, or an empty object.
// What is wrong inside a file that has entries is for the text table's own
// checks, which log it and keep the rest.
void check_text_file(const std::string& path, std::vector<std::string>& problems) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    problems.push_back(path + ": missing");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream body;
  body << in.rdbuf();
  if (!in && !in.eof()) {
    problems.push_back(path + ": cannot be read");
    return;
  }
  const nlohmann::json doc = nlohmann::json::parse(body.str(), nullptr, /*allow_exceptions=*/false);
  if (body.str().find_first_not_of(" \t\r\n") == std::string::npos || (doc.is_object() && doc.empty()))
    problems.push_back(path + ": empty");
  else if (doc.is_discarded() || !doc.is_object())
    problems.push_back(path + ": not a JSON object of texts");
}

}  // namespace

std::vector<std::string> start_content_problems(const std::string& content_dir) {
  std::vector<std::string> problems;
  for (const char* name : kGameTextFiles) check_text_file(content_dir + "/text/" + name, problems);

  // The road's thresholds, its road Tovakers and step 84's rule are laid out
  // over its first 165 steps; steps after them may follow (they stay at the
  // last threshold), a shorter road is not a road.
  RoadContent road;
  std::string error;
  const std::string road_path = content_dir + "/tracks/road.json";
  if (!load_road_content(road_path, road, error))
    problems.push_back(error);
  else if (road.trophyarray.size() < static_cast<std::size_t>(road::kRuledSteps))
    problems.push_back(road_path + ": trophyarray: " + std::to_string(road.trophyarray.size()) +
                       " steps; the road needs at least " + std::to_string(road::kRuledSteps));
  return problems;
}

}  // namespace plonky
