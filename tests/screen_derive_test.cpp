// Objects that derive from an earlier sibling ("like"): each derived form must
// build the very tree its fully written form builds, and a bad "like" is named.
#include "platform/screen_derive.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/scene.h"
#include "platform/screen_loader.h"
#include "support/HeadlessServices.h"

namespace plonky {
namespace {

// A behaviour for the button actions in the test data to name, as in "Lamp.Light 1". The tests
// compare the actions as loaded and never press a button, so Light only has to exist under that
// name.
class Lamp : public BehaviourOf<Lamp> {
 public:
  static constexpr const char* kTypeName = "Lamp";
  // Registers the names used from outside the class: "Light" as an op for actions, and "bulb" as a
  // field that the dump would print for an object carrying a Lamp.
  static void describe(Describe<Lamp>& d) { d.field("bulb", &Lamp::bulb).op("Light", &Lamp::Light); }
  SceneObject* bulb = nullptr;
  int lit = 0;
  void Light(int n) { lit += n; }
};

// The put overloads write one value each and end it with a space, so calls can follow one another
// without separators between them.
void put(std::ostream& out, Vec2 v) { out << v.x << ',' << v.y << ' '; }
void put(std::ostream& out, Vec3 v) { out << v.x << ',' << v.y << ',' << v.z << ' '; }
void put(std::ostream& out, Color c) { out << c.r << ',' << c.g << ',' << c.b << ',' << c.a << ' '; }
// Writes each action as type.op with its arguments. Every value slot of an argument is printed,
// not just the one its kind selects, so a stray value in another slot shows up too. An object
// argument is written by name, or "-" when null, because the two trees compared are made of
// different objects and their addresses would never match.
void put(std::ostream& out, const std::vector<Action>& actions) {
  for (const Action& a : actions) {
    out << a.type << '.' << a.op;
    for (const Arg& g : a.args) out << ' ' << static_cast<int>(g.kind) << ':' << g.i << ':' << g.f << ':' << g.b << ':' << g.s
                                    << ':' << (g.obj ? g.obj->name : "-");
    out << "; ";
  }
}

// Everything a screen file can set on an object and its subtree, one line an object.
void dump(std::ostream& out, const SceneObject& o, int depth) {
  // Two spaces per level make the nesting part of the text, so a child under the wrong parent
  // changes the dump. Parts an object may lack are written further down only when present, so a
  // missing part differs from one with default values. A setting not printed here can differ
  // between two trees without any test noticing, so a new one belongs in this function.
  out << std::string(depth * 2, ' ') << o.name << " tag=" << o.tag << " active=" << o.active_self()
      << " layer=" << static_cast<int>(o.layer) << " modal=" << o.modal << " touchable=" << o.touchable << " pos=";
  put(out, o.position);
  put(out, o.scale);
  put(out, o.rotation);
  // The comma operators keep the label and the three values in one statement under the if.
  // Splitting them with semicolons would read o.rect even when it is null.
  if (o.rect) out << "rect=", put(out, o.rect->size), put(out, o.rect->offset_min), put(out, o.rect->offset_max);
  if (o.anchors) {
    const Anchors& a = *o.anchors;
    out << "anchors=";
    for (Vec2 v : {a.min, a.max, a.pivot, a.offset, a.size, a.inset_min, a.inset_max}) put(out, v);
    out << a.safe_area << ' ';
  }
  if (o.image) out << "image=" << o.image->picture << ' ' << o.image->fill_amount << ' ' << o.image->paint << ' ', put(out, o.image->color);
  if (o.text) {
    const TextLabel& t = *o.text;
    out << "text=" << t.text << '|' << t.text_id << '|' << t.size << '|' << t.min_size << '|'
        << static_cast<int>(t.align) << '|' << t.wrap << ' ';
    put(out, t.color);
  }
  if (o.button) out << "button=" << o.button->interactable << ' ', put(out, o.button->on_click);
  if (o.input) out << "input=" << o.input->text << '|' << o.input->placeholder << '|' << o.input->placeholder_id << ' ', put(out, o.input->on_change);
  if (o.scroll) out << "scroll=" << o.scroll->normalized_x << ',' << o.scroll->normalized_y << ' ';
  if (o.grid) {
    const GridLayout& g = *o.grid;
    out << "grid=";
    put(out, g.cell_size);
    put(out, g.spacing);
    out << g.padding_left << ',' << g.padding_right << ',' << g.padding_top << ',' << g.padding_bottom << ',' << g.columns << ' ';
  }
  if (o.stack) {
    const Stack& s = *o.stack;
    out << "stack=" << static_cast<int>(s.axis) << ',' << s.spacing << ',' << s.padding_left << ',' << s.padding_right << ','
        << s.padding_top << ',' << s.padding_bottom << ',' << static_cast<int>(s.main) << ',' << static_cast<int>(s.cross)
        << ',' << s.stretch << ',' << s.fit << ' ';
  }
  if (o.animation) {
    out << "clips=";
    for (const std::string& c : o.animation->clips) out << c << ',';
    out << ' ';
  }
  // Only the presence of an animator is compared, none of its state.
  if (o.animator) out << "animator ";
  if (o.particles) out << "particles=" << o.particles->emits << ' ', put(out, o.particles->color);
  if (o.sound) out << "sound=" << o.sound->clip << ',' << o.sound->volume << ',' << o.sound->loop << ' ';
  // Fields are printed through each behaviour's own type description, so a new behaviour type
  // needs no code here, but a field it does not describe stays out of the comparison.
  for (const auto& b : o.behaviours()) {
    out << "behaviour=" << b->type().name;
    for (const FieldInfo& f : b->type().fields) out << ' ' << f.name << '=' << f.print(*b);
    out << ' ';
  }
  out << '\n';
  // Children are written in their order, so two trees with the same children in a different order
  // do not compare equal.
  for (std::size_t i = 0; i < o.child_count(); ++i) dump(out, *o.child(i), depth + 1);
}

// Holds one scene in which both forms are built, each under its own parent, so they are loaded
// against the same surroundings.
class ScreenDeriveTest : public ::testing::Test {
 protected:
  ScreenDeriveTest() : scene_(hs_.services) {
    // The lamp is created before any load, so the behaviour named by the actions in the test data
    // is already in the scene.
    scene_.create("Lamp").add<Lamp>();
    // load() uses the result of find() without a null check, so the two parents it is called with,
    // Derived and Full, must exist from the start.
    scene_.create("Derived");
    scene_.create("Full");
  }

