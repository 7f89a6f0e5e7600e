// Screen files: what the loader builds from them, how it binds and wires them
// to controllers, and the message it gives for each kind of mistake. The last
// tests load every shipped screen file against the real main scene.
#include "platform/screen_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/content_dir.h"
#include "content/roster_content.h"
#include "platform/action.h"
#include "platform/scene.h"
#include "scene/MainScene.h"
#include "scene/ScreenBehaviours.h"
#include "support/HeadlessServices.h"

namespace plonky {
namespace {

// A controller with one field of each reference kind and operations of each argument kind.
class Door : public BehaviourOf<Door> {
 public:
  // Screen text names a class by this string, so "Door.panel" and "Door.Open 3" find this
  // controller only while it stays "Door".
  static constexpr const char* kTypeName = "Door";
  // The strings given here are the names a screen file can use. The other members (opened, picked,
  // said and so on) are results for the tests to read, and a bind to an undescribed name is
  // refused with "Door has no field ...".
  static void describe(Describe<Door>& d) {
    d.field("panel", &Door::panel)
        .field("items", &Door::items)
        .field("count", &Door::count)
        .op("Open", &Door::Open)
        .op("Pick", &Door::Pick)
        .op("Say", &Door::Say)
        .op("Tune", &Door::Tune)
        .op("Knock", &Door::Knock);
  }
  // A single reference: a bind sets it. While null, an action that names @Door.panel is refused as
  // empty.
  SceneObject* panel = nullptr;
  // A list reference: each bind appends, and an action must pick one entry by index, as in
  // @Door.items[0].
  std::vector<SceneObject*> items;
  // Described as a field but holding no object, so that binding to it can be shown to fail.
  int count = 0;
  // Raised by both Open and Knock, so one total proves that both ran: Open 3 and then Knock give
  // 4.
  int opened = 0;
  SceneObject* picked = nullptr;
  std::string said;
  bool flag = false;
  double amount = 0;
  void Open(int n) { opened += n; }
  void Pick(SceneObject* o) { picked = o; }
  void Say(std::string s) { said = std::move(s); }
  // Arguments are matched by position and type: "Door.Tune true 2.5" sets flag to true and amount
  // to 2.5.
  void Tune(bool f, double a) { flag = f; amount = a; }
  void Knock() { ++opened; }
};

// A behaviour a list item carries, so its button calls its own item.
class Item : public BehaviourOf<Item> {
 public:
  static constexpr const char* kTypeName = "Item";
  // label is a described field and Press a described operation, so a child of the item can bind
  // itself to the one and call the other.
  static void describe(Describe<Item>& d) { d.field("label", &Item::label).op("Press", &Item::Press); }
  SceneObject* label = nullptr;
  // Counted per instance, which lets a test tell a press on a copy from a press on its template.
  int presses = 0;
  void Press() { ++presses; }
};

// Gives each test an empty scene holding one Door controller and a Canvas to build under. load()
// runs the whole sequence of palette, text and finish(), and errors() then reads what went wrong.
// Tests that must set up the loader first, for example with template folders, create loader_
// themselves instead.
class ScreenLoaderTest : public ::testing::Test {
 protected:
  // Door is placed in the scene by hand, so binds and actions have a live controller to find. Item
  // is only registered with the factory, because the loader creates it when a file lists it under
  // "behaviours".
  ScreenLoaderTest() : scene_(hs_.services) {
    door_ = &scene_.create("Door").add<Door>();
    canvas_ = &scene_.create("Canvas");
    factory_.add<Item>();
  }

