#include "platform/screen_loader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene.h"

namespace plonky {

using json = nlohmann::json;

namespace {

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

const char* type_name(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "text";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    default: return "something else";
  }
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits an action's text at spaces, keeping "quoted text" (with \" and \\) whole.
// Quoted words come back with their quotes so the kind can be told later.
bool split_words(std::string_view text, std::vector<std::string>& words, std::string& error) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') { ++i; continue; }
    std::string w;
    if (text[i] == '"') {
      w.push_back('"');
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char c = text[i++];
        if (c == '\\' && i < text.size()) { w.push_back(text[i++]); continue; }
        if (c == '"') { closed = true; break; }
        w.push_back(c);
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
      w.push_back('"');
      if (i < text.size() && text[i] != ' ' && text[i] != '\t') {
        error = "no space after a quoted argument";
        return false;
      }
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') w.push_back(text[i++]);
    }
    words.push_back(std::move(w));
  }
  return true;
}

}  // namespace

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

namespace {

// One file being built: its name, where messages go, the chain of objects
// from the file's top object down to the one being read (for class lookups).
struct FileCtx {
  std::string file;
  std::vector<std::string>* errors;
  std::vector<SceneObject*> chain;
};

}  // namespace

// Everything that reads one object lives here so it can reach the loader's state.
class ScreenObjectReader {
 public:
  ScreenObjectReader(ScreenLoader& loader, ScreenLoader::Impl& impl, Scene& scene, const BehaviourFactory* behaviours,
               const std::set<std::string>& folders, FileCtx& ctx)
      : loader_(loader), impl_(impl), scene_(scene), behaviours_(behaviours), folders_(folders), ctx_(ctx) {}

  SceneObject* build(const json& j, SceneObject* parent, const std::string& path);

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
  bool wrong(const std::string& path, const std::string& key, const json& v, const std::string& want) {
    fail(path, key + ": expected " + want + ", got " + type_name(v));
    return false;
  }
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

  void read_anchor(const std::string& path, const json& v, Anchors& a);
  void read_image(const std::string& path, const json& v, SceneObject& o);
  void read_text(const std::string& path, const json& v, SceneObject& o);
  void read_stack(const std::string& path, const std::string& key, const json& v, SceneObject& o);
  void read_bind(const std::string& path, const json& v, SceneObject& o);
  void read_padding(const std::string& path, const std::string& key, const json& v, float out[4]) {
    vec(path, key, v, 4, 4, out);
  }

  ScreenLoader& loader_;
  ScreenLoader::Impl& impl_;
  Scene& scene_;
  const BehaviourFactory* behaviours_;
  const std::set<std::string>& folders_;
  FileCtx& ctx_;
};

namespace {

struct Preset {
  const char* name;
  Vec2 min, max, pivot;
};
// Point presets put the pivot at the same place of the object as the anchor
// of the parent, so a positive offset moves inwards from that edge.
constexpr Preset kPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
    {"fill", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    {"top-stretch", {0, 1}, {1, 1}, {0.5f, 1}},
    {"bottom-stretch", {0, 0}, {1, 0}, {0.5f, 0}},
    {"left-stretch", {0, 0}, {0, 1}, {0, 0.5f}},
    {"right-stretch", {1, 0}, {1, 1}, {1, 0.5f}},
};

const Preset* find_preset(std::string_view name) {
  for (const Preset& p : kPresets)
    if (name == p.name) return &p;
  return nullptr;
}

std::string preset_names() {
  std::string s;
  for (const Preset& p : kPresets) s += (s.empty() ? "" : ", ") + std::string(p.name);
  return s;
}

}  // namespace