  // Loads `objects` (a file's object list) under /NAME; answers the tree as dumped, and the loader's errors.
  std::string load(const std::string& under, const std::string& objects, std::string& errors) {
    // A new loader for each call keeps the errors of one load out of the next.
    ScreenLoader loader(scene_);
    // The palette goes in before the objects, because the base card gives its colour as "gold".
    loader.load_palette_text("palette.json", R"({"gold": "#FFC428"})");
    // Builds the file around the list: "Derived" and "[...]" become {"parent": "/Derived",
    // "objects": [...]}. The objects text must therefore bring its own square brackets.
    loader.load_text("t.json", R"({"parent": "/)" + under + R"(", "objects": )" + objects + "}");
    // Loading is finished before the errors and the tree are read, so both are in their final
    // state.
    loader.finish();
    errors.clear();
    for (const std::string& e : loader.errors()) errors += e + "\n";
    std::ostringstream out;
    // Starts at the children, at depth 0, and leaves out the parent itself. Its name is Derived in
    // one tree and Full in the other, so including it would make every comparison fail.
    for (std::size_t i = 0; i < scene_.find("/" + under)->child_count(); ++i) dump(out, *scene_.find("/" + under)->child(i), 0);
    return out.str();
  }

  // Must stay declared before scene_: members are built in this order and destroyed in reverse, so
  // the services exist before the scene that is constructed from them and outlive it.
  testing_support::HeadlessServices hs_;
  Scene scene_;
};

// The base every case derives from: a card with a picture, a label, a button and two children.
constexpr const char* kBase = R"({"name": "Card", "tag": "Box", "size": [300, 400],
  "image": {"picture": "Plate", "color": "gold", "fill": 0.5},
  "children": [
    {"name": "Title", "anchor": {"preset": "top", "offset": [0, -10]}, "size": [280, 60],
     "text": {"text": "BOX", "id": "card.box", "size": 40, "min_size": 20}},
    {"name": "Press", "anchor": "fill", "button": ["Lamp.Light 1"],
     "children": [{"name": "Icon", "image": "Star", "size": [50, 50]}]}
  ]})";

// Loads the base with the derived object under one parent and the base with the written-out object
// under the other, then compares the dumps. The base is in both dumps, so a merge that altered the
// base itself would fail as well.
TEST_F(ScreenDeriveTest, ADerivedObjectBuildsWhatItsFullFormBuilds) {
  struct Case {
    const char* what;
    // Pasted into the list after the base, so it may hold several objects separated by commas, as
    // the case with Card2 and Card3 does.
    const char* derived;  // the second object, deriving from the base
    const char* full;     // the same object written out
  };
  // How merging works, by example: "image": {"picture": "Gem"} over the base changes the picture
  // and keeps gold and 0.5, while "size": [10, 20] replaces [300, 400] whole. Null takes a key
  // away, but an empty text is a value and stays. Children are the one list matched by name: Press
  // and Icon are changed in place, and the unmatched Badge is added last.
  const Case cases[] = {
      {"only a new name", R"({"name": "Card2", "like": "Card"})",
       R"({"name": "Card2", "tag": "Box", "size": [300, 400], "image": {"picture": "Plate", "color": "gold", "fill": 0.5},
          "children": [
            {"name": "Title", "anchor": {"preset": "top", "offset": [0, -10]}, "size": [280, 60],
             "text": {"text": "BOX", "id": "card.box", "size": 40, "min_size": 20}},
            {"name": "Press", "anchor": "fill", "button": ["Lamp.Light 1"],
             "children": [{"name": "Icon", "image": "Star", "size": [50, 50]}]}]})"},
      {"a plain key replaced, an object merged key by key, a list replaced whole",
       R"({"name": "Card2", "like": "Card", "tag": "Gem", "image": {"picture": "Gem"}, "size": [10, 20]})",
       R"({"name": "Card2", "tag": "Gem", "size": [10, 20], "image": {"picture": "Gem", "color": "gold", "fill": 0.5},
          "children": [
            {"name": "Title", "anchor": {"preset": "top", "offset": [0, -10]}, "size": [280, 60],
             "text": {"text": "BOX", "id": "card.box", "size": 40, "min_size": 20}},
            {"name": "Press", "anchor": "fill", "button": ["Lamp.Light 1"],
             "children": [{"name": "Icon", "image": "Star", "size": [50, 50]}]}]})"},
      {"null removes a key, also inside a merged object",
       R"({"name": "Card2", "like": "Card", "image": null,
           "children": [{"name": "Title", "text": {"id": null, "text": ""}}]})",
       R"({"name": "Card2", "tag": "Box", "size": [300, 400],
          "children": [
            {"name": "Title", "anchor": {"preset": "top", "offset": [0, -10]}, "size": [280, 60],
             "text": {"text": "", "size": 40, "min_size": 20}},
            {"name": "Press", "anchor": "fill", "button": ["Lamp.Light 1"],
             "children": [{"name": "Icon", "image": "Star", "size": [50, 50]}]}]})"},
      {"children merge by name at any depth, the others keep their place, a new one goes last",
       R"({"name": "Card2", "like": "Card",
           "children": [{"name": "Press", "button": ["Lamp.Light 2"], "children": [{"name": "Icon", "image": "Moon"}]},
                        {"name": "Badge", "image": "Dot"}]})",
       R"({"name": "Card2", "tag": "Box", "size": [300, 400], "image": {"picture": "Plate", "color": "gold", "fill": 0.5},
          "children": [
            {"name": "Title", "anchor": {"preset": "top", "offset": [0, -10]}, "size": [280, 60],
             "text": {"text": "BOX", "id": "card.box", "size": 40, "min_size": 20}},
            {"name": "Press", "anchor": "fill", "button": ["Lamp.Light 2"],
             "children": [{"name": "Icon", "image": "Moon", "size": [50, 50]}]},
            {"name": "Badge", "image": "Dot"}]})"},
      {"a derived object may be the base of the next",
       R"({"name": "Card2", "like": "Card", "tag": "Gem"}, {"name": "Card3", "like": "Card2", "size": [1, 1]})",
       R"({"name": "Card2", "tag": "Gem", "size": [300, 400], "image": {"picture": "Plate", "color": "gold", "fill": 0.5},
          "children": [
            {"name": "Title", "anchor": {"preset": "top", "offset": [0, -10]}, "size": [280, 60],
             "text": {"text": "BOX", "id": "card.box", "size": 40, "min_size": 20}},
            {"name": "Press", "anchor": "fill", "button": ["Lamp.Light 1"],
             "children": [{"name": "Icon", "image": "Star", "size": [50, 50]}]}]},
          {"name": "Card3", "tag": "Gem", "size": [1, 1], "image": {"picture": "Plate", "color": "gold", "fill": 0.5},
          "children": [
            {"name": "Title", "anchor": {"preset": "top", "offset": [0, -10]}, "size": [280, 60],
             "text": {"text": "BOX", "id": "card.box", "size": 40, "min_size": 20}},
            {"name": "Press", "anchor": "fill", "button": ["Lamp.Light 1"],
             "children": [{"name": "Icon", "image": "Star", "size": [50, 50]}]}]})"},
      {"a child may derive from its earlier sibling", R"({"name": "Row", "children": [
           {"name": "A", "size": [5, 5], "image": "Dot"}, {"name": "B", "like": "A", "image": "Ring"}]})",
       R"({"name": "Row", "children": [{"name": "A", "size": [5, 5], "image": "Dot"}, {"name": "B", "size": [5, 5], "image": "Ring"}]})"},
  };
  for (const Case& c : cases) {
    std::string derived_errors, full_errors;
    const std::string derived = load("Derived", std::string("[") + kBase + ", " + c.derived + "]", derived_errors);
    const std::string full = load("Full", std::string("[") + kBase + ", " + c.full + "]", full_errors);
    // Errors are checked on both sides, because two loads that failed in the same way could still
    // give equal dumps.
    EXPECT_EQ(derived_errors, "") << c.what;
    EXPECT_EQ(full_errors, "") << c.what;
    EXPECT_EQ(derived, full) << c.what;
    // Empties both parents, since the next case loads Card and Card2 again and leftovers would
    // appear in its dumps. Taking the last child each time relies on destroy() lowering
    // child_count() at once; if that waited for flush(), the loop would never end.
    for (SceneObject* under : {scene_.find("/Derived"), scene_.find("/Full")})
      while (under->child_count() > 0) scene_.destroy(under->child(under->child_count() - 1));
    scene_.flush();
  }
}

