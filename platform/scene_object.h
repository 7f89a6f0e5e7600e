#pragma once
// One object of the scene tree.
//
// Ownership: the Scene owns every object; parents hold non-owning child lists.
// Create objects with Scene::create or Scene::instantiate, remove them with
// Scene::destroy. A destroyed object leaves its parent's child list at once,
// stops its timed sequences, and is freed at the end of the frame, so pointers
// held by code running in the same frame stay valid (test destroyed() if in doubt).
//
// Units: positions are in reference-canvas pixels for interface objects and in
// world units for game objects; rotation is in degrees (x, y, z).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/component_slot.h"
#include "platform/components.h"
#include "platform/math_types.h"

namespace plonky {

class Scene;

class SceneObject {
 public:
  using Id = std::uint64_t;

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  Id id() const { return id_; }
  Scene& scene() const { return *scene_; }
  bool destroyed() const { return destroyed_; }

  std::string name;
  std::string tag;

  // Shown/hidden. "Shown" in the game's sense is active_in_hierarchy().
  bool active_self() const { return active_; }
  void set_active(bool on) {
    if (on != active_) mark_layout_dirty();
    active_ = on;
  }
  bool active_in_hierarchy() const;

  // Tree. Children are found by index (0-based, sibling order) and by name.
  SceneObject* parent() const { return parent_; }
  std::size_t child_count() const { return children_.size(); }
  SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  SceneObject* find_child(std::string_view child_name) const;  // first direct child so named
  SceneObject* find(std::string_view path) const;              // "a/b/#2": names or #index, from here
  const std::vector<SceneObject*>& children() const { return children_; }
  int sibling_index() const;
  void set_parent(SceneObject* new_parent);  // appended as the last child; keeps local values.
                                             // Refuses cycles; does nothing on a destroyed object;
                                             // under a destroyed parent the object is destroyed too.
  void set_first_sibling();
  void set_last_sibling();
  void set_sibling_index(std::size_t index);
  bool is_descendant_of(const SceneObject* ancestor) const;

  // Local transform.
  Vec3 position;
  Vec3 scale{1, 1, 1};
  Vec3 rotation;  // degrees
  Vec3 world_position() const;
  void set_world_position(Vec3 world);

  // Components (absent unless the object carries them).
  ComponentSlot<TextLabel> text;
  ComponentSlot<Image> image;
  ComponentSlot<Button> button;
  ComponentSlot<InputField> input;
  ComponentSlot<ScrollView> scroll;
  ComponentSlot<GridLayout> grid;
  ComponentSlot<RectOffsets> rect;
  ComponentSlot<Animation> animation;
  ComponentSlot<Animator> animator;
  ComponentSlot<ParticleEffect> particles;
  ComponentSlot<SoundSource> sound;
  ComponentSlot<Anchors> anchors;  // placed by the layout pass; absent: placed by its own position
  ComponentSlot<Stack> stack;      // a row or column of its children

  // Drawing band (see SortLayer). A modal object is an opaque card drawn over
  // a full-canvas dim layer; while it is shown nothing under it takes a touch.
  SortLayer layer = SortLayer::Inherit;
  bool modal = false;
  bool touchable = true;  // false: touches pass through it and its children (toasts, decorations)
  // A plate or card: something that must hide what lies under it. Unset: a
  // modal object, or a flat-colour panel with shown children, is one.
  std::optional<bool> plate;
  // Names of siblings this object is meant to lie over (a badge on a button's
  // corner, a circle on a track): the layout check does not call that an
  // overlap, for it and everything under it, while it is drawn after them.
  std::vector<std::string> over;
  // False: kept as it is under a right-to-left language (numbers, clocks, the
  // game fields), itself and everything under it.
  bool mirror = true;

  // On a field of the mini-games' world: the object it is seen through (its
  // camera), by id so a freed camera is simply gone. 0: not seen.
  Id camera = 0;

  // Layout bookkeeping: something the layout depends on changed here (text,
  // visibility, size, child list). The layout pass clears it.
  bool layout_dirty() const { return layout_dirty_; }
  void mark_layout_dirty();
  void clear_layout_dirty() { layout_dirty_ = false; }
  // The pass's memory of where it last put this object's rectangle (centre and
  // size in the parent's units); a change means its children are laid out again.
  struct LaidOut {
    Vec2 centre{0, 0};
    Vec2 size{-1, -1};
    unsigned language = 0;  // the pass's count of text-language changes it was laid out under
  } laid_out;

  // Engine-side actions on components; each records what happened so tests and
  // the console can see it, and tells the front end.
  void play_clip(const std::string& clip);          // on the Animation component
  void play_state(const std::string& state);        // on the Animator component
  void play_particles();                            // on the ParticleEffect component
  void play_sound(const std::string& clip = {});    // on the SoundSource; empty: its own clip
  void stop_sound();
  void set_text(std::string value);                 // on the text label (added when missing)

  // Behaviours.
  template <class T, class... A>
  T& add(A&&... args) {
    auto b = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *b;
    attach(std::move(b));
    return ref;
  }
  template <class T>
  T* get() const {
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  Behaviour* behaviour(std::string_view type_name) const;
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

 private:
  friend class Scene;
  SceneObject(Scene& scene, Id id) : scene_(&scene), id_(id) {}
  void attach(std::unique_ptr<Behaviour> b);
  void detach_from_parent();

  Scene* scene_;
  Id id_;
  bool active_ = true;
  bool destroyed_ = false;
  bool layout_dirty_ = true;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace plonky