  // Builds one screen text with a fresh loader, so errors from an earlier call are gone. The scene
  // is not reset: objects from earlier calls stay under their parent, and a test that loads
  // repeatedly must use the returned pointers or clear the canvas itself.
  std::vector<SceneObject*> load(const std::string& json) {
    loader_ = std::make_unique<ScreenLoader>(scene_, &factory_);
    // Loaded before the screen text so that the names "gold" and "veil" are known when an object
    // uses them.
    loader_->load_palette_text("palette.json", R"({"gold": "#FFC428", "veil": "#0A103280"})");
    auto made = loader_->load_text("t.json", json);
    // Object arguments in actions are settled here, once everything has been built. Reading
    // errors() before this would miss unknown refs, unknown paths and empty fields.
    loader_->finish();
    return made;
  }
  // Joins all messages, one per line. Comparing the result with "" checks for no errors and also
  // prints every message when the check fails. loader_ must already exist.
  std::string errors() const {
    std::string all;
    for (const auto& e : loader_->errors()) all += e + "\n";
    return all;
  }
  // Runs one action of a button directly. It gives false for a null object, an object without a
  // button, an index past the last action or an action that fails. It does not look at
  // interactable, so a disabled button can still be exercised.
  static bool click(SceneObject* o, std::size_t i = 0) {
    std::string error;
    return o && o->button && i < o->button->on_click.size() && run_action(o->button->on_click[i], error);
  }

  // Declared before scene_, which is constructed from its services. Members are built in this
  // order and destroyed in reverse, so the loader goes before the factory and the scene it was
  // given.
  testing_support::HeadlessServices hs_;
  Scene scene_;
  Door* door_;
  SceneObject* canvas_;
  BehaviourFactory factory_;
  std::unique_ptr<ScreenLoader> loader_;
};

TEST_F(ScreenLoaderTest, BuildsObjectsWithTheirComponentsUnderTheParent) {
  // The numbers within a list mostly differ from slot to slot, so that a swapped axis or side
  // would show up in the checks below.
  auto made = load(R"({"parent": "/Canvas", "objects": [
    {"name": "Card", "tag": "Panel", "shown": false, "modal": true, "layer": "modal", "touchable": false,
     "plate": false, "mirror": false,
     "anchor": {"preset": "top", "offset": [0, -40], "safe_area": true}, "size": [900, 600],
     "image": {"picture": "PanelRound", "color": "gold", "fill": 0.5, "paint": "panel"},
     "column": {"spacing": 12, "padding": [1, 2, 3, 4], "main": "center", "cross": "start", "stretch": true, "fit": true},
     "children": [
       {"name": "Title", "anchor": "fill", "over": ["Field"], "text": {"text": "HELLO", "id": "card.title", "size": 60, "min_size": 30,
        "color": "#102030", "align": "left", "wrap": false, "one_line": true, "size_group": "titles", "caps": true}},
       {"name": "Field", "size": [400, 100], "input": {"text": "a", "placeholder": "Name"}},
       {"name": "List", "size": [400, 400], "scroll": {"x": 0, "y": 0.5},
        "grid": {"cell": [100, 120], "spacing": [4, 6], "padding": [1, 2, 3, 4], "columns": 3}},
       {"name": "Spark", "pos": [1, 2, 3], "scale": [2, 2, 1], "rotation": [0, 0, 90],
        "particles": {"emits": "coin", "color": "veil"}, "sound": {"clip": "ding", "volume": 0.5, "loop": true},
        "animation": ["pop", "fade"], "animator": true}
     ]}]})");
  // Checked first, because the later checks follow pointers that exist only if the load went well.
  ASSERT_EQ(errors(), "");
  ASSERT_EQ(made.size(), 1u);
  // The path lookup also reaches hidden objects: Card has "shown": false and is still found.
  SceneObject* card = scene_.find("/Canvas/Card");
  ASSERT_EQ(card, made[0]);
  EXPECT_EQ(card->tag, "Panel");
  EXPECT_FALSE(card->active_self());
  EXPECT_TRUE(card->modal);
  EXPECT_EQ(card->layer, SortLayer::Modal);
  EXPECT_FALSE(card->touchable);
  // plate has three states: true, false and unmarked. A plain truth test on the optional would
  // only tell whether it holds a value, so the whole optional is compared.
  EXPECT_EQ(card->plate, std::optional<bool>(false));
  EXPECT_FALSE(card->mirror);
  ASSERT_TRUE(card->anchors);
  // "top" puts the anchor and the pivot at y = 1, the upper edge, so the offset of -40 moves the
  // card 40 units down from there.
  EXPECT_EQ(card->anchors->min.y, 1);
  EXPECT_EQ(card->anchors->pivot.y, 1);
  EXPECT_EQ(card->anchors->offset.y, -40);
  // One "size" key feeds two places: the anchors' size here and the rect's size below.
  EXPECT_EQ(card->anchors->size.x, 900);
  EXPECT_TRUE(card->anchors->safe_area);
  ASSERT_TRUE(card->rect);
  EXPECT_EQ(card->rect->size.y, 600);
  ASSERT_TRUE(card->image);
  EXPECT_EQ(card->image->picture, "PanelRound");
  EXPECT_EQ(card->image->paint, "panel");
  // "gold" is #FFC428 in the test palette; its green byte C4 is 196, so the channel is 196 / 255,
  // about 0.77.
  EXPECT_FLOAT_EQ(card->image->color.g, 196 / 255.f);
  EXPECT_FLOAT_EQ(card->image->fill_amount, 0.5f);
  ASSERT_TRUE(card->stack);
  EXPECT_EQ(card->stack->axis, Stack::Axis::Column);
  // Padding is written with top third and bottom fourth: [1, 2, 3, 4] gives a top of 3 here and a
  // bottom of 4 on the grid further down.
  EXPECT_EQ(card->stack->padding_top, 3);
  EXPECT_EQ(card->stack->main, Stack::Align::Center);
  EXPECT_EQ(card->stack->cross, Stack::Align::Start);
  EXPECT_TRUE(card->stack->stretch && card->stack->fit);
  ASSERT_EQ(card->child_count(), 4u);

  // Children keep the order of the file, so they can be fetched by index: Title 0, Field 1, List
  // 2, Spark 3.
  const SceneObject* title = card->child(0);
  ASSERT_TRUE(title->text);
  EXPECT_EQ(title->text->text, "HELLO");
  EXPECT_EQ(title->text->text_id, "card.title");
  EXPECT_EQ(title->text->min_size, 30);
  EXPECT_EQ(title->text->align, TextAlign::Left);
  EXPECT_FALSE(title->text->wrap);
  EXPECT_TRUE(title->text->one_line);
  EXPECT_EQ(title->text->size_group, "titles");
  EXPECT_TRUE(title->text->caps);
  // Title has no "plate" key, and that must stay distinct from the explicit false on Card.
  EXPECT_FALSE(title->plate.has_value()) << "unmarked";
  EXPECT_TRUE(title->mirror);
  EXPECT_EQ(title->over, std::vector<std::string>{"Field"});
  EXPECT_FLOAT_EQ(title->text->color.b, 0x30 / 255.f);
  EXPECT_EQ(title->anchors->max.x, 1);