void ScreenObjectReader::read_anchor(const std::string& path, const json& v, Anchors& a) {
  auto apply = [&](const std::string& name) {
    const Preset* p = find_preset(name);
    if (!p) {
      fail(path, "anchor: no preset \"" + name + "\" (" + preset_names() + ")");
      return;
    }
    a.min = p->min;
    a.max = p->max;
    a.pivot = p->pivot;
  };
  if (v.is_string()) {
    apply(v.get<std::string>());
    return;
  }
  if (!keys(path, "anchor", v, {"preset", "lower", "upper", "offset", "inset", "pivot", "safe_area"})) {
    if (!v.is_object()) return;
  }
  if (v.contains("preset")) {
    std::string name;
    if (text(path, "anchor.preset", v["preset"], name)) apply(name);
  }
  if (v.contains("lower")) vec2(path, "anchor.lower", v["lower"], a.min);
  if (v.contains("upper")) vec2(path, "anchor.upper", v["upper"], a.max);
  if (v.contains("pivot")) vec2(path, "anchor.pivot", v["pivot"], a.pivot);
  if (v.contains("offset")) vec2(path, "anchor.offset", v["offset"], a.offset);
  if (v.contains("inset")) {
    float f[4]{};
    if (vec(path, "anchor.inset", v["inset"], 4, 4, f)) {
      a.inset_min = {f[0], f[1]};
      a.inset_max = {f[2], f[3]};
    }
  }
  if (v.contains("safe_area")) boolean(path, "anchor.safe_area", v["safe_area"], a.safe_area);
  if (a.min.x > a.max.x || a.min.y > a.max.y) fail(path, "anchor: lower lies beyond upper");
}

void ScreenObjectReader::read_image(const std::string& path, const json& v, SceneObject& o) {
  Image img;
  if (v.is_string()) {
    img.picture = v.get<std::string>();
  } else if (keys(path, "image", v, {"picture", "color", "fill", "paint"}) || v.is_object()) {
    if (v.contains("picture")) text(path, "image.picture", v["picture"], img.picture);
    if (v.contains("color")) color(path, "image.color", v["color"], img.color);
    if (v.contains("fill")) {
      float f = 1;
      if (num(path, "image.fill", v["fill"], f)) {
        if (f < 0 || f > 1) fail(path, "image.fill: outside 0..1");
        else img.fill_amount = f;
      }
    }
    if (v.contains("paint")) text(path, "image.paint", v["paint"], img.paint);
  } else if (!v.is_object()) {
    return;
  }
  o.image = std::move(img);
}

void ScreenObjectReader::read_text(const std::string& path, const json& v, SceneObject& o) {
  TextLabel t;
  if (!keys(path, "text", v, {"text", "id", "size", "min_size", "color", "align", "wrap", "one_line", "size_group", "caps"}) && !v.is_object()) return;
  if (v.contains("text")) text(path, "text.text", v["text"], t.text);
  if (v.contains("id")) text(path, "text.id", v["id"], t.text_id);
  if (v.contains("size") && num(path, "text.size", v["size"], t.size) && t.size <= 0) {
    fail(path, "text.size: must be above 0");
    t.size = 40;
  }
  if (v.contains("min_size") && num(path, "text.min_size", v["min_size"], t.min_size) &&
      (t.min_size < 0 || t.min_size > t.size)) {
    fail(path, "text.min_size: must lie between 0 and the size");
    t.min_size = 0;
  }
  if (v.contains("color")) color(path, "text.color", v["color"], t.color);
  if (v.contains("align"))
    choice<TextAlign>(path, "text.align", v["align"],
                      {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}}, t.align);
  if (v.contains("wrap")) boolean(path, "text.wrap", v["wrap"], t.wrap);
  if (v.contains("one_line")) boolean(path, "text.one_line", v["one_line"], t.one_line);
  if (v.contains("size_group")) text(path, "text.size_group", v["size_group"], t.size_group);
  if (v.contains("caps")) boolean(path, "text.caps", v["caps"], t.caps);
  o.text = std::move(t);
}

