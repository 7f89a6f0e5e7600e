// Scripted players of both mini-games: a steering program that knows
// everything at once, and a player that acts 0.2 s late on what the screen
// shows, as a person does. Both play the match screens alone, on a small field
// with its own engine and physics world.
//
// The figures (scores over 25 seeds for each player and game) are printed by
// Figures.ScoresOverTwentyFiveSeeds; run it alone to read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "minigames/Doodle_Control.h"
#include "minigames/Doodle_Platform.h"
#include "minigames/GameTuning.h"
#include "minigames/LevelGenerator.h"
#include "minigames/MiniGameManager.h"
#include "platform/Physics2D.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "scene/MatchScene.h"

namespace plonky {
namespace {

namespace t = tuning;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kReactionFrames = 12;  // 0.2 s at 60 frames a second

class Field {
 public:
  explicit Field(std::uint64_t seed) : random_(seed) {
    services_.random = &random_;
    services_.store = &store_;
    services_.log = &log_;
    services_.config = &config_;
    services_.input = &input;
    slots().reset_all();
    engine_ = std::make_unique<Engine>(services_, [](Scene& s) {
      s.create("Game");
      build_match_screens(s, s.create("Canvas"));
    });
    world_ = std::make_unique<Physics2D>(engine_->scene());
    engine_->set_physics(world_.get());
    engine_->boot();
    engine_->scene().find("/Canvas/Results")->set_active(true);
  }
  ~Field() {
    engine_->set_physics(nullptr);
    world_.reset();
    engine_.reset();
    slots().reset_all();
  }
  MiniGameManager& games() { return *slots().miniGameManager.get(); }
  void frame() { engine_->frame(kFrame); }

  InputState input;