  EXPECT_EQ(card->child(1)->input->placeholder, "Name");
  const SceneObject* list = card->child(2);
  EXPECT_EQ(list->scroll->normalized_y, 0.5f);
  EXPECT_EQ(list->grid->columns, 3);
  EXPECT_EQ(list->grid->cell_size.y, 120);
  EXPECT_EQ(list->grid->padding_bottom, 4);

  const SceneObject* spark = card->child(3);
  EXPECT_EQ(spark->position.z, 3);
  EXPECT_EQ(spark->scale.x, 2);
  EXPECT_EQ(spark->rotation.z, 90);
  EXPECT_EQ(spark->particles->emits, "coin");
  // The last two digits of an eight-digit colour are its alpha: "veil" ends in 80, which is 128 of
  // 255, about half.
  EXPECT_FLOAT_EQ(spark->particles->color.a, 0x80 / 255.f);
  EXPECT_EQ(spark->sound->clip, "ding");
  EXPECT_TRUE(spark->sound->loop);
  EXPECT_EQ(spark->animation->clips, (std::vector<std::string>{"pop", "fade"}));
  EXPECT_TRUE(spark->animator);
}

TEST_F(ScreenLoaderTest, AnchorPresetsAndOverrides) {
  // anchor is a raw JSON value, quotes or braces included, because it is spliced unchanged into
  // the object text below.
  struct Case {
    const char* anchor;
    Vec2 min, max, pivot;
  };
  // Point presets have equal min and max, while stretch presets span 0 to 1 on one axis and "fill"
  // on both. The last two rows show that an explicit pivot replaces only the preset's pivot, and
  // that lower and upper without a preset leave the pivot at the centre.
  const Case cases[] = {
      {R"("center")", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {R"("bottom-left")", {0, 0}, {0, 0}, {0, 0}},
      {R"("top-right")", {1, 1}, {1, 1}, {1, 1}},
      {R"("fill")", {0, 0}, {1, 1}, {0.5f, 0.5f}},
      {R"("top-stretch")", {0, 1}, {1, 1}, {0.5f, 1}},
      {R"("right-stretch")", {1, 0}, {1, 1}, {1, 0.5f}},
      {R"({"preset": "left", "pivot": [0.25, 0.75]})", {0, 0.5f}, {0, 0.5f}, {0.25f, 0.75f}},
      {R"({"lower": [0, 0], "upper": [1, 0.5]})", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    // Each pass adds another object named "A" to the same canvas, so the new one is taken from
    // made and not looked up by path.
    auto made = load(std::string(R"({"parent": "/Canvas", "objects": [{"name": "A", "anchor": )") + c.anchor + "}]}");
    ASSERT_EQ(errors(), "");
    const Anchors& a = *made.at(0)->anchors;
    EXPECT_EQ(a.min.x, c.min.x);
    EXPECT_EQ(a.min.y, c.min.y);
    EXPECT_EQ(a.max.x, c.max.x);
    EXPECT_EQ(a.max.y, c.max.y);
    EXPECT_EQ(a.pivot.x, c.pivot.x);
    EXPECT_EQ(a.pivot.y, c.pivot.y);
  }
  // The inset list holds the lower corner first and then the upper one: [1, 2, 3, 4] gives
  // inset_min (1, 2) and inset_max (3, 4).
  auto made = load(R"({"parent": "/Canvas", "objects": [{"name": "A", "anchor": {"preset": "fill", "inset": [1, 2, 3, 4]}}]})");
  const Anchors& a = *made.at(0)->anchors;
  EXPECT_EQ(a.inset_min.x, 1);
  EXPECT_EQ(a.inset_min.y, 2);
  EXPECT_EQ(a.inset_max.x, 3);
  EXPECT_EQ(a.inset_max.y, 4);
}

TEST_F(ScreenLoaderTest, BindsSetASingleFieldAndAppendToAList) {
  // "bind" may be one text or a list of texts; both forms are used on Door.items here and must
  // behave the same.
  load(R"({"parent": "/Canvas", "objects": [
    {"name": "P", "bind": "Door.panel"},
    {"name": "A", "bind": ["Door.items"]},
    {"name": "B", "bind": "Door.items"}]})");
  ASSERT_EQ(errors(), "");
  EXPECT_EQ(door_->panel, scene_.find("/Canvas/P"));
  // Entries are appended in file order, so A comes before B. Actions that use @Door.items[n]
  // depend on that order.
  ASSERT_EQ(door_->items.size(), 2u);
  EXPECT_EQ(door_->items[0], scene_.find("/Canvas/A"));
  EXPECT_EQ(door_->items[1], scene_.find("/Canvas/B"));
}

TEST_F(ScreenLoaderTest, ActionsCarryEveryArgumentKindAndResolveObjectsAfterTheWholeLoad) {
  // &late is made after the button that names it; @Door.panel is bound after it too.
  load(R"({"parent": "/Canvas", "objects": [
    {"name": "Go", "button": {"interactable": false, "actions": [
       "Door.Open 3", "Door.Say \"say \\\"hi\\\" there\"", "Door.Tune true 2.5",
       "Door.Pick &late", "Door.Knock"]}},
    {"name": "ByPath", "button": ["Door.Pick /Canvas/Go"]},
    {"name": "ByField", "button": ["Door.Pick @Door.panel/Inner"]},
    {"name": "ByIndex", "button": ["Door.Pick @Door.items[0]"]},
    {"name": "Late", "ref": "late", "bind": ["Door.panel", "Door.items"], "children": [{"name": "Inner"}]}]})");
  ASSERT_EQ(errors(), "");
  SceneObject* go = scene_.find("/Canvas/Go");
  ASSERT_TRUE(go->button);
  // The flag is stored, but the clicks below still run, since click() calls the actions
  // themselves.
  EXPECT_FALSE(go->button->interactable);
  ASSERT_EQ(go->button->on_click.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(click(go, i)) << i;
  // Open 3 adds 3 and Knock adds 1.
  EXPECT_EQ(door_->opened, 4);
  // The quotes pass through two layers. JSON unescaping leaves Door.Say "say \"hi\" there", and
  // the action parser then strips the outer quotes and unescapes the inner ones.
  EXPECT_EQ(door_->said, "say \"hi\" there");
  EXPECT_TRUE(door_->flag);
  EXPECT_DOUBLE_EQ(door_->amount, 2.5);
  SceneObject* late = scene_.find("/Canvas/Late");
  // From here on each click must change picked to a different object (Late, Go, Inner, then Late
  // again), so a value left over from the previous click cannot pass.
  EXPECT_EQ(door_->picked, late);
  EXPECT_EQ(loader_->ref("late"), late);
  ASSERT_TRUE(click(scene_.find("/Canvas/ByPath")));
  EXPECT_EQ(door_->picked, go);
  ASSERT_TRUE(click(scene_.find("/Canvas/ByField")));
  // @Door.panel/Inner starts from the object the field holds and then walks down to a child. The
  // field is filled by Late's bind, which stands after this button in the file, so the lookup has
  // to wait for finish().
  EXPECT_EQ(door_->picked, late->find_child("Inner"));
  ASSERT_TRUE(click(scene_.find("/Canvas/ByIndex")));
  // Late is the only object bound to Door.items in this test, so index 0 is Late.
  EXPECT_EQ(door_->picked, late);
}

