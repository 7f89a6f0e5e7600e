#pragma once
// What the game's named clips and states look like on screen. The engine tells
// the front end each play (Presenter); Motion turns it into a short tween of
// the object's pose (the kinds of app/ClipKind.h), and keeps the particles of
// every particle effect.
// Ray lights turn slowly and models breathe on their own; the saving spinner
// turns; a pressed button shrinks a little while held, and so does a button the
// game holds pressed while what its tap started is being saved.
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/ClipKind.h"
#include "platform/placement.h"
#include "platform/services.h"

namespace plonky::window {

struct Particle {
  Vec2 at, velocity;
  float life = 0, lifetime = 1;
  float size = 12;
  float spin = 0, angle = 0;
  Color color;
};

class Motion : public Presenter, public PoseSource {
 public:
  using Kind = ClipKind;
  // The tween a clip or state name plays.
  static Kind kind_of(const std::string& clip) { return clip_kind(clip); }

  void clip_played(const SceneObject& object, const std::string& clip) override;
  Pose pose_of(const SceneObject& object) const override;
  bool any() const override { return true; }

  // The time now, in seconds; finished tweens are dropped and particles move.
  void advance(double now);
  double now() const { return now_; }
  // While held (a paused match), turning lights and breathing models keep still:
  // they take up from where they were when let go.
  void hold_ambient(bool held) { ambient_held_ = held; }
  void set_pressed(SceneObject::Id id) { pressed_ = id; }

  // The renderer reports every shown particle effect where it is drawn; a new
  // play bursts, and a playing effect keeps sparkling for a while. A particle
  // that falls below `floor` (the bottom of the effect's rectangle) is gone, so
  // what sits under the effect (a reward's name and amount) stays readable.
  void watch_particles(const SceneObject& object, Vec2 at, float scale,
                       float floor = -std::numeric_limits<float>::infinity());
  const std::vector<Particle>* particles(SceneObject::Id id) const;
  std::size_t tweens() const { return tweens_.size(); }

 private:
  double ambient_ = 0;  // the clock of turning and breathing: stands while held
  bool ambient_held_ = false;
  struct Tween {
    Kind kind;
    double start;
    float duration;
    float distance;  // for slides, canvas pixels
    bool hold;       // keeps its last pose when done
  };
  struct Emitter {
    int plays_seen = 0;
    double until = 0;       // keeps emitting until then
    double carry = 0;       // fraction of a particle owed
    Vec2 at{0, 0};
    float floor = -std::numeric_limits<float>::infinity();
    float scale = 1;
    Color color;
    std::vector<Particle> live;
    std::uint32_t dice = 1;
    double seen = 0;        // when it was last drawn
  };
  void burst(Emitter& e, int count);
  float random01(Emitter& e);

  double now_ = 0;
  double last_ = 0;
  SceneObject::Id pressed_ = 0;
  std::unordered_map<SceneObject::Id, Tween> tweens_;
  std::unordered_map<SceneObject::Id, Emitter> emitters_;
};

}  // namespace plonky::window
