/*
 * Runs a scene frame by frame. boot() builds it, begins it and lays it out; each frame() then
 * advances the clock and takes its phases in a fixed order. Pointer events are queued by object id
 * and handed out inside the next frame. frame() acts on a requested reload only after the flush,
 * so it does not clear the scene under a running callback.
 */
#include "platform/engine.h"

namespace plonky {

Engine::Engine(Services& services, SceneBuilder build) : scene_(services), build_(std::move(build)) {
  scene_.set_reload_handler([this] { request_reload(); });
}

std::size_t Engine::lay_out() {
  layout_.set_measure(scene_.services().text_measure);  // the fonts may arrive after the engine
  return layout_.run(scene_);
}

void Engine::boot() {
  scene_.set_clock(time_, frame_, 0);
  build_(scene_);
  scene_.begin();
  lay_out();  // the first picture is drawn before the first frame
}

void Engine::for_each_live(const std::function<void(Behaviour&)>& fn) {
  walk_ = scene_.behaviours();
  for (Behaviour* b : walk_)
    if (!b->object().destroyed() && b->started() && b->is_live()) fn(*b);  // not started: joins next frame
}

void Engine::pointer_down(SceneObject* object) {
  if (object) pointer_events_.push_back({object->id(), true});
}

void Engine::pointer_up(SceneObject* object) {
  if (object) pointer_events_.push_back({object->id(), false});
}

void Engine::deliver_pointer_events() {
  // Swapping empties the queue first, so an event queued by a handler waits for the next frame.
  std::vector<PointerEvent> events;
  events.swap(pointer_events_);
  for (const PointerEvent& e : events) {
    SceneObject* o = scene_.get(e.object);
    if (!o || !o->active_in_hierarchy()) continue;
    std::vector<Behaviour*> targets;
    for (const auto& b : o->behaviours()) targets.push_back(b.get());
    for (Behaviour* b : targets) {
      // An earlier handler may have destroyed the object or stopped a behaviour, so this is asked
      // again before each call.
      if (o->destroyed() || !b->started() || !b->is_live()) continue;
      if (e.down) b->on_pointer_down(); else b->on_pointer_up();
    }
  }
}

void Engine::frame(double dt) {
  if (dt < 0) dt = 0;
  const float fdt = static_cast<float>(dt);
  // 1. clock
  time_ += dt;
  ++frame_;
  scene_.set_clock(time_, frame_, fdt);
  // 2. start
  scene_.start_pending();
  // 3. input
  deliver_pointer_events();
  // 4. fixed steps
  accumulator_ += dt;
  int steps = 0;
  // The tolerance keeps rounding from putting off a step that is due; a remainder shorter than a
  // step carries over to the next frame.
  while (accumulator_ + 1e-9 >= kFixedStep && steps < kMaxFixedSteps) {
    for_each_live([](Behaviour& b) { b.fixed_update(kFixedStep); });
    if (physics_) {
      physics_->step(kFixedStep);
      physics_->deliver_events();
    }
    accumulator_ -= kFixedStep;
    ++steps;
  }
  if (steps == kMaxFixedSteps && accumulator_ >= kFixedStep) accumulator_ = 0;  // too slow: drop the backlog
  // 5. update
  for_each_live([fdt](Behaviour& b) { b.update(fdt); });
  // 6. sequences
  scene_.scheduler().tick(time_, frame_);
  // 7. late update
  for_each_live([fdt](Behaviour& b) { b.late_update(fdt); });
  // 8. layout
  lay_out();
  // 9. end of frame
  scene_.flush();
  if (reload_requested_) reload_now();
}

void Engine::reload_now() {
  // Cleared first, so a request made during the rebuild is kept for the end of the next frame.
  reload_requested_ = false;
  ++reloads_;
  if (before_reload) before_reload();
  scene_.clear();
  if (on_reload) on_reload();
  build_(scene_);
  scene_.begin();
  layout_.run_all(scene_);
}

}  // namespace plonky
