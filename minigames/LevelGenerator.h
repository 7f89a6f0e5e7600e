#pragma once
// Places the jumping game's platforms, each above the last, as children of its
// own object.
#include "core/Controller.h"
#include "platform/math_types.h"

namespace plonky {

class LevelGenerator : public Controller<LevelGenerator> {
 public:
  static constexpr const char* kTypeName = "LevelGenerator";
  static void describe(Describe<LevelGenerator>& d);

  SceneObject* platformPrefab = nullptr;  // ordinary
  SceneObject* death_prefab = nullptr;    // breaking
  SceneObject* boost_prefab = nullptr;
  SceneObject* point_prefab = nullptr;    // one-use
  SceneObject* leftside = nullptr;
  SceneObject* rightside = nullptr;
  // The most platforms one call places: a level needs a few at a time, and a
  // larger count (from the console, say) would only eat memory until killed.
  static constexpr int kMaxPlatformsAtOnce = 10000;

  int numberofPlatforms = 0;
  float minY = 1;
  float maxY = 5;

  void Start_Level();
  void GenerateLevel(int _numberofPlat);
  // While a level is on: when the player has climbed so fast (a boost, a run
  // of small gaps) that less than a view of platforms lies above it, more are
  // made above the last, so the field ahead never runs dry.
  void update(float dt) override;

  float level_width() const { return levelWidth; }
  Vec3 spawn_position() const { return spawnPosition; }

 private:
  float levelWidth = 0;  // platforms go within [-levelWidth, levelWidth]
  Vec3 spawnPosition;    // the last platform's place
  bool last_breaking_ = false;  // the last platform placed was a breaking one
  bool level_on_ = false;       // Start_Level ran; platforms are made ahead
};

}  // namespace plonky
