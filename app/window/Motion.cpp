/*
 * Turns the clips played on scene objects into poses over time, and runs the particle effects. A
 * clip is stored as one tween under the object's id; working out a pose only reads that tween, the
 * clocks and the pressed state, so it can be repeated within a frame. Particles are instead
 * simulated step by step in per-object emitters, which are told where their object is and advanced
 * with the clock. New tweens and bursts are stamped with the time of the last advance, so that
 * call has to come regularly.
 */
#include "app/window/Motion.h"

#include <algorithm>
#include <cmath>

#include "app/window/Letterbox.h"

namespace plonky::window {

namespace {

constexpr float kPi = 3.14159265f;

// Runs from 0 to 1 but overshoots on the way, peaking at about 1.1 near t = 0.58 before it settles
// back.
float ease_out_back(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
}
float ease_out(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
float ease_in(float t) { return t * t * t; }

bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool has(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }

}  // namespace

// Distances are measured once, from the object's place when the clip starts. The tween replaces
// one still running on the same object, without blending from its pose.
void Motion::clip_played(const SceneObject& o, const std::string& clip) {
  Tween t{kind_of(clip), now_, 0.4f, 0, false};
  const Vec3 p = o.world_position();
  const float w = o.rect ? o.rect->size.x : 0, h = o.rect ? o.rect->size.y : 0;
  switch (t.kind) {
    case Kind::Pop: t.duration = clip == "111" || clip == "666" ? 0.5f : 0.38f; break;
    case Kind::Shake: t.duration = 0.55f; break;
    case Kind::SlideInRight:
    case Kind::SlideOutRight:
      t.duration = 0.32f;
      // Far enough to put the left edge 40 past the canvas's right edge: at x = 0 and 200 wide,
      // 540 + 100 + 40 = 680.
      t.distance = kCanvasWidth * 0.5f - (p.x - w * 0.5f) + 40;
      // A held tween outlives its duration, so an object that slid out stays out instead of
      // jumping back to its layout place.
      t.hold = t.kind == Kind::SlideOutRight;
      break;
    case Kind::SlideInUp:
    case Kind::SlideOutDown:
      t.duration = 0.35f;
      t.distance = kCanvasHeight * 0.5f + (p.y + h * 0.5f) + 40;
      t.hold = t.kind == Kind::SlideOutDown;
      break;
    case Kind::Flip: t.duration = 0.34f; break;
    case Kind::Spin:
      // Endless motions run on elapsed seconds; the huge duration only keeps their progress near
      // 0.
      t.duration = 1e9f;
      t.hold = true;
      break;
    case Kind::Pulse: t.duration = 0.45f; break;
    case Kind::Rock:
    case Kind::Press:
      t.duration = 1e9f;
      t.hold = true;
      break;
    case Kind::SlideAcross:
      t.duration = 1.6f;
      t.distance = kCanvasWidth;
      t.hold = true;
      break;
  }
  tweens_[o.id()] = t;
}

// The tween sets the base pose; the idle motion and the press then add to it or multiply it, so
// they combine with a running clip.
Pose Motion::pose_of(const SceneObject& o) const {
  Pose pose;
  if (auto it = tweens_.find(o.id()); it != tweens_.end()) {
    const Tween& tw = it->second;
    const float t = std::clamp(static_cast<float>((now_ - tw.start) / tw.duration), 0.f, 1.f);
    const float secs = static_cast<float>(now_ - tw.start);
    switch (tw.kind) {
      case Kind::Pop: {
        // Grows from a quarter size to about 1.075 times full size, then settles at 1.
        const float s = 0.25f + 0.75f * ease_out_back(t);
        pose.scale_x = pose.scale_y = s;
        pose.alpha = std::min(1.f, t * 4);
        break;
      }
      case Kind::Shake: {
        const float grow = t;
        // The last factor drops the shake to rest at t = 1, since the tween is erased only once
        // its duration has been exceeded.
        pose.angle = std::sin(secs * 55) * (4 + 10 * grow) * (t < 1 ? 1.f : 0.f);
        pose.offset.x = std::sin(secs * 71) * 10 * grow * (t < 1 ? 1.f : 0.f);
        pose.scale_x = pose.scale_y = 1 + 0.1f * grow * (t < 1 ? 1.f : 0.f);
        break;
      }
      case Kind::SlideInRight: pose.offset.x = tw.distance * (1 - ease_out_back(t)); break;
      case Kind::SlideOutRight: pose.offset.x = tw.distance * ease_in(t); break;
      case Kind::SlideInUp: pose.offset.y = -tw.distance * (1 - ease_out(t)); break;
      case Kind::SlideOutDown: pose.offset.y = -tw.distance * ease_in(t); break;
      // The width shrinks to a sliver halfway and opens again; the floor of 0.02 keeps the scale
      // from reaching zero.
      case Kind::Flip: pose.scale_x = std::max(0.02f, std::fabs(std::cos(t * kPi))); break;
      case Kind::Spin: pose.angle = -secs * 25; break;
      case Kind::Pulse: pose.scale_x = pose.scale_y = 1 + 0.35f * std::sin(t * kPi); break;
      case Kind::Rock: {  // tilted one way, held a moment, then the other: a phone steered
        const float swing = std::sin(secs * 2.6f);
        pose.angle = 16 * std::clamp(swing * 1.6f, -1.f, 1.f);
        pose.offset.x = 18 * std::clamp(swing * 1.6f, -1.f, 1.f);
        break;
      }
      case Kind::Press: {  // pressed for a beat, let go for a beat
        const float beat = std::fmod(secs, 1.4f);
        // Down within 0.12 s, held until 0.8, up again by 0.92, then at rest until 1.4. At 0.86 s
        // it is half down: scale 0.96, offset -5.
        const float down = beat < 0.8f ? std::min(1.f, beat / 0.12f) : std::max(0.f, 1 - (beat - 0.8f) / 0.12f);
        pose.scale_x = pose.scale_y = 1 - 0.08f * down;
        pose.offset.y = -10 * down;
        break;
      }
      case Kind::SlideAcross: {
        const float in = std::min(1.f, secs / 0.35f), out = std::clamp((secs - 1.25f) / 0.35f, 0.f, 1.f);
        pose.offset.x = -tw.distance * (1 - ease_out(in)) + tw.distance * ease_in(out);
        break;
      }
    }
  }
  if (o.image && !o.image->picture.empty()) {
    const std::string& pic = o.image->picture;
    if (pic == "SavingDots")  // the saving spinner turns on the wall clock, paused match or not
      pose.angle += static_cast<float>(std::fmod(now_ * 270.0, 360.0));
    else if (starts(pic, "Glow") && (has(pic, "Rays") || has(pic, "End") || has(pic, "Power") || has(pic, "Main")))
      pose.angle += static_cast<float>(std::fmod(ambient_ * 12.0, 360.0));
    else if (is_model_picture(pic)) {
      // The id shifts the phase, so that models side by side need not bob in step.
      const float ph = static_cast<float>(ambient_) * 2.4f + static_cast<float>(o.id() % 5);
      pose.offset.y += std::sin(ph) * 6;
      pose.scale_y *= 1 + 0.02f * std::sin(ph * 2);
      pose.scale_x *= 1 - 0.012f * std::sin(ph * 2);
    }
  }
  // A button with the game's own press feedback (AnimPress) shrinks by itself.
  // A held one (what its tap started is being saved) looks pressed until let go.
  const bool pressed = (pressed_ != 0 && o.id() == pressed_) || (o.button && o.button->held);
  if (pressed && !o.behaviour("AnimPress")) {
    pose.scale_x *= 0.94f;
    pose.scale_y *= 0.94f;
  }
  return pose;
}

// A xorshift generator giving 0 to 0.9999. A state of zero would stay zero forever.
float Motion::random01(Emitter& e) {
  e.dice ^= e.dice << 13;
  e.dice ^= e.dice >> 17;
  e.dice ^= e.dice << 5;
  return static_cast<float>(e.dice % 10000) / 10000.f;
}

void Motion::burst(Emitter& e, int count) {
  for (int i = 0; i < count; ++i) {
    Particle p;
    const float a = random01(e) * 2 * kPi;
    const float speed = (250 + random01(e) * 650) * e.scale;
    p.at = e.at;
    p.velocity = {std::cos(a) * speed, std::sin(a) * speed + 250 * e.scale};
    p.lifetime = 0.8f + random01(e) * 0.9f;
    p.size = (18 + random01(e) * 26) * e.scale;
    p.spin = (random01(e) - 0.5f) * 400;
    const float shade = 0.75f + 0.25f * random01(e);
    p.color = Color{std::min(1.f, e.color.r * shade + 0.15f), std::min(1.f, e.color.g * shade + 0.15f),
                    std::min(1.f, e.color.b * shade + 0.15f), 1};
    e.live.push_back(p);
  }
}

void Motion::watch_particles(const SceneObject& o, Vec2 at, float scale, float floor) {
  if (!o.particles) return;
  Emitter& e = emitters_[o.id()];
  // A value of 1 counts as unseeded; setting the low bit keeps the seed from being zero.
  if (e.dice == 1) e.dice = static_cast<std::uint32_t>(o.id() * 2654435761u) | 1u;
  e.at = at;
  e.floor = floor;
  e.scale = scale;
  e.color = o.particles->color;
  e.seen = now_;
  // Compares play counts, so several plays since the last call give one burst of 46, followed by
  // 2.5 seconds of trickle.
  if (o.particles->plays > e.plays_seen) {
    e.plays_seen = o.particles->plays;
    burst(e, 46);
    e.until = now_ + 2.5;
  }
}

// The pointer is into the emitter's own list, which the next advance changes or may erase, so it
// is not to be kept across frames.
const std::vector<Particle>* Motion::particles(SceneObject::Id id) const {
  auto it = emitters_.find(id);
  return it == emitters_.end() || it->second.live.empty() ? nullptr : &it->second.live;
}

void Motion::advance(double now) {
  // Capped at 0.1 s so particles do not leap after a stall; tweens follow the real time.
  const float dt = static_cast<float>(std::clamp(now - last_, 0.0, 0.1));
  last_ = now;
  // Must come before the clock is updated, as it adds the time passed since the old value.
  if (!ambient_held_ && now > now_) ambient_ += now - now_;
  now_ = now;
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    const Tween& t = it->second;
    if (!t.hold && now_ - t.start > t.duration) it = tweens_.erase(it);
    else ++it;
  }
  for (auto& [id, e] : emitters_) {
    if (now_ < e.until) {
      // Carries the fraction over between frames: at 16 ms each adds 0.352, so the third reaches
      // 1.056, emits one particle and keeps 0.056.
      e.carry += dt * 22;
      const int n = static_cast<int>(e.carry);
      e.carry -= n;
      if (n > 0) burst(e, n);
    }
    for (Particle& p : e.live) {
      p.life += dt;
      p.velocity.y -= 900 * dt * e.scale;
      p.velocity.x *= 1 - std::min(1.f, 1.5f * dt);
      p.at.x += p.velocity.x * dt;
      p.at.y += p.velocity.y * dt;
      p.angle += p.spin * dt;
    }
    e.live.erase(std::remove_if(e.live.begin(), e.live.end(),
                                [floor = e.floor](const Particle& p) { return p.life >= p.lifetime || p.at.y < floor; }),
                 e.live.end());
  }
  // Effects not drawn for a while (hidden, or gone with their object) are forgotten.
  for (auto it = emitters_.begin(); it != emitters_.end();) {
    if (it->second.live.empty() && now_ - it->second.seen > 10) it = emitters_.erase(it);
    else ++it;
  }
}

}  // namespace plonky::window
