/*
 * Turns a written path into a live object. A path from the root goes whole to Scene::find(); one
 * that starts with @ is cut at its first slash, the part before it picks a starting object through
 * a behaviour and its reflected fields, and the part after it is looked up under that object. Each
 * null result comes with `error` set, while a success leaves `error` as it was.
 */
#include "platform/object_path.h"

#include <charconv>
#include <vector>

#include "platform/behaviour.h"
#include "platform/reflect.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace plonky {

namespace {

// "[3]" at the end of a field name: the index, or -1 when there is none.
bool split_index(std::string& field, long long& index) {
  // False means malformed brackets, while a name without brackets is fine and keeps -1.
  // "items[12]" leaves "items" and 12.
  index = -1;
  const std::size_t br = field.find('[');
  if (br == std::string::npos) return true;
  if (field.back() != ']') return false;
  const std::string digits = field.substr(br + 1, field.size() - br - 2);
  if (digits.empty()) return false;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // from_chars accepts a minus sign, so "[-1]" has to be refused here or it would pass for no
  // index.
  if (ec != std::errc{} || p != digits.data() + digits.size() || index < 0) return false;
  field.resize(br);
  return true;
}

}  // namespace

SceneObject* resolve_object_path(Scene& scene, std::string_view path_view, std::string& error) {
  const std::string path(path_view);
  if (path.empty()) {
    error = "empty object path";
    return nullptr;
  }
  if (path[0] == '/') {
    SceneObject* o = scene.find(path);
    if (!o) error = "no object at " + path;
    return o;
  }
  if (path[0] != '@') {
    error = "an object path starts with / or @: " + path;
    return nullptr;
  }
  const std::size_t slash = path.find('/');
  // "@Shop.items[2]/Icon" gives the head "Shop.items[2]" and the rest "Icon".
  const std::string head = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  const std::size_t dot = head.find('.');
  const std::string cls = head.substr(0, dot);
  Behaviour* b = scene.find_behaviour(cls);
  if (!b) {
    error = "no controller " + cls;
    return nullptr;
  }
  SceneObject* at = &b->object();
  if (dot != std::string::npos) {
    std::string field = head.substr(dot + 1);
    long long index = -1;
    if (!split_index(field, index)) {
      error = "bad index in " + path;
      return nullptr;
    }
    const FieldInfo* f = b->type().field(field);
    if (!f || !f->visit_refs) {
      error = cls + " has no object field " + field;
      return nullptr;
    }
    std::vector<SceneObject*> refs;
    // Null references are collected too, so an empty element is reported as empty below.
    f->visit_refs(*b, [&refs](SceneObject*& p) { refs.push_back(p); });
    if (f->append_ref && index < 0) {
      error = cls + "." + field + " is a list; give an index, [0] ...";
      return nullptr;
    }
    const std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index);
    if (i >= refs.size()) {
      error = cls + "." + field + " has " + std::to_string(refs.size()) + " element(s), no [" + std::to_string(i) + "]";
      return nullptr;
    }
    at = refs[i];
    if (!at) {
      error = cls + "." + field + " is empty";
      return nullptr;
    }
  }
  if (rest.empty()) return at;
  SceneObject* o = at->find(rest);
  if (!o) error = "no object at " + path;
  return o;
}

}  // namespace plonky