void ScreenObjectReader::read_stack(const std::string& path, const std::string& key, const json& v, SceneObject& o) {
  Stack s;
  s.axis = key == "row" ? Stack::Axis::Row : Stack::Axis::Column;
  if (!keys(path, key, v, {"spacing", "padding", "main", "cross", "stretch", "fit"}) && !v.is_object()) return;
  if (v.contains("spacing")) num(path, key + ".spacing", v["spacing"], s.spacing);
  if (v.contains("padding")) {
    float p[4]{};
    if (vec(path, key + ".padding", v["padding"], 4, 4, p)) {
      s.padding_left = p[0];
      s.padding_right = p[1];
      s.padding_top = p[2];
      s.padding_bottom = p[3];
    }
  }
  using A = Stack::Align;
  if (v.contains("main"))
    choice<A>(path, key + ".main", v["main"], {{"start", A::Start}, {"center", A::Center}, {"end", A::End}}, s.main);
  if (v.contains("cross"))
    choice<A>(path, key + ".cross", v["cross"], {{"start", A::Start}, {"center", A::Center}, {"end", A::End}}, s.cross);
  if (v.contains("stretch")) boolean(path, key + ".stretch", v["stretch"], s.stretch);
  if (v.contains("fit")) boolean(path, key + ".fit", v["fit"], s.fit);
  o.stack = s;
}

void ScreenObjectReader::read_bind(const std::string& path, const json& v, SceneObject& o) {
  std::vector<std::string> names;
  if (v.is_string()) {
    names.push_back(v.get<std::string>());
  } else if (v.is_array()) {
    for (const json& e : v) {
      std::string s;
      if (text(path, "bind", e, s)) names.push_back(s);
    }
  } else {
    wrong(path, "bind", v, "\"Class.field\" or a list of them");
    return;
  }
  for (const std::string& n : names) {
    std::size_t dot = n.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == n.size()) {
      fail(path, "bind: \"" + n + "\" is not Class.field");
      continue;
    }
    const std::string cls = n.substr(0, dot), field = n.substr(dot + 1);
    Behaviour* b = find_class(cls);
    if (!b) {
      fail(path, "bind: unknown class " + cls + " (no such behaviour here or controller in the scene)");
      continue;
    }
    const FieldInfo* f = b->type().field(field);
    if (!f) {
      fail(path, "bind: " + cls + " has no field " + field);
      continue;
    }
    if (!f->visit_refs) {
      fail(path, "bind: " + cls + "." + field + " holds no object");
      continue;
    }
    if (f->append_ref) f->append_ref(*b, &o);
    else f->visit_refs(*b, [&o](SceneObject*& p) { p = &o; });
  }
}

