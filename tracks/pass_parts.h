#pragma once
// Small helpers the season pass and its tier rewards share: parts of an entry
// by child index, and the looks a refresh gives them. All are null-safe, as the
// scene may leave a part out.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/components.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace plonky::passparts {

// The roster grid's cell while it serves as the power-point picker.
inline constexpr Vec2 kPickerCell{300, 420};

inline SceneObject* part(SceneObject* o, std::initializer_list<std::size_t> path) {
  for (std::size_t k : path) o = o ? o->child(k) : nullptr;
  return o;
}

inline SceneObject* at(const std::vector<SceneObject*>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : nullptr;
}

inline void set_picture(SceneObject* o, const Picture& picture) {
  if (!o) return;
  if (!o->image) o->image.emplace();
  if (o->image->picture != picture) {
    o->image->picture = picture;
    o->mark_layout_dirty();
  }
}

// Bars show their value clamped to 0..1.
inline void set_fill(SceneObject* o, float value) {
  if (!o) return;
  if (!o->image) o->image.emplace();
  o->image->fill_amount = value >= 0 ? (value < 1 ? value : 1.0f) : 0.0f;
}

inline void set_interactable(SceneObject* o, bool on) {
  if (o && o->button) o->button->interactable = on;
}

inline bool interactable(const SceneObject* o) { return o && o->button && o->button->interactable; }

// The reward's animation player (its pulse while collectable).
inline void set_playing(SceneObject* o, bool on) {
  if (o && o->animation) o->animation->enabled = on;
}

// `text` with every `marker` replaced by `value`.
inline std::string splice(std::string text, const std::string& marker, const std::string& value) {
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
    text.replace(at, marker.size(), value);
  return text;
}

}  // namespace plonky::passparts

namespace plonky::passparts {

// The first whole number in a label ("500", "x 50"); 0 when it holds none.
inline int amount_in(const std::string& text) {
  long long value = 0;
  bool seen = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      seen = true;
      if (value < 1000000000LL) value = value * 10 + (c - '0');
    } else if (seen) {
      break;
    }
  }
  return static_cast<int>(value > 2147483647LL ? 2147483647LL : value);
}

}  // namespace plonky::passparts
