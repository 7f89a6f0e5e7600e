/*
 * Reads the trophy road's step order from JSON and wires a roadtotrophy controller with it, the
 * road Tovakers, the template pictures and the shop's grid. If the file fails, the reason is
 * logged and the build goes on: trophyarray keeps its earlier value and pictureTovaker is empty.
 * road.trophyprefabs must be filled before build_road_scene runs, since its templates are edited
 * in place, and roadnames must be complete before the template loop copies it.
 */
#include "scene/RoadScene.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/content_dir.h"
#include "roster/MainShop.h"
#include "scene/SceneKit.h"
#include "tracks/RoadTables.h"
#include "tracks/parttrophy.h"
#include "tracks/roadtotrophy.h"

namespace plonky {

using json = nlohmann::json;

namespace {

// Template kinds whose picture differs by step or comes from the roster.
constexpr const char* kRoadTovakerTemplate = "StepRoadTovaker";
constexpr const char* kPictureTovakerTemplate = "StepTovakerPicture";

// Goes to child 0 and then to its child 3, so the order of children in a step template matters.
// The result can be null.
SceneObject* reward_of(SceneObject* entry) { return entry ? entry->find("#0/#3") : nullptr; }

}  // namespace

std::string road_content_path(const Services& services) { return content_dir(&services) + "/tracks/road.json"; }

// Works on a local RoadContent and moves it to `out` only at the end, which keeps `out` untouched
// on failure. Only trophyarray is required; a missing or wrongly typed templates or pictureTovaker
// is passed over without an error.
bool load_road_content(const std::string& path, RoadContent& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The false argument turns exceptions off: malformed text gives a discarded value, tested next,
  // instead of a throw.
  const json root = json::parse(text.str(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = path + ": not a JSON object";
    return false;
  }
  RoadContent c;
  const auto arr = root.find("trophyarray");
  if (arr == root.end() || !arr->is_array()) {
    error = path + ": trophyarray: missing";
    return false;
  }
  for (std::size_t i = 0; i < arr->size(); ++i) {
    const json& v = (*arr)[i];
    // The type test comes first because get<long long>() would throw on a string. 0 and 1000 pass,
    // while -1, 1001 and 2.5 are refused, so the later get<int>() cannot lose anything.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000) {
      error = path + ": trophyarray[" + std::to_string(i) + "]: not a template index";
      return false;
    }
    c.trophyarray.push_back(v.get<int>());
  }
  if (const auto t = root.find("templates"); t != root.end() && t->is_array())
    for (const json& v : *t)
      if (v.is_string()) c.templates.push_back(v.get<std::string>());
  if (const auto p = root.find("pictureTovaker"); p != root.end() && p->is_string())
    c.pictureTovaker = p->get<std::string>();
  out = std::move(c);
  return true;
}

void build_road_scene(Scene& s, roadtotrophy& road, MainShop& shop, const RosterContent& content) {
  RoadContent rc;
  std::string error;
  if (load_road_content(road_content_path(s.services()), rc, error)) road.trophyarray = rc.trophyarray;
  else if (s.services().log) s.services().log->line("road: " + error);

  // The eleven road Tovakers, their names and models (named after the Tovaker, as the steps find them).
  SceneObject& models = kit::node(s, &s.library(), "RoadModels");
  road.roadnames.clear();
  road.persnew.clear();
  for (int id : content.trophyRoadTovakers) {
    // A bad id is skipped for both lists at once, so roadnames[i] and persnew[i] stay the same
    // Tovaker.
    if (id < 0 || static_cast<std::size_t>(id) >= content.tovakers.size()) continue;
    const Tovakers& t = content.tovakers[static_cast<std::size_t>(id)];
    road.roadnames.push_back(t.weapName);
    // The picture comes from the first skin, or from the Tovaker's own name when it has none; the
    // node is named after the Tovaker in both cases.
    const std::string skin = t.skins.empty() ? t.weapName : t.skins.front();
    road.persnew.push_back(&kit::picture(s, &models, t.weapName, "model:" + skin, 210, 230));
  }

  // What the main menu shows for each template: its own picture; the road
  // Tovaker template shows the Tovaker of its step.
  for (SceneObject* tpl : road.trophyprefabs) {
    SceneObject* reward = reward_of(tpl);
    parttrophy* part = reward ? reward->get<parttrophy>() : nullptr;
    if (!part) continue;
    SceneObject* holder = reward->child(0);
    // Must run before dopitems is filled, because the last branch below copies the holder's
    // picture into it.
    if (tpl->name == kPictureTovakerTemplate && holder) {
      if (!holder->image) holder->image.emplace();
      holder->image->picture = rc.pictureTovaker;
    }
    // Emptied first so that a second build does not add duplicates. A template whose holder has no
    // image ends with an empty list, unless it is the road Tovaker one.
    part->dopitems.clear();
    if (tpl->name == kRoadTovakerTemplate) part->dopitems = road.roadnames;
    else if (holder && holder->image) part->dopitems.push_back(holder->image->picture);
  }

  road.trophyimg.clear();
  for (int k = 0; k < road::kLeaguePictures; ++k) road.trophyimg.push_back("RoadLeague" + std::to_string(k));
  road.gettrsp = "RoadCardOpen";
  road.nongetsp = "RoadCardDone";

  // The picker borrows the roster's grid of owned Tovakers.
  road.ContentPers = shop.Contentunlock;
  road.ContentPersNative = shop.Contentunlock ? shop.Contentunlock->parent() : nullptr;
}

}  // namespace plonky
