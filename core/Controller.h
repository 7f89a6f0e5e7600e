#pragma once
// Base of the game's controllers: a behaviour with short ways to the services
// every controller uses, and null-safe show/hide for scene references that the
// scene may leave empty, with the setters of labels, pictures and bars.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/saturating.h"
#include "core/slots.h"
#include "platform/behaviour.h"
#include "platform/device_services.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/settings.h"

namespace plonky {

inline void show(SceneObject* o) { if (o) o->set_active(true); }
inline void hide(SceneObject* o) { if (o) o->set_active(false); }
inline void set_shown(SceneObject* o, bool on) { if (o) o->set_active(on); }
// "Shown" means active in the hierarchy, as a player would see it.
inline bool shown(const SceneObject* o) { return o && o->active_in_hierarchy(); }
inline void set_label(SceneObject* o, const std::string& text) { if (o) o->set_text(text); }
inline std::string label_of(const SceneObject* o) { return o && o->text ? o->text->text : std::string(); }
// The picture an object draws; one without an image gets one.
inline void set_picture(SceneObject* o, const Picture& picture) {
  if (!o) return;
  if (!o->image) o->image.emplace();
  o->image->picture = picture;
}
// A bar's fill, clamped to 0..1 (a value that is no number empties it).
inline void set_fill(SceneObject* o, float value) {
  if (!o) return;
  if (!o->image) o->image.emplace();
  o->image->fill_amount = value >= 0 ? std::min(value, 1.0f) : 0.0f;
}
// The first whole number in a label ("40", "+40", "x 40", "-5"); 0 when it holds
// none. A number beyond the integer range reads as the nearest end of it.
inline int number_in(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  if (at == text.size()) return 0;
  const bool negative = at > 0 && text[at - 1] == '-';
  std::int64_t value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
    value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), std::int64_t{1} << 40);
  return saturate32(negative ? -value : value);
}

template <class T>
class Controller : public BehaviourOf<T> {
 protected:
  ProfileStore& store() const { return *this->services().store; }
  Device& device() const { return *this->services().device; }
  Random& random() const { return *this->services().random; }
  const Config& config() const { return *this->services().config; }
  void log(const std::string& line) const {
    if (auto* l = this->services().log) l->line(line);
  }
  Log* log_sink() const { return this->services().log; }
  // The main scene is loaded again at the end of this frame, restarting the whole game.
  void scene_reload() const { this->scene().request_reload(); }
  // Sound effects play only while "Sound" is non-zero.
  bool sound_on() const { return store().get_int("Sound") != 0; }
};

}  // namespace plonky
