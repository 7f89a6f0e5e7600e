/*
 * Keeps the links between parents and children, finds objects by path, converts between local and
 * world positions, and runs the component actions. A link is stored on both sides, parent_ and the
 * parent's children_, and the two change together in set_parent() and detach_from_parent().
 * Changes to the child list also raise the layout flags, on the parent and on the scene. Component
 * actions record what was asked on the object first, then tell the presenter or audio service if
 * there is one.
 */
#include "platform/scene_object.h"

#include <algorithm>
#include <charconv>

#include "platform/scene.h"

namespace plonky {

SceneObject::~SceneObject() = default;

bool SceneObject::active_in_hierarchy() const {
  // One hidden ancestor is enough to hide the object. Templates are therefore never active here,
  // as the library node is switched off.
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return !destroyed_;
}

SceneObject* SceneObject::find_child(std::string_view child_name) const {
  for (SceneObject* c : children_)
    if (c->name == child_name) return c;
  return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
  // An empty path yields the object itself. For "a//#2" the steps are "a", an empty one that is
  // skipped, and "#2", the third child of "a".
  const SceneObject* at = this;
  while (!path.empty() && at) {
    std::size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty()) continue;
    if (step[0] == '#') {
      std::size_t index = 0;
      auto [p, ec] = std::from_chars(step.data() + 1, step.data() + step.size(), index);
      // The whole step after "#" must be a number: "#" and "#2x" both give null instead of a
      // partial match.
      if (ec != std::errc{} || p != step.data() + step.size()) return nullptr;
      // An index past the end gives null, which ends the loop and becomes the result.
      at = at->child(index);
    } else {
      at = at->find_child(step);
    }
  }
  return const_cast<SceneObject*>(at);
}

int SceneObject::sibling_index() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void SceneObject::detach_from_parent() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The object's own flag is left alone; it is the old parent that has lost a child and must place
  // the rest again.
  parent_->layout_dirty_ = true;
  scene_->layout_pending_ = true;
  parent_ = nullptr;
}

bool SceneObject::is_descendant_of(const SceneObject* ancestor) const {
  // Starts at the parent, so an object does not count as its own descendant.
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void SceneObject::set_parent(SceneObject* new_parent) {
  if (destroyed_) return;  // it left the tree for good; putting it back would free it twice
  if (new_parent == this || (new_parent && new_parent->is_descendant_of(this))) return;  // would make a cycle
  // Runs even when the parent stays the same, in which case the object just moves to the end of
  // the list. A null parent leaves it outside any tree.
  detach_from_parent();
  parent_ = new_parent;
  if (parent_) parent_->children_.push_back(this);
  // Called after the new link is made, so the walk upwards marks the new parents; the old one was
  // marked while detaching.
  mark_layout_dirty();
  // Under a destroyed parent it goes too, at once: the parent may be freed before the
  // next flush would find it (when this runs from an on_destroy hook).
  if (parent_ && parent_->destroyed_) scene_->destroy(this);
}

void SceneObject::set_first_sibling() { set_sibling_index(0); }

void SceneObject::set_last_sibling() {
  // The parent's list contains at least this object, so the subtraction cannot wrap below zero.
  if (parent_) set_sibling_index(parent_->children_.size() - 1);
}

void SceneObject::set_sibling_index(std::size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // The index counts positions after the removal. In [a, b, c], moving a to 1 gives [b, a, c];
  // moving it to 5 is clamped to 2 and gives [b, c, a].
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::min(index, s.size());
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
  parent_->layout_dirty_ = true;
  scene_->layout_pending_ = true;
}

Vec3 SceneObject::world_position() const {
  if (!parent_) return position;
  Vec3 p = parent_->world_position();
  Vec3 s{1, 1, 1};
  // The offset is scaled by all ancestors, not by the object's own scale, and rotation plays no
  // part. With a parent at x 10 and scale 2 under an unscaled root, a child at x 3 lands at 10 + 3
  // * 2 = 16.
  for (const SceneObject* o = parent_; o; o = o->parent_) s = {s.x * o->scale.x, s.y * o->scale.y, s.z * o->scale.z};
  return {p.x + position.x * s.x, p.y + position.y * s.y, p.z + position.z * s.z};
}

void SceneObject::set_world_position(Vec3 world) {
  if (!parent_) {
    position = world;
    return;
  }
  Vec3 p = parent_->world_position();
  Vec3 s{1, 1, 1};
  for (const SceneObject* o = parent_; o; o = o->parent_) s = {s.x * o->scale.x, s.y * o->scale.y, s.z * o->scale.z};
  // The inverse of world_position(): 16 under that parent gives (16 - 10) / 2 = 3. On an axis
  // scaled to 0 no local value could reach the target, so 0 is used in place of a division by
  // zero.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  position = {div(world.x - p.x, s.x), div(world.y - p.y, s.y), div(world.z - p.z, s.z)};
}

void SceneObject::play_clip(const std::string& clip) {
  if (!animation) animation.emplace();
  animation->played.push_back(clip);
  if (auto* p = scene_->services().presenter) p->clip_played(*this, clip);
}

void SceneObject::play_state(const std::string& state) {
  if (!animator) animator.emplace();
  animator->state = state;
  animator->played.push_back(state);
  // A state is reported through the same presenter call as a clip.
  if (auto* p = scene_->services().presenter) p->clip_played(*this, state);
}

void SceneObject::play_particles() {
  if (!particles) particles.emplace();
  particles->playing = true;
  ++particles->plays;
}

void SceneObject::play_sound(const std::string& clip) {
  if (!sound) sound.emplace();
  // A named clip overrides the source's own for this one call and does not replace it.
  const std::string& chosen = clip.empty() ? sound->clip : clip;
  if (chosen.empty()) return;
  sound->played.push_back(chosen);
  if (auto* a = scene_->services().audio) a->play(chosen, sound->volume);
}

void SceneObject::stop_sound() {
  if (sound && !sound->clip.empty())
    if (auto* a = scene_->services().audio) a->stop(sound->clip);
}

void SceneObject::set_text(std::string value) {
  if (!text) text.emplace();
  // Compared before the move below empties value; setting the same text again asks for no new
  // layout.
  if (text->text != value) mark_layout_dirty();
  text->text = std::move(value);
}

void SceneObject::mark_layout_dirty() {
  // The parent is marked too: a row or column re-places its children when one
  // of them changes size or visibility. A row or column whose size follows its
  // children passes the change on to its own parent.
  layout_dirty_ = true;
  scene_->layout_pending_ = true;
  // For an object in a fitted row inside an unfitted column, the row is marked and passes the
  // change on, then the column is marked and the walk stops there.
  for (SceneObject* p = parent_; p; p = p->parent_) {
    p->layout_dirty_ = true;
    if (!p->stack || !p->stack->fit) break;
  }
}

Behaviour* SceneObject::behaviour(std::string_view type_name) const {
  for (const auto& b : behaviours_)
    if (b->type().name == type_name) return b.get();
  return nullptr;
}

void SceneObject::attach(std::unique_ptr<Behaviour> b) {
  // The back link and the ownership are in place before the scene is told, because on_register may
  // run inside that call. The reference stays good after the move, as only the owning pointer
  // changes hands.
  b->object_ = this;
  Behaviour& ref = *b;
  behaviours_.push_back(std::move(b));
  scene_->on_behaviour_added(ref);
}

}  // namespace plonky
