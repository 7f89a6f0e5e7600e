/*
 * Puts a copy of the template under the spawner each time its timer runs out, shifted up or down
 * from the spawner by a random height.
 */
#include "minigames/PipeSpawner.h"

namespace plonky {

void PipeSpawner::describe(Describe<PipeSpawner>& d) {
  d.field("maxTime", &PipeSpawner::maxTime)
      .field("timer", &PipeSpawner::timer)
      .field("pipe", &PipeSpawner::pipe)
      .field("height", &PipeSpawner::height);
}

void PipeSpawner::on_register() { slots().pipeSpawner.claim(this, log_sink()); }

// The first time it is shown after the scene loads: an obstacle at once.
void PipeSpawner::on_start() { spawn(); }

void PipeSpawner::on_destroy() { slots().pipeSpawner.release(this); }

void PipeSpawner::update(float dt) {
  // Tested before dt is added: with maxTime 1 and steps of 0.4 the timer reads 1.2 on the fourth
  // update, which spawns.
  if (timer > maxTime) {
    spawn();
    timer = 0;
  }
  timer += dt;
}

void PipeSpawner::spawn() {
  if (!pipe) return;
  SceneObject& p = scene().instantiate(*pipe, &object(), pipe->position);
  p.rotation = {};
  Vec3 at = object().world_position();
  at.y += random().random_float(-height, height);
  p.set_world_position(at);
}

}  // namespace plonky