bool ScreenObjectReader::parse_action(const std::string& path, const std::string& key, const json& v, SceneObject& o,
                                bool on_click, std::vector<Action>& out) {
  std::string line;
  if (!text(path, key, v, line)) return false;
  std::vector<std::string> words;
  std::string error;
  if (!split_words(line, words, error)) {
    fail(path, key + ": \"" + line + "\": " + error);
    return false;
  }
  if (words.empty()) {
    fail(path, key + ": empty action");
    return false;
  }
  const std::string& head = words[0];
  std::size_t dot = head.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == head.size()) {
    fail(path, key + ": \"" + head + "\" is not Class.Operation");
    return false;
  }
  Action a;
  a.type = head.substr(0, dot);
  a.op = head.substr(dot + 1);
  Behaviour* b = find_class(a.type);
  if (!b) {
    fail(path, key + ": unknown class " + a.type + " (no such behaviour here or controller in the scene)");
    return false;
  }
  const OpInfo* op = b->type().op(a.op);
  if (!op) {
    fail(path, key + ": " + a.type + " has no operation " + a.op);
    return false;
  }
  if (op->arity != words.size() - 1) {
    fail(path, key + ": " + a.type + "." + a.op + " takes " + std::to_string(op->arity) + " argument(s), got " +
                   std::to_string(words.size() - 1));
    return false;
  }
  a.target = &b->object();
  std::vector<std::pair<std::size_t, std::string>> objects;  // argument index, what it names
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.size() >= 2 && w.front() == '"') {
      a.args.push_back(Arg::of_text(w.substr(1, w.size() - 2)));
    } else if (w == "true" || w == "false") {
      a.args.push_back(Arg::of_bool(w == "true"));
    } else if (w[0] == '&' || w[0] == '@' || w[0] == '/') {
      if (w.size() < 2) {
        fail(path, key + ": empty reference \"" + w + "\"");
        return false;
      }
      objects.emplace_back(a.args.size(), w);
      a.args.push_back(Arg::of_object(nullptr));
    } else {
      long long n = 0;
      auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
      if (ec == std::errc{} && p == w.data() + w.size()) {
        a.args.push_back(Arg::of_int(n));
        continue;
      }
      if (ec == std::errc::result_out_of_range) {
        fail(path, key + ": argument " + w + " is too large a whole number");
        return false;
      }
      double d = 0;
      auto [q, ec2] = std::from_chars(w.data(), w.data() + w.size(), d);
      if (ec2 == std::errc{} && q == w.data() + w.size() && std::isfinite(d)) {
        a.args.push_back(Arg::of_float(d));
        continue;
      }
      fail(path, key + ": argument \"" + w + "\" is no number, \"text\", true/false, &ref, @Class.field or /path");
      return false;
    }
  }
  const std::size_t index = out.size();
  out.push_back(std::move(a));
  for (auto& [arg, name] : objects)
    impl_.pending.push_back({&o, on_click, index, arg, name, ctx_.file + ": " + path});
  return true;
}

void ScreenObjectReader::parse_actions(const std::string& path, const std::string& key, const json& v, SceneObject& o,
                                 bool on_click, std::vector<Action>& out) {
  if (!v.is_array()) {
    wrong(path, key, v, "a list of actions");
    return;
  }
  for (const json& e : v) parse_action(path, key, e, o, on_click, out);
}

