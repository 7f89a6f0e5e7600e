/*
 * Reads palette, style, index and screen files and turns the screen files into scene objects. Text
 * is parsed to JSON and its outer shape checked here; each entry of an objects list then goes to a
 * ScreenObjectReader, which builds it under the file's parent. Problems are collected as messages
 * instead of being thrown. The palette, the named refs and the pending object arguments outlive a
 * single file, so the palette has to be loaded before files that use its names, and finish() has
 * to run after the last file.
 */
#include "platform/screen_loader.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/object_path.h"
#include "platform/scene.h"
#include "platform/screen_object_reader.h"

namespace plonky {

namespace {

// An empty file counts as read and gives an empty string, which the JSON parser then refuses with
// its own message.
bool read_whole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

// Parses without letting an exception out; `error` gets the parser's message.
bool parse_json(std::string_view text, json& out, std::string& error) {
  try {
    out = json::parse(text.begin(), text.end());
    return true;
  } catch (const json::exception& e) {
    error = e.what();
    return false;
  }
}

// Gives -1 for a character that is no hex digit, which parse_color takes as a refusal.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits an action's text at spaces, keeping "quoted text" (with \" and \\) whole.

}  // namespace

ScreenLoader::ScreenLoader(Scene& scene, const BehaviourFactory* behaviours)
    : impl_(std::make_unique<Impl>()), scene_(scene), behaviours_(behaviours) {}

// Defined here, where Impl is a complete type, because the unique_ptr must be able to destroy it;
// the header just declares it.
ScreenLoader::~ScreenLoader() = default;

bool ScreenLoader::load_palette(const std::string& path) {
  std::string text;
  if (!read_whole(path, text)) {
    errors_.push_back(path + ": (file): cannot be read");
    return false;
  }
  return load_palette_text(path, text);
}

// Good entries are stored even when others are refused, so false does not mean that nothing was
// loaded. A name loaded again takes the newer colour.
bool ScreenLoader::load_palette_text(std::string_view file_name, std::string_view json_text) {
  const std::string file(file_name);
  json j;
  std::string error;
  if (!parse_json(json_text, j, error)) {
    errors_.push_back(file + ": (file): " + error);
    return false;
  }
  if (!j.is_object()) {
    errors_.push_back(file + ": (file): a palette is an object of \"name\": \"#RRGGBB\"");
    return false;
  }
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    Color c;
    // The # is demanded first because parse_color also accepts palette names; without this an
    // entry could be an alias of a colour loaded before it.
    if (!it.value().is_string() || it.value().get<std::string>().empty() || it.value().get<std::string>()[0] != '#' ||
        !parse_color(it.value().get<std::string>(), c)) {
      errors_.push_back(file + ": " + it.key() + ": expected \"#RRGGBB\" or \"#RRGGBBAA\"");
      ok = false;
      continue;
    }
    palette_[it.key()] = c;
  }
  return ok;
}

bool ScreenLoader::load_label_ink(const std::string& style_path) {
  std::string text;
  if (!read_whole(style_path, text)) {
    errors_.push_back(style_path + ": (file): cannot be read");
    return false;
  }
  return load_label_ink_text(style_path, text);
}

bool ScreenLoader::load_label_ink_text(std::string_view file_name, std::string_view json_text) {
  const std::string file(file_name);
  json j;
  std::string error;
  if (!parse_json(json_text, j, error)) {
    errors_.push_back(file + ": (file): " + error);
    return false;
  }
  if (!j.is_object() || !j.contains("ink_on_light")) return true;
  const json& rule = j["ink_on_light"];
  const char* shape = ": ink_on_light: expected {\"pictures\": [\"Name\", ...], \"color\": \"#RRGGBB\" or a palette name}";
  if (!rule.is_object() || !rule.contains("pictures") || !rule["pictures"].is_array() || !rule.contains("color") ||
      !rule["color"].is_string()) {
    errors_.push_back(file + shape);
    return false;
  }
  Color ink;
  if (!parse_color(rule["color"].get<std::string>(), ink)) {
    errors_.push_back(file + ": ink_on_light: color: \"" + rule["color"].get<std::string>() +
                      "\" is neither #RRGGBB[AA] nor a palette name");
    return false;
  }
  // The table is filled completely before the scene gets it, so a bad picture entry returns with
  // the scene's label ink unchanged.
  std::unordered_map<Picture, Color> table;
  for (const json& p : rule["pictures"]) {
    if (!p.is_string() || p.get<std::string>().empty()) {
      errors_.push_back(file + ": ink_on_light: pictures: every entry is a picture name");
      return false;
    }
    table[p.get<std::string>()] = ink;
  }
  scene_.set_label_ink(std::move(table));
  return true;
}

// out is written only on success, so a default the caller put there survives a bad value.
bool ScreenLoader::parse_color(std::string_view text, Color& out) const {
  if (!text.empty() && text[0] == '#') {
    if (text.size() != 7 && text.size() != 9) return false;
    // Alpha starts at 255 for the seven-character form. For #FF8000, i takes 0, 2 and 4 and gives
    // 255, 128 and 0, so out becomes 1, about 0.5, 0 and alpha 1. Nine characters add one more
    // round, which writes v[3].
    int v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
      int hi = hex_digit(text[i + 1]), lo = i + 2 < text.size() ? hex_digit(text[i + 2]) : -1;
      if (hi < 0 || lo < 0) return false;
      v[i / 2] = hi * 16 + lo;
    }
    out = Color{v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
  }
  auto it = palette_.find(text);
  if (it == palette_.end()) return false;
  out = it->second;
  return true;
}