 private:
  Log log_;
  Random random_;
  MemoryProfileStore store_;
  Config config_;
  Services services_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Physics2D> world_;
};

// What is on screen in one frame: the player, the camera and the things in view.
struct Thing {
  Vec3 at;
  bool breaking = false;  // a brick platform (it looks different)
  bool boost = false;
};
struct Seen {
  Vec3 me;
  Vec3 camera;
  std::vector<Thing> things;
};

bool in_view(Vec3 p, Vec3 camera, float margin) {
  return std::fabs(p.x - camera.x) <= t::kViewHalfWidth + margin &&
         std::fabs(p.y - camera.y) <= t::kViewHalfHeight + margin;
}

Seen look(MiniGameManager& g, bool flying) {
  Seen s;
  SceneObject* player = flying ? g.Bird_Player : g.Jump_Player;
  SceneObject* camera = flying ? g.Camera_Bird : g.Camera_Jump;
  s.me = player->world_position();
  s.camera = camera->world_position();
  if (flying) {
    for (SceneObject* p : g.PipeSpawner->children())
      if (in_view(p->world_position(), s.camera, t::kPipeWidth)) s.things.push_back({p->world_position()});
  } else {
    std::vector<SceneObject*> ps = g.levelGenerator->object().children();
    for (SceneObject* p : ps) {
      if (!p->active_in_hierarchy() || !in_view(p->world_position(), s.camera, 0)) continue;
      const auto* d = p->get<Doodle_Platform>();
      s.things.push_back({p->world_position(), d && d->death_plat, d && d->jumpForce == t::kBoostJumpForce});
    }
  }
  return s;
}

// ---------------------------------------------------------------- flying

// Holds while low enough under the next gap's centre that the rise and the
// coast after letting go end near it: `y` is where it believes it is, `pipes`
// what it sees.
bool fly_decision(Vec3 me, const std::vector<Thing>& pipes) {
  float target = t::kGameCamera.y;
  float nearest = 1e9f;
  for (const Thing& p : pipes) {
    if (p.at.x + t::kPipeWidth * 0.5f + t::kFlyPlayerRadius < me.x || p.at.x > nearest) continue;
    nearest = p.at.x;
    target = p.at.y;
  }
  const float climb = t::kFlyVelocity * t::kFlyVelocity / (2 * t::kGravity * t::kFlyGravityScale);
  return me.y + climb < target + climb / 2;
}

struct FlyResult {
  int score = 0;
  int pipes_passed = 0;
  bool ended = false;  // it crashed before the time was up
};

// The steering program: sees everything as it is, this very frame.
// The delayed player: decides on the screen of 0.2 s ago, its own speed read
// from two of those frames, and its hand follows the decision 0.2 s late.
FlyResult play_flying(std::uint64_t seed, bool delayed, double seconds_cap) {
  Field f(seed);
  MiniGameManager& g = f.games();
  g.StartBird();
  f.frame();
  g.Bird_Go();
  std::deque<Seen> memory;
  FlyResult r;
  const int frames = static_cast<int>(seconds_cap * 60);
  for (int i = 0; i < frames && !g.game_over(); ++i) {
    Seen now = look(g, true);
    memory.push_back(now);
    if (memory.size() > kReactionFrames + 4) memory.pop_front();
    if (!delayed) {
      f.input.primary_held = fly_decision(now.me, now.things);
    } else if (memory.size() > kReactionFrames + 3) {
      // What it saw 0.2 s ago, carried on by the motion it saw then (read from
      // four frames, as the physics moves it every 0.02 s, not every frame).
      const Seen& then = memory[memory.size() - 1 - kReactionFrames];
      const Seen& before = memory[memory.size() - 4 - kReactionFrames];
      const float vy = static_cast<float>((then.me.y - before.me.y) / (3 * kFrame));
      Vec3 guess = then.me;
      guess.y += vy * kReactionFrames * static_cast<float>(kFrame);
      f.input.primary_held = fly_decision(guess, then.things);
    }
    f.frame();
  }
  r.score = g.howmuch;
  r.pipes_passed = g.howmuch / 5;
  r.ended = g.game_over();
  return r;
}

// ---------------------------------------------------------------- jumping

float wrap_dx(float dx, bool knows_wrap) {
  if (!knows_wrap) return dx;
  const float w = 2 * t::kViewHalfWidth;
  if (dx > w / 2) dx -= w;
  if (dx < -w / 2) dx += w;
  return dx;
}

// Steers toward the lowest platform above that this bounce still reaches, or,
// coming down, toward the highest one below its feet.
// `gain`: tilt in g for each unit of distance (a late hand must be gentle, or
// it overshoots: at 1 g the player crosses the field in 0.3 s).
float jump_decision(Vec3 me, float vy, const std::vector<Thing>& platforms, bool knows_wrap, float gain) {
  const float g = t::kGravity * t::kJumpGravityScale;
  const float feet = me.y - t::kJumpPlayerRadius;
  const float apex = feet + (vy > 0 ? vy * vy / (2 * g) : 0);
  const Thing* target = nullptr;
  for (const Thing& p : platforms) {
    if (p.breaking) continue;
    const float top = p.at.y + t::kPlatformHeight / 2;
    if (vy > 0 && top > feet && top < apex - 0.3f && (!target || p.at.y < target->at.y)) target = &p;
  }
  if (!target)
    for (const Thing& p : platforms) {
      if (p.breaking) continue;
      const float top = p.at.y + t::kPlatformHeight / 2;
      if (top <= feet && (!target || p.at.y > target->at.y)) target = &p;
    }
  const float dx = target ? wrap_dx(target->at.x - me.x, knows_wrap) : 0;
  return std::clamp(dx * gain, -1.0f, 1.0f);
}

int play_jumping(std::uint64_t seed, bool delayed, double seconds_cap, bool* ended = nullptr) {
  Field f(seed);
  MiniGameManager& g = f.games();
  g.StartJump();
  for (int i = 0; i < 30; ++i) f.frame();
  g.Jump_Go();
  std::deque<Seen> memory;
  const int frames = static_cast<int>(seconds_cap * 60);
  for (int i = 0; i < frames && !g.game_over(); ++i) {
    Seen now = look(g, false);
    memory.push_back(now);
    if (memory.size() > kReactionFrames + 4) memory.pop_front();
    if (!delayed) {
      const float vy = g.Jump_Player->get<Rigidbody2D>()->velocity.y;
      f.input.tilt_x = jump_decision(now.me, vy, now.things, true, 0.5f);
    } else if (memory.size() > kReactionFrames + 3) {
      const Seen& then = memory[memory.size() - 1 - kReactionFrames];
      const Seen& before = memory[memory.size() - 4 - kReactionFrames];
      const float vy = static_cast<float>((then.me.y - before.me.y) / (3 * kFrame));
      f.input.tilt_x = jump_decision(then.me, vy, then.things, false, 0.15f);
    }
    f.frame();
  }
  if (ended) *ended = g.game_over();
  return g.Jump_Player->get<Doodle_Control>()->height_doodle;
}

int median(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A person reacting 0.2 s late on what the screen shows gets through the first
// three pipes on most seeds.
TEST(Learnable, AReactionDelayedPlayerPassesTheFirstThreePipesOnMostSeeds) {
  int made_it = 0;
  for (std::uint64_t seed = 1; seed <= 25; ++seed) {
    // Long enough for three pipes to come and go by; the run can stop there.
    const FlyResult r = play_flying(seed, /*delayed=*/true, 3 * t::kPipeInterval + 6);
    if (r.pipes_passed >= 3) ++made_it;
  }
  RecordProperty("delayed_first_three", std::to_string(made_it) + " of 25");
  EXPECT_GE(made_it, 18) << made_it << " of 25 seeds";
}

// The figures: median score (and the spread) of each player in each game over
// 25 seeds, a game capped at 60 s. Run alone:
//   plonky_tests --gtest_also_run_disabled_tests --gtest_filter='Figures.*'
TEST(Figures, DISABLED_ScoresOverTwentyFiveSeeds) {
  struct Row {
    const char* name;
    std::vector<int> scores;
    int passed_three = 0;
    int ended = 0;  // games lost before the 60 s were up
  };
  Row rows[] = {{"flying, steering program", {}}, {"flying, 0.2 s reaction", {}},
                {"jumping, steering program", {}}, {"jumping, 0.2 s reaction", {}}};
  const char* first = std::getenv("PLONKY_FIGURES_FIRST_SEED");  // other seeds than the tests'
  const std::uint64_t from = first ? std::strtoull(first, nullptr, 10) : 1;
  for (std::uint64_t seed = from; seed < from + 25; ++seed) {
    for (int delayed = 0; delayed < 2; ++delayed) {
      const FlyResult fly = play_flying(seed, delayed != 0, 60);
      rows[delayed].scores.push_back(fly.score);
      if (fly.pipes_passed >= 3) ++rows[delayed].passed_three;
      rows[delayed].ended += fly.ended;
      bool fell = false;
      rows[2 + delayed].scores.push_back(play_jumping(seed, delayed != 0, 60, &fell));
      rows[2 + delayed].ended += fell;
    }
  }
  for (const Row& r : rows) {
    std::printf("%-28s lost %2d of 25  median %5d  min %5d  max %5d", r.name, r.ended, median(r.scores),
                *std::min_element(r.scores.begin(), r.scores.end()),
                *std::max_element(r.scores.begin(), r.scores.end()));
    if (std::string(r.name).rfind("flying", 0) == 0) std::printf("  first three pipes on %d of 25", r.passed_three);
    std::printf("\n  scores:");
    for (int s : r.scores) std::printf(" %d", s);
    std::printf("\n");
  }
}

}  // namespace
}  // namespace plonky