SceneObject* ScreenObjectReader::build(const json& j, SceneObject* parent, const std::string& path_in) {
  std::string path = path_in;
  // Deeper than any screen needs; refusing it keeps a runaway file from exhausting the stack.
  constexpr std::size_t kMaxDepth = 48;
  if (ctx_.chain.size() >= kMaxDepth) {
    fail(path, "objects nested deeper than " + std::to_string(kMaxDepth));
    return nullptr;
  }
  if (!j.is_object()) {
    wrong(path, "object", j, "an object");
    return nullptr;
  }
  std::string name;
  if (!j.contains("name")) fail(path, "an object needs a name");
  else if (text(path, "name", j["name"], name)) path = path.substr(0, path.rfind('#')) + name;

  static const char* const kKeys[] = {"name",   "tag",    "shown",     "ref",     "bind",     "template",
                                      "behaviours", "pos", "scale",   "rotation", "size",    "anchor",
                                      "layer",  "modal",  "touchable", "image",   "text",     "button",
                                      "input",  "scroll", "grid",      "row",     "column",   "animation",
                                      "animator", "particles", "sound", "children", "plate", "mirror"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : kKeys) known = known || it.key() == k;
    if (!known) fail(path, "unknown key \"" + it.key() + "\"");
  }

  SceneObject& o = scene_.create(name, parent);
  ctx_.chain.push_back(&o);

  if (j.contains("behaviours")) {
    const json& v = j["behaviours"];
    if (!v.is_array()) wrong(path, "behaviours", v, "a list of class names");
    else
      for (const json& e : v) {
        std::string cls;
        if (!text(path, "behaviours", e, cls)) continue;
        const BehaviourFactory::Add* add = behaviours_ ? behaviours_->find(cls) : nullptr;
        if (!add) fail(path, "behaviours: unknown class " + cls);
        else (*add)(o);
      }
  }
  if (j.contains("tag")) text(path, "tag", j["tag"], o.tag);
  if (j.contains("pos")) {
    float f[3]{};
    if (j.contains("anchor")) fail(path, "pos: an anchored object is placed by its anchor");
    else if (vec(path, "pos", j["pos"], 2, 3, f)) o.position = {f[0], f[1], f[2]};
  }
  if (j.contains("scale")) {
    float f[3]{1, 1, 1};
    if (vec(path, "scale", j["scale"], 3, 3, f)) o.scale = {f[0], f[1], f[2]};
  }
  if (j.contains("rotation")) {
    float f[3]{};
    if (vec(path, "rotation", j["rotation"], 3, 3, f)) o.rotation = {f[0], f[1], f[2]};
  }
  Vec2 size{0, 0};
  if (j.contains("size") && vec2(path, "size", j["size"], size) && (size.x < 0 || size.y < 0)) {
    fail(path, "size: negative");
    size = {0, 0};
  }
  if (j.contains("anchor")) {
    Anchors a;
    read_anchor(path, j["anchor"], a);
    a.size = size;
    o.anchors = a;
  }
  if (j.contains("size") || j.contains("anchor")) o.rect = RectOffsets{size, {}, {}};
  if (j.contains("layer"))
    choice<SortLayer>(path, "layer", j["layer"],
                      {{"world", SortLayer::World}, {"window", SortLayer::Window}, {"hud", SortLayer::Hud},
                       {"modal", SortLayer::Modal}, {"toast", SortLayer::Toast}, {"system", SortLayer::System}},
                      o.layer);
  if (j.contains("modal")) boolean(path, "modal", j["modal"], o.modal);
  if (j.contains("touchable")) boolean(path, "touchable", j["touchable"], o.touchable);
  if (j.contains("plate")) {
    bool plate = false;
    if (boolean(path, "plate", j["plate"], plate)) o.plate = plate;
  }
  if (j.contains("mirror")) boolean(path, "mirror", j["mirror"], o.mirror);
  if (j.contains("image")) read_image(path, j["image"], o);
  if (j.contains("text")) read_text(path, j["text"], o);
  if (j.contains("button")) {
    const json& v = j["button"];
    Button b;
    if (v.is_array()) {
      parse_actions(path, "button", v, o, true, b.on_click);
      o.button = std::move(b);
    } else if (keys(path, "button", v, {"interactable", "actions"})) {
      if (v.contains("interactable")) boolean(path, "button.interactable", v["interactable"], b.interactable);
      if (v.contains("actions")) parse_actions(path, "button.actions", v["actions"], o, true, b.on_click);
      o.button = std::move(b);
    } else if (v.is_object()) {
      o.button = std::move(b);
    }
  }
  if (j.contains("input")) {
    const json& v = j["input"];
    InputField f;
    if (keys(path, "input", v, {"text", "placeholder", "id", "on_change"}) || v.is_object()) {
      if (v.contains("text")) text(path, "input.text", v["text"], f.text);
      if (v.contains("placeholder")) text(path, "input.placeholder", v["placeholder"], f.placeholder);
      if (v.contains("id")) text(path, "input.id", v["id"], f.placeholder_id);
      if (v.contains("on_change")) parse_actions(path, "input.on_change", v["on_change"], o, false, f.on_change);
      o.input = std::move(f);
    }
  }
  if (j.contains("scroll")) {
    const json& v = j["scroll"];
    ScrollView s;
    if (keys(path, "scroll", v, {"x", "y"}) || v.is_object()) {
      if (v.contains("x")) num(path, "scroll.x", v["x"], s.normalized_x);
      if (v.contains("y")) num(path, "scroll.y", v["y"], s.normalized_y);
      o.scroll = s;
    }
  }
  if (j.contains("grid")) {
    const json& v = j["grid"];
    GridLayout g;
    if (keys(path, "grid", v, {"cell", "spacing", "padding", "columns"}) || v.is_object()) {
      if (v.contains("cell")) vec2(path, "grid.cell", v["cell"], g.cell_size);
      if (v.contains("spacing")) vec2(path, "grid.spacing", v["spacing"], g.spacing);
      if (v.contains("padding")) {
        float p[4]{};
        if (vec(path, "grid.padding", v["padding"], 4, 4, p)) {
          g.padding_left = static_cast<int>(p[0]);
          g.padding_right = static_cast<int>(p[1]);
          g.padding_top = static_cast<int>(p[2]);
          g.padding_bottom = static_cast<int>(p[3]);
        }
      }
      if (v.contains("columns")) integer(path, "grid.columns", v["columns"], g.columns);
      o.grid = g;
    }
  }
  if (j.contains("row") && j.contains("column")) fail(path, "row and column together");
  else if (j.contains("row")) read_stack(path, "row", j["row"], o);
  else if (j.contains("column")) read_stack(path, "column", j["column"], o);
  if (o.grid && o.stack) fail(path, "grid and row/column together");
  if (j.contains("animation")) {
    const json& v = j["animation"];
    Animation a;
    if (!v.is_array()) wrong(path, "animation", v, "a list of clip names");
    else {
      for (const json& e : v) {
        std::string clip;
        if (text(path, "animation", e, clip)) a.clips.push_back(clip);
      }
      o.animation = std::move(a);
    }
  }
  if (j.contains("animator")) {
    bool on = false;
    if (boolean(path, "animator", j["animator"], on) && on) o.animator = Animator{};
  }
  if (j.contains("particles")) {
    const json& v = j["particles"];
    ParticleEffect p;
    if (keys(path, "particles", v, {"emits", "color"}) || v.is_object()) {
      if (v.contains("emits") && text(path, "particles.emits", v["emits"], p.emits) && p.emits.empty()) {
        fail(path, "particles.emits: empty");
        p.emits = "spark";
      }
      if (v.contains("color")) color(path, "particles.color", v["color"], p.color);
      o.particles = std::move(p);
    }
  }
  if (j.contains("sound")) {
    const json& v = j["sound"];
    SoundSource s;
    if (v.is_boolean()) {
      if (v.get<bool>()) o.sound = s;
    } else if (keys(path, "sound", v, {"clip", "volume", "loop"}) || v.is_object()) {
      if (v.contains("clip")) text(path, "sound.clip", v["clip"], s.clip);
      if (v.contains("volume")) num(path, "sound.volume", v["volume"], s.volume);
      if (v.contains("loop")) boolean(path, "sound.loop", v["loop"], s.loop);
      o.sound = std::move(s);
    }
  }
  if (j.contains("ref")) {
    std::string r;
    if (text(path, "ref", j["ref"], r)) {
      if (r.empty()) fail(path, "ref: empty");
      else if (!impl_.refs.emplace(r, &o).second) fail(path, "ref: \"" + r + "\" is already taken in this load");
    }
  }
  if (j.contains("bind")) read_bind(path, j["bind"], o);
  if (j.contains("children")) {
    const json& v = j["children"];
    if (!v.is_array()) wrong(path, "children", v, "a list of objects");
    else
      for (std::size_t i = 0; i < v.size(); ++i) build(v[i], &o, path + "/#" + std::to_string(i));
  }
  if (j.contains("template")) {
    std::string folder;
    if (text(path, "template", j["template"], folder)) {
      if (!scene_.in_library(o)) fail(path, "template: only objects under library are templates");
      else if (folder.empty() || folder.back() != '/') fail(path, "template: a folder ends with /, got \"" + folder + "\"");
      else if (!folders_.empty() && !folders_.count(folder)) fail(path, "template: unknown picture folder " + folder);
      else scene_.add_template(folder, &o);
    }
  }
  if (j.contains("shown")) {
    bool on = true;
    if (boolean(path, "shown", j["shown"], on)) o.set_active(on);
  }
  ctx_.chain.pop_back();
  return &o;
}

