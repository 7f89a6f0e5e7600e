// The two mini-games and their manager, on the match screens alone (a small
// field with its own engine and physics world) and, for what needs the main
// menu and the roster, in the whole game.
#include "minigames/MiniGameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameApp.h"
#include "core/TextTable.h"
#include "minigames/CameraMovement.h"
#include "minigames/Doodle_Control.h"
#include "minigames/Doodle_Death.h"
#include "minigames/Doodle_Platform.h"
#include "minigames/Doodle_Sides.h"
#include "minigames/FlyBird.h"
#include "minigames/GameTuning.h"
#include "minigames/LevelGenerator.h"
#include "menu/MajorSc.h"
#include "menu/ResultLines.h"
#include "minigames/MovePipe.h"
#include "minigames/PipeSpawner.h"
#include "platform/Physics2D.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "roster/MainShop.h"
#include "tests/support/GameField.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/SpinningModel.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "scene/MatchScene.h"
#include "scene/ScreenBehaviours.h"
#include "platform/screen_loader.h"
#include "content/content_dir.h"

namespace plonky {
namespace {

namespace t = tuning;

// The match screens and both fields with the match overlay, with nothing else
// of the game around them.
class Arcade : public testing_support::GameField {
 public:
  // The fixed default seed makes a test's level the same on each run; tests that need variety pass
  // their own. with_overlay is static because its result builds the base class, before there is an
  // Arcade to call it on.
  explicit Arcade(std::uint64_t seed = 3) : GameField(with_overlay(seed)) {}
  static Setup with_overlay(std::uint64_t seed) {
    Setup s = seeded(seed);
    s.overlay = true;
    return s;
  }

  LevelGenerator& generator() { return *games().levelGenerator; }
  PipeSpawner& spawner() { return *games().PipeSpawner->get<PipeSpawner>(); }
  Doodle_Control& control() { return *games().Jump_Player->get<Doodle_Control>(); }
  Rigidbody2D& jumper() { return *games().Jump_Player->get<Rigidbody2D>(); }
  Rigidbody2D& flyer() { return *games().Bird_Player->get<Rigidbody2D>(); }
  SceneObject& death_zone() { return *games().Camera_Jump->find_child("DeathZone"); }

