/*
 * Builds, copies and frees the tree of scene objects, and takes their behaviours through
 * registration, start and destruction. One map owns the objects by id, while the tree links, the
 * behaviour list and the template lists hold raw pointers into it, so pointers must leave those
 * lists before the map entry goes. Destruction takes two steps: marking stops routines and hides
 * the subtree at once, and a later flush calls on_destroy and releases the memory. Copying builds
 * the whole new tree first, then redirects references, then announces the new behaviours.
 */
#include "platform/scene.h"

#include <algorithm>

namespace plonky {

namespace {
// Lookups of an unknown folder return references to these, so the result outlives the call and a
// lookup adds no map entry.
const std::vector<Picture> kNoPictures;
const std::vector<SceneObject*> kNoTemplates;

template <class Fn>
void remap_actions(std::vector<Action>& actions, Fn&& remap) {
  for (auto& a : actions) {
    remap(a.target);
    for (auto& arg : a.args)
      if (arg.kind == Arg::Kind::Object) remap(arg.obj);
  }
}
}  // namespace

Scene::Scene(Services& services) : services_(services) {
  // Both tops are made without a parent, so a path search from the root doesn't descend into the
  // library.
  root_ = &make_object("");
  library_ = &make_object("~library");
  library_->set_active(false);  // templates are never live
}

Scene::~Scene() {
  // Routines are stopped while the objects that own them still exist. Teardown here runs no
  // on_destroy; clear() does.
  scheduler_.stop_all();
  objects_.clear();
}

SceneObject& Scene::make_object(std::string name) {
  // Ids count up from 1 and are not handed out again, so a stored id of a freed object finds
  // nothing instead of a newer object.
  SceneObject::Id id = next_id_++;
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, id));
  owned->name = std::move(name);
  SceneObject& ref = *owned;
  objects_.emplace(id, std::move(owned));
  return ref;
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
  SceneObject& o = make_object(std::move(name));
  o.set_parent(parent ? parent : root_);
  return o;
}

void Scene::on_behaviour_added(Behaviour& b) {
  behaviours_.push_back(&b);
  // Before begin() the behaviour is only listed, and begin() registers it later. The flag is set
  // ahead of the callback so that it can't be registered twice.
  if (begun_ && !b.registered_ && !in_library(*b.object_)) {
    b.registered_ = true;
    b.on_register();
  }
}

SceneObject& Scene::copy_tree(const SceneObject& src, SceneObject* parent,
                              std::unordered_map<const SceneObject*, SceneObject*>& map,
                              std::vector<Behaviour*>& added) {
  SceneObject& o = make_object(src.name);
  map[&src] = &o;
  o.tag = src.tag;
  o.active_ = src.active_;
  o.position = src.position;
  o.scale = src.scale;
  o.rotation = src.rotation;
  o.text = src.text;
  o.image = src.image;
  o.button = src.button;
  o.input = src.input;
  o.scroll = src.scroll;
  o.grid = src.grid;
  o.rect = src.rect;
  o.animation = src.animation;
  o.animator = src.animator;
  o.particles = src.particles;
  o.sound = src.sound;
  o.anchors = src.anchors;
  o.stack = src.stack;
  o.layer = src.layer;
  o.modal = src.modal;
  o.touchable = src.touchable;
  o.plate = src.plate;
  o.over = src.over;
  o.mirror = src.mirror;
  o.camera = src.camera;
  // The copy starts with empty played lists, not with what the source had already played.
  if (o.animation) o.animation->played.clear();
  if (o.animator) o.animator->played.clear();
  if (o.sound) o.sound->played.clear();
  for (const auto& b : src.behaviours_) {
    auto copy = b->clone();
    copy->object_ = &o;
    // The clone may carry the source's flags; left set, they would keep the copy from being
    // registered and started.
    copy->registered_ = false;
    copy->started_ = false;
    added.push_back(copy.get());
    o.behaviours_.push_back(std::move(copy));
  }
  for (const SceneObject* c : src.children_) copy_tree(*c, &o, map, added);
  // Attached only now: when the parent lies inside the source tree, the loop above
  // must not meet the copy among the children it is copying.
  o.set_parent(parent);
  return o;
}

SceneObject& Scene::instantiate(const SceneObject& source, SceneObject* parent, std::optional<Vec3> world_position) {
  std::unordered_map<const SceneObject*, SceneObject*> map;
  std::vector<Behaviour*> added;
  SceneObject& copy = copy_tree(source, parent ? parent : root_, map, added);
  copy.active_ = source.active_;

  // References into the source tree now point at the copies; others stay as they were.
  auto remap = [&map](SceneObject*& p) {
    if (!p) return;
    auto it = map.find(p);
    if (it != map.end()) p = it->second;
  };
  // Only pointers found in the map change. If A holds its child B and an outside object C, the
  // copy of A holds the copy of B and the same C.
  for (Behaviour* b : added)
    for (const FieldInfo& f : b->type().fields)
      if (f.visit_refs) f.visit_refs(*b, remap);
  for (auto& [from, to] : map) {
    (void)from;
    if (to->button) remap_actions(to->button->on_click, remap);
    if (to->input) remap_actions(to->input->on_change, remap);
    // The camera is stored as an id, not a pointer, so it is looked up, remapped and written back.
    // If eye 7 was copied as 12, the copy stores 12; an eye outside the tree keeps its id.
    if (to->camera) {
      SceneObject* eye = get(to->camera);
      remap(eye);
      if (eye) to->camera = eye->id();
    }
  }
  if (world_position) copy.set_world_position(*world_position);

  // Announced last, so on_register sees remapped references and the final position.
  for (Behaviour* b : added) on_behaviour_added(*b);
  return copy;
}

