#include "minigames/LevelGenerator.h"

#include "minigames/GameTuning.h"
#include "minigames/MiniGameManager.h"

namespace plonky {

namespace {

// The world point under a screen pixel (x right, y up from the bottom left) of
// a camera with the game's portrait view, at its near plane.
Vec3 world_under_pixel(Vec3 camera, int px, int py) {
  using namespace tuning;
  const float units_per_px = 2 * kViewHalfHeight / static_cast<float>(kScreenHeightPx);
  return {camera.x + (static_cast<float>(px) - kScreenWidthPx * 0.5f) * units_per_px,
          camera.y + (static_cast<float>(py) - kScreenHeightPx * 0.5f) * units_per_px, camera.z + kNearClip};
}

}  // namespace

void LevelGenerator::describe(Describe<LevelGenerator>& d) {
  d.field("platformPrefab", &LevelGenerator::platformPrefab)
      .field("death_prefab", &LevelGenerator::death_prefab)
      .field("boost_prefab", &LevelGenerator::boost_prefab)
      .field("point_prefab", &LevelGenerator::point_prefab)
      .field("leftside", &LevelGenerator::leftside)
      .field("rightside", &LevelGenerator::rightside)
      .field("numberofPlatforms", &LevelGenerator::numberofPlatforms)
      .field("levelWidth", &LevelGenerator::levelWidth)
      .field("minY", &LevelGenerator::minY)
      .field("maxY", &LevelGenerator::maxY)
      .op("Start_Level", &LevelGenerator::Start_Level)
      .op("GenerateLevel", &LevelGenerator::GenerateLevel);
}

void LevelGenerator::Start_Level() {
  spawnPosition.y = 0;
  level_on_ = true;
  last_breaking_ = false;
  auto* games = slots().miniGameManager.get();
  const Vec3 camera = games && games->Camera_m ? games->Camera_m->world_position() : Vec3{};
  const int half_height = tuning::kScreenHeightPx / 2;
  if (leftside) leftside->set_world_position(world_under_pixel(camera, 0, half_height));
  if (rightside) rightside->set_world_position(world_under_pixel(camera, tuning::kScreenWidthPx, half_height));
  levelWidth = (rightside ? rightside->world_position().x : 0) - 1;
  GenerateLevel(numberofPlatforms);
}

void LevelGenerator::update(float) {
  if (!level_on_) return;
  auto* games = slots().miniGameManager.get();
  SceneObject* player = games ? games->Jump_Player : nullptr;
  if (!player || !player->active_in_hierarchy()) return;
  const float wanted = player->world_position().y + tuning::kPlatformsAhead;
  // A few at a time: a frame never makes more than a boost's worth.
  for (int i = 0; i < 8 && spawnPosition.y < wanted; ++i) GenerateLevel(1);
}

void LevelGenerator::GenerateLevel(int _numberofPlat) {
  if (_numberofPlat > kMaxPlatformsAtOnce) {
    log("GenerateLevel: " + std::to_string(_numberofPlat) + " platforms refused, at most " +
        std::to_string(kMaxPlatformsAtOnce) + " at once");
    return;
  }
  for (int i = 0; i < _numberofPlat; ++i) {
    const int k = random().random_int(0, 30);
    spawnPosition.y += random().random_float(minY, maxY);
    spawnPosition.x = random().random_float(-levelWidth, levelWidth);
    spawnPosition.z = 0;
    SceneObject* prefab = platformPrefab;  // 0..25: 26 in 30
    bool breaking = false;
    if (k >= 26 && k <= 27) {
      prefab = boost_prefab;
      spawnPosition.y += tuning::kBoostRaise;
    } else if (k == 28 && !last_breaking_) {
      // Never two breaking platforms in a row: the player could not climb
      // three gaps in one bounce. A second one in a row is an ordinary one.
      prefab = death_prefab;
      breaking = true;
    } else if (k == 29) {
      prefab = point_prefab;
    }
    last_breaking_ = breaking;
    if (!prefab) continue;
    SceneObject& p = scene().instantiate(*prefab, &object(), spawnPosition);
    p.rotation = {};
    p.position.z = 0;
  }
}

}  // namespace plonky