  // Generated platforms that are still in play (the start platform aside).
  std::vector<SceneObject*> platforms() {
    // The start ground hangs under the same parent and is told apart by its name, "platform". The
    // list keeps the order of the children, which tests rely on to read a level from the bottom
    // up. It is a copy, so a caller can destroy platforms while walking it.
    std::vector<SceneObject*> out;
    for (SceneObject* p : generator().object().children())
      if (p->name != "platform" && p->active_in_hierarchy()) out.push_back(p);
    return out;
  }
  // A jumping game started on a field holding only the start ground (at its
  // full bounce), for a test to place its own platforms on.
  void bare_jump_field() {
    // The order matters: StartJump lays out a level, Jump_Go gives the start ground its full jump
    // force in place of the ready hop, and ClearGame then takes the generated platforms away but
    // leaves the start ground.
    games().StartJump();
    games().Jump_Go();
    games().ClearGame();
  }
  SceneObject& place(SceneObject* prefab, Vec3 at) {
    // The parent is the generator's own object, so a platform placed by hand is found by
    // platforms() just as a generated one is.
    return scene().instantiate(*prefab, &generator().object(), at);
  }
};

// ---------------------------------------------------------------- platforms

enum class Kind { Ordinary, Boost, Breaking, OneUse, Start };

// Four kinds give a template to instantiate, but Start gives the one live start ground in the
// scene, so callers must use that object itself and not copy it.
SceneObject* prefab(Arcade& a, Kind k) {
  LevelGenerator& g = a.generator();
  switch (k) {
    case Kind::Ordinary: return g.platformPrefab;
    case Kind::Boost: return g.boost_prefab;
    case Kind::Breaking: return g.death_prefab;
    case Kind::OneUse: return g.point_prefab;
    case Kind::Start: return a.games().Start_Platform;
  }
  return nullptr;
}

TEST(PlatformContact, ActsOnlyOnBodiesComingDown) {
  // NaN stands for "unchanged" because no expected speed can be mistaken for it. It does not
  // compare equal even to itself, so the check below has to ask std::isnan and cannot use ==.
  const float kSame = std::numeric_limits<float>::quiet_NaN();  // the body's speed is not touched
  struct Case {
    const char* name;
    Kind kind;
    const char* other_tag;
    bool other_has_body;
    float relative_vy;
    float expect_vy;
    bool expect_gone;
    bool expect_broken;
    bool started = true;  // the start button was pressed
  };
  const Case cases[] = {
      {"landing on an ordinary platform", Kind::Ordinary, "Player", true, -4, t::kJumpForce, false, false},
      {"touching it exactly level", Kind::Ordinary, "Player", true, 0, t::kJumpForce, false, false},
      {"meeting it on the way up", Kind::Ordinary, "Player", true, 2, kSame, false, false},
      {"any body bounces, not only the player", Kind::Ordinary, "Crate", true, -4, t::kJumpForce, false, false},
      {"a body-less collider just touches", Kind::Ordinary, "Crate", false, -4, kSame, false, false},
      {"a boost platform", Kind::Boost, "Player", true, -1, t::kBoostJumpForce, false, false},
      {"the start ground", Kind::Start, "Player", true, -1, t::kJumpForce, false, false},
      {"the start ground before the start: a hop", Kind::Start, "Player", true, -1, t::kReadyHopForce, false, false,
       false},
      {"a breaking platform never bounces", Kind::Breaking, "Player", true, -4, kSame, false, true},
      {"a breaking platform met from below", Kind::Breaking, "Player", true, 3, kSame, false, false},
      {"a one-use platform and the player", Kind::OneUse, "Player", true, -4, t::kJumpForce, true, false},
      {"a one-use platform and another body", Kind::OneUse, "Crate", true, -4, t::kJumpForce, false, false},
      {"a one-use platform met from below", Kind::OneUse, "Player", true, 3, kSame, false, false},
      {"a one-use platform and a body-less player", Kind::OneUse, "Player", false, -4, kSame, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arcade a;
    // Without Jump_Go the start ground still has its weaker ready force, which is what the one row
    // with started = false looks at.
    if (c.started) a.bare_jump_field();
    else a.games().StartJump();
    SceneObject& platform =
        c.kind == Kind::Start ? *a.games().Start_Platform : a.place(prefab(a, c.kind), {0, 20, 0});
    auto picture_of = [](SceneObject& o) { return o.image ? o.image->picture : Picture{}; };
    // Taken before the contact, since breaking swaps the picture and the check below needs the one
    // from before.
    const Picture picture = picture_of(platform);
    SceneObject& other = a.scene().create("other", a.games().Jump_Pan);
    other.tag = c.other_tag;
    // Both parts of the speed are non-zero and differ from the jump forces, so a platform that
    // clears or overwrites the wrong part shows up. An untouched body still reads -3 afterwards.
    if (c.other_has_body) other.add<Rigidbody2D>().velocity = {1.5f, -3};
    // The contact's relative speed is set apart from the body's own speed. In the rows met from
    // below the body still moves at -3 while the contact says 2 or 3, and no bounce is expected:
    // the platform must go by the contact.
    platform.get<Doodle_Platform>()->on_collision_enter(Contact{&other, 0, c.relative_vy});
    if (c.other_has_body) {
      const Vec2 v = other.get<Rigidbody2D>()->velocity;
      EXPECT_EQ(v.x, 1.5f) << "the horizontal speed stays";
      EXPECT_EQ(v.y, std::isnan(c.expect_vy) ? -3.0f : c.expect_vy);
    }
    EXPECT_EQ(platform.destroyed(), c.expect_gone);
    EXPECT_EQ(picture_of(platform) == a.games().broken_kirpich, c.expect_broken);
    if (c.expect_broken) {
      // The whole mask is compared: after breaking, the sideways lock alone remains, so gravity
      // can pull the piece down while it keeps its x.
      EXPECT_EQ(platform.get<Rigidbody2D>()->constraints, Rigidbody2D::kFreezeX) << "free to drop, free to turn";
    } else {
      EXPECT_EQ(picture_of(platform), picture);
      if (auto* rb = platform.get<Rigidbody2D>()) {
        EXPECT_EQ(rb->constraints, Rigidbody2D::kFreezeAll);
      }
    }
  }
}

// The player bounces on the start platform while the game waits for its start
// button. An ordinary platform just above: the player goes up through it, then
// lands on it coming down and bounces from there.
TEST(PlatformContact, PlayerGoesUpThroughAndBouncesOnTop) {
  Arcade a;
  a.bare_jump_field();
  // The id is kept, not the reference, because looking it up gives null once the object is gone;
  // the last check uses this to show that an ordinary platform outlives the bounces.
  const SceneObject::Id shelf = a.place(a.generator().platformPrefab, {0, 3, 0}).id();
  std::vector<float> landings;  // the height where each fall ended in a bounce
  std::vector<float> peaks;     // the highest point before each bounce
  float highest = 0, fastest_up = 0, last_vy = 0, last_y = 0;
  // Four seconds are the limit, so a player that stops bouncing fails the size check below and
  // does not hang the test.
  for (int i = 0; i < 4 * 60 && landings.size() < 2; ++i) {
    a.frames(1);
    const float y = a.games().Jump_Player->position.y;
    const float vy = a.jumper().velocity.y;
    highest = std::max(highest, y);
    fastest_up = std::max(fastest_up, vy);
    // A bounce happens inside a physics step and is seen from outside as the speed turning from
    // falling or still to rising between two frames. The height of the frame before is therefore
    // the closest reading of where the player touched down.
    if (last_vy <= 0 && vy > 0) {
      landings.push_back(last_y);
      peaks.push_back(highest);
      // Starting the peak again at each landing makes peaks[1] the top of the rise between the
      // first and the second bounce, which has to pass the shelf at 3.
      highest = 0;
    }
    last_vy = vy;
    last_y = y;
  }
  ASSERT_EQ(landings.size(), 2u);
  // Heights are those of centres: a player resting on a platform sits half the platform's
  // thickness plus its own radius above it. That gives 0 + stand on the start ground and 3 + stand
  // on the shelf.
  const float stand = t::kPlatformHeight / 2 + t::kJumpPlayerRadius;
  EXPECT_NEAR(landings[0], 0 + stand, 0.1f) << "first on the start platform";
  EXPECT_GT(peaks[1], 3.6f) << "then up through the platform above";
  // Seen once a frame: the last height before the bounce is within one frame's fall (about 0.26).
  EXPECT_NEAR(landings[1], 3 + stand, 0.3f) << "and down onto it";
  EXPECT_LE(fastest_up, t::kJumpForce);
  // The speed is read at the end of a frame, when gravity may already have taken a little off the
  // jump force, so up to 0.5 less is accepted.
  EXPECT_GT(fastest_up, t::kJumpForce - 0.5f) << "each bounce is the platform's jump force";
  EXPECT_NE(a.scene().get(shelf), nullptr);
}

TEST(PlatformContact, BreakingPlatformGivesWayUnderThePlayer) {
  Arcade a;
  a.bare_jump_field();
  SceneObject& brick = a.place(a.generator().death_prefab, {0, 3, 0});
  bool broke = false;
  float speed_when_broken = 0;
  // The loop ends on the frame in which the picture changes, so the speed kept is the one right
  // after the break; half a second later it would say nothing about a bounce.
  for (int i = 0; i < 4 * 60 && !broke; ++i) {
    a.frames(1);
    if (brick.image->picture == a.games().broken_kirpich) {
      broke = true;
      speed_when_broken = a.jumper().velocity.y;
    }
  }
  ASSERT_TRUE(broke);
  EXPECT_LE(speed_when_broken, 0.5f) << "no bounce";
  EXPECT_GT(a.games().Jump_Player->position.y, 3.0f) << "it broke under a player coming down, not going up";
  // The brick keeps moving for half a second, so its id is looked up again before the reference to
  // it is read.
  const SceneObject::Id id = brick.id();
  a.seconds(0.5);
  ASSERT_NE(a.scene().get(id), nullptr);
  EXPECT_LT(brick.position.y, 2.0f) << "it drops";
  // Exact equality works here because x stays locked while the brick drops.
  EXPECT_EQ(brick.position.x, 0);
}

// Two clouds stand 3 apart, one over the start ground for the player and one under a falling
// crate. Both bodies are bounced, but the player's cloud alone may go, so the platform has to look
// at the tag as well as at the body.
TEST(PlatformContact, OneUsePlatformGoesAfterThePlayersBounceOnly) {
  Arcade a;
  a.bare_jump_field();
  // The player lands on one right above its start platform.
  const SceneObject::Id cloud = a.place(a.generator().point_prefab, {0, 3, 0}).id();
  // A crate lands on another one off to the side.
  const SceneObject::Id cloud2 = a.place(a.generator().point_prefab, {3, 3, 0}).id();
  SceneObject& crate = a.scene().create("crate", a.games().Jump_Pan);
  crate.position = {3, 5, 0};
  crate.tag = "Crate";
  crate.add<Collider2D>(Collider2D::box(0.5f, 0.5f));
  Rigidbody2D& crate_body = crate.add<Rigidbody2D>();
  float crate_up = 0;
  for (int i = 0; i < 4 * 60; ++i) {
    a.frames(1);
    // The greatest speed is kept because the upward speed of a bounce is there for a moment and
    // gravity soon eats it; a reading after four seconds could show a fall.
    crate_up = std::max(crate_up, crate_body.velocity.y);
  }
  EXPECT_EQ(a.scene().get(cloud), nullptr);
  EXPECT_NE(a.scene().get(cloud2), nullptr);
  EXPECT_GT(crate_up, t::kJumpForce - 0.5f) << "the crate was bounced";
}

// ---------------------------------------------------------------- height score

TEST(HeightScore, IsTheGreatestWholeHeightReached) {
  struct Step {
    float y;
    int expect;
  };
  // The steps run in order on one game. 3.99 is cut down to 3, the drop to 2.0 leaves 3, 7.2 lifts
  // it to 7, -40 and 7.999 change nothing, and 8 gives 8. Heights below the ground do not bring
  // the score under 0.
  const Step steps[] = {{0.5f, 0}, {-3.7f, 0}, {3.99f, 3}, {2.0f, 3}, {7.2f, 7}, {-40, 7}, {7.999f, 7}, {8, 8}};
  Arcade a;
  a.games().StartJump();
  Doodle_Control& c = a.control();
  for (const Step& s : steps) {
    a.games().Jump_Player->position.y = s.y;
    // The update is called by hand with no time passing, so the height set on the line above is
    // read before physics can move the player. It also works before the start button, when the
    // engine would leave this behaviour alone.
    c.update(0);
    EXPECT_EQ(c.height_doodle, s.expect) << "at " << s.y;
    EXPECT_EQ(label_of(a.games().score), std::to_string(s.expect));
  }
  // The lowest float lies far outside the range of int, where a direct conversion has no defined
  // result in C++; the score has to come through such a height unharmed.
  a.games().Jump_Player->position.y = std::numeric_limits<float>::lowest();
  c.update(0);
  EXPECT_EQ(c.height_doodle, 8) << "a fall of any depth leaves the score";
  a.games().StartJump();
  EXPECT_EQ(c.height_doodle, 0) << "each game starts from 0";
  EXPECT_EQ(label_of(a.games().score), "0");
}

TEST(Steering, TiltMovesAndTurnsThePlayerZeroLeavesItsFacing) {
  struct Case {
    float tilt;
    float expect_vx;
    bool expect_right;
  };
  // Speed is 30 units a second times the tilt: 0.5 gives 15 and -0.25 gives -7.5. The order of the
  // rows matters, since a zero tilt follows once a move to the left and once a move to the right,
  // and must keep the facing of each.
  const Case cases[] = {{0.5f, 15, true}, {-0.25f, -7.5f, false}, {0, 0, false}, {1, 30, true}, {0, 0, true}};
  Arcade a;
  a.games().StartJump();
  a.games().Jump_Go();
  a.frames(1);
  for (const Case& c : cases) {
    a.input.tilt_x = c.tilt;
    a.frames(3);
    EXPECT_FLOAT_EQ(a.jumper().velocity.x, c.expect_vx) << "tilt " << c.tilt;
    EXPECT_EQ(a.control()._lookRight, c.expect_right) << "tilt " << c.tilt;
    // The facing has to show in the picture too: a negative x scale mirrors the model, a positive
    // one does not.
    EXPECT_EQ(a.games().Jump_Player->scale.x > 0, c.expect_right) << "tilt " << c.tilt;
  }
}

// ---------------------------------------------------------------- level, sides, death zone

TEST(Level, StartPlacesTheEdgesAndStacksPlatformsUpward) {
  Arcade a;
  a.games().StartJump();
  a.games().Jump_Go();
  LevelGenerator& g = a.generator();
  EXPECT_NEAR(g.leftside->world_position().x, -t::kViewHalfWidth, 1e-4);
  EXPECT_NEAR(g.rightside->world_position().x, t::kViewHalfWidth, 1e-4);
  EXPECT_NEAR(g.leftside->world_position().y, t::kGameCamera.y, 1e-4);
  // Platforms are placed within this half width, one unit short of the view's edge on both sides,
  // which the loop below checks through the size of x.
  EXPECT_NEAR(g.level_width(), t::kViewHalfWidth - 1, 1e-4);
  std::vector<SceneObject*> ps = a.platforms();
  ASSERT_EQ(ps.size(), static_cast<std::size_t>(t::kNumberOfPlatforms));
  float last = 0;
  for (SceneObject* p : ps) {
    const bool boost = p->get<Doodle_Platform>()->jumpForce == t::kBoostJumpForce;
    // Children come from the bottom up, so each step is measured from the platform before it. A
    // boost platform is set 2 higher than the drawn step and so has the larger lower bound;
    // ordinary ones may use the looser upper bound as well.
    EXPECT_GE(p->position.y - last, g.minY + (boost ? 2 : 0));
    EXPECT_LE(p->position.y - last, g.maxY + 2);  // a boost platform goes 2 higher still
    EXPECT_LE(std::fabs(p->position.x), g.level_width());
    EXPECT_EQ(p->position.z, 0);
    last = p->position.y;
  }
  // The generator goes on from the height of its last platform. Were this out of step, the next
  // batch would leave a hole or overlap this one.
  EXPECT_EQ(g.spawn_position().y, last);
  // A count of zero or below is accepted and adds nothing.
  g.GenerateLevel(0);
  g.GenerateLevel(-3);
  EXPECT_EQ(a.platforms().size(), ps.size());
  // A new game's level starts again from the ground, made as the game is made ready.
  a.games().StartJump();
  ASSERT_EQ(a.platforms().size(), static_cast<std::size_t>(t::kNumberOfPlatforms));
  // The first platform must be within one largest step of the ground again; without a reset of the
  // spawn height it would hang on top of the old level.
  EXPECT_LT(a.platforms().front()->position.y, g.maxY + 2 + 1e-3);
  const SceneObject::Id first = a.platforms().front()->id();
  a.games().Jump_Go();
  EXPECT_EQ(a.platforms().front()->id(), first) << "the start button plays the level the ready screen showed";
}

// One in thirty platforms breaks, one in thirty goes after use, two boost and 26 are ordinary.
// With about 3000 drawn, some 100 breaking ones are expected, and the tolerance of 0.01 allows
// roughly 30 either way. The seed is fixed, so the outcome does not change from run to run.
TEST(Level, KindsComeInTheirShares) {
  Arcade a(11);
  a.games().StartJump();
  a.games().Jump_Go();
  LevelGenerator& g = a.generator();
  const int n = 3000;
  g.GenerateLevel(n);
  int ordinary = 0, boost = 0, breaking = 0, once = 0;
  for (SceneObject* p : a.platforms()) {
    auto* d = p->get<Doodle_Platform>();
    // The two flags are asked before the jump force, so a platform is counted once, by its special
    // nature first.
    if (d->death_plat) ++breaking;
    else if (d->point_plat) ++once;
    else if (d->jumpForce == t::kBoostJumpForce) ++boost;
    else ++ordinary;
  }
  const double total = n + t::kNumberOfPlatforms;
  EXPECT_NEAR(ordinary / total, 26.0 / 30, 0.02);
  EXPECT_NEAR(boost / total, 2.0 / 30, 0.015);
  EXPECT_NEAR(breaking / total, 1.0 / 30, 0.01);
  EXPECT_NEAR(once / total, 1.0 / 30, 0.01);
}

TEST(Sides, WrapOnlyThePlayerThatCrossedAnEdge) {
  struct Case {
    const char* name;
    bool left;
    float x;
    const char* tag;
    float expect_x;
  };
  // Both sides stand at the edge of the view. Crossing one puts the player on the opposite edge:
  // -w - 0.2 becomes w. Standing exactly on the edge is not yet a crossing, so that row stays at
  // -w.
  const float w = t::kViewHalfWidth;
  const Case cases[] = {
      {"out past the left edge", true, -w - 0.2f, "Player", w},
      {"still inside the left edge", true, -w + 0.2f, "Player", -w + 0.2f},
      {"exactly on the left edge", true, -w, "Player", -w},
      {"out past the right edge", false, w + 0.3f, "Player", -w},
      {"still inside the right edge", false, w - 0.3f, "Player", w - 0.3f},
      {"something else out past the edge", true, -w - 0.2f, "Platform", -w - 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arcade a;
    a.games().StartJump();
    a.games().Jump_Go();
    SceneObject& player = *a.games().Jump_Player;
    player.position = {c.x, 6, 0};
    SceneObject& side = c.left ? *a.generator().leftside : *a.generator().rightside;
    SceneObject& other = a.scene().create("other");
    other.tag = c.tag;
    // The trigger is called directly, with the side chosen by the row. In the last row another
    // object is reported while the player itself is past the edge; the player must stay there,
    // which shows that the side acts on what it was told about.
    side.get<Doodle_Sides>()->on_trigger_stay(std::string(c.tag) == "Player" ? player : other);
    EXPECT_NEAR(player.position.x, c.expect_x, 1e-4);
    EXPECT_EQ(player.position.y, 6) << "height kept";
  }
}

TEST(Sides, APlayerRunningOffTheLeftComesBackAtTheRight) {
  Arcade a;
  a.games().StartJump();
  a.games().Jump_Go();
  a.input.tilt_x = -0.4f;  // 12 units a second to the left
  float lowest_x = 0;
  bool came_back = false;
  // At 12 units a second, 90 frames cover 18 units. The player starts in the middle and moves
  // left, so an x above 0 can come from the wrap alone.
  for (int i = 0; i < 90 && !came_back; ++i) {
    a.frames(1);
    const float x = a.games().Jump_Player->position.x;
    came_back = x > 0;
    // The frame that wraps is left out, so lowest_x holds the furthest point reached before coming
    // back. One frame moves the player 0.2, well inside the one unit allowed.
    if (!came_back) lowest_x = std::min(lowest_x, x);
  }
  EXPECT_TRUE(came_back);
  EXPECT_GT(lowest_x, -t::kViewHalfWidth - 1) << "it never got far past the edge";
  a.frames(5);
  EXPECT_LT(a.games().Jump_Player->position.x, t::kViewHalfWidth) << "and it goes on to the left";
}

TEST(DeathZone, RidesBelowTheViewAndRecyclesPlatforms) {
  Arcade a;
  a.games().StartJump();
  a.games().Jump_Go();
  a.frames(1);
  SceneObject& cam = *a.games().Camera_Jump;
  // The zone's position is its centre, so half its own height is added to the gap that separates
  // its upper edge from the bottom of the view.
  const float below = t::kViewHalfHeight + t::kDeathZoneGap + t::kDeathZoneHeight / 2;
  EXPECT_NEAR(a.death_zone().world_position().y, cam.world_position().y - below, 1e-4);
  // The view climbs in small steps by itself (the player out of the way).
  cam.get<CameraMovement>()->enabled = false;
  // An unsimulated player does not fall into the zone while the view rises; that would end the
  // game and spoil the count of "Game Over" lines below.
  a.jumper().simulated = false;
  // Small steps of 0.25, 30 units in total, let the zone meet the platforms one physics step after
  // another; one big jump could carry it past them without a contact.
  for (int i = 0; i < 120; ++i) {
    cam.position.y += 0.25f;
    a.frames(1);
    EXPECT_NEAR(a.death_zone().world_position().y, cam.world_position().y - below, 1e-3);
  }
  // The start platform's place is taken by a generated one: as many in play as ever.
  EXPECT_EQ(a.platforms().size(), static_cast<std::size_t>(t::kNumberOfPlatforms) + 1);
  for (SceneObject* p : a.platforms())
    EXPECT_GT(p->position.y, cam.position.y - t::kViewHalfHeight - t::kDeathZoneGap - 0.5f);
  SceneObject* start = a.games().Start_Platform;
  EXPECT_FALSE(start->destroyed());
  EXPECT_FALSE(start->active_self()) << "the start platform is put away, not destroyed";
  EXPECT_GE(a.logged("Destroyed"), 1);
  EXPECT_EQ(a.logged("Game Over"), 0);
  // The next game brings the start platform back and the view down to it.
  a.games().StartJump();
  EXPECT_TRUE(start->active_in_hierarchy());
  EXPECT_NEAR(cam.position.y, t::kGameCamera.y, 1e-4);
}

TEST(DeathZone, EndsTheGameForThePlayerOnly) {
  struct Case {
    const char* name;
    const char* tag;
    const char* object_name;
    bool expect_game_over, expect_destroyed, expect_hidden;
  };
  const Case cases[] = {
      {"the player", "Player", "JumpPlayer", true, false, false},
      {"a generated platform", "Platform", "JumpPlatform", false, true, false},
      {"the start platform", "Platform", "platform", false, false, true},
      {"anything else", "Untagged", "Thing", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arcade a;
    a.games().StartJump();
    a.games().Jump_Go();
    const std::size_t before = a.platforms().size();
    const bool platform = std::string(c.tag) == "Platform";
    // Platforms go under the generator, where platforms() counts them; the rest go to the jumping
    // screen. The third row differs from the second by its name alone, and that name decides
    // between hiding and destroying.
    SceneObject& o = a.scene().create(c.object_name, platform ? &a.generator().object() : a.games().Jump_Pan);
    o.tag = c.tag;
    a.death_zone().get<Doodle_Death>()->on_trigger_enter(o);
    EXPECT_EQ(a.games().game_over(), c.expect_game_over);
    EXPECT_EQ(a.logged("Game Over"), c.expect_game_over ? 1 : 0);
    EXPECT_EQ(o.destroyed(), c.expect_destroyed);
    EXPECT_EQ(!o.active_self(), c.expect_hidden);
    EXPECT_EQ(a.logged("Destroyed"), platform ? 1 : 0);
    // A generated platform adds one when created, takes one away when destroyed and is replaced by
    // one, so the count ends one higher. The object named "platform" is not counted by
    // platforms(), yet its removal also brings a new one: again one higher.
    EXPECT_EQ(a.platforms().size(), before + (platform ? 1 : 0)) << "one new platform for each one gone";
  }
}

TEST(DeathZone, APlayerFallingOutOfViewEndsTheGameAndKeepsFalling) {
  Arcade a;
  a.games().StartJump();
  a.games().Jump_Go();
  a.frames(1);
  // With the ground hidden and the level destroyed there is nothing left to land on, so the player
  // has to reach the zone.
  a.games().Start_Platform->set_active(false);
  for (SceneObject* p : a.platforms()) a.scene().destroy(p);
  a.seconds(2);
  EXPECT_TRUE(a.games().game_over());
  EXPECT_TRUE(shown(a.games().GameOver_Pan));
  EXPECT_EQ(a.logged("Game Over"), 1);
  const float y = a.games().Jump_Player->position.y;
  a.seconds(0.5);
  EXPECT_LT(a.games().Jump_Player->position.y, y) << "not frozen";
  EXPECT_TRUE(a.control().enabled) << "steering stays on";
}

TEST(Camera, FollowsUpOnlyOneUnitBelowThePlayer) {
  Arcade a;
  a.games().StartJump();
  SceneObject& cam = *a.games().Camera_Jump;
  SceneObject& player = *a.games().Jump_Player;
  // Physics is off so that the heights set by hand stay as they are for the frame in which the
  // camera reads them.
  a.jumper().simulated = false;
  struct Step {
    float player_y, expect_cam_y;
  };
  // The camera goes to one unit below the player, but not downwards: 10 moves it to 9, then 3 and
  // -50 leave it at 9, and 12.5 lifts it to 11.5. The first two heights are still too low to move
  // it from its starting place.
  const Step steps[] = {{4.0f, t::kGameCamera.y}, {4.67f, t::kGameCamera.y}, {10, 9}, {3, 9}, {-50, 9}, {12.5f, 11.5f}};
  for (const Step& s : steps) {
    player.position.y = s.player_y;
    a.frames(1);
    EXPECT_NEAR(cam.position.y, s.expect_cam_y, 1e-4) << "player at " << s.player_y;
    EXPECT_EQ(cam.position.x, 0);
    EXPECT_EQ(cam.position.z, t::kGameCamera.z);
  }
}

// ---------------------------------------------------------------- the flying game

TEST(Spawner, SpawnsOnlyOnceTheTimerIsPastMaxTime) {
  struct Case {
    const char* name;
    float max_time;
    std::vector<float> frames;
    int expect_spawns;
    float expect_timer;
  };
  const Case cases[] = {
      {"timer reaching maxTime exactly: no spawn", 1, {0.25f, 0.25f, 0.25f, 0.25f}, 0, 1},
      {"the frame that pushes it past: still none", 1, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 0, 1.25f},
      {"the frame after it spawns", 1, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 1, 0.25f},
      {"one long frame, then the check", 1, {1.5f, 0.5f}, 1, 0.5f},
      {"every third frame at half a second", 0.5f, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 2, 0.25f},
      {"maxTime 0 spawns every frame after the first", 0, {0.5f, 0.5f, 0.5f, 0.5f}, 3, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arcade a;
    PipeSpawner& sp = a.spawner();
    sp.maxTime = c.max_time;
    // The timer is put at 0 so that the sums of the table hold whatever the scene set it to.
    sp.set_timer(0);
    for (float dt : c.frames) sp.update(dt);
    EXPECT_EQ(static_cast<int>(a.games().PipeSpawner->child_count()), c.expect_spawns);
    EXPECT_FLOAT_EQ(sp.timer_value(), c.expect_timer);
  }
}

TEST(Spawner, FirstGameGetsAnObstacleAtOnceAndTheTimerCarriesOver) {
  Arcade a;
  MiniGameManager& g = a.games();
  PipeSpawner& sp = a.spawner();
  g.StartBird();
  a.frames(3);
  EXPECT_EQ(g.PipeSpawner->child_count(), 0u) << "nothing while the game waits";
  g.Bird_Go();
  a.frames(1);
  EXPECT_EQ(g.PipeSpawner->child_count(), 1u) << "the first game of the scene starts with one";
  a.seconds(0.5);
  g.GameOver(true);
  // Taken right after the hit. The next game goes on from this value, so its first obstacle is
  // expected after maxTime less what had already passed.
  const float kept = sp.timer_value();
  a.seconds(2);
  EXPECT_EQ(sp.timer_value(), kept) << "the timer rests while the spawner is hidden";
  g.ExitGame();
  g.StartBird();
  EXPECT_EQ(g.PipeSpawner->child_count(), 0u) << "the last game's obstacles are cleared";
  g.Bird_Go();
  a.frames(1);
  EXPECT_EQ(g.PipeSpawner->child_count(), 0u) << "later games wait for the timer";
  // Starts at 1 for the frame already run above. The limit of 600 frames keeps a spawner that has
  // stopped from hanging the test.
  int waited = 1;
  while (g.PipeSpawner->child_count() == 0 && waited < 600) {
    a.frames(1);
    ++waited;
  }
  EXPECT_NEAR(waited / 60.0, sp.maxTime - kept, 3.0 / 60) << "resumed from where it was";
}

TEST(Spawner, ObstaclesComeWithinTheHeightRangeAtTheSpawner) {
  Arcade a(5);
  PipeSpawner& sp = a.spawner();
  const Vec3 at = a.games().PipeSpawner->world_position();
  float lowest = 1e9f, highest = -1e9f;
  // Each call adds twice maxTime, so from the second call on the timer is past its limit and an
  // obstacle comes. The first call merely fills the timer, hence 399 obstacles from 400 calls.
  for (int i = 0; i < 400; ++i) sp.update(sp.maxTime * 2);
  ASSERT_EQ(a.games().PipeSpawner->child_count(), 399u);
  for (SceneObject* p : a.games().PipeSpawner->children()) {
    const Vec3 w = p->world_position();
    EXPECT_EQ(w.x, at.x);
    EXPECT_EQ(w.z, at.z);
    EXPECT_EQ(p->rotation, Vec3{});
    lowest = std::min(lowest, w.y - at.y);
    highest = std::max(highest, w.y - at.y);
  }
  EXPECT_GE(lowest, -sp.height);
  EXPECT_LE(highest, sp.height);
  // Besides staying within the range, 399 draws have to come near both ends of it; a spread that
  // was too narrow or leaned to one side would pass the two checks above but not these.
  EXPECT_LT(lowest, -sp.height * 0.9f);
  EXPECT_GT(highest, sp.height * 0.9f);
}

TEST(Flying, HeldItRisesAtItsSpeedLetGoItFalls) {
  Arcade a;
  MiniGameManager& g = a.games();
  g.StartBird();
  a.frames(1);
  g.Bird_Go();
  a.input.primary_held = true;
  a.frames(30);
  EXPECT_EQ(a.flyer().velocity.x, 0);
  // The speed is exactly the set one although gravity pulls on the body, because the hold writes
  // it anew each frame. Half a second of it gives the rise of half kFlyVelocity checked next.
  EXPECT_EQ(a.flyer().velocity.y, t::kFlyVelocity) << "set every frame while held";
  EXPECT_NEAR(g.Bird_Player->position.y, g.playerpos2.y + 0.5f * t::kFlyVelocity, 0.2f);
  EXPECT_EQ(g.Bird_Player->position.x, g.playerpos2.x);
  a.input.primary_held = false;
  const float top = g.Bird_Player->position.y;
  a.seconds(1.5);  // it coasts up a little, then falls
  EXPECT_LT(a.flyer().velocity.y, 0);
  EXPECT_LT(g.Bird_Player->position.y, top);
  EXPECT_EQ(g.Bird_Player->position.x, g.playerpos2.x) << "it stays at its x";
}

TEST(FlyingScore, FivePointsAGapAndBackToZeroOnLeaving) {
  Arcade a;
  MiniGameManager& g = a.games();
  for (int gaps : {1, 2, 3}) {
    g.flippy_score();
    EXPECT_EQ(g.howmuch, 5 * gaps);
    EXPECT_EQ(label_of(g.score), std::to_string(5 * gaps));
  }
  g.ExitGame();
  EXPECT_EQ(g.howmuch, 0);
  // Two below the largest int, so adding 5 would overflow, which is undefined for a signed int.
  // The score has to stop at the limit.
  g.howmuch = std::numeric_limits<int>::max() - 2;
  g.flippy_score();
  EXPECT_EQ(g.howmuch, std::numeric_limits<int>::max()) << "the sum stops at the top";
}

TEST(FlyingScore, AnyColliderLeavingAGapScores) {
  Arcade a;
  MiniGameManager& g = a.games();
  g.StartBird();
  a.frames(1);
  // High above the flight path, so the player of the ready screen cannot take part; the bead,
  // which is neither tagged nor steered, is alone with the gap.
  SceneObject& pipe = a.scene().instantiate(*a.spawner().pipe, g.PipeSpawner, Vec3{0, 20, 0});
  pipe.get<MovePipe>()->enabled = false;  // hold it still
  SceneObject& bead = a.scene().create("bead", g.Bird_Pan);
  bead.position = {0, 20, 0};
  bead.add<Collider2D>(Collider2D::circle(0.1f));
  // Bird_Go was not called, so the spawner is still hidden and the pipe under it would be inactive
  // with it; without this line the bead would meet no trigger.
  show(g.PipeSpawner);
  a.frames(3);
  EXPECT_EQ(g.howmuch, 0) << "entering scores nothing";
  // Points come on leaving and not on entering. The move goes out through the side of the gap
  // because the pipes themselves close it above and below.
  bead.position.x = 2;  // out sideways, no tag, moved by hand
  a.frames(3);
  EXPECT_EQ(g.howmuch, 5);
}

// Holds the screen while the player is low enough below the next gap that
// the rise it starts (a let-go at full speed climbs 1.27 more) stays inside it.
void fly_toward_next_gap(Arcade& a) {
  MiniGameManager& g = a.games();
  const Vec3 me = g.Bird_Player->world_position();
  // With no pipe ahead the middle of the view is the target, which keeps the player clear of both
  // the ceiling and the floor.
  float target = t::kGameCamera.y;
  float nearest = 1e9f;
  for (SceneObject* p : g.PipeSpawner->children()) {
    const Vec3 w = p->world_position();
    // A pipe counts as behind once its right side, widened by the player's radius, has passed the
    // player. Until then it stays the target, since the player could still hit it while leaving.
    // Of the rest the nearest wins.
    if (w.x + t::kPipeWidth * 0.5f + t::kFlyPlayerRadius < me.x || w.x > nearest) continue;
    nearest = w.x;
    target = w.y;
  }
  // The height still gained after letting go, from v * v / (2 * g) with the gravity of the flying
  // game.
  const float climb = t::kFlyVelocity * t::kFlyVelocity / (2 * t::kGravity * t::kFlyGravityScale);
  // The same as holding while the player is more than half a climb below the target. With a climb
  // of 1.27 it lets go about 0.63 below the middle of the gap, coasts to about 0.63 above it and
  // falls back.
  a.input.primary_held = me.y + climb < target + climb / 2;
}

TEST(FlyingScore, ThreeGapsPassedMakeFifteen) {
  Arcade a;
  MiniGameManager& g = a.games();
  g.StartBird();
  a.frames(1);
  g.Bird_Go();
  int passed = 0;
  std::vector<SceneObject::Id> seen;
  for (int i = 0; i < 20 * 60 && passed < 3; ++i) {
    fly_toward_next_gap(a);
    a.frames(1);
    // A pipe is counted once its centre is 1.2 behind the player, late enough for the gap to have
    // been left and scored. The ids already seen keep one pipe from being counted again in the
    // following frames.
    for (SceneObject* p : g.PipeSpawner->children())
      if (p->world_position().x < g.Bird_Player->world_position().x - 1.2f &&
          std::find(seen.begin(), seen.end(), p->id()) == seen.end()) {
        seen.push_back(p->id());
        ++passed;
      }
  }
  ASSERT_EQ(passed, 3);
  EXPECT_FALSE(g.game_over());
  EXPECT_EQ(g.howmuch, 15);
}

TEST(GameOver, PaysAGameOnceEvenForTwoContactsInOneStep) {
  Arcade a;
  MiniGameManager& g = a.games();
  g.StartBird();
  a.frames(1);
  // The player hovers unsimulated until its first hold, so one frame of holding is needed to make
  // it a body that the blocks can hit.
  g.Bird_Go();
  a.input.primary_held = true;  // its flight begins
  a.frames(1);
  a.input.primary_held = false;
  // Two blocks close in on the player at once: two contacts in the same step.
  for (float x : {-0.4f, 0.4f}) {
    SceneObject& block = a.scene().create("block", g.Bird_Pan);
    block.position = {g.playerpos2.x + x, g.Bird_Player->position.y, 0};
    block.add<Collider2D>(Collider2D::box(0.2f, 2));
  }
  a.frames(3);
  EXPECT_TRUE(g.game_over());
  EXPECT_EQ(a.logged("Game Over"), 1);
  EXPECT_FALSE(a.flyer().simulated) << "frozen where it hit";
  EXPECT_TRUE(shown(g.PipeSpawner)) << "what it hit stays in view";
  EXPECT_FALSE(shown(g.GameOver_Pan)) << "the card waits a moment";
  a.seconds(t::kDeathPause + 0.1);
  EXPECT_TRUE(shown(g.GameOver_Pan));
  // Calls after the end, of either kind, have to be ignored; the log still holds one line.
  // StartJump further down is what arms the manager for another ending.
  g.GameOver(true);
  g.GameOver(false);
  EXPECT_EQ(a.logged("Game Over"), 1);
  // A new game can end again.
  g.ExitGame();
  g.StartJump();
  EXPECT_FALSE(g.game_over());
  g.GameOver(false);
  EXPECT_EQ(a.logged("Game Over"), 2);
}

TEST(Manager, PreparingAndLeavingShowTheRightThings) {
  Arcade a;
  MiniGameManager& g = a.games();
  g.StartBird();
  EXPECT_TRUE(shown(g.Bird_Pan));
  EXPECT_TRUE(shown(g.Camera_Bird));
  EXPECT_TRUE(shown(g.Bird_Btn));
  EXPECT_TRUE(shown(g.left_dead_point));
  // The spawner stays hidden until the start button. Since an inactive object is not updated, its
  // timer does not run while the player reads the ready screen.
  EXPECT_FALSE(shown(g.PipeSpawner));
  EXPECT_FALSE(a.flyer().simulated);
  EXPECT_EQ(g.Bird_Player->position, g.playerpos2);
  EXPECT_EQ(g.Camera_m->position, t::kGameCamera);
  EXPECT_EQ(label_of(g.score), "0");
  a.seconds(1);
  EXPECT_EQ(g.Bird_Player->position, g.playerpos2) << "it hangs still until the start button";
  g.Bird_Go();
  EXPECT_FALSE(shown(g.Bird_Btn));
  EXPECT_TRUE(shown(g.PipeSpawner));
  a.frames(2);
  EXPECT_FALSE(a.flyer().simulated) << "it hovers until the first hold";
  EXPECT_EQ(g.Bird_Player->position, g.playerpos2);
  a.input.primary_held = true;
  a.frames(1);
  EXPECT_TRUE(a.flyer().simulated);
  a.input.primary_held = false;
  // A score other than 0 is set first, so that the check after leaving can tell a reset from a
  // score that was 0 to begin with.
  g.howmuch = 25;
  g.ExitGame();
  for (SceneObject* o : {g.left_dead_point, g.GameOver_Pan, g.Jump_Pan, g.Camera_Jump, g.Bird_Pan, g.Camera_Bird})
    EXPECT_FALSE(shown(o)) << o->name;
  EXPECT_EQ(g.howmuch, 0);
  // Leaving takes the shared camera back from the place both games use to its own resting place.
  EXPECT_EQ(g.Camera_m->position, (Vec3{0, 0, -100}));

  g.StartJump();
  EXPECT_TRUE(shown(g.Jump_Pan));
  EXPECT_TRUE(shown(g.Jump_Btn));
  EXPECT_TRUE(shown(g.Start_Platform));
  // While the game waits, steering is off but physics is on: the player hops on the ground, yet
  // its height is not scored, because the score is worked out in the steering behaviour's update.
  EXPECT_FALSE(a.control().enabled);
  EXPECT_TRUE(a.jumper().simulated);
  a.seconds(2);
  EXPECT_EQ(a.control().height_doodle, 0) << "no height score before the start button";
  EXPECT_FALSE(g.game_over()) << "bouncing in place while it waits never ends the game";
  g.Jump_Go();
  EXPECT_TRUE(a.control().enabled);
  EXPECT_FALSE(shown(g.Jump_Btn));
}

// ---------------------------------------------------------------- playability

// Steers toward the nearest platform above that this bounce can reach, or,
// on the way down, toward the one it will land on.
void jump_toward_platforms(Arcade& a) {
  const Vec3 me = a.games().Jump_Player->world_position();
  const Vec2 v = a.jumper().velocity;
  const float g = t::kGravity * t::kJumpGravityScale;
  const float feet = me.y - t::kJumpPlayerRadius;
  // The top of the present bounce for the player's feet: what is left of the upward speed turned
  // into height. On the way down it is simply where the feet are now.
  const float apex = feet + (v.y > 0 ? v.y * v.y / (2 * g) : 0);
  SceneObject* target = nullptr;
  std::vector<SceneObject*> ps = a.platforms();
  // platforms() leaves the start ground out, but early in a game it is what the player falls back
  // on, so it is added while it is still in view.
  if (shown(a.games().Start_Platform)) ps.push_back(a.games().Start_Platform);
  for (SceneObject* p : ps) {
    if (p->get<Doodle_Platform>()->death_plat) continue;
    const float top = p->position.y + t::kPlatformHeight / 2;
    // Going up, the lowest platform above the feet is taken, which favours a certain landing over
    // a high one. It has to lie at least 0.3 under the top of the bounce, so that there is still
    // some fall left to land with.
    if (v.y > 0 && top > feet && top < apex - 0.3f) {
      if (!target || p->position.y < target->position.y) target = p;
    }
  }
  // Reached on the way down, and also on the way up when nothing lies within the bounce. The
  // highest platform below the feet is the first one the fall will meet.
  if (!target)
    for (SceneObject* p : ps) {
      if (p->get<Doodle_Platform>()->death_plat) continue;
      const float top = p->position.y + t::kPlatformHeight / 2;
      if (top <= feet && (!target || p->position.y > target->position.y)) target = p;
    }
  const float dx = target ? target->position.x - me.x : 0;
  // The tilt grows with the distance and is capped: 0.9 to the side gives 0.3, while 6 would give
  // 2 and is held at 0.6. Without a target it steers straight on.
  a.input.tilt_x = std::clamp(dx / 3, -0.6f, 0.6f);
}

// Plays at most 40 s and gives back the greatest height reached, so a run cut off by the limit and
// one ended by a fall are compared in the same way. The half second before Jump_Go lets the player
// hop on the ready screen first.
int play_jumping(std::uint64_t seed, bool steer) {
  Arcade a(seed);
  a.games().StartJump();
  a.seconds(0.5);
  a.games().Jump_Go();
  for (int i = 0; i < 40 * 60 && !a.games().game_over(); ++i) {
    if (steer) jump_toward_platforms(a);
    a.frames(1);
  }
  return a.control().height_doodle;
}

// The same for flying, at most 30 s, giving the points. Without steering nothing touches the input
// after the start, so the idle player's hover has to end by itself.
int play_flying(std::uint64_t seed, bool steer) {
  Arcade a(seed);
  a.games().StartBird();
  a.frames(1);
  a.games().Bird_Go();
  for (int i = 0; i < 30 * 60 && !a.games().game_over(); ++i) {
    if (steer) fly_toward_next_gap(a);
    a.frames(1);
  }
  return a.games().howmuch;
}

TEST(Playability, ASimplePlayerBeatsOneThatDoesNothing) {
  for (std::uint64_t seed : {1u, 2u, 3u, 7u, 42u, 2026u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Both runs use the same seed and start alike, so a difference in the score comes from the
    // steering. Several seeds keep one lucky level from deciding it.
    const int jump_bot = play_jumping(seed, true), jump_idle = play_jumping(seed, false);
    const int fly_bot = play_flying(seed, true), fly_idle = play_flying(seed, false);
    RecordProperty("jump_" + std::to_string(seed), std::to_string(jump_bot) + " vs " + std::to_string(jump_idle));
    RecordProperty("fly_" + std::to_string(seed), std::to_string(fly_bot) + " vs " + std::to_string(fly_idle));
    EXPECT_GT(jump_bot, jump_idle);
    EXPECT_GT(fly_bot, fly_idle);
  }
}

// ---------------------------------------------------------------- in the whole game

namespace fs = std::filesystem;

class WholeGame : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // ASSERT stops the set-up, and with it the test, if the game does not start; app_ would
    // otherwise stay null and be used on the next lines.
    ASSERT_TRUE(game_.start(error)) << error;
    app_ = game_.get();
    app_->advance_frames(120);
  }
  MiniGameManager& games() { return *slots().miniGameManager.get(); }

  testing_support::HeadlessGame game_;
  GameApp* app_ = nullptr;
};

// Three games in a row without a pause: the model of the game before has to be gone when the next
// one is made, or the count would grow to 2 and 3.
TEST_F(WholeGame, TheFlyingPlayerWearsOneModelGameAfterGame) {
  for (int game = 0; game < 3; ++game) {
    games().StartBird();
    app_->advance_frames(2);
    EXPECT_EQ(games().Content_Pers2->child_count(), 1u) << "game " << game;
    if (games().Content_Pers2->child_count() > 0) {
      EXPECT_EQ(testing_support::spin_of(*games().Content_Pers2->child(0)), "spin off, turn off") << "game " << game;
    }
    games().GameOver(true);
    games().ExitGame();
  }
}

TEST_F(WholeGame, TheJumpingModelGoesFiveSecondsAfterItsGameOver) {
  games().StartJump();
  app_->advance_frames(2);
  ASSERT_EQ(games().Content_Pers->child_count(), 1u);
  // The first model will be destroyed, so its id is kept; the second is expected to live and can
  // be held by pointer.
  const SceneObject::Id first = games().Content_Pers->child(0)->id();
  games().GameOver(false);
  app_->advance_frames(120);
  games().ExitGame();
  games().StartJump();  // within the five seconds
  app_->advance_frames(2);
  ASSERT_EQ(games().Content_Pers->child_count(), 2u);
  SceneObject* second = games().Content_Pers->child(1);
  // Two seconds passed before the new start and four more pass here, so the first model is past
  // its five seconds while the second is about four old and was never part of a game over. The
  // timer must remove the copy it was set for, not whichever child comes first.
  app_->advance_frames(4 * 60);
  ASSERT_EQ(games().Content_Pers->child_count(), 1u);
  EXPECT_EQ(games().Content_Pers->child(0), second) << "the older copy went, the new one stays";
  EXPECT_EQ(app_->scene().get(first), nullptr);
}

// The coins are compared with what the store held before, so the test does not depend on the
// starting purse. A second payment would show as 40 and not 20.
TEST_F(WholeGame, ASecondGameOverPaysNothing) {
  const int coins = app_->store().get_int("Coins");
  games().StartBird();
  games().Bird_Go();
  games().howmuch = 20;
  games().GameOver(true);
  games().GameOver(true);
  EXPECT_EQ(app_->store().get_int("Coins"), coins + 20);
}

}  // namespace
}  // namespace plonky

namespace plonky {
namespace {

TEST_F(WholeGame, TheScreenNeverSleepsOnceTheGamesAreThere) {
  EXPECT_FALSE(app_->device().screen_sleep_allowed());
}

}  // namespace
}  // namespace plonky

// ---------------------------------------------------------------- fairness and bounds

namespace plonky {
namespace {

// How high a bounce off this platform carries the player (0: no bounce).
float bounce_height(const Doodle_Platform& p) {
  if (p.death_plat) return 0;
  const float g = t::kGravity * t::kJumpGravityScale;
  // Height from speed, v * v / (2 * g), with the gravity the jumping player feels. The speed is
  // squared, so a boost with twice the force would carry four times as high.
  return p.jumpForce * p.jumpForce / (2 * g);
}

// Long levels over many seeds: from every platform the player can bounce on,
// the next such platform above (breaking ones skipped, a boost's extra rise
// included) is within that bounce, with room left to steer onto it.
TEST(Fairness, EveryBounceablePlatformIsReachableFromTheOneBelow) {
  // The bounce must go at least this much higher than the next platform, since a player that
  // barely touches its height has no time left to move over it.
  constexpr float kRoomToLand = 0.5f;
  int breaking_seen = 0, boost_after_breaking = 0;
  float worst_gap = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Arcade a(seed);
    a.games().StartJump();
    a.games().Jump_Go();
    float from_y = 0;  // the start platform
    float reach = bounce_height(*a.games().Start_Platform->get<Doodle_Platform>());
    bool after_breaking = false;
    for (int batch = 0; batch < 20; ++batch) {
      // The first batch is the level made by StartJump; the other 19 add 150 platforms each, which
      // makes 2850 more for a seed and about 114,000 over the 40 seeds.
      if (batch > 0) a.generator().GenerateLevel(150);
      for (SceneObject* p : a.platforms()) {
        const Doodle_Platform& d = *p->get<Doodle_Platform>();
        if (d.death_plat) {
          ++breaking_seen;
          after_breaking = true;
          // A breaking platform gives no bounce, so from_y and reach stay those of the last good
          // one and the next gap is measured across it. This is the case most likely to ask for
          // too much.
          continue;
        }
        const float gap = p->position.y - from_y;
        worst_gap = std::max(worst_gap, gap);
        if (after_breaking && d.jumpForce == t::kBoostJumpForce) ++boost_after_breaking;
        // reach still belongs to the platform below at this point. It must be replaced after the
        // check, or a boost platform would vouch for the gap that leads up to it.
        ASSERT_LE(gap, reach - kRoomToLand) << "platform at " << p->position.y << " after one at " << from_y;
        from_y = p->position.y;
        reach = bounce_height(d);
        after_breaking = false;
      }
      // Without this the next round would list the earlier platforms again, and their gaps,
      // measured from the highest one, would come out negative and pass unnoticed.
      a.games().ClearGame();  // the next batch goes on above, from the same spawn height
    }
  }
  RecordProperty("worst_gap", std::to_string(worst_gap));
  // Guards against a test that passes because nothing was tried: at one in thirty some 3800
  // breaking platforms are expected, so 500 leaves a wide margin.
  EXPECT_GT(breaking_seen, 500) << "the levels had breaking platforms to step over";
  EXPECT_GT(boost_after_breaking, 10) << "and boost platforms right above them";
}

TEST(Fairness, GeneratingTooManyPlatformsAtOnceIsRefused) {
  Arcade a;
  a.games().StartJump();
  a.games().Jump_Go();
  const std::size_t before = a.platforms().size();
  const float top = a.generator().spawn_position().y;
  // Too large a count is refused as a whole, not cut down to the limit: neither the platforms nor
  // the spawn height may change. The call after it is one past the limit, which pins down where
  // the refusal begins.
  a.generator().GenerateLevel(std::numeric_limits<int>::max());
  a.generator().GenerateLevel(LevelGenerator::kMaxPlatformsAtOnce + 1);
  EXPECT_EQ(a.platforms().size(), before);
  EXPECT_EQ(a.generator().spawn_position().y, top);
  EXPECT_EQ(a.logged("GenerateLevel: 2147483647 platforms refused, at most 10000 at once"), 1);
  a.generator().GenerateLevel(3);
  EXPECT_EQ(a.platforms().size(), before + 3) << "an ordinary call still works";
}

// A tilt of any strength keeps the player inside the field: past a side at a
// physics step, it is brought back whatever its speed.
TEST(Sides, NoTiltCarriesThePlayerOutOfTheField) {
  // At 30 units a second for a full tilt, 1e9 asks for 3e10 units a second, far more than the
  // field's width in one physics step. Both signs are tried because each side has its own trigger.
  for (float tilt : {2.5f, -2.5f, 5.0f, -5.0f, 1e9f, -1e9f}) {
    SCOPED_TRACE("tilt " + std::to_string(tilt));
    Arcade a;
    a.games().StartJump();
    a.seconds(0.3);
    a.games().Jump_Go();
    a.input.tilt_x = tilt;
    float widest = 0;
    for (int i = 0; i < 4 * 60 && !a.games().game_over(); ++i) {
      a.frames(1);
      const Vec3 at = a.games().Jump_Player->world_position();
      ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
      // Measured from the camera, whose middle is the middle of the field, and taken after the
      // frame, when the sides have had their turn. The small tolerance covers float rounding.
      widest = std::max(widest, std::fabs(at.x - a.games().Camera_Jump->world_position().x));
    }
    EXPECT_LE(widest, t::kViewHalfWidth + 1e-3f);
  }
}

// Starting a flying game while a jumping one runs ends the jumping field: its
// player must not wander into the flying game's removal zone.
TEST(Manager, StartingOneGameEndsTheOthersField) {
  Arcade a;
  MiniGameManager& g = a.games();
  g.StartJump();
  g.Jump_Go();
  a.input.tilt_x = 0.5f;
  a.seconds(1);
  g.StartBird();
  EXPECT_FALSE(shown(g.Jump_Pan));
  EXPECT_FALSE(shown(g.Camera_Jump));
  EXPECT_FALSE(a.control().enabled);
  EXPECT_FALSE(a.jumper().simulated);
  g.Bird_Go();
  // Even right inside the removal zone the ended field's player stays whole.
  g.Jump_Player->position = {t::kRemovalX, t::kGameCamera.y, 0};
  // Kept as an id because the removal zone destroys what it removes; the lookup after two seconds
  // then tells whether the player survived.
  const SceneObject::Id jumper = g.Jump_Player->id();
  a.seconds(2);
  EXPECT_NE(a.scene().get(jumper), nullptr);
  // And the other way round: the flying field goes when a jumping game starts.
  g.StartJump();
  EXPECT_FALSE(shown(g.Bird_Pan));
  EXPECT_FALSE(shown(g.PipeSpawner));
  EXPECT_FALSE(shown(g.left_dead_point));
  EXPECT_FALSE(a.flyer().simulated);
  EXPECT_TRUE(shown(g.Jump_Pan));
}

// ---------------------------------------------------------------- pause

TEST(Pause, FreezesTheFieldAndResumeCarriesOn) {
  struct Case {
    const char* name;
    bool flying;
  };
  for (const Case c : {Case{"flying", true}, Case{"jumping", false}}) {
    SCOPED_TRACE(c.name);
    Arcade a;
    MiniGameManager& g = a.games();
    if (c.flying) {
      g.StartBird();
      a.frames(1);
      g.Bird_Go();
      a.input.primary_held = true;  // the first hold ends its hover
      a.frames(1);
      a.input.primary_held = false;
    } else {
      g.StartJump();
      a.seconds(0.3);
      g.Jump_Go();
    }
    a.input.tilt_x = 0.3f;
    a.seconds(0.7);
    SceneObject& player = c.flying ? *g.Bird_Player : *g.Jump_Player;
    const Rigidbody2D& body = c.flying ? a.flyer() : a.jumper();
    ASSERT_FALSE(g.game_over());
    EXPECT_TRUE(shown(g.Pause_Btn));
    g.Pause();
    EXPECT_TRUE(g.paused);
    EXPECT_TRUE(shown(g.Pause_Pan));
    EXPECT_FALSE(shown(g.Pause_Btn));
    // Position and speed are copied under the pause. The speed is compared after Resume but before
    // another frame runs, since the first physics step would change it.
    const Vec3 at = player.position;
    const Vec2 v = body.velocity;
    // Pipes are kept by id with their x, so that after the three seconds the same pipes are
    // compared, and not whatever stands at the same index.
    std::vector<std::pair<SceneObject::Id, float>> pipes;
    for (SceneObject* p : g.PipeSpawner->children()) pipes.push_back({p->id(), p->position.x});
    const std::size_t pipe_count = g.PipeSpawner->child_count();
    a.seconds(3);
    EXPECT_EQ(player.position, at) << "nothing moves under the card";
    EXPECT_EQ(g.PipeSpawner->child_count(), pipe_count) << "nothing is spawned";
    for (auto [id, x] : pipes) EXPECT_EQ(a.scene().get(id)->position.x, x);
    EXPECT_FALSE(g.game_over());
    // A second Pause must do nothing but log; if it saved the state again, it would store the
    // frozen one and Resume would bring that back.
    g.Pause();
    EXPECT_EQ(a.logged("Pause: already paused"), 1);
    g.Resume();
    EXPECT_FALSE(g.paused);
    EXPECT_FALSE(shown(g.Pause_Pan));
    EXPECT_TRUE(shown(g.Pause_Btn));
    EXPECT_EQ(body.velocity, v) << "it goes on as it went";
    EXPECT_TRUE(body.simulated);
    a.frames(3);
    EXPECT_NE(player.position, at);
    g.Resume();
    EXPECT_EQ(a.logged("Resume: not paused"), 1);
  }
}

TEST(Pause, OnlyAGameThatIsOnCanBePaused) {
  Arcade a;
  MiniGameManager& g = a.games();
  g.Pause();
  EXPECT_FALSE(g.paused) << "no game yet";
  g.StartBird();
  // The ready screen counts as a game that is on. Its start button must go while the card is up,
  // or the game could be started from under it, and must come back on Resume.
  g.Pause();  // waiting for the start button: the button waits under the card
  EXPECT_TRUE(g.paused);
  EXPECT_FALSE(shown(g.Bird_Btn));
  g.Resume();
  EXPECT_TRUE(shown(g.Bird_Btn));
  g.Bird_Go();
  g.GameOver(true);
  g.Pause();
  EXPECT_FALSE(g.paused) << "a finished game";
  g.Leave();
  // Two refusals are expected: the call before the first game and the one after the game over. The
  // pause on the ready screen was accepted and leaves no such line.
  EXPECT_EQ(a.logged("Pause: no game is on"), 2);
  EXPECT_EQ(a.logged("Leave: no game is on"), 1);
  g.ExitGame();
  EXPECT_FALSE(shown(g.Pause_Btn));
}

TEST(Pause, ANewGameStartsUnpausedWithEverythingWorking) {
  Arcade a;
  MiniGameManager& g = a.games();
  g.StartBird();
  a.frames(1);
  g.Bird_Go();
  g.Pause();
  g.StartBird();  // from the console, say: the new game is not left frozen
  EXPECT_FALSE(g.paused);
  EXPECT_FALSE(shown(g.Pause_Pan));
  g.Bird_Go();
  // Pause stops the behaviours of the player and the spawner. StartBird has to turn them on again
  // by itself, as no Resume comes after it.
  EXPECT_TRUE(g.Bird_Player->get<FlyBird>()->hovering);
  EXPECT_TRUE(g.Bird_Player->get<FlyBird>()->enabled);
  EXPECT_TRUE(g.PipeSpawner->get<PipeSpawner>()->enabled);
  // No hold is given here. The flight has to begin once the hover time has run out, which also
  // proves that the hover's clock is not still paused.
  a.seconds(t::kHoverSeconds + 0.5);
  EXPECT_TRUE(a.flyer().simulated) << "the hover ends by itself too";
  EXPECT_NE(g.Bird_Player->position, g.playerpos2);
}

}  // namespace
}  // namespace plonky

// ---------------------------------------------------------------- leaving, the results, playing again

namespace plonky {
namespace {

SceneObject* result_line_label() {
  auto* menu = slots().mainMenu.get();
  return menu ? menu->resultline : nullptr;
}

TEST_F(WholeGame, LeavingAPausedGamePaysItAsALoss) {
  struct Case {
    const char* name;
    bool flying;
    int score;
  };
  for (const Case c : {Case{"flying", true, 15}, Case{"jumping", false, 0}}) {
    SCOPED_TRACE(c.name);
    const int coins = app_->store().get_int("Coins");
    // Leave ends in the results, which belong to this screen; the games are started directly here,
    // so the test shows it itself.
    show(slots().mainMenu->Resultssimpan);  // the match screen, as the match start leaves it
    if (c.flying) {
      games().StartBird();
      games().Bird_Go();
      games().howmuch = c.score;
    } else {
      // No Jump_Go: this row leaves from the ready screen, and even that has to end as a lost game
      // with 0 points.
      games().StartJump();
    }
    app_->advance_frames(10);
    games().Pause();
    ASSERT_TRUE(games().paused);
    games().Leave();
    EXPECT_FALSE(games().paused);
    EXPECT_TRUE(games().game_over());
    EXPECT_FALSE(shown(games().Pause_Pan));
    app_->advance_frames(40);  // a hit's moment, then the card
    EXPECT_TRUE(shown(games().GameOver_Pan));
    EXPECT_FALSE(shown(c.flying ? games().Bird_Btn : games().Jump_Btn));
    EXPECT_EQ(app_->store().get_int("Coins"), coins + c.score) << "paid as a loss would be";
    // The game is already over, so this call finds none to leave and the coins stay as they were.
    games().Leave();  // twice: nothing more is paid
    EXPECT_EQ(app_->store().get_int("Coins"), coins + c.score);
    // Back to the menu, so that the next row starts as the first one did.
    slots().mainMenu->ExitResults();
  }
}

TEST_F(WholeGame, TheResultLineFitsTheScoreInTheChosenLanguage) {
  struct Case {
    int score;
    const char* language;
    const char* line;
  };
  const Case cases[] = {
      {0, "English", "No stars this time. Try again!"},
      {5, "English", "A good start!"},
      {20, "English", "Nice run!"},
      {95, "English", "Great run!"},
      {100, "English", "Stellar run!"},
      {20, "German", "Schöner Lauf!"},
      {0, "Japanese", "今回は星なし。もう一度！"},
      {5, "", "A good start!"},  // before a language is chosen: English, as the board's titles
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " " + c.language);
    // Set before the game ends, because the line is picked when the results are filled in.
    app_->store().set_string("Language", c.language);
    games().StartBird();
    games().Bird_Go();
    games().howmuch = c.score;
    games().GameOver(true);
    EXPECT_EQ(label_of(result_line_label()), c.line);
    slots().mainMenu->ExitResults();
  }
}

// Every trophy change of the selected Tovaker brings 10 pass tokens besides
// the match's own. The board names them "RANK UP" on a line of their own only
// when the rank did go up (it used to after every match, also after 0 points),
// and that line says exactly the tokens credited beyond the match's own, also
// when the credit crosses into the next tier.
TEST_F(WholeGame, TheRankUpLineShowsOnlyWhenTheRankRose) {
  struct Case {
    const char* name;
    int score;
    int cups;   // the selected Tovaker's trophies before the match
    int rank;   // and its rank then (0: not worked out yet)
    int token;  // the pass's tokens toward the next tier before the match
    const char* language;
    bool rank_up;
  };
  const Case cases[] = {
      {"nothing scored", 0, 8, 1, 0, "English", false},
      {"trophies within the rank", 10, 20, 3, 0, "English", false},
      {"trophies lifting the rank", 10, 8, 1, 0, "English", true},
      {"a first rank worked out, still 1", 5, 0, 0, 0, "English", false},
      {"a flight crossing a tier and a rank", 40, 2, 1, 70, "Russian", true},
      {"a flight crossing a tier only", 40, 20, 3, 70, "Russian", false},
      {"in Japanese", 25, 35, 4, 3, "Japanese", true},
  };
  ASSERT_NE(slots().mainMenu->rankupline, nullptr);
  MainShop& shop = *slots().knifeshop.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileStore& store = app_->store();
    store.set_string("Language", c.language);
    store.set_int("Tier", 0);
    // The tokens are set close to the tier's limit in two rows. A score of 40 brings 8 of its own
    // and 10 for the trophies: 70 + 18 = 88, past the 75 that a tier takes.
    store.set_int("Token", c.token);
    Tovakers* selected = nullptr;
    // A pointer into the shop's list and not a copy, because the trophies and the rank written
    // below must be the ones the match will read.
    for (Tovakers& t : shop.knifelist)
      if (t.choosen) selected = &t;
    ASSERT_NE(selected, nullptr);
    selected->cups = c.cups;
    selected->rank = c.rank;
    // The total over the tiers is compared, not "Token" itself, which starts again when a tier is
    // crossed and would make the difference wrong in just those rows.
    const std::int64_t before = pass_tokens_earned(store);
    show(slots().mainMenu->Resultssimpan);
    games().StartBird();
    games().Bird_Go();
    games().howmuch = c.score;
    games().GameOver(true);
    const std::int64_t credited = pass_tokens_earned(store) - before;
    const int own = std::stoi(label_of(slots().mainMenu->tokenmatch));
    // One token for five points, in whole numbers: 40 gives 8 and 25 gives 5.
    EXPECT_EQ(own, c.score / 5);
    EXPECT_EQ(credited - own, 10) << "the selected Tovaker's trophy change brings 10";
    SceneObject* bonus = slots().mainMenu->rankupline;
    // A rank that goes from 0, not worked out yet, to 1 is not a rise, so the fourth row expects
    // no line although its stored rank changes.
    EXPECT_EQ(bonus->active_self(), c.rank_up);
    if (c.rank_up) {
      EXPECT_EQ(label_of(bonus), rank_bonus_text(10, c.language));
    }
    if (c.token + credited >= 75) {
      EXPECT_GE(store.get_int("Tier"), 1) << "it crossed a tier";
    }
    slots().mainMenu->ExitResults();
  }
}

TEST(ResultLines, TheRankBonusLineSaysItsTokensInEveryLanguage) {
  EXPECT_EQ(rank_bonus_text(10, "English"), "+10 RANK UP");
  EXPECT_EQ(rank_bonus_text(10, "Japanese"), "+10 ランクアップ");
  // Another amount as well as an unknown language, so a line with a fixed 10 in it would be caught
  // here.
  EXPECT_EQ(rank_bonus_text(20, "Klingon"), "+20 RANK UP") << "English outside the 13";
  for (std::string_view language : kLanguages)
    EXPECT_NE(rank_bonus_text(10, std::string(language)).find("10"), std::string::npos) << language;
}

TEST(ResultLines, EveryBandSpeaksAllThirteenLanguages) {
  std::vector<const LocalizedText*> seen;
  // The scores stand on both sides of each border: up to 0, 1 to 19, 20 to 49, 50 to 99, and 100
  // or more. Negative scores share the line for nothing scored, and a very large one still has a
  // line.
  for (int score : {-3, 0, 1, 19, 20, 49, 50, 99, 100, 1 << 30}) {
    const LocalizedText& line = result_line(score);
    for (const char* text : line.texts) EXPECT_TRUE(text && *text) << score;
    // Bands are told apart by the address of their text, so result_line must give back a reference
    // to lasting data; two scores in one band give the same address.
    if (std::find(seen.begin(), seen.end(), &line) == seen.end()) seen.push_back(&line);
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(WholeGame, PlayAgainPreparesTheSameGameAtOnce) {
  for (int mode : {1, 0}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    // The stored mode picks the game that SimulationStart prepares, 1 for flying and 0 for
    // jumping, and PlayAgain has to come back to the same one.
    app_->store().set_int("PlayMode", mode);
    slots().mainMenu->SimulationStart();
    // A few frames let the match start get as far as the ready screen before the start button is
    // pressed.
    app_->advance_frames(12);
    if (mode == 1) {
      games().Bird_Go();
      games().howmuch = 10;
      games().GameOver(true);
    } else {
      games().Jump_Go();
      games().GameOver(false);
    }
    slots().mainMenu->PlayAgain();
    EXPECT_FALSE(games().game_over());
    EXPECT_TRUE(games().playing());
    EXPECT_FALSE(shown(games().GameOver_Pan));
    EXPECT_TRUE(shown(slots().mainMenu->Resultssimpan));
    EXPECT_FALSE(shown(slots().mainMenu->mainmenupan));
    EXPECT_TRUE(shown(mode == 1 ? games().Bird_Pan : games().Jump_Pan));
    EXPECT_FALSE(shown(mode == 1 ? games().Jump_Pan : games().Bird_Pan));
    EXPECT_TRUE(shown(mode == 1 ? games().Bird_Btn : games().Jump_Btn));
    EXPECT_EQ(games().howmuch, 0) << "a fresh score";
    EXPECT_EQ(label_of(games().score), "0");
    // The game just prepared is ended so that ExitResults leaves from a finished match and the
    // next mode starts clean.
    games().GameOver(mode == 1);
    slots().mainMenu->ExitResults();
  }
  // Not from a running game: it would throw the game away unpaid.
  slots().mainMenu->SimulationStart();
  app_->advance_frames(12);
  games().Bird_Go();
  slots().mainMenu->PlayAgain();
  EXPECT_TRUE(games().playing());
  EXPECT_FALSE(shown(games().Bird_Btn)) << "the running game goes on";
}

}  // namespace
}  // namespace plonky

// ---------------------------------------------------------------- a first match

namespace plonky {
namespace {

// The how-to-play of the ready screen: what it says and shows for each game
// and hand, once per game, remembered in the store.
TEST(FirstMatch, TheHowToPlayShowsTheHandThePlayerHasOncePerGame) {
  using S = InputState::Steering;
  // A flying player with a tilting phone is told to hold the screen, not to tilt it: the same hand
  // gives a different hint in each game.
  struct Case {
    bool flying;
    S how;
    const char* text;
    const char* picture;
  };
  const Case cases[] = {
      {false, S::Keys, "hint.jump.keys", "HintArrowKeys"}, {false, S::Tilt, "hint.jump.tilt", "HintTiltPhone"},
      {false, S::Stick, "hint.jump.stick", "HintStick"},   {true, S::Keys, "hint.fly.keys", "HintHoldKey"},
      {true, S::Tilt, "hint.fly.touch", "HintHoldScreen"}, {true, S::Stick, "hint.fly.pad", "HintHoldPad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Arcade a;
    MiniGameManager& g = a.games();
    a.input.steering = c.how;
    auto prepare = [&](bool flying) { flying ? g.StartBird() : g.StartJump(); };
    auto start = [&](bool flying) { flying ? g.Bird_Go() : g.Jump_Go(); };
    prepare(c.flying);
    ASSERT_TRUE(shown(g.Hint_Pan));
    EXPECT_EQ(label_of(g.Hint_Text), std::string(text(c.text).english()));
    EXPECT_EQ(g.Hint_Picture->image->picture, c.picture);
    EXPECT_EQ(g.Hint_Picture->animation->played.back(), c.flying ? "hintpress" : "hintrock");
    a.frames(10);
    EXPECT_TRUE(shown(g.Hint_Pan)) << "it waits with the ready screen";
    start(c.flying);
    EXPECT_FALSE(shown(g.Hint_Pan)) << "the game began";
    // Each game has a mark of its own in the one stored number, 1 for jumping and 2 for flying.
    // That is why having seen one hint does not hide the other.
    EXPECT_EQ(a.store().get_int(MiniGameManager::kHintsKey), c.flying ? 2 : 1);
    g.GameOver(c.flying);
    g.ExitGame();
    prepare(c.flying);
    EXPECT_FALSE(shown(g.Hint_Pan)) << "once only";
    g.ExitGame();
    // The other game's hint has to appear although this store already holds the first game's mark.
    prepare(!c.flying);
    EXPECT_TRUE(shown(g.Hint_Pan)) << "the other game has its own";
    g.ExitGame();
    EXPECT_FALSE(shown(g.Hint_Pan)) << "leaving puts it away";
  }
}

TEST(FirstMatch, AHintLeftBeforeTheStartIsShownAgain) {
  Arcade a;
  MiniGameManager& g = a.games();
  g.StartJump();
  ASSERT_TRUE(shown(g.Hint_Pan));
  g.ExitGame();  // left from the ready screen: never played
  // The mark is written by the start button and not when the hint is shown, so leaving the ready
  // screen keeps the hint for next time.
  EXPECT_EQ(a.store().get_int(MiniGameManager::kHintsKey), 0);
  g.StartJump();
  EXPECT_TRUE(shown(g.Hint_Pan));
}

TEST(FirstMatch, TheHintSpeaksThePlayersLanguage) {
  Arcade a;
  // The language has to be in the store before StartBird, which is where the hint's text is filled
  // in.
  a.store().set_string("Language", "Japanese");
  a.games().StartBird();
  EXPECT_EQ(label_of(a.games().Hint_Text), std::string(*text("hint.fly.keys").pick("Japanese")));
}

// The ready screen shows the start ground and the level above it, the camera
// does not climb while it waits, and the start button scores nothing.
TEST(FirstMatch, TheReadyScreenShowsTheLevelAndTheStartScoresNothing) {
  for (std::uint64_t seed : {1u, 5u, 9u, 5020u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Arcade a(seed);
    MiniGameManager& g = a.games();
    g.StartJump();
    float highest_camera = -1e9f;
    for (int i = 0; i < 4 * 60; ++i) {
      a.frames(1);
      // The highest point over the whole four seconds is kept, since a camera that rose with a hop
      // and came back would look right at the end.
      highest_camera = std::max(highest_camera, g.Camera_Jump->world_position().y);
    }
    const Vec3 camera = g.Camera_Jump->world_position();
    EXPECT_EQ(highest_camera, t::kGameCamera.y) << "the camera waits where it starts";
    const float view_bottom = camera.y - t::kViewHalfHeight, view_top = camera.y + t::kViewHalfHeight;
    const float ground = g.Start_Platform->world_position().y;
    EXPECT_GT(ground, view_bottom + 1) << "the start ground is in view";
    int in_view = 0;
    // Half a unit is taken off the top so that a platform just peeping into the view does not
    // count.
    for (SceneObject* p : a.platforms())
      if (p->world_position().y < view_top - 0.5f) ++in_view;
    EXPECT_GE(in_view, 2) << "and platforms above it";
    g.Jump_Go();
    a.frames(1);
    EXPECT_LE(a.control().height_doodle, 1) << "pressing start is worth nothing";
  }
}

// A short press of a key in the first moments lands back on the ground: the
// first seconds cannot end the game.
TEST(FirstMatch, AShortFirstInputDoesNotEndTheGame) {
  for (float tilt : {-1.f, -0.4f, 0.4f, 1.f}) {
    for (std::uint64_t seed : {2u, 4u, 6u}) {
      SCOPED_TRACE("tilt " + std::to_string(tilt) + " seed " + std::to_string(seed));
      Arcade a(seed);
      a.games().StartJump();
      a.seconds(1);
      a.games().Jump_Go();
      a.frames(10);
      a.input.tilt_x = tilt;  // 0.15 s
      // Nine frames at 60 a second. A full tilt moves the player at 30 units a second, so about
      // 4.5 to the side, and a tilt of 0.4 about 1.8; from there it has to find ground again
      // without further steering.
      a.frames(9);
      a.input.tilt_x = 0;
      a.seconds(5);
      EXPECT_FALSE(a.games().game_over());
    }
  }
}

// A one-use platform used up is replaced above, so the count in play holds.
TEST(Density, ACloudUsedUpIsReplacedAbove) {
  Arcade a;
  a.bare_jump_field();
  // The field was cleared above, so a level is made again to give the replacement something to
  // come on top of.
  a.generator().GenerateLevel(t::kNumberOfPlatforms);
  const std::size_t before = a.platforms().size();
  const float top = a.generator().spawn_position().y;
  SceneObject& cloud = a.place(a.generator().point_prefab, {0, 2, 0});
  SceneObject& player = *a.games().Jump_Player;
  cloud.get<Doodle_Platform>()->on_collision_enter(Contact{&player, 0, -3});
  EXPECT_TRUE(cloud.destroyed());
  EXPECT_EQ(a.platforms().size(), before + 1) << "the placed cloud went, one came above";
  EXPECT_GT(a.generator().spawn_position().y, top);
}

// ---------------------------------------------------------------- deaths that read

TEST(Deaths, AHitFreezesTheFieldFlashesAndThenTheCardComes) {
  Arcade a;
  MiniGameManager& g = a.games();
  g.StartBird();
  a.frames(1);
  g.Bird_Go();
  // The wait is long enough for a pipe to come and shorter than the hover, so nothing can hit the
  // player before the test ends the game itself.
  a.seconds(1.5);  // hovering, with the first pipe on its way
  ASSERT_FALSE(g.game_over());
  ASSERT_GT(g.PipeSpawner->child_count(), 0u);
  const Vec3 camera = g.Camera_Bird->position;
  std::vector<std::pair<SceneObject::Id, float>> pipes;
  for (SceneObject* p : g.PipeSpawner->children()) pipes.push_back({p->id(), p->position.x});
  g.GameOver(true);
  a.frames(3);
  EXPECT_TRUE(shown(g.Hit_Flash)) << "the contact is marked";
  EXPECT_NE(g.Camera_Bird->position, camera) << "the view shakes";
  EXPECT_FALSE(shown(g.GameOver_Pan));
  // Three frames, or 0.05 s, have already passed, so this stops 0.1 s before the card is due. The
  // 0.25 s further down then goes 0.15 s past it.
  a.seconds(t::kDeathPause - 0.15);
  for (auto [id, x] : pipes) {
    ASSERT_NE(a.scene().get(id), nullptr) << "the pipes are still there";
    // Exact equality, since a frozen pipe is not moved at all. They are looked up by id because a
    // pipe that had been removed would leave nothing to point to.
    EXPECT_EQ(a.scene().get(id)->position.x, x) << "and still";
    EXPECT_TRUE(a.scene().get(id)->active_in_hierarchy());
  }
  EXPECT_FALSE(shown(g.GameOver_Pan));
  a.seconds(0.25);
  EXPECT_TRUE(shown(g.GameOver_Pan));
  EXPECT_EQ(g.GameOver_Pan->animation->played.back(), "gameoverin") << "it slides in";
  EXPECT_FALSE(shown(g.Hit_Flash));
  // The shake must end exactly where it began; an offset left over would add up from game to game.
  EXPECT_EQ(g.Camera_Bird->position, camera) << "the view is back in place";
  // The next game clears the frozen field and moves again.
  g.ExitGame();
  g.StartBird();
  EXPECT_EQ(g.PipeSpawner->child_count(), 0u);
}

TEST(Deaths, AFallShowsTheCardAtOnce) {
  Arcade a;
  MiniGameManager& g = a.games();
  g.StartJump();
  g.Jump_Go();
  g.GameOver(false);
  a.frames(1);
  EXPECT_TRUE(shown(g.GameOver_Pan));
  EXPECT_FALSE(shown(g.Hit_Flash));
}

// The card keeps clear of where the player went down.
TEST(Deaths, TheCardLeavesThePlaceOfDeathVisible) {
  struct Case {
    float y;         // the player's height in the view, from its centre
    bool card_low;   // the card sits at the bottom
  };
  for (const Case c : {Case{5.5f, true}, Case{1.0f, true}, Case{-1.5f, false}, Case{-6.5f, false}}) {
    SCOPED_TRACE(c.y);
    Arcade a;
    MiniGameManager& g = a.games();
    g.StartBird();
    g.Bird_Go();
    // The height is set relative to the camera, so the row's numbers mean places in the view:
    // above its middle the card goes to the bottom, below it to the top.
    g.Bird_Player->position.y = g.Camera_Bird->world_position().y + c.y;
    g.GameOver(true);
    a.seconds(t::kDeathPause + 0.1);
    ASSERT_TRUE(shown(g.GameOver_Pan));
    const Anchors& an = *g.GameOver_Pan->anchors;
    EXPECT_EQ(an.min.y, c.card_low ? 0.0f : 1.0f);
    // The card's rectangle on the canvas (y up from the bottom) and the player's place.
    const float card_h = g.GameOver_Pan->rect->size.y;
    // The offset is counted from the edge the card is anchored to. At the bottom it is the lower
    // edge itself; at the top the card's own height has to be taken off as well.
    const float card_lo = c.card_low ? an.offset.y : t::kScreenHeightPx + an.offset.y - card_h;
    // From world units to pixels: the view's full height, twice kViewHalfHeight, fills
    // kScreenHeightPx, and the centre of the view lies at half of it.
    const float player = t::kScreenHeightPx * 0.5f + c.y * t::kScreenHeightPx / (2 * t::kViewHalfHeight);
    const float model = 70;  // half the Tovaker's height in pixels
    // The model, 70 pixels to either side of its middle, must lie wholly above the card or wholly
    // below it.
    EXPECT_TRUE(player - model > card_lo + card_h || player + model < card_lo) << "player at " << player;
  }
}

TEST(Deaths, TheCeilingHangsBelowTheHud) {
  Arcade a;
  SceneObject* ceiling = a.games().Bird_Pan->find_child("Ceiling");
  ASSERT_NE(ceiling, nullptr);
  const float view_top = t::kGameCamera.y + t::kViewHalfHeight;
  // The lower face of the ceiling, half its thickness below its centre, is what the player bumps
  // into, so the room for the HUD is measured down to there.
  const float edge = ceiling->position.y - ceiling->get<Collider2D>()->size.y * 0.5f;
  EXPECT_NEAR(view_top - edge, t::kHudTop + t::kBoundThickness, 1e-4);
  // 252 of 1920 pixels: below the score plate (55 + 170) and the pause button (30 + 130).
  EXPECT_GT((view_top - edge) * t::kScreenHeightPx / (2 * t::kViewHalfHeight), 225.0f);
}

// ---------------------------------------------------------------- a gentler start

TEST(GentleStart, TheFirstPipesOpenWideAndNarrowToTheStandardGap) {
  EXPECT_EQ(t::pipe_gap_at(0), t::kPipeGapFirst);
  EXPECT_EQ(t::pipe_gap_at(-1), t::kPipeGapFirst);
  EXPECT_EQ(t::pipe_gap_at(t::kPipeGapEasySeconds), t::kPipeGap);
  EXPECT_EQ(t::pipe_gap_at(1e6f), t::kPipeGap);
  EXPECT_GT(t::pipe_gap_at(t::kPipeGapEasySeconds - 0.01f), t::kPipeGap) << "it closes in, then meets it";
  EXPECT_LT(t::pipe_gap_at(t::kPipeGapEasySeconds - 0.01f), t::kPipeGap + 0.01f) << "with no jump";
  // The opening must shrink at each whole second on the way. Together with the checks around the
  // end of the easy time, this rules out steps and flat stretches there.
  for (float s = 0; s < t::kPipeGapEasySeconds; s += 1) EXPECT_GT(t::pipe_gap_at(s), t::pipe_gap_at(s + 1));

  Arcade a;
  MiniGameManager& g = a.games();
  g.StartBird();
  a.frames(1);
  g.Bird_Go();
  // A hidden player cannot hit anything, so the field runs on for the 40 seconds that it takes to
  // see the wide pipes and the standard ones.
  g.Bird_Player->set_active(false);  // out of the way: the pipes go on by
  std::vector<float> gaps;
  for (int i = 0; i < 40 * 60; ++i) {
    const std::size_t before = g.PipeSpawner->child_count();
    a.frames(1);
    if (g.PipeSpawner->child_count() > before) {
      SceneObject* pipe = g.PipeSpawner->child(g.PipeSpawner->child_count() - 1);
      const float top = pipe->find_child("Top")->position.y, bottom = pipe->find_child("Bottom")->position.y;
      // Both pictures are placed by their centres and are kPipeLength long. Half a length of each
      // lies between the centres, one whole length together, and what remains is the opening.
      const float opening = top - bottom - t::kPipeLength;
      gaps.push_back(opening);
      // The solids and the scoring area follow the pictures.
      std::vector<float> solids;
      for (const auto& b : pipe->behaviours())
        if (auto* c = dynamic_cast<Collider2D*>(b.get())) solids.push_back(c->offset.y);
      ASSERT_EQ(solids.size(), 2u);
      EXPECT_FLOAT_EQ(solids[0], top);
      EXPECT_FLOAT_EQ(solids[1], bottom);
      // The trigger is shorter than the opening by the margin at both ends, so it has to be sized
      // again along with each gap.
      EXPECT_FLOAT_EQ(pipe->find_child("Gap")->get<Collider2D>()->size.y, opening - 2 * t::kGapTriggerMargin);
    }
    if (g.game_over()) break;
  }
  ASSERT_GE(gaps.size(), 12u);
  // The first opening may be up to 0.1 under the widest one, as the gap has begun to close by the
  // time a pipe comes.
  EXPECT_NEAR(gaps.front(), t::kPipeGapFirst, 0.1f);
  EXPECT_GT(gaps[2], t::kPipeGap + 0.5f) << "the first three are wide";
  EXPECT_NEAR(gaps.back(), t::kPipeGap, 1e-3) << "later ones are the standard gap";
}

}  // namespace
}  // namespace plonky