// Each case expects exactly one error line and a tree that is not empty, so a bad "like" is
// reported without stopping the load.
TEST_F(ScreenDeriveTest, ABadLikeIsNamedAndTheObjectIsStillBuilt) {
  struct Case {
    const char* what;
    // A complete list with its brackets, unlike in the test above, where the base card is put in
    // front.
    const char* objects;
    const char* error;
  };
  // A name is looked up only among earlier entries of the same list: C is built before D, but in
  // P's list, so D cannot derive from it. Errors give the path of names, as in Q/D, and an object
  // without a name appears by its position counted from zero, so the second one is #1.
  const Case cases[] = {
      {"no such sibling", R"([{"name": "A", "like": "Nobody"}])",
       "t.json: A: like: no object \"Nobody\" before this one in its list\n"},
      {"a later sibling is not yet known", R"([{"name": "A", "like": "B"}, {"name": "B"}])",
       "t.json: A: like: no object \"B\" before this one in its list\n"},
      {"a cousin is not a sibling", R"([{"name": "P", "children": [{"name": "C"}]}, {"name": "Q", "children": [{"name": "D", "like": "C"}]}])",
       "t.json: Q/D: like: no object \"C\" before this one in its list\n"},
      {"like takes a name", R"([{"name": "A"}, {"name": "B", "like": 3}])", "t.json: B: like: expected text, got a number\n"},
      {"a derived object names itself", R"([{"name": "A"}, {"like": "A", "tag": "T"}])",
       "t.json: #1: like: a derived object needs a name of its own\n"},
  };
  for (const Case& c : cases) {
    std::string errors;
    const std::string tree = load("Derived", c.objects, errors);
    EXPECT_EQ(errors, c.error) << c.what;
    EXPECT_NE(tree, "") << c.what;
    SceneObject* under = scene_.find("/Derived");
    while (under->child_count() > 0) scene_.destroy(under->child(under->child_count() - 1));
    // Done before the next case, which loads under the same parent and often reuses the name A.
    scene_.flush();
  }
}

}  // namespace
}  // namespace plonky
