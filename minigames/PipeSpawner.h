#pragma once
// Spawns the flying game's obstacles at random heights, one every maxTime
// seconds while it is shown; every obstacle is its child. The first ones of a
// flight open wider (tuning::pipe_gap_at), narrowing to the standard gap.
#include "core/Controller.h"

namespace plonky {

class PipeSpawner : public Controller<PipeSpawner> {
 public:
  static constexpr const char* kTypeName = "PipeSpawner";
  static void describe(Describe<PipeSpawner>& d);

  float maxTime = 1;
  SceneObject* pipe = nullptr;  // the obstacle template
  float height = 0;             // greatest offset of an obstacle from the spawner's height

  void on_register() override;
  void on_start() override;
  void on_destroy() override;
  void update(float dt) override;

  float timer_value() const { return timer; }
  void set_timer(float t) { timer = t; }
  // A flight begins: its pipes open wide again.
  void begin_flight() { flight_ = 0; }
  float flight_seconds() const { return flight_; }

  // Opens an obstacle made from the template to `gap`: its two pipes (the
  // colliders and the pictures "Top" and "Bottom") move apart, the scoring
  // area "Gap" between them grows with it.
  static void open_to(SceneObject& obstacle, float gap);

 private:
  void spawn();
  float timer = 0;  // seconds since the last spawn; kept while hidden
  float flight_ = 1e9f;  // seconds since the flight began (long ago until one does)
};

}  // namespace plonky
