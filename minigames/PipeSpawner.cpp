/*
 * Times, places and opens the flying game's obstacles. Updates advance two clocks: one triggers a
 * spawn and restarts, the other runs on and decides how wide the next obstacle opens. Each spawn
 * copies the template under this object, then passes the copy on to be opened.
 */
#include "minigames/PipeSpawner.h"

#include <cmath>

#include "minigames/GameTuning.h"
#include "platform/Physics2D.h"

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
  // Tested before dt is added: with maxTime 1 and steps of 0.25, a spawn comes every fifth update.
  if (timer > maxTime) {
    spawn();
    timer = 0;
  }
  timer += dt;
  flight_ += dt;
}

void PipeSpawner::spawn() {
  if (!pipe) return;
  SceneObject& p = scene().instantiate(*pipe, &object(), pipe->position);
  p.rotation = {};
  Vec3 at = object().world_position();
  at.y += random().random_float(-height, height);
  p.set_world_position(at);
  open_to(p, tuning::pipe_gap_at(flight_));
}

void PipeSpawner::open_to(SceneObject& obstacle, float gap) {
  namespace t = tuning;
  // A gap that would leave the scoring area no height is refused, and the obstacle keeps the
  // template's opening.
  if (!std::isfinite(gap) || gap <= 2 * t::kGapTriggerMargin) return;
  // Distance from the gap's middle to a pipe's centre: gap 4 and length 10 give 7, so the inner
  // edge sits at 2.
  const float reach = gap * 0.5f + t::kPipeLength * 0.5f;
  int side = 0;  // the upper pipe's collider first, then the lower one's
  // Relies on the template's collider order; triggers are skipped.
  for (const auto& b : obstacle.behaviours())
    if (auto* c = dynamic_cast<Collider2D*>(b.get()); c && !c->is_trigger && side < 2)
      c->offset.y = side++ == 0 ? reach : -reach;
  if (SceneObject* top = obstacle.find_child("Top")) top->position.y = reach;
  if (SceneObject* bottom = obstacle.find_child("Bottom")) bottom->position.y = -reach;
  if (SceneObject* area = obstacle.find_child("Gap"))
    if (auto* c = area->get<Collider2D>()) c->size.y = gap - 2 * t::kGapTriggerMargin;
}

}  // namespace plonky
