/*
 * One global id records the current tap; each ButtonTap saves the old value and restores it, so
 * lifetimes must nest.
 */
#include "platform/button_tap.h"

#include "platform/scene.h"

namespace plonky {

namespace {
SceneObject::Id g_tapped = 0;  // taps come on the main thread only
}  // namespace

ButtonTap::ButtonTap(const SceneObject& button) : previous_(g_tapped) { g_tapped = button.id(); }

ButtonTap::~ButtonTap() { g_tapped = previous_; }

SceneObject::Id ButtonTap::current() { return g_tapped; }

bool hold_button(Scene& scene, SceneObject::Id id, bool held) {
  // Id 0, meaning no tap, skips the lookup and yields false.
  SceneObject* o = id ? scene.get(id) : nullptr;
  if (!o || !o->button) return false;
  o->button->held = held;
  return true;
}

}  // namespace plonky