void Scene::mark_destroyed(SceneObject& o) {
  o.destroyed_ = true;
  for (const auto& b : o.behaviours_) scheduler_.stop_owner(b.get());
  for (SceneObject* c : o.children_) mark_destroyed(*c);
}

void Scene::destroy(SceneObject* object) {
  if (!object || object->destroyed_ || object == root_ || object == library_) return;
  mark_destroyed(*object);
  // Only the top is unlinked. Its children stay attached, which is how flush() reaches the rest of
  // the subtree.
  object->detach_from_parent();
  pending_free_.push_back(object);
}

SceneObject* Scene::get(SceneObject::Id id) const {
  auto it = objects_.find(id);
  // A destroyed object stays in the map until flush(), so the flag has to be checked too.
  if (it == objects_.end() || it->second->destroyed_) return nullptr;
  return it->second.get();
}

SceneObject* Scene::find(std::string_view path) {
  if (path.empty() || path[0] != '/') return nullptr;
  return root_->find(path.substr(1));
}

void Scene::add_picture(const std::string& folder, Picture name) { pictures_[folder].push_back(std::move(name)); }

const std::vector<Picture>& Scene::pictures(const std::string& folder) const {
  auto it = pictures_.find(folder);
  return it == pictures_.end() ? kNoPictures : it->second;
}

void Scene::add_template(const std::string& folder, SceneObject* object) { templates_[folder].push_back(object); }

const std::vector<SceneObject*>& Scene::templates(const std::string& folder) const {
  auto it = templates_.find(folder);
  return it == templates_.end() ? kNoTemplates : it->second;
}

bool Scene::in_library(const SceneObject& o) const { return &o == library_ || o.is_descendant_of(library_); }

void Scene::begin() {
  // Registration: every behaviour that exists now, in creation order. Templates in
  // the library are not part of the game: only their copies register.
  std::vector<Behaviour*> now = behaviours_;
  for (Behaviour* b : now) {
    if (b->object_->destroyed_ || b->registered_ || in_library(*b->object_)) continue;
    b->registered_ = true;
    b->on_register();
  }
  begun_ = true;
  start_pending();
}

void Scene::start_pending() {
  // Iterates over a copy because on_start may add behaviours to the list. Those, and ones that
  // aren't live yet, are picked up by a later call.
  std::vector<Behaviour*> now = behaviours_;
  for (Behaviour* b : now) {
    if (b->started_ || !b->registered_ || b->object_->destroyed_ || !b->is_live()) continue;
    b->started_ = true;
    b->on_start();
  }
}

void Scene::flush() {
  // Repeats because an on_destroy handler may destroy more objects, which land in the list emptied
  // by the swap.
  while (!pending_free_.empty()) {
    std::vector<SceneObject*> roots;
    roots.swap(pending_free_);
    std::vector<SceneObject*> doomed;
    for (SceneObject* r : roots) {
      std::vector<SceneObject*> stack{r};
      while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->destroyed_) mark_destroyed(*o);  // reparented under a destroyed object
        doomed.push_back(o);
        for (SceneObject* c : o->children_) stack.push_back(c);
      }
    }
    // Every handler of this round runs before anything is freed, so one may still read another
    // doomed object.
    for (SceneObject* o : doomed)
      for (const auto& b : o->behaviours_) b->on_destroy();
    // Must come before the erase below: the test reads each behaviour's object.
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                     [](Behaviour* b) { return b->object_->destroyed_; }),
                      behaviours_.end());
    for (SceneObject* o : doomed) objects_.erase(o->id_);
  }
}

void Scene::clear() {
  // Copied because destroy() unlinks each object from the list being walked.
  std::vector<SceneObject*> top = root_->children_;
  for (SceneObject* o : top) destroy(o);
  std::vector<SceneObject*> lib = library_->children_;
  for (SceneObject* o : lib) destroy(o);
  flush();
  scheduler_.stop_all();
  pictures_.clear();
  templates_.clear();
  // The root outlives clear(), and destroy() refuses it, so its behaviours are ended by hand:
  // callbacks first, then the listed pointers, then the behaviours themselves.
  for (const auto& b : root_->behaviours_) {
    scheduler_.stop_owner(b.get());
    b->on_destroy();
  }
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                   [this](Behaviour* b) { return b->object_ == root_; }),
                    behaviours_.end());
  root_->behaviours_.clear();
  // The scene counts as under construction again, so new behaviours wait for the next begin().
  begun_ = false;
}

std::vector<Behaviour*> Scene::behaviours() const { return behaviours_; }

Behaviour* Scene::find_behaviour(std::string_view type_name) const {
  // With several of one type the earliest created wins, even if its object is hidden.
  for (Behaviour* b : behaviours_) {
    if (b->object_->destroyed_ || b->object_ == library_ || b->object_->is_descendant_of(library_)) continue;
    if (b->type().name == type_name) return b;
  }
  return nullptr;
}

}  // namespace plonky
