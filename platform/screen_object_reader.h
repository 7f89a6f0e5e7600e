#pragma once
// The screen loader's inside: what one load holds (refs, arguments waiting for
// finish()) and the reader that builds one object with its subtree. Only the
// loader's own files include this; everyone else uses platform/screen_loader.h.
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene.h"
#include "platform/screen_loader.h"

namespace plonky {

using json = nlohmann::json;

struct ScreenLoader::Impl {
  // An object argument waiting for finish(): where it goes and what it names.
  struct Pending {
    SceneObject* object;
    bool on_click;  // false: the input field's on_change
    std::size_t action, arg;
    std::string text;
    std::string where;  // "FILE: PATH" for the message
  };
  std::map<std::string, SceneObject*, std::less<>> refs;
  std::vector<Pending> pending;
};

// One file being built: its name, where messages go, the chain of objects
// from the file's top object down to the one being read (for class lookups).
struct FileCtx {
  std::string file;
  std::vector<std::string>* errors;
  std::vector<SceneObject*> chain;
};

// Everything that reads one object lives here so it can reach the loader's state.
class ScreenObjectReader {
 public:
  ScreenObjectReader(ScreenLoader& loader, ScreenLoader::Impl& impl, Scene& scene, const BehaviourFactory* behaviours,
               const std::set<std::string>& folders, FileCtx& ctx)
      : loader_(loader), impl_(impl), scene_(scene), behaviours_(behaviours), folders_(folders), ctx_(ctx) {}

  // The objects of one list read so far, by name, for a later one's "like";
  // what a derived object became is kept here while its list is read.
  struct Siblings {
    std::map<std::string, const json*, std::less<>> by_name;
    std::deque<json> derived;
  };

  SceneObject* build(const json& j, SceneObject* parent, const std::string& path, Siblings& earlier);

  // After the whole file is built: every `over` names a sibling of its object.
  void check_over();

  void fail(const std::string& path, const std::string& problem) {
    ctx_.errors->push_back(ctx_.file + ": " + (path.empty() ? "(file)" : path) + ": " + problem);
  }

  // Finds the behaviour an action or a bind names: at or above the object in
  // this file, else the scene's controller of that class.
  Behaviour* find_class(const std::string& cls) {
    for (auto it = ctx_.chain.rbegin(); it != ctx_.chain.rend(); ++it)
      if (Behaviour* b = (*it)->behaviour(cls)) return b;
    return scene_.find_behaviour(cls);
  }

  bool parse_action(const std::string& path, const std::string& key, const json& v, SceneObject& o, bool on_click,
                    std::vector<Action>& out);
  void parse_actions(const std::string& path, const std::string& key, const json& v, SceneObject& o, bool on_click,
                     std::vector<Action>& out);