ScreenLoader::ScreenLoader(Scene& scene, const BehaviourFactory* behaviours)
    : impl_(std::make_unique<Impl>()), scene_(scene), behaviours_(behaviours) {}

ScreenLoader::~ScreenLoader() = default;

bool ScreenLoader::load_palette(const std::string& path) {
  std::string text;
  if (!read_whole(path, text)) {
    errors_.push_back(path + ": (file): cannot be read");
    return false;
  }
  return load_palette_text(path, text);
}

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

bool ScreenLoader::parse_color(std::string_view text, Color& out) const {
  if (!text.empty() && text[0] == '#') {
    if (text.size() != 7 && text.size() != 9) return false;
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

namespace {

// Resolves "/a/#2", "@Class", "@Class.field", "@Class.field[3]", each with "/..." steps after.
SceneObject* resolve_path(Scene& scene, const std::string& path, std::string& error) {
  if (path[0] == '/') {
    SceneObject* o = scene.find(path);
    if (!o) error = "no object at " + path;
    return o;
  }
  std::size_t slash = path.find('/');
  std::string head = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  std::size_t dot = head.find('.');
  std::string cls = head.substr(0, dot);
  Behaviour* b = scene.find_behaviour(cls);
  if (!b) {
    error = "no controller " + cls + " in the scene";
    return nullptr;
  }
  SceneObject* at = &b->object();
  if (dot != std::string::npos) {
    std::string field = head.substr(dot + 1);
    long long index = -1;
    if (std::size_t br = field.find('['); br != std::string::npos) {
      std::string digits = field.substr(br + 1, field.size() - br - 2);
      auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      if (field.back() != ']' || ec != std::errc{} || p != digits.data() + digits.size() || index < 0) {
        error = "bad index in " + path;
        return nullptr;
      }
      field = field.substr(0, br);
    }
    const FieldInfo* f = b->type().field(field);
    if (!f || !f->visit_refs) {
      error = cls + " has no object field " + field;
      return nullptr;
    }
    std::vector<SceneObject*> refs;
    f->visit_refs(*b, [&refs](SceneObject*& p) { refs.push_back(p); });
    if (f->append_ref && index < 0) {
      error = cls + "." + field + " is a list: name an element, [0] ...";
      return nullptr;
    }
    std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index);
    if (i >= refs.size()) {
      error = cls + "." + field + " has no element [" + std::to_string(i) + "]";
      return nullptr;
    }
    at = refs[i];
    if (!at) {
      error = cls + "." + field + " is empty";
      return nullptr;
    }
  }
  if (!rest.empty()) {
    SceneObject* o = at->find(rest);
    if (!o) error = "no object " + rest + " under " + head;
    return o;
  }
  return at;
}

}  // namespace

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
      parent = resolve_path(scene_, parent_path, error);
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
    for (std::size_t i = 0; i < objects.size(); ++i)
      if (SceneObject* o = reader.build(objects[i], parent, "#" + std::to_string(i))) made.push_back(o);
  } catch (const std::exception& e) {
    // Every read above checks its type first; this only keeps a slip from reaching the player.
    reader.fail("", std::string("could not be read: ") + e.what());
  }
  return made;
}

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
      target = resolve_path(scene_, p.text, error);
    }
    if (!target) {
      errors_.push_back(p.where + ": argument " + p.text + ": " + error);
      continue;
    }
    (*list)[p.action].args[p.arg].obj = target;
  }
  impl_->pending.clear();
}

SceneObject* ScreenLoader::ref(std::string_view name) const {
  auto it = impl_->refs.find(name);
  return it == impl_->refs.end() ? nullptr : it->second;
}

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
