#pragma once
// Builds scene objects from screen files (the format is docs/screens.md).
//
//   ScreenLoader loader(scene, &behaviours);
//   loader.load_palette(dir + "/palette.json");
//   loader.load_file(dir + "/sign_in.json");   // objects go under the file's parent
//   ...                                        // more files, code in between
//   loader.finish();                           // object arguments resolved
//   for (const std::string& e : loader.errors()) log.line(e);
//
// The loader is strict and never throws: every problem (bad JSON, an unknown
// key, a value of the wrong type, an unknown class, field, operation, picture
// folder or reference, a wrong argument count) becomes one message
// "FILE: OBJECT/PATH: problem". What could be built stays built; an object
// with a bad key is still created, without that key's effect.
//
// Object arguments of actions (`&ref`, `@Class.field`, `/path`) are resolved
// in finish(), after every file of the load, so a file may name objects made
// by a later file or by code that runs between files.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math_types.h"
#include "platform/scene_object.h"

namespace plonky {

class Scene;
class SceneObject;
class ScreenObjectReader;

// Class name -> adds that behaviour to an object. The game fills it with the
// behaviours its screen files may name.
class BehaviourFactory {
 public:
  using Add = std::function<void(SceneObject&)>;
  void add(std::string class_name, Add add) { adders_[std::move(class_name)] = std::move(add); }
  template <class T>
  void add() {
    add(T::kTypeName, [](SceneObject& o) { o.add<T>(); });
  }
  const Add* find(std::string_view class_name) const {
    auto it = adders_.find(std::string(class_name));
    return it == adders_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Add, std::less<>> adders_;
};

class ScreenLoader {
 public:
  explicit ScreenLoader(Scene& scene, const BehaviourFactory* behaviours = nullptr);
  ~ScreenLoader();
  ScreenLoader(const ScreenLoader&) = delete;
  ScreenLoader& operator=(const ScreenLoader&) = delete;

  // Named colours for "color" values: a JSON object {"name": "#RRGGBB[AA]", ...}.
  bool load_palette(const std::string& path);
  bool load_palette_text(std::string_view file_name, std::string_view json_text);

  // The style's "ink_on_light": {"pictures": [NAME, ...], "color": COLOUR}: the
  // scene's light pictures and the colour labels drawn on them take
  // (platform/label_ink.h). Read after the palette, whose names it may use. A
  // style without it leaves every label its own colour.
  bool load_label_ink(const std::string& style_path);
  bool load_label_ink_text(std::string_view file_name, std::string_view json_text);

  // Template folders a file may register objects in (`template`); empty: any.
  void allow_template_folders(std::set<std::string> folders) { folders_ = std::move(folders); }

  // Reads a screen file and builds its objects; answers the top-level objects
  // made (in file order). A file that cannot be read or parsed builds nothing.
  std::vector<SceneObject*> load_file(const std::string& path);
  // The same from text; `file_name` names it in messages.
  std::vector<SceneObject*> load_text(std::string_view file_name, std::string_view json_text);

  // Resolves the object arguments of every action built so far.
  void finish();

  // Every problem so far, "FILE: PATH: problem", in the order met.
  const std::vector<std::string>& errors() const { return errors_; }
  bool ok() const { return errors_.empty(); }

  // The object a file gave `ref`, or null.
  SceneObject* ref(std::string_view name) const;

  // Parses a colour: "#RRGGBB", "#RRGGBBAA" or a palette name.
  bool parse_color(std::string_view text, Color& out) const;

 private:
  friend class ScreenObjectReader;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Scene& scene_;
  const BehaviourFactory* behaviours_;
  std::set<std::string> folders_;
  std::map<std::string, Color, std::less<>> palette_;
  std::vector<std::string> errors_;
};

// Reads a screen index: {"screens": ["a.json", "code:menu", ...]} in canvas
// order. Entries naming a .json file are screen files, the others name a step
// of scene code. False (and `error`) when the file is missing or malformed.
bool read_screen_index(const std::string& path, std::vector<std::string>& entries, std::string& error);

}  // namespace plonky
