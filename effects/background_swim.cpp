/*
 * Moves the tile every frame, then looks for "Target" siblings it has newly come to overlap and
 * reports each to its own trigger handler. The handler makes the successor and marks this tile,
 * which makes later calls return early. The ids in inside_ carry the overlaps from one frame to
 * the next, so an area is reported on entry and not while the tile stays in it.
 */
#include "effects/background_swim.h"

#include <algorithm>
#include <cmath>

#include "effects/effect_space.h"
#include "menu/MajorSc.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace plonky {

namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;

}  // namespace

void background_swim::on_start() {
  scalecur = object().scale;
  m_Speed = 0.2f;
  inside_.clear();
}

void background_swim::update(float dt) {
  SceneObject& o = object();
  const float step = dt * m_Speed * effects::pixels_per_unit(o);
  // Along its own x axis, then its own y axis (its turn about z applied).
  const float a = o.rotation.z * kRadians;
  const float c = std::cos(a), s = std::sin(a);
  // With no turn the tile moves by (step, step); turned by 90 degrees it moves by (-step, step).
  o.position.x += step * c - step * s;
  o.position.y += step * s + step * c;
  meet_targets();
}

void background_swim::meet_targets() {
  SceneObject* parent = object().parent();
  if (!parent) return;
  std::vector<SceneObject::Id> now;
  // Copied because the handler adds a tile to this parent and reorders its children during the
  // loop.
  const std::vector<SceneObject*> siblings = parent->children();
  for (SceneObject* other : siblings) {
    if (other == &object() || other->tag != "Target" || !other->active_self()) continue;
    if (!effects::rects_overlap(object(), *other)) continue;
    now.push_back(other->id());
    if (std::find(inside_.begin(), inside_.end(), other->id()) == inside_.end()) on_trigger_enter(*other);
    if (object().destroyed()) return;
  }
  // Areas the tile has left drop out here, so coming back to one counts as a new entry.
  inside_ = std::move(now);
}

void background_swim::on_trigger_enter(SceneObject& other) {
  if (other.tag != "Target" || object().tag == "Block") return;
  SceneObject* parent = object().parent();
  MajorSc* menu = slots().mainMenu.get();
  if (!parent || !menu) return;
  SceneObject* spawn = parent->name == "FinishPanDrop" ? menu->curpos_finpan : menu->curpos;
  if (!spawn) {
    if (Log* l = services().log) l->line("background_swim: no spawn point for " + object().name);
    return;
  }
  SceneObject& copy = scene().instantiate(object(), parent, spawn->world_position());
  copy.rotation = {0, 0, 0};
  if (parent == menu->mainmenupan) copy.set_sibling_index(2);
  else if (parent == menu->tovakpasspan) copy.set_sibling_index(4);
  else copy.set_first_sibling();
  // Gives the successor the scale recorded at start, whatever this tile's scale is by now.
  copy.scale = scalecur;
  object().tag = "Block";
}

}  // namespace plonky