TEST_F(ScreenLoaderTest, AListItemsButtonCallsItsOwnItemAndTemplatesJoinTheirFolder) {
  // Built by hand because load() would replace the loader and lose the folders allowed on it.
  loader_ = std::make_unique<ScreenLoader>(scene_, &factory_);
  // Has to come before load_text, which refuses a template folder that is not on this list.
  loader_->allow_template_folders({"Cards/"});
  loader_->load_text("t.json", R"({"parent": "library", "objects": [
    {"name": "Card", "template": "Cards/", "behaviours": ["Item"], "children": [
      {"name": "Label", "bind": "Item.label", "text": {"text": "x"}},
      {"name": "Press", "button": ["Item.Press"]}]}]})");
  loader_->finish();
  // The message is evaluated only when the check fails, so at(0) is not reached with an empty
  // error list.
  ASSERT_TRUE(loader_->ok()) << loader_->errors().at(0);
  ASSERT_EQ(scene_.templates("Cards/").size(), 1u);
  const SceneObject& card = *scene_.templates("Cards/")[0];
  EXPECT_TRUE(scene_.in_library(card));
  // "Item.label" is bound to the Item on the Card that encloses the label.
  EXPECT_EQ(card.get<Item>()->label, card.find_child("Label"));

  // The template stays in the library. Everything below checks that the copy refers to its own
  // parts and not to the template's.
  SceneObject& copy = scene_.instantiate(card, canvas_);
  Item* item = copy.get<Item>();
  // The label pointer must be redirected to the copy's child; if it were copied as it stands, it
  // would still point into the template.
  EXPECT_EQ(item->label, copy.find_child("Label"));
  ASSERT_TRUE(click(copy.find_child("Press")));
  // The copied button must call the copied Item, so the copy counts 1 while the template stays at
  // 0.
  EXPECT_EQ(item->presses, 1);
  EXPECT_EQ(card.get<Item>()->presses, 0);
}

TEST_F(ScreenLoaderTest, ParentMayBeAControllerField) {
  SceneObject& holder = scene_.create("Holder", canvas_);
  // Filled before the load, because new objects are attached to the parent as they are built. An
  // action argument, by contrast, may name a field that is filled later in the file.
  door_->panel = &holder;
  load(R"({"parent": "@Door.panel", "objects": [{"name": "In"}]})");
  ASSERT_EQ(errors(), "");
  EXPECT_EQ(holder.find_child("In")->parent(), &holder);
}

