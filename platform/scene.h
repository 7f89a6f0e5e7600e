#pragma once
// The scene: owner of every object, of the timed sequences and of the resource
// library (templates and picture names by folder).
//
// Lifecycle contract:
//  - While the scene is being built nothing is called on behaviours. begin()
//    then runs the registration phase over every behaviour (tree order), then the
//    start phase.
//  - After begin(), a behaviour added or instantiated is registered at once and
//    started before its first update.
//  - destroy() detaches at once and frees at the end of the frame (flush()).
//    Destroying what is already destroyed, or null, does nothing. An object
//    created, instantiated or moved under a destroyed parent is destroyed with it.
//  - No object is freed while the tree is being walked: walks run over a snapshot
//    and skip destroyed objects.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene_object.h"
#include "platform/scheduler.h"
#include "platform/services.h"

namespace plonky {

class Scene {
 public:
  explicit Scene(Services& services);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Services& services() const { return services_; }
  Scheduler& scheduler() { return scheduler_; }

  // The live tree.
  SceneObject& root() { return *root_; }
  // Holder of templates: objects under it are never updated, drawn or hit.
  SceneObject& library() { return *library_; }

  SceneObject& create(std::string name, SceneObject* parent = nullptr);  // null parent: the root
  // Deep copy of `source` (components, behaviours, children) under `parent`.
  // References inside the copied tree are remapped to the copies. With a world
  // position, the copy is placed there; otherwise it keeps the source's local position.
  SceneObject& instantiate(const SceneObject& source, SceneObject* parent, std::optional<Vec3> world_position = {});
  void destroy(SceneObject* object);
  SceneObject* get(SceneObject::Id id) const;  // null when freed or destroyed
  SceneObject* find(std::string_view path);    // "/a/b" from the root; "#k" steps by index

  // Resources by folder ("Models/", "MiniIcoMenu/", ...).
  void add_picture(const std::string& folder, Picture name);
  const std::vector<Picture>& pictures(const std::string& folder) const;
  void add_template(const std::string& folder, SceneObject* object);  // object must live under library()
  const std::vector<SceneObject*>& templates(const std::string& folder) const;
  bool in_library(const SceneObject& o) const;  // a template or part of one

  // Lifecycle (driven by the Engine).
  void begin();                         // registration, then start
  bool begun() const { return begun_; }
  void start_pending();                 // on_start for live behaviours not yet started
  void flush();                         // free destroyed objects (end of frame)
  void clear();                         // destroy and free everything, forget resources

  // Every behaviour in creation order, including ones on hidden objects; snapshot copy.
  std::vector<Behaviour*> behaviours() const;
  // The first behaviour of that type in the live tree (not the library), or null.
  Behaviour* find_behaviour(std::string_view type_name) const;

  // Frame clock (set by the Engine).
  double time() const { return time_; }
  std::uint64_t frame() const { return frame_; }
  float delta_time() const { return delta_; }
  void set_clock(double time, std::uint64_t frame, float delta) { time_ = time; frame_ = frame; delta_ = delta; }

  std::size_t object_count() const { return objects_.size(); }

  // The scene's ambient light: the sky colour from above and the equator colour
  // from the sides, lighting every model. The front end reads them to shade models.
  Color ambient_sky{1, 1, 1, 1};
  Color ambient_equator{1, 1, 1, 1};

  // Something under the root asked for a new layout since the last pass
  // (platform/layout.h); the pass takes the flag and clears it.
  bool layout_pending() const { return layout_pending_; }
  bool take_layout_pending() {
    const bool was = layout_pending_;
    layout_pending_ = false;
    return was;
  }

  // The language the texts are in, a BCP 47 tag ("en", "tr", "ar", "ja"; empty:
  // none chosen). Labels are cased, fitted, mirrored (right-to-left languages)
  // and drawn with faces by its rules; changing it lays everything out again.
  const std::string& text_language() const { return text_language_; }
  void set_text_language(std::string tag) {
    if (tag == text_language_) return;
    text_language_ = std::move(tag);
    if (root_) root_->mark_layout_dirty();
  }

  // Light pictures (a card turned gold while its reward waits) and the colour a
  // label drawn on one takes instead of its own: white would not read on gold.
  // See platform/label_ink.h.
  void set_label_ink(std::unordered_map<Picture, Color> ink) { label_ink_ = std::move(ink); }
  const Color* label_ink(const Picture& picture) const {
    const auto it = label_ink_.find(picture);
    return it == label_ink_.end() ? nullptr : &it->second;
  }

  // Asks for the main scene to be loaded again at the end of the frame.
  void request_reload() { if (reload_handler_) reload_handler_(); }
  void set_reload_handler(std::function<void()> handler) { reload_handler_ = std::move(handler); }

 private:
  friend class SceneObject;
  SceneObject& make_object(std::string name);
  void on_behaviour_added(Behaviour& b);
  SceneObject& copy_tree(const SceneObject& source, SceneObject* parent,
                         std::unordered_map<const SceneObject*, SceneObject*>& map, std::vector<Behaviour*>& added);
  void mark_destroyed(SceneObject& o);

  Services& services_;
  Scheduler scheduler_;
  std::unordered_map<SceneObject::Id, std::unique_ptr<SceneObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<SceneObject*> pending_free_;
  SceneObject* root_ = nullptr;
  SceneObject* library_ = nullptr;
  SceneObject::Id next_id_ = 1;
  bool begun_ = false;
  bool layout_pending_ = true;
  std::map<std::string, std::vector<Picture>> pictures_;
  std::map<std::string, std::vector<SceneObject*>> templates_;
  std::function<void()> reload_handler_;
  std::string text_language_;
  std::unordered_map<Picture, Color> label_ink_;
  double time_ = 0;
  std::uint64_t frame_ = 0;
  float delta_ = 0;
};

}  // namespace plonky
