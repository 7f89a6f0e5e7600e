#pragma once
// The trophy road's part of the main scene that needs code: its step order
// from content/tracks/road.json, the road Tovakers' names and models from the
// roster content, the main-menu pictures of each step template, the league
// pictures, and the roster grid the power-point picker borrows.
#include <string>
#include <vector>

#include "content/roster_content.h"
#include "platform/scene.h"

namespace plonky {

class roadtotrophy;
class MainShop;

// The road's content file.
struct RoadContent {
  std::vector<int> trophyarray;
  std::vector<std::string> templates;  // the templates' names, in trophyprefabs order
  std::string pictureTovaker;          // the Tovaker the "by picture" step shows
};

// Reads the file; false with a one-line reason in `error` (and `out` untouched).
bool load_road_content(const std::string& path, RoadContent& out, std::string& error);
std::string road_content_path(const Services& services);

void build_road_scene(Scene& s, roadtotrophy& road, MainShop& shop, const RosterContent& content);

}  // namespace plonky
