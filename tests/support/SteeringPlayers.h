#pragma once
// Scripted players of both mini-games, shared by the players' tests and the
// figures benchmark: a steering program that knows everything at once, and a
// player that acts on what the screen showed some frames ago, as a person
// does (12 frames is 0.2 s at 60 frames a second, 21 frames 0.35 s). Both play
// the match screens alone (tests/support/GameField.h), at fixed 1/60 s frames.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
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
#include "tests/support/GameField.h"

namespace plonky::testing_support {

inline constexpr double kPlayerFrame = 1.0 / 60.0;
inline constexpr int kQuickReaction = 12;  // 0.2 s
inline constexpr int kSlowReaction = 21;   // 0.35 s

// What is on screen in one frame: the player, the camera and the things in view.
struct Thing {
  Vec3 at;
  bool breaking = false;  // a brick platform (it looks different)
  bool boost = false;
  float gap = tuning::kPipeGap;  // a pipe's opening
};
struct Seen {
  Vec3 me;
  Vec3 camera;
  std::vector<Thing> things;
};

inline bool in_view(Vec3 p, Vec3 camera, float margin) {
  return std::fabs(p.x - camera.x) <= tuning::kViewHalfWidth + margin &&
         std::fabs(p.y - camera.y) <= tuning::kViewHalfHeight + margin;
}

inline Seen look(MiniGameManager& g, bool flying) {
  namespace t = tuning;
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
// coast after letting go end near it.
inline bool fly_decision(Vec3 me, const std::vector<Thing>& pipes) {
  namespace t = tuning;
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

// `delay` 0: the steering program, which sees this very frame. Otherwise the
// player decides on the screen of `delay` frames ago, its own speed read from
// a few of those frames and carried on to now, and its hand follows then.
inline FlyResult play_flying(std::uint64_t seed, int delay, double seconds_cap) {
  GameField f(seed);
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
    if (memory.size() > static_cast<std::size_t>(delay) + 4) memory.pop_front();
    if (delay == 0) {
      f.input.primary_held = fly_decision(now.me, now.things);
    } else if (memory.size() > static_cast<std::size_t>(delay) + 3) {
      // Read from four frames: the physics moves it every 0.02 s, not every frame.
      const Seen& then = memory[memory.size() - 1 - static_cast<std::size_t>(delay)];
      const Seen& before = memory[memory.size() - 4 - static_cast<std::size_t>(delay)];
      const float vy = static_cast<float>((then.me.y - before.me.y) / (3 * kPlayerFrame));
      Vec3 guess = then.me;
      guess.y += vy * static_cast<float>(delay * kPlayerFrame);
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

inline float wrap_dx(float dx, bool knows_wrap) {
  if (!knows_wrap) return dx;
  const float w = 2 * tuning::kViewHalfWidth;
  if (dx > w / 2) dx -= w;
  if (dx < -w / 2) dx += w;
  return dx;
}

// Steers toward the lowest platform above that this bounce still reaches, or,
// coming down, toward the highest one below its feet. `gain`: tilt in g for
// each unit of distance (a late hand must be gentle, or it overshoots: at 1 g
// the player crosses the field in 0.3 s).
inline float jump_decision(Vec3 me, float vy, const std::vector<Thing>& platforms, bool knows_wrap, float gain) {
  namespace t = tuning;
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

struct JumpResult {
  int score = 0;
  bool passed_three = false;  // it rose above the third platform of the level
  bool ended = false;         // it fell before the time was up
};

inline JumpResult play_jumping(std::uint64_t seed, int delay, double seconds_cap) {
  namespace t = tuning;
  GameField f(seed);
  MiniGameManager& g = f.games();
  g.StartJump();
  for (int i = 0; i < 30; ++i) f.frame();
  g.Jump_Go();
  std::vector<float> heights;
  for (SceneObject* p : g.levelGenerator->object().children())
    if (p->name != "platform") heights.push_back(p->world_position().y);
  std::sort(heights.begin(), heights.end());
  const float third = heights.size() >= 3 ? heights[2] : 1e9f;
  float highest = -1e9f;
  std::deque<Seen> memory;
  const int frames = static_cast<int>(seconds_cap * 60);
  for (int i = 0; i < frames && !g.game_over(); ++i) {
    Seen now = look(g, false);
    highest = std::max(highest, now.me.y - t::kJumpPlayerRadius);
    memory.push_back(now);
    if (memory.size() > static_cast<std::size_t>(delay) + 4) memory.pop_front();
    if (delay == 0) {
      const float vy = g.Jump_Player->get<Rigidbody2D>()->velocity.y;
      f.input.tilt_x = jump_decision(now.me, vy, now.things, true, 0.5f);
    } else if (memory.size() > static_cast<std::size_t>(delay) + 3) {
      const Seen& then = memory[memory.size() - 1 - static_cast<std::size_t>(delay)];
      const Seen& before = memory[memory.size() - 4 - static_cast<std::size_t>(delay)];
      const float vy = static_cast<float>((then.me.y - before.me.y) / (3 * kPlayerFrame));
      f.input.tilt_x = jump_decision(then.me, vy, then.things, false, 0.15f);
    }
    f.frame();
  }
  JumpResult r;
  r.score = g.Jump_Player->get<Doodle_Control>()->height_doodle;
  r.passed_three = highest > third + t::kPlatformHeight / 2;
  r.ended = g.game_over();
  return r;
}

inline int median_of(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace plonky::testing_support