// Every kind of mistake: the message names the file, the object path and the problem.
TEST_F(ScreenLoaderTest, EveryMistakeIsNamedWithFileObjectAndProblem) {
  struct Case {
    const char* what;
    const char* objects;  // the file's object list, or a whole file when it starts with '!'
    // Searched for as a substring, so an entry may stop early when the rest of the message does
    // not matter.
    const char* expected;
  };
  // The middle part of a message is the object's path. A nested object reads A/B, one without a
  // usable name appears as # and its index among its siblings, and a mistake in the file's top
  // level reads (file).
  const Case cases[] = {
      {"bad json", "!{\"parent\": ", "t.json: (file): "},
      {"not an object", "![1]", "t.json: (file): a screen file is an object"},
      {"unknown file key", "!{\"parent\": \"/Canvas\", \"objects\": [], \"extra\": 1}", "t.json: (file): unknown key \"extra\""},
      {"missing parent", "!{\"objects\": []}", "t.json: (file): parent: expected"},
      {"unknown parent", "!{\"parent\": \"/Nowhere\", \"objects\": []}", "t.json: (file): parent: no object at /Nowhere"},
      {"bad parent form", "!{\"parent\": \"Canvas\", \"objects\": []}", "t.json: (file): parent: \"Canvas\" is no"},
      {"objects not a list", "!{\"parent\": \"/Canvas\", \"objects\": {}}", "t.json: (file): objects: expected a list"},
      {"no name", R"([{"tag": "x"}])", "t.json: #0: an object needs a name"},
      {"unknown key", R"([{"name": "A", "colour": "red"}])", "t.json: A: unknown key \"colour\""},
      {"nested path", R"([{"name": "A", "children": [{"name": "B", "shown": 1}]}])",
       "t.json: A/B: shown: expected true or false, got a number"},
      {"unnamed child path", R"([{"name": "A", "children": [{}, {"name": 5}]}])", "t.json: A/#0: an object needs a name"},
      {"wrong type size", R"([{"name": "A", "size": "big"}])", "t.json: A: size: expected a list of 2 numbers, got text"},
      {"short vector", R"([{"name": "A", "size": [1]}])", "t.json: A: size: expected a list of 2 numbers"},
      {"negative size", R"([{"name": "A", "size": [-1, 2]}])", "t.json: A: size: negative"},
      {"unknown preset", R"([{"name": "A", "anchor": "middle"}])", "t.json: A: anchor: no preset \"middle\""},
      {"unknown anchor key", R"([{"name": "A", "anchor": {"at": 1}}])", "t.json: A: anchor: unknown key \"at\""},
      {"lower beyond upper", R"([{"name": "A", "anchor": {"lower": [1, 0], "upper": [0, 1]}}])", "t.json: A: anchor: lower lies beyond upper"},
      {"pos with anchor", R"([{"name": "A", "anchor": "fill", "pos": [1, 2]}])", "t.json: A: pos: an anchored object"},
      {"unknown layer", R"([{"name": "A", "layer": "top"}])", "t.json: A: layer: \"top\" is none of world, window"},
      {"unknown colour", R"([{"name": "A", "image": {"color": "mauve"}}])", "t.json: A: image.color: no colour \"mauve\""},
      {"bad hex colour", R"([{"name": "A", "image": {"color": "#12345"}}])", "t.json: A: image.color: no colour"},
      {"fill outside", R"([{"name": "A", "image": {"fill": 2}}])", "t.json: A: image.fill: outside 0..1"},
      {"unknown text key", R"([{"name": "A", "text": {"txt": "x"}}])", "t.json: A: text: unknown key \"txt\""},
      {"bad align", R"([{"name": "A", "text": {"align": "middle"}}])", "t.json: A: text.align: \"middle\" is none of left, center, right"},
      {"plate not a bool", R"([{"name": "A", "plate": "yes"}])", "t.json: A: plate: expected true or false"},
      {"over not a list", R"([{"name": "A", "over": "B"}])", "t.json: A: over: expected a list of sibling names"},
      {"over names no sibling", R"([{"name": "A", "children": [{"name": "B", "over": ["C"]}, {"name": "D"}]}])",
       "t.json: A/B: over: no sibling is named \"C\""},
      {"over names a cousin", R"([{"name": "A", "children": [{"name": "B", "children": [{"name": "C"}]},
                                   {"name": "D", "over": ["C"]}]}])",
       "t.json: A/D: over: no sibling is named \"C\""},
      {"over names itself", R"([{"name": "A", "over": ["A"]}])", "t.json: A: over: \"A\" is no sibling's name"},
      {"group not a text", R"([{"name": "A", "text": {"size_group": 3}}])", "t.json: A: text.size_group: expected"},
      {"floor above size", R"([{"name": "A", "text": {"size": 20, "min_size": 30}}])", "t.json: A: text.min_size: must lie"},
      {"row and column", R"([{"name": "A", "row": {}, "column": {}}])", "t.json: A: row and column together"},
      {"grid and row", R"([{"name": "A", "row": {}, "grid": {}}])", "t.json: A: grid and row/column together"},
      {"bad stack align", R"([{"name": "A", "row": {"main": "middle"}}])", "t.json: A: row.main: \"middle\" is none of"},
      {"bad columns", R"([{"name": "A", "grid": {"columns": -2}}])", "t.json: A: grid.columns: expected a whole number"},
      {"empty emits", R"([{"name": "A", "particles": {"emits": ""}}])", "t.json: A: particles.emits: empty"},
      {"unknown behaviour", R"([{"name": "A", "behaviours": ["Ghost"]}])", "t.json: A: behaviours: unknown class Ghost"},
      {"bind unknown class", R"([{"name": "A", "bind": "Ghost.panel"}])", "t.json: A: bind: unknown class Ghost"},
      {"bind unknown field", R"([{"name": "A", "bind": "Door.window"}])", "t.json: A: bind: Door has no field window"},
      {"bind a number field", R"([{"name": "A", "bind": "Door.count"}])", "t.json: A: bind: Door.count holds no object"},
      {"bind without dot", R"([{"name": "A", "bind": "Door"}])", "t.json: A: bind: \"Door\" is not Class.field"},
      {"action unknown class", R"([{"name": "A", "button": ["Ghost.Open 1"]}])", "t.json: A: button: unknown class Ghost"},
      {"action unknown op", R"([{"name": "A", "button": ["Door.Close"]}])", "t.json: A: button: Door has no operation Close"},
      {"action arity", R"([{"name": "A", "button": ["Door.Open"]}])", "t.json: A: button: Door.Open takes 1 argument(s), got 0"},
      {"action not dotted", R"([{"name": "A", "button": ["Open 1"]}])", "t.json: A: button: \"Open\" is not Class.Operation"},
      {"bad argument", R"([{"name": "A", "button": ["Door.Open three"]}])", "t.json: A: button: argument \"three\" is no number"},
      {"huge integer", R"([{"name": "A", "button": ["Door.Open 99999999999999999999"]}])",
       "t.json: A: button: argument 99999999999999999999 is too large a whole number"},
      {"unclosed quote", R"([{"name": "A", "button": ["Door.Say \"hi"]}])", "t.json: A: button: \"Door.Say \"hi\": unclosed quote"},
      {"actions not a list", R"([{"name": "A", "button": {"actions": "Door.Knock"}}])", "t.json: A: button.actions: expected a list"},
      {"input change", R"([{"name": "A", "input": {"on_change": ["Door.Nope"]}}])", "t.json: A: input.on_change: Door has no operation Nope"},
      {"unknown ref", R"([{"name": "A", "button": ["Door.Pick &nobody"]}])", "t.json: A: argument &nobody: no object has ref \"nobody\""},
      {"unknown path", R"([{"name": "A", "button": ["Door.Pick /Canvas/Nope"]}])", "t.json: A: argument /Canvas/Nope: no object at /Canvas/Nope"},
      {"empty field", R"([{"name": "A", "button": ["Door.Pick @Door.panel"]}])", "t.json: A: argument @Door.panel: Door.panel is empty"},
      {"list needs index", R"([{"name": "A", "button": ["Door.Pick @Door.items"]}])", "t.json: A: argument @Door.items: Door.items is a list"},
      {"duplicate ref", R"([{"name": "A", "ref": "x"}, {"name": "B", "ref": "x"}])", "t.json: B: ref: \"x\" is already taken"},
      {"template outside library", R"([{"name": "A", "template": "Cards/"}])", "t.json: A: template: only objects under library"},
      {"children not a list", R"([{"name": "A", "children": {}}])", "t.json: A: children: expected a list of objects"},
      {"object not an object", R"([7])", "t.json: #0: object: expected an object, got a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Door outlives the passes while the canvas objects do not, so its references are cleared each
    // time. The "empty field" case also needs panel to be null.
    door_->panel = nullptr;
    door_->items.clear();
    // With '!' the rest of the text is the whole file. Otherwise the object list is wrapped in a
    // file whose parent is /Canvas, so [7] becomes {"parent": "/Canvas", "objects": [7]}.
    std::string file = c.objects[0] == '!' ? std::string(c.objects + 1)
                                            : std::string(R"({"parent": "/Canvas", "objects": )") + c.objects + "}";
    load(file);
    const std::string all = errors();
    // Further messages are allowed: the "unnamed child path" case has two bad children but looks
    // only for the first.
    EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    // A refused action never joins the button; what was fine is still built.
    if (SceneObject* a = scene_.find("/Canvas/A"); a && a->button) {
      for (const Action& act : a->button->on_click) EXPECT_NE(act.op, "Close");
    }
    // Walks a copy of the child list, so destroying objects cannot upset the iteration.
    for (SceneObject* o : std::vector<SceneObject*>(canvas_->children())) scene_.destroy(o);
    // Done before the next case, so that /Canvas/A then means that case's own object.
    scene_.flush();
  }
}

