/*
 * Turns one JSON description into a live scene object with its components, behaviours, actions and
 * children. build() settles the name and any "like", creates the object, then walks kKeys and
 * calls the reader of each key that is present; read_children comes back to build() for the next
 * level. A reader reports what it cannot use and the build goes on. Work that needs objects not
 * made yet is put off: object arguments go to impl_.pending for the loader's finish(), and names
 * under "over" wait in over_ for check_over().
 */
#include "platform/screen_object_reader.h"

#include <charconv>
#include <cmath>

#include "platform/action.h"
#include "platform/scene.h"
#include "platform/screen_derive.h"

namespace plonky {

namespace {

// The three number kinds of the JSON library share one wording, since a screen author writes just
// "a number".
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

// Splits an action's text at spaces and tabs. A quoted word keeps its outer quotes, so
// parse_action can tell the text "12" from the number 12: Shop.buy "big box" 3 gives Shop.buy,
// "big box" with its quotes, and 3. Blank text gives no words and still answers true.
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
        // The character after a backslash is taken as it stands, so \" does not close the text and
        // \n gives a plain n. A backslash at the very end has nothing to escape, is kept, and the
        // quote then counts as unclosed.
        if (c == '\\' && i < text.size()) { w.push_back(text[i++]); continue; }
        if (c == '"') { closed = true; break; }
        w.push_back(c);
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
      w.push_back('"');
      // Without this, "a"b would pass as two arguments and the mistake would show up, if at all,
      // as a wrong argument count.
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

// The answer is false in all cases, so a caller can report and refuse in one return statement.
bool ScreenObjectReader::wrong(const std::string& path, const std::string& key, const json& v, const std::string& want) {
  fail(path, key + ": expected " + want + ", got " + type_name(v));
  return false;
}

namespace {

// Anchor points are fractions of the parent, x from the left and y from the bottom: top-right is
// 1, 1. Where min equals max the anchor is a point; where they differ, as in x of top-stretch, it
// spans the parent on that axis.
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

// Fills a from either a bare preset name or an object. Keys that are absent leave what a already
// holds.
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
  // A false answer from keys() ends the read only if v is no object; an object with a refused key
  // still has its known keys read. The other readers that test is_object() beside keys() follow
  // the same rule.
  if (!keys(path, "anchor", v, {"preset", "lower", "upper", "offset", "inset", "pivot", "safe_area"})) {
    if (!v.is_object()) return;
  }
  // The preset goes first so the keys below can adjust it: {"preset": "top", "pivot": [0.5, 0.5]}
  // keeps both anchor points at 0.5, 1 and moves just the pivot.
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
    // The first pair belongs to the lower corner and the second to the upper: [10, 20, 30, 40]
    // gives inset_min 10, 20 and inset_max 30, 40.
    if (vec(path, "anchor.inset", v["inset"], 4, 4, f)) {
      a.inset_min = {f[0], f[1]};
      a.inset_max = {f[2], f[3]};
    }
  }
  if (v.contains("safe_area")) boolean(path, "anchor.safe_area", v["safe_area"], a.safe_area);
  // Checked after all the keys, since a preset and a single override can clash: "left" with lower
  // [0.5, 0.5] puts min.x at 0.5 beyond max.x at 0. The values are reported but not changed.
  if (a.min.x > a.max.x || a.min.y > a.max.y) fail(path, "anchor: lower lies beyond upper");
}

// Plain text is short for an image with just that picture. A value that is neither text nor an
// object leaves the scene object's image as it was.
void ScreenObjectReader::read_image(Reading& r, const json& v) {
  const std::string& path = r.path;
  SceneObject& o = r.o;
  Image img;
  if (v.is_string()) {
    img.picture = v.get<std::string>();
  } else if (keys(path, "image", v, {"picture", "color", "fill", "paint"}) || v.is_object()) {
    if (v.contains("picture")) text(path, "image.picture", v["picture"], img.picture);
    if (v.contains("color")) color(path, "image.color", v["color"], img.color);
    if (v.contains("fill")) {
      // Read into a local first, so a fill outside 0..1 leaves the image's default amount in
      // place.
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

// Builds the label aside and hands it over at the end, so a value that is no object adds no label.
void ScreenObjectReader::read_text(Reading& r, const json& v) {
  const std::string& path = r.path;
  SceneObject& o = r.o;
  TextLabel t;
  if (!keys(path, "text", v, {"text", "id", "size", "min_size", "color", "align", "wrap", "one_line", "size_group", "caps", "ink"}) && !v.is_object()) return;
  if (v.contains("text")) text(path, "text.text", v["text"], t.text);
  if (v.contains("id")) text(path, "text.id", v["id"], t.text_id);
  // The size is settled before min_size, which is measured against it. A size of 0 or less is
  // reported and becomes 40.
  if (v.contains("size") && num(path, "text.size", v["size"], t.size) && t.size <= 0) {
    fail(path, "text.size: must be above 0");
    t.size = 40;
  }
  // With size 30, a min_size of 36 is reported and falls back to 0. If the file gives no size, the
  // label's default size is the upper bound.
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
  if (v.contains("ink")) boolean(path, "text.ink", v["ink"], t.ink);
  o.text = std::move(t);
}

// Serves both "row" and "column": key picks the axis and also names the setting in messages.
void ScreenObjectReader::read_stack(const std::string& path, const std::string& key, const json& v, SceneObject& o) {
  Stack s;
  s.axis = key == "row" ? Stack::Axis::Row : Stack::Axis::Column;
  if (!keys(path, key, v, {"spacing", "padding", "main", "cross", "stretch", "fit"}) && !v.is_object()) return;
  if (v.contains("spacing")) num(path, key + ".spacing", v["spacing"], s.spacing);
  if (v.contains("padding")) {
    // The order is left, right, top, bottom, the same as for a grid's padding.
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

// Stores a pointer to this object in fields of behaviours, named as Class.field. A name that fails
// is reported and skipped, and the rest are still bound.
void ScreenObjectReader::read_bind(Reading& r, const json& v) {
  const std::string& path = r.path;
  SceneObject& o = r.o;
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
    // The split is at the first dot, and both sides must be non-empty: ".field" and "Class." are
    // refused.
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
    // A field that offers append_ref gains this object as a further entry. For the others,
    // visit_refs hands out the field's pointers and each one is overwritten with this object.
    if (f->append_ref) f->append_ref(*b, &o);
    else f->visit_refs(*b, [&o](SceneObject*& p) { p = &o; });
  }
}

// Turns a line such as Shop.open 3 &panel into an Action appended to out. Class, operation and
// argument count are checked against the behaviour's type information first. A refused line leaves
// nothing behind, neither in out nor in impl_.pending.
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
  // The first word is the operation itself, so Shop.open 3 &panel has three words and needs an
  // arity of 2.
  if (op->arity != words.size() - 1) {
    fail(path, key + ": " + a.type + "." + a.op + " takes " + std::to_string(op->arity) + " argument(s), got " +
                   std::to_string(words.size() - 1));
    return false;
  }
  a.target = &b->object();
  // Collected locally and moved to impl_.pending after the whole line has been accepted; otherwise
  // a later bad argument would leave entries for an action that does not exist.
  std::vector<std::pair<std::size_t, std::string>> objects;  // argument index, what it names
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.size() >= 2 && w.front() == '"') {
      a.args.push_back(Arg::of_text(w.substr(1, w.size() - 2)));
    } else if (w == "true" || w == "false") {
      a.args.push_back(Arg::of_bool(w == "true"));
    } else if (w[0] == '&' || w[0] == '@' || w[0] == '/') {
      // A marker with no name after it is refused here, so finish() can rely on a character
      // following the first one.
      if (w.size() < 2) {
        fail(path, key + ": empty reference \"" + w + "\"");
        return false;
      }
      objects.emplace_back(a.args.size(), w);
      // The null holds the argument's place until finish() sets it, so the arguments after it keep
      // their positions. In Shop.open 3 &panel the pending entry gets argument index 1.
      a.args.push_back(Arg::of_object(nullptr));
    } else {
      // Whole numbers are tried before fractions, since 3 would also parse as a double. The whole
      // word must be used up: 2.5 stops at the dot here and goes on to the double, while 12px
      // fails both.
      long long n = 0;
      auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
      if (ec == std::errc{} && p == w.data() + w.size()) {
        a.args.push_back(Arg::of_int(n));
        continue;
      }
      // Refused at this point because the double parse below would accept the same digits and
      // silently round them.
      if (ec == std::errc::result_out_of_range) {
        fail(path, key + ": argument " + w + " is too large a whole number");
        return false;
      }
      double d = 0;
      auto [q, ec2] = std::from_chars(w.data(), w.data() + w.size(), d);
      // from_chars also reads words such as inf and nan, which isfinite() keeps out.
      if (ec2 == std::errc{} && q == w.data() + w.size() && std::isfinite(d)) {
        a.args.push_back(Arg::of_float(d));
        continue;
      }
      fail(path, key + ": argument \"" + w + "\" is no number, \"text\", true/false, &ref, @Class.field or /path");
      return false;
    }
  }
  // Taken before push_back, so it is the position the new action will have in out.
  const std::size_t index = out.size();
  out.push_back(std::move(a));
  for (auto& [arg, name] : objects)
    impl_.pending.push_back({&o, on_click, index, arg, name, ctx_.file + ": " + path});
  return true;
}

// A refused action is left out and the next one takes its position. Pending entries therefore
// count positions in out, not in the JSON list.
void ScreenObjectReader::parse_actions(const std::string& path, const std::string& key, const json& v, SceneObject& o,
                                 bool on_click, std::vector<Action>& out) {
  if (!v.is_array()) {
    wrong(path, key, v, "a list of actions");
    return;
  }
  for (const json& e : v) parse_action(path, key, e, o, on_click, out);
}

// The keys of an object and their readers, in the order they are applied:
// behaviours come first so a bind below can find them, children before
// `template` so a template is registered whole, `shown` last so hiding an
// object does not hide it from the reads above. A new key is one row here and
// one reader.
const ScreenObjectReader::Key ScreenObjectReader::kKeys[] = {
    {"behaviours", &ScreenObjectReader::read_behaviours},
    {"tag", &ScreenObjectReader::read_tag},
    {"pos", &ScreenObjectReader::read_pos},
    {"scale", &ScreenObjectReader::read_scale},
    {"rotation", &ScreenObjectReader::read_rotation},
    {"size", &ScreenObjectReader::read_size},
    {"anchor", &ScreenObjectReader::read_anchors},
    {"layer", &ScreenObjectReader::read_layer},
    {"modal", &ScreenObjectReader::read_modal},
    {"touchable", &ScreenObjectReader::read_touchable},
    {"plate", &ScreenObjectReader::read_plate},
    {"mirror", &ScreenObjectReader::read_mirror},
    {"over", &ScreenObjectReader::read_over},
    {"image", &ScreenObjectReader::read_image},
    {"text", &ScreenObjectReader::read_text},
    {"button", &ScreenObjectReader::read_button},
    {"input", &ScreenObjectReader::read_input},
    {"scroll", &ScreenObjectReader::read_scroll},
    {"grid", &ScreenObjectReader::read_grid},
    {"row", &ScreenObjectReader::read_row},
    {"column", &ScreenObjectReader::read_column},
    {"animation", &ScreenObjectReader::read_animation},
    {"animator", &ScreenObjectReader::read_animator},
    {"particles", &ScreenObjectReader::read_particles},
    {"sound", &ScreenObjectReader::read_sound},
    {"ref", &ScreenObjectReader::read_ref},
    {"bind", &ScreenObjectReader::read_bind},
    {"children", &ScreenObjectReader::read_children},
    {"template", &ScreenObjectReader::read_template},
    {"shown", &ScreenObjectReader::read_shown},
};

// Answers null, with no object made, if the nesting is too deep or j_in is no object. Other
// problems are reported and the object is still built.
SceneObject* ScreenObjectReader::build(const json& j_in, SceneObject* parent, const std::string& path_in,
                                       Siblings& earlier) {
  std::string path = path_in;
  // Deeper than any screen needs; refusing it keeps a runaway file from exhausting the stack.
  constexpr std::size_t kMaxDepth = 48;
  // The chain holds the objects now being built around this one, so a top-level object sees 0.
  // Level 48 sees 47 and passes; level 49 sees 48 and is refused.
  if (ctx_.chain.size() >= kMaxDepth) {
    fail(path, "objects nested deeper than " + std::to_string(kMaxDepth));
    return nullptr;
  }
  if (!j_in.is_object()) {
    wrong(path, "object", j_in, "an object");
    return nullptr;
  }
  // j is a reference in both cases, and its address goes into earlier.by_name below, so the
  // description must stay in place until the whole list is built.
  const json& j = j_in.contains("like") ? derive(j_in, earlier, path) : j_in;
  std::string name;
  // The trailing #index gives way to the name for the messages that follow: Menu/#2 becomes
  // Menu/Play. An object without a usable name is still created, with an empty one, and keeps the
  // #index path.
  if (!j.contains("name")) fail(path, "an object needs a name");
  else if (text(path, "name", j["name"], name)) path = path.substr(0, path.rfind('#')) + name;

  // Unknown keys are reported and otherwise ignored. "like" does not show up here, because
  // derive() has already removed it.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = it.key() == "name";
    for (const Key& k : kKeys) known = known || it.key() == k.name;
    if (!known) fail(path, "unknown key \"" + it.key() + "\"");
  }

  // The object exists and is on the chain before its readers run, since they write into it and
  // read_children builds under it. Each push needs its pop, or the depth check would count
  // siblings as levels.
  SceneObject& o = scene_.create(name, parent);
  ctx_.chain.push_back(&o);
  Reading r{j, o, path};
  // Goes by the order of the table, not of the file; several readers depend on what an earlier row
  // has set.
  for (const Key& k : kKeys)
    if (j.contains(k.name)) (this->*k.read)(r, j[k.name]);
  ctx_.chain.pop_back();
  // Entered after the readers, so an object cannot derive from itself. emplace keeps the first of
  // two objects with the same name, and that is the one "like" finds.
  if (!name.empty()) earlier.by_name.emplace(name, &j);
  return &o;
}

// Answers the full description of an object that has "like". The base is the earlier sibling's
// description, itself already merged, so C like B like A carries the keys of all three. An unknown
// base is reported and an empty object stands in for it, which leaves the object its own keys.
const json& ScreenObjectReader::derive(const json& j, Siblings& earlier, const std::string& path_in) {
  // build() calls this before it has put the name into its path, so the same replacement is made
  // here for the messages.
  const std::string path =
      j.contains("name") && j["name"].is_string() ? path_in.substr(0, path_in.rfind('#')) + j["name"].get<std::string>()
                                                  : path_in;
  std::string base;
  const json* from = nullptr;
  if (text(path, "like", j["like"], base)) {
    auto it = earlier.by_name.find(base);
    if (it == earlier.by_name.end()) fail(path, "like: no object \"" + base + "\" before this one in its list");
    else from = it->second;
  }
  // Without its own name the object would take over the sibling's from the merge; this is
  // reported, but the build continues.
  if (!j.contains("name")) fail(path, "like: a derived object needs a name of its own");
  // Kept in earlier.derived because build() and later siblings go on using the result by reference
  // after this call.
  earlier.derived.push_back(derive_object(from ? *from : json::object(), j));
  return earlier.derived.back();
}

// Adds the behaviours in list order. Without a factory each class name is reported as unknown.
void ScreenObjectReader::read_behaviours(Reading& r, const json& v) {
  if (!v.is_array()) {
    wrong(r.path, "behaviours", v, "a list of class names");
    return;
  }
  for (const json& e : v) {
    std::string cls;
    if (!text(r.path, "behaviours", e, cls)) continue;
    const BehaviourFactory::Add* add = behaviours_ ? behaviours_->find(cls) : nullptr;
    if (!add) fail(r.path, "behaviours: unknown class " + cls);
    else (*add)(r.o);
  }
}

void ScreenObjectReader::read_tag(Reading& r, const json& v) { text(r.path, "tag", v, r.o.tag); }

// Takes two or three numbers; [10, 20] leaves z at 0. Together with "anchor" the position is
// reported and not applied.
void ScreenObjectReader::read_pos(Reading& r, const json& v) {
  float f[3]{};
  if (r.j.contains("anchor")) fail(r.path, "pos: an anchored object is placed by its anchor");
  else if (vec(r.path, "pos", v, 2, 3, f)) r.o.position = {f[0], f[1], f[2]};
}

void ScreenObjectReader::read_scale(Reading& r, const json& v) {
  float f[3]{1, 1, 1};
  if (vec(r.path, "scale", v, 3, 3, f)) r.o.scale = {f[0], f[1], f[2]};
}

void ScreenObjectReader::read_rotation(Reading& r, const json& v) {
  float f[3]{};
  if (vec(r.path, "rotation", v, 3, 3, f)) r.o.rotation = {f[0], f[1], f[2]};
}

// The size is also left in r.size for read_anchors, whose row comes later in kKeys. A negative
// side resets both to 0, and rect is set even after a bad value.
void ScreenObjectReader::read_size(Reading& r, const json& v) {
  if (vec2(r.path, "size", v, r.size) && (r.size.x < 0 || r.size.y < 0)) {
    fail(r.path, "size: negative");
    r.size = {0, 0};
  }
  r.o.rect = RectOffsets{r.size, {}, {}};
}

// Copies the size read before it into the anchors, so the "size" row must stay ahead of "anchor"
// in kKeys. rect is set here too, which gives an anchored object one even if the file names no
// size.
void ScreenObjectReader::read_anchors(Reading& r, const json& v) {
  Anchors a;
  read_anchor(r.path, v, a);
  a.size = r.size;
  r.o.anchors = a;
  r.o.rect = RectOffsets{r.size, {}, {}};
}

// Inherit has no word in the list: an object gets it by leaving the key out.
void ScreenObjectReader::read_layer(Reading& r, const json& v) {
  choice<SortLayer>(r.path, "layer", v,
                    {{"world", SortLayer::World}, {"window", SortLayer::Window}, {"hud", SortLayer::Hud},
                     {"modal", SortLayer::Modal}, {"toast", SortLayer::Toast}, {"system", SortLayer::System}},
                    r.o.layer);
}

void ScreenObjectReader::read_modal(Reading& r, const json& v) { boolean(r.path, "modal", v, r.o.modal); }

void ScreenObjectReader::read_touchable(Reading& r, const json& v) { boolean(r.path, "touchable", v, r.o.touchable); }

// Goes through a local so that a value of the wrong type leaves plate unset, which is a different
// state from false.
void ScreenObjectReader::read_plate(Reading& r, const json& v) {
  bool plate = false;
  if (boolean(r.path, "plate", v, plate)) r.o.plate = plate;
}

void ScreenObjectReader::read_mirror(Reading& r, const json& v) { boolean(r.path, "mirror", v, r.o.mirror); }

// Refuses an empty name and the object's own. Whether the others exist cannot be told yet, as
// later siblings are not built, so the object is noted in over_ for check_over().
void ScreenObjectReader::read_over(Reading& r, const json& v) {
  if (!v.is_array()) {
    wrong(r.path, "over", v, "a list of sibling names");
    return;
  }
  for (const json& e : v) {
    std::string name;
    if (!text(r.path, "over", e, name)) continue;
    if (name.empty() || name == r.o.name) fail(r.path, "over: \"" + name + "\" is no sibling's name");
    else r.o.over.push_back(name);
  }
  if (!r.o.over.empty()) over_.emplace_back(&r.o, r.path);
}

// Looks the names up among the parent's children as they are now, leaving out the object itself. A
// name not found is reported but stays in the object's list. Objects destroyed or without a parent
// are passed over.
void ScreenObjectReader::check_over() {
  for (auto& [o, path] : over_) {
    if (o->destroyed() || !o->parent()) continue;
    for (const std::string& name : o->over) {
      bool found = false;
      for (const SceneObject* c : o->parent()->children()) found = found || (c != o && c->name == name);
      if (!found) fail(path, "over: no sibling is named \"" + name + "\"");
    }
  }
  // Emptied so that a second call does not repeat the messages.
  over_.clear();
}

// A bare list is short for an object with just "actions".
void ScreenObjectReader::read_button(Reading& r, const json& v) {
  Button b;
  if (v.is_array()) {
    // The button is still a local here and moves into the object afterwards. That works because
    // pending entries refer to the object and an index, not to an address inside b.
    parse_actions(r.path, "button", v, r.o, true, b.on_click);
    r.o.button = std::move(b);
  } else if (keys(r.path, "button", v, {"interactable", "actions"})) {
    if (v.contains("interactable")) boolean(r.path, "button.interactable", v["interactable"], b.interactable);
    if (v.contains("actions")) parse_actions(r.path, "button.actions", v["actions"], r.o, true, b.on_click);
    r.o.button = std::move(b);
  } else if (v.is_object()) {
    r.o.button = std::move(b);
  }
}

// "id" fills placeholder_id, not an id for the typed text. The false given to parse_actions makes
// finish() look for the action in the input's on_change instead of a button's on_click.
void ScreenObjectReader::read_input(Reading& r, const json& v) {
  InputField f;
  if (!keys(r.path, "input", v, {"text", "placeholder", "id", "on_change"}) && !v.is_object()) return;
  if (v.contains("text")) text(r.path, "input.text", v["text"], f.text);
  if (v.contains("placeholder")) text(r.path, "input.placeholder", v["placeholder"], f.placeholder);
  if (v.contains("id")) text(r.path, "input.id", v["id"], f.placeholder_id);
  if (v.contains("on_change")) parse_actions(r.path, "input.on_change", v["on_change"], r.o, false, f.on_change);
  r.o.input = std::move(f);
}

void ScreenObjectReader::read_scroll(Reading& r, const json& v) {
  ScrollView s;
  if (!keys(r.path, "scroll", v, {"x", "y"}) && !v.is_object()) return;
  if (v.contains("x")) num(r.path, "scroll.x", v["x"], s.normalized_x);
  if (v.contains("y")) num(r.path, "scroll.y", v["y"], s.normalized_y);
  r.o.scroll = s;
}

void ScreenObjectReader::read_grid(Reading& r, const json& v) {
  GridLayout g;
  if (!keys(r.path, "grid", v, {"cell", "spacing", "padding", "columns"}) && !v.is_object()) return;
  if (v.contains("cell")) vec2(r.path, "grid.cell", v["cell"], g.cell_size);
  if (v.contains("spacing")) vec2(r.path, "grid.spacing", v["spacing"], g.spacing);
  if (v.contains("padding")) {
    float p[4]{};
    // Fractions are cut off toward zero, so a padding of 7.9 becomes 7.
    if (vec(r.path, "grid.padding", v["padding"], 4, 4, p)) {
      g.padding_left = static_cast<int>(p[0]);
      g.padding_right = static_cast<int>(p[1]);
      g.padding_top = static_cast<int>(p[2]);
      g.padding_bottom = static_cast<int>(p[3]);
    }
  }
  if (v.contains("columns")) integer(r.path, "grid.columns", v["columns"], g.columns);
  r.o.grid = g;
}

// With both keys present neither stack is built: the row reports it and the column returns
// quietly, which gives one message instead of two.
void ScreenObjectReader::read_row(Reading& r, const json& v) {
  if (r.j.contains("column")) {
    fail(r.path, "row and column together");
    return;
  }
  read_stack(r.path, "row", v, r.o);
  // Works because "grid" comes before "row" and "column" in kKeys. The clash is reported, and both
  // components stay on the object.
  if (r.o.grid && r.o.stack) fail(r.path, "grid and row/column together");
}

void ScreenObjectReader::read_column(Reading& r, const json& v) {
  if (r.j.contains("row")) return;  // refused by the row
  read_stack(r.path, "column", v, r.o);
  if (r.o.grid && r.o.stack) fail(r.path, "grid and row/column together");
}

// Entries that are not text are reported and left out. An empty list still gives the object an
// Animation, with no clips.
void ScreenObjectReader::read_animation(Reading& r, const json& v) {
  if (!v.is_array()) {
    wrong(r.path, "animation", v, "a list of clip names");
    return;
  }
  Animation a;
  for (const json& e : v) {
    std::string clip;
    if (text(r.path, "animation", e, clip)) a.clips.push_back(clip);
  }
  r.o.animation = std::move(a);
}

// false has the same effect as leaving the key out.
void ScreenObjectReader::read_animator(Reading& r, const json& v) {
  bool on = false;
  if (boolean(r.path, "animator", v, on) && on) r.o.animator = Animator{};
}

void ScreenObjectReader::read_particles(Reading& r, const json& v) {
  ParticleEffect p;
  if (!keys(r.path, "particles", v, {"emits", "color"}) && !v.is_object()) return;
  // Applies when "emits" is given but empty; without the key the component keeps its own default.
  if (v.contains("emits") && text(r.path, "particles.emits", v["emits"], p.emits) && p.emits.empty()) {
    fail(r.path, "particles.emits: empty");
    p.emits = "spark";
  }
  if (v.contains("color")) color(r.path, "particles.color", v["color"], p.color);
  r.o.particles = std::move(p);
}

// Besides an object, a plain true adds a source with default settings, and false adds none.
void ScreenObjectReader::read_sound(Reading& r, const json& v) {
  SoundSource s;
  if (v.is_boolean()) {
    if (v.get<bool>()) r.o.sound = s;
    return;
  }
  if (!keys(r.path, "sound", v, {"clip", "volume", "loop"}) && !v.is_object()) return;
  if (v.contains("clip")) text(r.path, "sound.clip", v["clip"], s.clip);
  if (v.contains("volume")) num(r.path, "sound.volume", v["volume"], s.volume);
  if (v.contains("loop")) boolean(r.path, "sound.loop", v["loop"], s.loop);
  r.o.sound = std::move(s);
}

// Refs are shared by all files of the load, so a name must be unique across them. On a duplicate
// emplace changes nothing and the first object keeps the name for finish() and ref().
void ScreenObjectReader::read_ref(Reading& r, const json& v) {
  std::string name;
  if (!text(r.path, "ref", v, name)) return;
  if (name.empty()) fail(r.path, "ref: empty");
  else if (!impl_.refs.emplace(name, &r.o).second) fail(r.path, "ref: \"" + name + "\" is already taken in this load");
}

// Each list gets a fresh Siblings, so "like" reaches earlier entries of the same list and not
// objects of another level.
void ScreenObjectReader::read_children(Reading& r, const json& v) {
  if (!v.is_array()) {
    wrong(r.path, "children", v, "a list of objects");
    return;
  }
  Siblings earlier;
  for (std::size_t i = 0; i < v.size(); ++i) build(v[i], &r.o, r.path + "/#" + std::to_string(i), earlier);
}

// The checks run in order and the first to fail gives the single message; testing for an empty
// folder first is what makes back() valid. An empty folders_ set allows any folder that ends with
// a slash.
void ScreenObjectReader::read_template(Reading& r, const json& v) {
  std::string folder;
  if (!text(r.path, "template", v, folder)) return;
  if (!scene_.in_library(r.o)) fail(r.path, "template: only objects under library are templates");
  else if (folder.empty() || folder.back() != '/') fail(r.path, "template: a folder ends with /, got \"" + folder + "\"");
  else if (!folders_.empty() && !folders_.count(folder)) fail(r.path, "template: unknown picture folder " + folder);
  else scene_.add_template(folder, &r.o);
}

// A value of the wrong type is reported and the object stays as it was created.
void ScreenObjectReader::read_shown(Reading& r, const json& v) {
  bool on = true;
  if (boolean(r.path, "shown", v, on)) r.o.set_active(on);
}
}  // namespace plonky
