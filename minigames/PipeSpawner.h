#pragma once
// Spawns the flying game's obstacles at random heights, one every maxTime
// seconds while it is shown; every obstacle is its child.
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

 private:
  void spawn();
  float timer = 0;  // seconds since the last spawn; kept while hidden
};

}  // namespace plonky