TEST_F(ScreenLoaderTest, UnknownTemplateFolderAndUnreadableFiles) {
  loader_ = std::make_unique<ScreenLoader>(scene_, &factory_);
  loader_->allow_template_folders({"Models/"});
  loader_->load_text("t.json", R"({"parent": "library", "objects": [{"name": "A", "template": "Modles/"},
                                    {"name": "B", "template": "Models"}]})");
  // A file that cannot be read gives an empty list and a recorded error, not an exception.
  EXPECT_TRUE(loader_->load_file("/nonexistent/screen.json").empty());
  EXPECT_FALSE(loader_->load_palette("/nonexistent/palette.json"));
  // Palette entries must be hex values; a colour word is refused here even though screen files may
  // use names.
  EXPECT_FALSE(loader_->load_palette_text("p.json", R"({"sky": "blue"})"));
  // The exact count comes first because the checks below index into the list. Errors stand in the
  // order of the calls: two from the screen text, then one from each of the three calls after it.
  ASSERT_EQ(loader_->errors().size(), 5u);
  EXPECT_EQ(loader_->errors()[0], "t.json: A: template: unknown picture folder Modles/");
  // "Models" is an allowed folder without its slash, so it gets a message of its own and not the
  // one for an unknown folder.
  EXPECT_EQ(loader_->errors()[1], "t.json: B: template: a folder ends with /, got \"Models\"");
  EXPECT_EQ(loader_->errors()[2], "/nonexistent/screen.json: (file): cannot be read");
  EXPECT_EQ(loader_->errors()[3], "/nonexistent/palette.json: (file): cannot be read");
  EXPECT_EQ(loader_->errors()[4], "p.json: sky: expected \"#RRGGBB\" or \"#RRGGBBAA\"");
}

