#include "scene/MatchScene.h"

#include "menu/MajorSc.h"
#include "minigames/CameraMovement.h"
#include "minigames/DestroyPipe.h"
#include "minigames/Doodle_Control.h"
#include "minigames/Doodle_Death.h"
#include "minigames/Doodle_Platform.h"
#include "minigames/Doodle_Sides.h"
#include "minigames/FlyBird.h"
#include "minigames/GameTuning.h"
#include "minigames/LevelGenerator.h"
#include "minigames/MiniGameManager.h"
#include "minigames/MovePipe.h"
#include "minigames/PipeSpawner.h"
#include "minigames/addscore.h"
#include "platform/Physics2D.h"
#include "scene/SceneKit.h"

namespace plonky {

using namespace kit;
namespace t = tuning;

namespace {

// The Tovaker models are drawn at canvas size (about 620 px tall); under a
// player they are shrunk to a little over one world unit.
constexpr float kModelScale = 1.1f / 620.0f;

// A platform template: tag "Platform", a one-way solid (the player jumps up
// through it and lands on it), its bounce.
SceneObject& platform_template(Scene& s, SceneObject* parent, std::string name, Picture pic, float jump_force) {
  SceneObject& p = picture(s, parent, std::move(name), std::move(pic), t::kPlatformWidth, t::kPlatformHeight);
  p.tag = "Platform";
  Collider2D& c = p.add<Collider2D>(Collider2D::box(t::kPlatformWidth, t::kPlatformHeight));
  c.one_way = true;
  p.add<Doodle_Platform>().jumpForce = jump_force;
  return p;
}

SceneObject& trigger_area(Scene& s, SceneObject* parent, std::string name, float w, float h, float x, float y) {
  SceneObject& o = node(s, parent, std::move(name), x, y);
  o.add<Collider2D>(Collider2D::box(w, h, {}, true));
  return o;
}

// The obstacle: two pipes, solid, on the moving object itself (so the removal
// zone takes the whole obstacle), and the gap's scoring area as its child.
SceneObject& pipe_template(Scene& s, SceneObject* parent) {
  SceneObject& pipe = node(s, parent, "Pipe");
  pipe.add<MovePipe>().speed = t::kPipeSpeed;
  const float reach = t::kPipeGap * 0.5f + t::kPipeLength * 0.5f;
  pipe.add<Collider2D>(Collider2D::box(t::kPipeWidth, t::kPipeLength, {0, reach}));
  pipe.add<Collider2D>(Collider2D::box(t::kPipeWidth, t::kPipeLength, {0, -reach}));
  picture(s, &pipe, "Top", "PipeTop", t::kPipeWidth, t::kPipeLength, 0, reach);
  picture(s, &pipe, "Bottom", "PipeBottom", t::kPipeWidth, t::kPipeLength, 0, -reach);
  SceneObject& gap = trigger_area(s, &pipe, "Gap", t::kGapTriggerWidth, t::kPipeGap - 2 * t::kGapTriggerMargin, 0, 0);
  gap.add<addscore>();
  return pipe;
}

SceneObject& player(Scene& s, SceneObject* parent, std::string name, Vec3 at, float radius, float gravity_scale,
                    unsigned constraints) {
  SceneObject& p = node(s, parent, std::move(name), at.x, at.y);
  p.tag = "Player";
  Rigidbody2D& rb = p.add<Rigidbody2D>();
  rb.gravity_scale = gravity_scale;
  rb.constraints = constraints;
  p.add<Collider2D>(Collider2D::circle(radius));
  return p;
}

SceneObject& model_holder(Scene& s, SceneObject& player) {
  SceneObject& m = node(s, &player, "Model");
  m.scale = {kModelScale, kModelScale, 1};
  return m;
}

SceneObject& game_camera(Scene& s, SceneObject* parent, std::string name, Picture sky) {
  SceneObject& cam = node(s, parent, std::move(name), t::kGameCamera.x, t::kGameCamera.y);
  cam.position.z = t::kGameCamera.z;
  picture(s, &cam, "Sky", std::move(sky), 2 * t::kViewHalfWidth, 2 * t::kViewHalfHeight).position.z = 100;
  cam.set_active(false);
  if (parent) parent->camera = cam.id();  // the field is seen through it while it is shown
  return cam;
}

// The flying field's ceiling and floor: solid bands inside the top and the
// bottom of the view, so the player sees what ends its flight. The pictures
// span the whole view; the solid parts stop short of the removal zone.
// The ceiling reaches down from the top of the view to just below the score
// plate and the pause button, so its edge is never under the HUD.
void add_fly_bounds(Scene& s, SceneObject& fly) {
  const float width = 2 * t::kViewHalfWidth + 0.5f;
  const float ceiling = t::kHudTop + t::kBoundThickness;
  struct Bound { const char* name; const char* picture; float height; float y; };
  for (const Bound& b : {Bound{"Ceiling", "CloudBank", ceiling, t::kGameCamera.y + t::kViewHalfHeight - ceiling * 0.5f},
                         Bound{"Floor", "GroundStrip", t::kBoundThickness,
                               t::kGameCamera.y - t::kViewHalfHeight + t::kBoundThickness * 0.5f}}) {
    // The picture runs a little past the edge of the view, so a shaken view shows no seam.
    const float overhang = 0.5f;
    const float out = b.y > t::kGameCamera.y ? overhang : -overhang;
    SceneObject& o = node(s, &fly, b.name, 0, b.y);
    picture(s, &o, "Picture", b.picture, width, b.height + overhang, 0, out * 0.5f);
    o.add<Collider2D>(Collider2D::box(t::kBoundWidth, b.height));
  }
}

// The start ground: a platform across the whole field, drawn as ground whose
// top is the platform's top, deep enough to reach below the view.
SceneObject& start_ground(Scene& s, SceneObject* parent) {
  SceneObject& g = node(s, parent, "platform");
  g.tag = "Platform";
  Collider2D& c = g.add<Collider2D>(Collider2D::box(t::kStartGroundWidth, t::kPlatformHeight));
  c.one_way = true;
  g.add<Doodle_Platform>().jumpForce = t::kJumpForce;
  constexpr float kDepth = 5.0f;
  picture(s, &g, "Ground", "GroundStart", t::kStartGroundWidth + 0.5f, kDepth, 0,
          t::kPlatformHeight * 0.5f - kDepth * 0.5f);
  return g;
}

}  // namespace

void build_match_screens(Scene& s, SceneObject& canvas) {
  // The match screen itself comes from its file; without it (a broken
  // content folder, or a test of the fields alone) the overlay still gets a
  // parent, hidden like the file's.
  auto* menu = dynamic_cast<MajorSc*>(s.find_behaviour(MajorSc::kTypeName));
  SceneObject* screen = menu && menu->Resultssimpan ? menu->Resultssimpan : canvas.find_child("Results");
  if (!screen) screen = &panel(s, &canvas, "Results", 1080, 1920, rgb(16, 24, 60), 0, 0, false);
  if (menu) menu->Resultssimpan = screen;

  SceneObject* game = s.find("/Game");
  MiniGameManager& m = node(s, game, "MiniGameManager").add<MiniGameManager>();

  // The match screen's own objects (the running score, the start buttons, the
  // game-over card holding the results board, the pause button and card) are
  // content/screens/match_overlay.json, loaded next: it binds them to this
  // manager's fields.

  // ---------------------------------------------------------------- the world
  SceneObject& world = node(s, nullptr, "MiniGames");
  SceneObject& main_camera = node(s, &world, "MainCamera");
  main_camera.position = {0, 0, -100};
  m.Camera_m = &main_camera;
  m.broken_kirpich = "PlatformBrickBroken";

  // Templates.
  SceneObject& templates = node(s, &s.library(), "MiniGameTemplates");
  SceneObject& ordinary = platform_template(s, &templates, "JumpPlatform", "PlatformGrass", t::kJumpForce);
  SceneObject& boost = platform_template(s, &templates, "BoostPlatform", "PlatformSpring", t::kBoostJumpForce);
  SceneObject& breaking = platform_template(s, &templates, "BrickPlatform", "PlatformBrick", t::kJumpForce);
  breaking.get<Doodle_Platform>()->death_plat = true;
  Rigidbody2D& held = breaking.add<Rigidbody2D>();  // held in place until it breaks
  held.constraints = Rigidbody2D::kFreezeAll;
  held.gravity_scale = t::kBrokenGravityScale;
  SceneObject& once = platform_template(s, &templates, "CloudPlatform", "PlatformCloud", t::kJumpForce);
  once.get<Doodle_Platform>()->point_plat = true;
  SceneObject& pipe = pipe_template(s, &templates);

  // The jumping field.
  SceneObject& jump = node(s, &world, "JumpField");
  jump.set_active(false);
  m.Jump_Pan = &jump;
  SceneObject& jump_cam = game_camera(s, &jump, "JumpCamera", "JumpSky");
  m.Camera_Jump = &jump_cam;
  SceneObject& gen_object = node(s, &jump, "LevelGenerator");
  LevelGenerator& gen = gen_object.add<LevelGenerator>();
  m.levelGenerator = &gen;
  SceneObject& start = start_ground(s, &gen_object);
  m.Start_Platform = &start;
  SceneObject& jumper = player(s, &jump, "JumpPlayer", m.playerpos1, t::kJumpPlayerRadius, t::kJumpGravityScale,
                               Rigidbody2D::kFreezeRotation);
  jumper.add<Doodle_Control>().enabled = false;
  m.Jump_Player = &jumper;
  m.Content_Pers = &model_holder(s, jumper);
  jump_cam.add<CameraMovement>()._target = &jumper;

  // The edges and the death zone ride with the camera.
  SceneObject& left = trigger_area(s, &jump_cam, "LeftSide", t::kSideWidth, t::kSideHeight, -t::kViewHalfWidth, 0);
  SceneObject& right = trigger_area(s, &jump_cam, "RightSide", t::kSideWidth, t::kSideHeight, t::kViewHalfWidth, 0);
  Doodle_Sides& left_side = left.add<Doodle_Sides>();
  left_side._leftSide = true;
  left_side._target = &jumper;
  left_side._oppositePoint = &right;
  Doodle_Sides& right_side = right.add<Doodle_Sides>();
  right_side._target = &jumper;
  right_side._oppositePoint = &left;
  const float death_y = -(t::kViewHalfHeight + t::kDeathZoneGap + t::kDeathZoneHeight * 0.5f);
  trigger_area(s, &jump_cam, "DeathZone", t::kDeathZoneWidth, t::kDeathZoneHeight, 0, death_y).add<Doodle_Death>();

  gen.platformPrefab = &ordinary;
  gen.boost_prefab = &boost;
  gen.death_prefab = &breaking;
  gen.point_prefab = &once;
  gen.leftside = &left;
  gen.rightside = &right;
  gen.numberofPlatforms = t::kNumberOfPlatforms;
  gen.minY = t::kPlatformGapMin;
  gen.maxY = t::kPlatformGapMax;

  // The flying field.
  SceneObject& fly = node(s, &world, "FlyField");
  fly.set_active(false);
  m.Bird_Pan = &fly;
  m.Camera_Bird = &game_camera(s, &fly, "FlyCamera", "FlySky");
  SceneObject& spawner_object = node(s, &fly, "PipeSpawner", t::kSpawnerX, t::kGameCamera.y);
  spawner_object.set_active(false);
  PipeSpawner& spawner = spawner_object.add<PipeSpawner>();
  spawner.maxTime = t::kPipeInterval;
  spawner.height = t::kPipeHeight;
  spawner.pipe = &pipe;
  m.PipeSpawner = &spawner_object;
  SceneObject& removal =
      trigger_area(s, &fly, "RemovalZone", t::kPipeWidth, 2 * t::kViewHalfHeight + 4, t::kRemovalX, t::kGameCamera.y);
  removal.add<DestroyPipe>();
  removal.set_active(false);
  m.left_dead_point = &removal;
  add_fly_bounds(s, fly);  // after the spawner: the pipes go in behind them
  SceneObject& flyer = player(s, &fly, "FlyPlayer", m.playerpos2, t::kFlyPlayerRadius, t::kFlyGravityScale,
                              Rigidbody2D::kFreezeX | Rigidbody2D::kFreezeRotation);
  flyer.get<Rigidbody2D>()->simulated = false;
  flyer.add<FlyBird>().velocity = t::kFlyVelocity;
  m.Bird_Player = &flyer;
  m.Content_Pers2 = &model_holder(s, flyer);
}

}  // namespace plonky