std::vector<SceneObject*> ScreenLoader::load_file(const std::string& path) {
  std::string text;
  if (!read_whole(path, text)) {
    errors_.push_back(path + ": (file): cannot be read");
    return {};
  }
  return load_text(path, text);
}

// A wrong outer shape ends the load before an object is made, except for an unknown top-level key,
// which is reported and passed over. Objects made before an exception are still answered.
std::vector<SceneObject*> ScreenLoader::load_text(std::string_view file_name, std::string_view json_text) {
  std::vector<SceneObject*> made;
  const std::string file(file_name);
  json j;
  std::string error;
  if (!parse_json(json_text, j, error)) {
    errors_.push_back(file + ": (file): " + error);
    return made;
  }
  FileCtx ctx{file, &errors_, {}};
  ScreenObjectReader reader(*this, *impl_, scene_, behaviours_, folders_, ctx);
  try {
    if (!j.is_object()) {
      reader.fail("", "a screen file is an object with \"parent\" and \"objects\"");
      return made;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "parent" && it.key() != "objects") reader.fail("", "unknown key \"" + it.key() + "\"");
    if (!j.contains("parent") || !j["parent"].is_string()) {
      reader.fail("", "parent: expected a path, @Class.field or library");
      return made;
    }
    const std::string parent_path = j["parent"].get<std::string>();
    SceneObject* parent = nullptr;
    if (parent_path == "library") {
      parent = &scene_.library();
    } else if (!parent_path.empty() && (parent_path[0] == '/' || parent_path[0] == '@') && parent_path.size() > 1) {
      parent = resolve_object_path(scene_, parent_path, error);
      if (!parent) {
        reader.fail("", "parent: " + error);
        return made;
      }
    } else {
      reader.fail("", "parent: \"" + parent_path + "\" is no /path, @Class.field or library");
      return made;
    }
    if (!j.contains("objects") || !j["objects"].is_array()) {
      reader.fail("", "objects: expected a list of objects");
      return made;
    }
    const json& objects = j["objects"];
    // One Siblings for the whole list lets a top-level object name an earlier one in "like". It
    // keeps pointers into objects, so j must stay unchanged until the loop ends.
    ScreenObjectReader::Siblings earlier;
    for (std::size_t i = 0; i < objects.size(); ++i)
      if (SceneObject* o = reader.build(objects[i], parent, "#" + std::to_string(i), earlier)) made.push_back(o);
    // Has to follow the loop, because an object may name a sibling that comes later in the list.
    reader.check_over();
  } catch (const std::exception& e) {
    // Every read above checks its type first; this only keeps a slip from reaching the player.
    reader.fail("", std::string("could not be read: ") + e.what());
  }
  return made;
}

// Fills the null object arguments left by parse_action. An entry holds the object and two indexes,
// looked up anew here, because code between files may have destroyed the object or changed its
// button, input or actions; such entries are dropped without a message.
void ScreenLoader::finish() {
  for (const Impl::Pending& p : impl_->pending) {
    if (p.object->destroyed()) continue;
    std::vector<Action>* list = p.on_click ? (p.object->button ? &p.object->button->on_click : nullptr)
                                           : (p.object->input ? &p.object->input->on_change : nullptr);
    if (!list || p.action >= list->size() || p.arg >= (*list)[p.action].args.size()) continue;
    SceneObject* target = nullptr;
    std::string error;
    if (p.text[0] == '&') {
      target = ref(std::string_view(p.text).substr(1));
      if (!target) error = "no object has ref \"" + p.text.substr(1) + "\"";
    } else {
      target = resolve_object_path(scene_, p.text, error);
    }
    if (!target) {
      errors_.push_back(p.where + ": argument " + p.text + ": " + error);
      continue;
    }
    (*list)[p.action].args[p.arg].obj = target;
  }
  // Emptied so that another load and finish() do not handle these again. The refs are kept and
  // still answer through ref().
  impl_->pending.clear();
}

SceneObject* ScreenLoader::ref(std::string_view name) const {
  auto it = impl_->refs.find(name);
  return it == impl_->refs.end() ? nullptr : it->second;
}

// A bad entry stops the loop with the earlier ones already added, so use the list only after a
// true answer. "screens" must be the sole key of the file.
bool read_screen_index(const std::string& path, std::vector<std::string>& entries, std::string& error) {
  std::string text;
  if (!read_whole(path, text)) {
    error = path + ": (file): cannot be read";
    return false;
  }
  json j;
  std::string parse_error;
  if (!parse_json(text, j, parse_error)) {
    error = path + ": (file): " + parse_error;
    return false;
  }
  if (!j.is_object() || j.size() != 1 || !j.contains("screens") || !j["screens"].is_array()) {
    error = path + ": (file): expected {\"screens\": [\"file.json\", \"code:step\", ...]}";
    return false;
  }
  entries.clear();
  for (const json& e : j["screens"]) {
    if (!e.is_string() || e.get<std::string>().empty()) {
      error = path + ": screens: every entry is a file name or code:step";
      return false;
    }
    entries.push_back(e.get<std::string>());
  }
  return true;
}

}  // namespace plonky