TEST_F(ScreenLoaderTest, ARunawayNestingIsRefusedNotFollowed) {
  std::string deep = R"({"name": "A"})";
  // Wraps the text from the inside out: 200 rounds around the first object give 201 levels, far
  // beyond the limit of 48.
  for (int i = 0; i < 200; ++i) deep = R"({"name": "A", "children": [)" + deep + "]}";
  auto made = load(R"({"parent": "/Canvas", "objects": [)" + deep + "]}");
  EXPECT_NE(errors().find("objects nested deeper than 48"), std::string::npos) << errors();
  ASSERT_EQ(made.size(), 1u);  // the outer levels are built
}

TEST_F(ScreenLoaderTest, ABadKeyLeavesTheRestOfTheObjectBuilt) {
  // Holds two mistakes, the layer and the text alignment, each with valid keys around it that must
  // still take effect.
  auto made = load(R"({"parent": "/Canvas", "objects": [
    {"name": "A", "size": [10, 20], "layer": "nope", "text": {"text": "kept", "align": "up"},
     "children": [{"name": "B"}]}]})");
  EXPECT_NE(errors(), "");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->rect->size.y, 20);
  // A refused layer leaves the object at Inherit.
  EXPECT_EQ(made[0]->layer, SortLayer::Inherit);
  EXPECT_EQ(made[0]->text->text, "kept");
  EXPECT_NE(made[0]->find_child("B"), nullptr);
}

TEST(ScreenIndex, ReadsEntriesAndRefusesMalformedOnes) {
  const std::string dir = ::testing::TempDir();
  struct Case {
    const char* text;
    bool ok;
  };
  // An index is an object whose one key, "screens", lists non-empty texts. Entries need not be
  // file names: "code:menu" is accepted as it stands. The last row is cut off to give broken JSON.
  const Case cases[] = {
      {R"({"screens": ["a.json", "code:menu"]})", true},
      {R"({"screens": "a.json"})", false},
      {R"({"screens": [3]})", false},
      {R"({"screens": [""]})", false},
      {R"({"screens": [], "more": 1})", false},
      {R"({"screens": [)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case rewrites the same file. The stream is closed at the end of its own block, so the
    // text is on disk before it is read back.
    const std::string path = dir + "/index.json";
    { std::ofstream(path) << c.text; }
    std::vector<std::string> entries;
    std::string error;
    EXPECT_EQ(read_screen_index(path, entries, error), c.ok) << error;
    // The expected entries are those of the single valid row; another valid row would need its own
    // expected list.
    if (c.ok) EXPECT_EQ(entries, (std::vector<std::string>{"a.json", "code:menu"}));
    else EXPECT_EQ(error.rfind(path, 0), 0u) << error;
  }
}

// The shipped screen files against the real main scene.
class ShippedScreens : public ::testing::Test {
 protected:
  // The settings are overlaid before any test builds the scene, since screen texts take values
  // from them. The roster check uses EXPECT because the fatal ASSERT macros return from the
  // function and cannot be used in a constructor.
  ShippedScreens() : scene_(hs_.services) {
    hs_.config.overlay_file(content_dir() + "/settings.json", nullptr);
    std::string error;
    EXPECT_TRUE(load_roster_content(default_roster_path(), content_, error)) << error;
  }
  testing_support::HeadlessServices hs_;
  Scene scene_;
  RosterContent content_;
};

TEST_F(ShippedScreens, TheMainSceneBuildsWithoutAnyScreenError) {
  std::vector<std::string> errors;
  build_main_scene(scene_, content_, &errors);
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  // Comparing the joined text, not a count, makes a failure print every message.
  EXPECT_EQ(all, "");
}

TEST_F(ShippedScreens, EveryScreenFileLoadsCleanly) {
  std::vector<std::string> errors;
  // The main scene is built first so that the extra files find the objects and controllers they
  // refer to. Its own errors are checked by the test above.
  build_main_scene(scene_, content_, &errors);
  const std::string dir = screens_dir(hs_.services);
  std::vector<std::string> index;
  std::string error;
  ASSERT_TRUE(read_screen_index(dir + "/index.json", index, error)) << error;
  const std::set<std::string> listed(index.begin(), index.end());
  // Files the index does not list yet are loaded on top of the built scene, so
  // none of them can hold a mistake either.
  ScreenLoader loader(scene_, &screen_behaviours());
  // Folders and palette are set up before the first file, because each file is checked against
  // them as it loads.
  loader.allow_template_folders({"Models/", "MiniIcoMenu/", "Afters/"});
  loader.load_palette(dir + "/palette.json");
  std::size_t files = 0;
  // The directory is walked in no fixed order, so a file may name an object from one that loads
  // later. finish() therefore runs once, after the loop.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // These three JSON files sit in the same directory but are not screen files.
    if (name == "index.json" || name == "palette.json" || name == "style.json" || entry.path().extension() != ".json") continue;
    ++files;
    // Listed files are counted but not loaded a second time, which would put their objects into
    // the scene twice.
    if (!listed.count(name)) loader.load_file(entry.path().string());
  }
  loader.finish();
  std::string all;
  for (const auto& e : loader.errors()) all += e + "\n";
  EXPECT_EQ(all, "");
  // Keeps the test from passing on an empty or wrong directory, where no file would be loaded and
  // no error raised.
  EXPECT_GE(files, 7u);
}