 private:
  // Typed reads of one key; false (with a message) when the type is wrong.
  bool num(const std::string& path, const std::string& key, const json& v, float& out) {
    if (!v.is_number()) return wrong(path, key, v, "a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) {
      fail(path, key + ": number out of range");
      return false;
    }
    out = static_cast<float>(d);
    return true;
  }
  bool integer(const std::string& path, const std::string& key, const json& v, int& out) {
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 100000)
      return wrong(path, key, v, "a whole number from 0");
    out = static_cast<int>(v.get<long long>());
    return true;
  }
  bool boolean(const std::string& path, const std::string& key, const json& v, bool& out) {
    if (!v.is_boolean()) return wrong(path, key, v, "true or false");
    out = v.get<bool>();
    return true;
  }
  bool text(const std::string& path, const std::string& key, const json& v, std::string& out) {
    if (!v.is_string()) return wrong(path, key, v, "text");
    out = v.get<std::string>();
    return true;
  }
  bool vec(const std::string& path, const std::string& key, const json& v, std::size_t n_min, std::size_t n_max,
           float* out) {
    if (!v.is_array() || v.size() < n_min || v.size() > n_max) {
      std::string want = "a list of " + std::to_string(n_min) +
                         (n_max > n_min ? " or " + std::to_string(n_max) : std::string()) + " numbers";
      return wrong(path, key, v, want);
    }
    for (std::size_t i = 0; i < v.size(); ++i)
      if (!num(path, key, v[i], out[i])) return false;
    return true;
  }
  bool vec2(const std::string& path, const std::string& key, const json& v, Vec2& out) {
    float f[2]{};
    if (!vec(path, key, v, 2, 2, f)) return false;
    out = {f[0], f[1]};
    return true;
  }
  bool color(const std::string& path, const std::string& key, const json& v, Color& out) {
    std::string s;
    if (!text(path, key, v, s)) return false;
    if (!loader_.parse_color(s, out)) {
      fail(path, key + ": no colour \"" + s + "\" (#RRGGBB, #RRGGBBAA or a palette name)");
      return false;
    }
    return true;
  }
  bool wrong(const std::string& path, const std::string& key, const json& v, const std::string& want);
  // Checks an object value's keys against the allowed ones.
  bool keys(const std::string& path, const std::string& key, const json& v, std::initializer_list<const char*> allowed) {
    if (!v.is_object()) return wrong(path, key, v, "an object");
    bool ok = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      bool known = false;
      for (const char* a : allowed) known = known || it.key() == a;
      if (!known) {
        fail(path, key + ": unknown key \"" + it.key() + "\"");
        ok = false;
      }
    }
    return ok;
  }
  template <class E>
  bool choice(const std::string& path, const std::string& key, const json& v,
              std::initializer_list<std::pair<const char*, E>> options, E& out) {
    std::string s;
    if (!text(path, key, v, s)) return false;
    std::string names;
    for (const auto& [n, e] : options) {
      if (s == n) { out = e; return true; }
      names += names.empty() ? n : std::string(", ") + n;
    }
    fail(path, key + ": \"" + s + "\" is none of " + names);
    return false;
  }

  // The object being read: its JSON, what is built, its path for messages, and
  // its size, which the anchor takes over.
  struct Reading {
    const json& j;
    SceneObject& o;
    const std::string& path;
    Vec2 size{0, 0};
  };
  using Reader = void (ScreenObjectReader::*)(Reading& r, const json& v);
  struct Key {
    const char* name;
    Reader read;
  };
  static const Key kKeys[];

  // `j` laid over the earlier sibling its "like" names.
  const json& derive(const json& j, Siblings& earlier, const std::string& path);

  void read_anchor(const std::string& path, const json& v, Anchors& a);
  void read_stack(const std::string& path, const std::string& key, const json& v, SceneObject& o);

  void read_behaviours(Reading& r, const json& v);
  void read_tag(Reading& r, const json& v);
  void read_pos(Reading& r, const json& v);
  void read_scale(Reading& r, const json& v);
  void read_rotation(Reading& r, const json& v);
  void read_size(Reading& r, const json& v);
  void read_anchors(Reading& r, const json& v);
  void read_layer(Reading& r, const json& v);
  void read_modal(Reading& r, const json& v);
  void read_touchable(Reading& r, const json& v);
  void read_plate(Reading& r, const json& v);
  void read_mirror(Reading& r, const json& v);
  void read_over(Reading& r, const json& v);
  void read_image(Reading& r, const json& v);
  void read_text(Reading& r, const json& v);
  void read_button(Reading& r, const json& v);
  void read_input(Reading& r, const json& v);
  void read_scroll(Reading& r, const json& v);
  void read_grid(Reading& r, const json& v);
  void read_row(Reading& r, const json& v);
  void read_column(Reading& r, const json& v);
  void read_animation(Reading& r, const json& v);
  void read_animator(Reading& r, const json& v);
  void read_particles(Reading& r, const json& v);
  void read_sound(Reading& r, const json& v);
  void read_ref(Reading& r, const json& v);
  void read_bind(Reading& r, const json& v);
  void read_children(Reading& r, const json& v);
  void read_template(Reading& r, const json& v);
  void read_shown(Reading& r, const json& v);

  ScreenLoader& loader_;
  ScreenLoader::Impl& impl_;
  Scene& scene_;
  const BehaviourFactory* behaviours_;
  const std::set<std::string>& folders_;
  FileCtx& ctx_;
  // Objects carrying `over`, with their paths, for check_over().
  std::vector<std::pair<SceneObject*, std::string>> over_;
};

}  // namespace plonky
