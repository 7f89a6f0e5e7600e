/*
 * Reaches the scene, its services and its scheduler through object_, which must be set before any
 * of these calls, and names this behaviour as owner of each routine so that stop_routines() can
 * end them together.
 */
#include "platform/behaviour.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace plonky {

Scene& Behaviour::scene() const { return object_->scene(); }
Services& Behaviour::services() const { return object_->scene().services(); }

RoutineId Behaviour::start_routine(Routine routine, std::string name) {
  if (object_->destroyed()) return 0;  // a destroyed object runs nothing new
  Scene& s = scene();
  return s.scheduler().start(std::move(routine), this, std::move(name), s.time(), s.frame());
}

bool Behaviour::start_routine(std::string_view name) {
  const RoutineInfo* r = type().routine(name);
  if (!r) {
    if (auto* log = services().log) log->line("no timed sequence '" + std::string(name) + "' on " + type().name);
    return false;
  }
  // True means the name is known; the id, which is 0 on a destroyed object, is not passed on.
  start_routine(r->make(*this), std::string(name));
  return true;
}

void Behaviour::stop_routines() { scene().scheduler().stop_owner(this); }

bool Behaviour::is_live() const { return enabled && object_->active_in_hierarchy(); }

}  // namespace plonky