// Navigation addresses the first canvas children by index; the first-run
// chooser lies over the name entry; the input layer (and its toasts) is last.
TEST_F(ShippedScreens, TheCanvasKeepsTheOrderNavigationReliesOn) {
  build_main_scene(scene_, content_);
  std::vector<std::string> names;
  for (SceneObject* c : scene_.find("/Canvas")->children()) names.push_back(c->name);
  // Also guards the slice of the first six names below, which would run past the end of a shorter
  // list.
  ASSERT_GE(names.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
            (std::vector<std::string>{"Backdrop", "Stars", "MainMenuWin", "ModeChooser", "Results", "TopBar"}));
  // Gives the position among the canvas children; a name that is not there gives names.size(), one
  // past the last index.
  auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_LT(at("SignIn"), at("NameEntry"));
  // Exactly one place later, so nothing can slip in between the name entry and the chooser that
  // covers it.
  EXPECT_EQ(at("LanguageChooser"), at("NameEntry") + 1);
  EXPECT_LT(at("LanguageChooser"), at("ConnectionError"));
  EXPECT_LT(at("ConnectionError"), at("SignInFailed"));
  EXPECT_EQ(names.back(), "EventSystem");
}

// What the files say beyond their structure: the support address comes from the
// settings, the modal panels are cards, the toasts take no touch.
TEST_F(ShippedScreens, FirstScreensCarryTheirSettingsAndLayers) {
  build_main_scene(scene_, content_);
  SceneObject* failed = scene_.find("/Canvas/SignInFailed/Info");
  ASSERT_TRUE(failed && failed->text);
  // Compared with the configured value and not a literal, so the address can change in the
  // settings without touching this test.
  EXPECT_NE(failed->text->text.find(hs_.config.get_string("supportEmail")), std::string::npos) << failed->text->text;
  // A leftover "{settings." would mean that a placeholder was shown to the player instead of being
  // replaced.
  EXPECT_EQ(failed->text->text.find("{settings."), std::string::npos);
  for (const char* card : {"/Canvas/ConnectionError", "/Canvas/SignInFailed", "/Canvas/LanguageChooser"}) {
    SceneObject* o = scene_.find(card);
    ASSERT_NE(o, nullptr) << card;
    EXPECT_TRUE(o->modal) << card;
    EXPECT_EQ(o->layer, SortLayer::Modal) << card;
    ASSERT_TRUE(o->image) << card;
    EXPECT_EQ(o->image->color.a, 1.f) << card << " must be opaque";
  }
  // An exact count, so adding or removing a button in that screen file means changing this number
  // too.
  EXPECT_EQ(scene_.find("/Canvas/LanguageChooser/Buttons")->child_count(), 13u);
  // Found by class name, so the test does not depend on where in the scene the object sits.
  Behaviour* menu = scene_.find_behaviour("MajorSc");
  ASSERT_NE(menu, nullptr);
  SceneObject& toasts = menu->object();
  EXPECT_EQ(toasts.layer, SortLayer::Toast);
  EXPECT_FALSE(toasts.touchable);
  ASSERT_TRUE(toasts.stack);
  EXPECT_EQ(toasts.stack->axis, Stack::Axis::Column);
  // The toast itself is a template in the library, so its layer and touch setting are checked
  // apart from those of the container above.
  const SceneObject* toast = scene_.library().find_child("Notification");
  ASSERT_NE(toast, nullptr);
  EXPECT_FALSE(toast->touchable);
  EXPECT_EQ(toast->layer, SortLayer::Toast);
}

}  // namespace
}  // namespace plonky
