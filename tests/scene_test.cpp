/*
 * Exercises the scene tree through its public calls: child order and lookup, reparenting, world
 * positions, deep copies, delayed destruction and clearing. Tracker behaviours append each hook
 * they receive to one global list, so a test can compare the order of events as plain strings.
 * Registration and start wait for begin(), and destroy hooks wait for flush() or clear(), so tests
 * make these calls in that order and clear the list between phases. ItemFixture builds a template
 * with references both into and out of itself, which several of the copying tests share. The last
 * two tests use no fixture and look at camera ids and component slots.
 */
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/action.h"
#include "platform/log.h"

namespace plonky {
namespace {

// Every hook of every Tracker lands here, as "label.hook".
std::vector<std::string> g_events;

class Tracker : public BehaviourOf<Tracker> {
 public:
  static constexpr const char* kTypeName = "Tracker";
  // Pick is listed so that an action can name it by string, as those in ItemFixture do.
  // peer_at_register is not listed.
  static void describe(Describe<Tracker>& d) {
    d.field("label", &Tracker::label)
        .field("peer", &Tracker::peer)
        .field("crowd", &Tracker::crowd)
        .field("score", &Tracker::score)
        .op("Pick", &Tracker::Pick);
  }
  explicit Tracker(std::string l = {}) : label(std::move(l)) {}

  std::string label;
  SceneObject* peer = nullptr;
  std::vector<SceneObject*> crowd;
  int score = 0;
  SceneObject* peer_at_register = nullptr;  // what `peer` held when on_register ran

  void Pick(SceneObject* o) { peer = o; }
  void on_register() override {
    // Taken at this moment so that a test can tell whether references had already been remapped
    // when the hook ran.
    peer_at_register = peer;
    // A cloned behaviour logs under the label copied from its source, so events of a template and
    // of its copies look the same.
    g_events.push_back(label + ".register");
  }
  void on_start() override { g_events.push_back(label + ".start"); }
  void on_destroy() override { g_events.push_back(label + ".destroy"); }
};

// Names in sibling order with duplicates kept, so a child listed twice would show up.
std::vector<std::string> names_of(const SceneObject& parent) {
  std::vector<std::string> out;
  for (const SceneObject* c : parent.children()) out.push_back(c->name);
  return out;
}

// Counts exact matches since the list was last cleared: 0 means the hook has not run, more than 1
// means it was repeated.
long count_of(const std::string& event) { return std::count(g_events.begin(), g_events.end(), event); }

class SceneTest : public ::testing::Test {
 protected:
  // This body runs after scene_ has been constructed from services_, so the log pointer is filled
  // in only then.
  SceneTest() { services_.log = &log_; }
  // The list is global and would otherwise still hold the events of an earlier test.
  void SetUp() override { g_events.clear(); }

  SceneObject& make(const std::string& name, SceneObject* parent = nullptr) { return scene_.create(name, parent); }

  // The log and the services are declared before the scene because members are destroyed in
  // reverse order, so both outlive it.
  Log log_;
  Services services_;
  Scene scene_{services_};
};

// ---- tree ----

TEST_F(SceneTest, ChildrenKeepCreationOrderAndAreFoundByIndexAndName) {
  SceneObject& a = make("a");
  SceneObject& b1 = make("b", &a);
  SceneObject& c = make("c", &a);
  SceneObject& b2 = make("b", &a);  // a second child of the same name
  EXPECT_EQ(a.parent(), &scene_.root());
  EXPECT_EQ(names_of(a), (std::vector<std::string>{"b", "c", "b"}));
  EXPECT_EQ(a.child(0), &b1);
  EXPECT_EQ(a.child(2), &b2);
  EXPECT_EQ(a.child(3), nullptr);
  EXPECT_EQ(a.find_child("b"), &b1);  // the first one so named
  EXPECT_EQ(a.find_child("c"), &c);
  EXPECT_EQ(a.find_child("z"), nullptr);
  EXPECT_EQ(c.sibling_index(), 1);
  // Both this child and the one at index 0 are called "b", so the index is found by identity and
  // not by name.
  EXPECT_EQ(b2.sibling_index(), 2);
}

// Empty segments between slashes are skipped and "#n" takes the child at index n. So "a//#0" goes
// to a, skips the gap and takes child 0, which is x, while "a/#1/#0" goes a, y, b.
TEST_F(SceneTest, FindFollowsNamesAndIndexes) {
  SceneObject& a = make("a");
  SceneObject& x = make("x", &a);
  SceneObject& y = make("y", &a);
  SceneObject& b = make("b", &y);
  make("#1", &a);  // a name that looks like an index is reached only by index
  // An index that is past the end, missing, negative or followed by other characters finds
  // nothing, and a failed segment ends the whole search with null.
  const struct {
    const char* path;
    const SceneObject* expected;
  } cases[] = {
      {"", &scene_.root()},
      {"a", &a},
      {"a/", &a},
      {"a//#0", &x},
      {"a/#1/b", &b},
      {"a/y/b", &b},
      {"a/#1/#0", &b},
      {"a/#2", a.child(2)},
      {"a/#3", nullptr},
      {"a/#", nullptr},
      {"a/#x", nullptr},
      {"a/#-1", nullptr},
      {"a/#1x", nullptr},
      {"a/b", nullptr},   // not a direct child
      {"a/x/b", nullptr},
      {"zz", nullptr},
      {"zz/#0", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(scene_.root().find(c.path), c.expected) << c.path;

  // From the scene, a path starts at the root with a slash.
  EXPECT_EQ(scene_.find("/a/#1/b"), &b);
  // This path would resolve from the root object, but the scene's own find() insists on the
  // leading slash. The empty path differs too: root().find("") gives the root, here it gives null.
  EXPECT_EQ(scene_.find("a/#1/b"), nullptr);
  EXPECT_EQ(scene_.find(""), nullptr);
  // From an object, a path is relative to it.
  EXPECT_EQ(y.find("#0"), &b);
}

// Each case moves "c", which starts at index 2 of a, b, c, d. The index names the final position:
// without c the rest is a, b, d, so index 1 puts it after a, index 3 puts it after d, and 99 is
// clamped to that same end.
TEST_F(SceneTest, SiblingMoves) {
  const struct {
    const char* what;
    // The lambdas capture nothing, which is what lets them convert to a plain function pointer.
    void (*move)(SceneObject&);
    std::vector<std::string> order;
  } cases[] = {
      {"first", [](SceneObject& o) { o.set_first_sibling(); }, {"c", "a", "b", "d"}},
      {"last", [](SceneObject& o) { o.set_last_sibling(); }, {"a", "b", "d", "c"}},
      {"index 1", [](SceneObject& o) { o.set_sibling_index(1); }, {"a", "c", "b", "d"}},
      {"index 3", [](SceneObject& o) { o.set_sibling_index(3); }, {"a", "b", "d", "c"}},
      {"past the end", [](SceneObject& o) { o.set_sibling_index(99); }, {"a", "b", "d", "c"}},
      {"where it is", [](SceneObject& o) { o.set_sibling_index(2); }, {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    // A new parent for each case, so that one move cannot affect the order the next case starts
    // from.
    SceneObject& parent = make("p");
    for (const char* n : {"a", "b", "c", "d"}) make(n, &parent);
    c.move(*parent.find_child("c"));
    EXPECT_EQ(names_of(parent), c.order) << c.what;
  }
  // Without a parent there is nothing to reorder.
  scene_.root().set_first_sibling();
  scene_.root().set_last_sibling();
  EXPECT_EQ(scene_.root().parent(), nullptr);
}

TEST_F(SceneTest, ReparentingAppendsAndKeepsLocalValues) {
  SceneObject& from = make("from");
  SceneObject& to = make("to");
  make("old", &to);
  SceneObject& moved = make("moved", &from);
  make("stays", &from);
  moved.position = {3, 4, 5};
  moved.set_parent(&to);
  EXPECT_EQ(moved.parent(), &to);
  EXPECT_EQ(names_of(from), (std::vector<std::string>{"stays"}));
  EXPECT_EQ(names_of(to), (std::vector<std::string>{"old", "moved"}));
  EXPECT_EQ(moved.position, (Vec3{3, 4, 5}));
  // Moving under the same parent again makes it the last child, listed once.
  to.child(1)->set_parent(&to);
  // The order is still old, moved after the call before, as moved was already last. This one takes
  // old out and appends it, giving moved, old.
  to.find_child("old")->set_parent(&to);
  EXPECT_EQ(names_of(to), (std::vector<std::string>{"moved", "old"}));
}

// Each of the three moves would make an object its own ancestor. A refused move changes nothing on
// either side, so the chain a, b, c must still hang from the root with each child listed once.
TEST_F(SceneTest, ReparentingRefusesCycles) {
  SceneObject& a = make("a");
  SceneObject& b = make("b", &a);
  SceneObject& c = make("c", &b);
  a.set_parent(&c);  // under its own grandchild
  a.set_parent(&b);  // under its own child
  b.set_parent(&b);  // under itself
  EXPECT_EQ(a.parent(), &scene_.root());
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(c.parent(), &b);
  EXPECT_EQ(names_of(a), (std::vector<std::string>{"b"}));
  EXPECT_EQ(names_of(b), (std::vector<std::string>{"c"}));
  EXPECT_TRUE(c.is_descendant_of(&a));
  EXPECT_FALSE(a.is_descendant_of(&c));
  // The relation is strict: an object is not its own descendant. A guard against cycles built on
  // it has to compare for equality as well.
  EXPECT_FALSE(a.is_descendant_of(&a));
}

// A world position is the parent's world position plus the local one multiplied by the scales of
// all ancestors, axis by axis.
TEST_F(SceneTest, WorldPositionGoesThroughScaledParents) {
  SceneObject& p = make("p");
  p.position = {10, 0, 0};
  p.scale = {2, 2, 1};
  SceneObject& q = make("q", &p);
  q.position = {1, 1, 0};
  q.scale = {3, 0.5f, 1};
  SceneObject& r = make("r", &q);
  r.position = {1, 4, 2};
  EXPECT_EQ(p.world_position(), (Vec3{10, 0, 0}));  // its own scale does not move it
  // 10 + 1*2 and 0 + 1*2: only p's scale counts here, q's own 3 and 0.5 do not.
  EXPECT_EQ(q.world_position(), (Vec3{12, 2, 0}));
  EXPECT_EQ(r.world_position(), (Vec3{18, 6, 2}));  // 12 + 1*2*3, 2 + 4*2*0.5, 0 + 2

  // The inverse: the distance from q is divided by the combined scale. That is (24 - 12) / (2*3) =
  // 2, (10 - 2) / (2*0.5) = 8 and 7 / 1 = 7.
  r.set_world_position({24, 10, 7});
  EXPECT_EQ(r.position, (Vec3{2, 8, 7}));
  EXPECT_EQ(r.world_position(), (Vec3{24, 10, 7}));

  // A parent flattened to zero puts every child on its own position; nothing divides by zero.
  q.scale = {0, 0.5f, 1};
  // The combined x scale is now 2*0 = 0, so r falls on q's x of 12. The other axes go on as
  // before, with y at 2 + 8*1 = 10.
  EXPECT_EQ(r.world_position(), (Vec3{12, 10, 7}));
  // No local x could reach 50 through a scale of zero, so it becomes 0 instead of being divided.
  // The y axis still inverts normally: (6 - 2) / 1 = 4.
  r.set_world_position({50, 6, 0});
  EXPECT_EQ(r.position.x, 0);
  EXPECT_EQ(r.position.y, 4);
}

// ---- instantiate ----

// A list-item template under the library: a behaviour whose fields point inside and
// outside the item, a button and an input field whose actions do the same.
struct ItemFixture {
  SceneObject* shop;
  SceneObject* item;
  SceneObject* label;
  SceneObject* buy;
  SceneObject* name;

  explicit ItemFixture(Scene& s) {
    shop = &s.create("Shop");
    item = &s.create("Item", &s.library());
    item->position = {5, 6, 0};
    label = &s.create("Label", item);
    label->set_text("hi");
    label->animation.emplace();
    label->animation->clips = {"pop"};
    // Played on the template so that the copying test can check that a copy begins with an empty
    // play history.
    label->play_clip("pop");
    buy = &s.create("Buy", item);
    buy->button.emplace();
    // The target lies inside the item, and the arguments cover an object inside, an object outside
    // and a plain integer.
    buy->button->on_click.push_back(
        make_action(item, "Tracker", "Pick", {Arg::of_object(label), Arg::of_object(shop), Arg::of_int(3)}));
    name = &s.create("Name", item);
    name->input.emplace();
    name->input->text = "typed";
    // The mirror image of the button: here the target is outside and the argument inside.
    name->input->on_change.push_back(make_action(shop, "Tracker", "Pick", {Arg::of_object(item)}));

    auto& t = item->add<Tracker>("item");
    // Points from the item down to a child, so this field cannot be remapped until that child has
    // been copied as well.
    t.peer = label;
    // One entry for each case of the remap: the item itself, a descendant, an outsider and null.
    t.crowd = {item, label, shop, nullptr};
    t.score = 7;
    // Copies take this over, so tests that expect the item's start hook must enable the template's
    // behaviour first.
    t.enabled = false;
    buy->add<Tracker>("buy").peer = item;
  }
};

TEST_F(SceneTest, InstantiateCopiesComponentsBehavioursAndChildren) {
  ItemFixture f(scene_);
  SceneObject& list = make("List");
  SceneObject& copy = scene_.instantiate(*f.item, &list);

  EXPECT_NE(&copy, f.item);
  EXPECT_EQ(copy.parent(), &list);
  EXPECT_EQ(copy.name, "Item");
  EXPECT_EQ(copy.position, (Vec3{5, 6, 0}));  // no world position given: the local one
  EXPECT_EQ(names_of(copy), (std::vector<std::string>{"Label", "Buy", "Name"}));
  EXPECT_EQ(f.item->parent(), &scene_.library());
  EXPECT_EQ(f.item->child_count(), 3u);

  SceneObject* label = copy.child(0);
  // ASSERT leaves the test when the slot is empty, so the dereference on the following line is not
  // reached.
  ASSERT_TRUE(label->text);
  EXPECT_EQ(label->text->text, "hi");
  ASSERT_TRUE(label->animation);
  EXPECT_EQ(label->animation->clips, (std::vector<std::string>{"pop"}));
  EXPECT_TRUE(label->animation->played.empty());  // the copy has played nothing yet
  EXPECT_EQ(copy.child(2)->input->text, "typed");

  // Copies are independent of the source.
  label->set_text("changed");
  EXPECT_EQ(f.label->text->text, "hi");

  // Behaviours are cloned with their field values and belong to the copy.
  Tracker* t = copy.get<Tracker>();
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t, f.item->get<Tracker>());
  EXPECT_EQ(&t->object(), &copy);
  EXPECT_EQ(t->label, "item");
  EXPECT_EQ(t->score, 7);
  EXPECT_FALSE(t->enabled);
  Tracker* bt = copy.child(1)->get<Tracker>();
  ASSERT_NE(bt, nullptr);
  EXPECT_EQ(&bt->object(), copy.child(1));
  EXPECT_EQ(bt->label, "buy");
}

// A reference to the source or to anything below it becomes the matching object of the copy. Other
// pointers, null included, are carried over as they are.
TEST_F(SceneTest, InstantiateRemapsReferencesInsideTheCopyAndKeepsOthers) {
  ItemFixture f(scene_);
  SceneObject& copy = scene_.instantiate(*f.item, nullptr);
  SceneObject* label = copy.find("Label");
  SceneObject* buy = copy.find("Buy");
  SceneObject* name = copy.find("Name");
  ASSERT_TRUE(label && buy && name);
  EXPECT_EQ(copy.parent(), &scene_.root());  // null parent: the root

  // Behaviour fields: one object and a list.
  Tracker* t = copy.get<Tracker>();
  EXPECT_EQ(t->peer, label);
  // Order and length of the list are kept: the first two entries are replaced by their
  // counterparts, the shop and the null stay.
  EXPECT_EQ(t->crowd, (std::vector<SceneObject*>{&copy, label, f.shop, nullptr}));
  EXPECT_EQ(buy->get<Tracker>()->peer, &copy);  // up the tree, still inside the copy

  // Button action: target and object arguments; other arguments untouched.
  ASSERT_EQ(buy->button->on_click.size(), 1u);
  const Action& click = buy->button->on_click[0];
  EXPECT_EQ(click.target, &copy);
  EXPECT_EQ(click.type, "Tracker");
  EXPECT_EQ(click.op, "Pick");
  ASSERT_EQ(click.args.size(), 3u);
  EXPECT_EQ(click.args[0].obj, label);
  EXPECT_EQ(click.args[1].obj, f.shop);
  EXPECT_EQ(click.args[2].i, 3);

  // Input action: a target outside is kept, an argument inside is remapped.
  ASSERT_EQ(name->input->on_change.size(), 1u);
  EXPECT_EQ(name->input->on_change[0].target, f.shop);
  EXPECT_EQ(name->input->on_change[0].args[0].obj, &copy);

  // The template still points at its own objects.
  EXPECT_EQ(f.item->get<Tracker>()->peer, f.label);
  EXPECT_EQ(f.item->get<Tracker>()->crowd[0], f.item);
  EXPECT_EQ(f.buy->button->on_click[0].target, f.item);
  EXPECT_EQ(f.buy->button->on_click[0].args[0].obj, f.label);
  EXPECT_EQ(f.name->input->on_change[0].args[0].obj, f.item);

  // The copied action runs on the copy (Pick takes the first argument only).
  Action own = click;
  // The button's action carries three arguments while Pick takes one, so a shortened copy is run
  // and the button keeps its own.
  own.args.resize(1);
  std::string error;
  // The remap has already set this to the label, so without clearing it the last check would pass
  // even if the action did nothing.
  t->peer = nullptr;
  ASSERT_TRUE(run_action(own, error)) << error;
  EXPECT_EQ(t->peer, label);
}

TEST_F(SceneTest, InstantiatePlacesTheCopyAtAWorldPosition) {
  SceneObject& holder = make("holder");
  holder.position = {100, 50, 0};
  holder.scale = {2, 4, 1};
  SceneObject& tmpl = make("tmpl", &scene_.library());
  make("child", &tmpl).position = {1, 1, 0};
  SceneObject& copy = scene_.instantiate(tmpl, &holder, Vec3{110, 70, 0});
  // The world position is turned into a local one under the holder: (110 - 100) / 2 = 5 and (70 -
  // 50) / 4 = 5.
  EXPECT_EQ(copy.position, (Vec3{5, 5, 0}));
  EXPECT_EQ(copy.world_position(), (Vec3{110, 70, 0}));
  // The child follows with its local (1, 1) multiplied by the holder's scale: 110 + 2 and 70 + 4.
  EXPECT_EQ(copy.child(0)->world_position(), (Vec3{112, 74, 0}));
}

TEST_F(SceneTest, InstantiateUnderItsOwnSourceCopiesTheTreeOnce) {
  SceneObject& row = make("row");
  SceneObject& cell = make("cell", &row);
  row.add<Tracker>("row").peer = &cell;

  // The copy is attached to the very tree it is read from. It must not be taken for one of the
  // source's children, or it would contain itself and the copying would have no end.
  SceneObject& copy = scene_.instantiate(row, &row);  // a row nested in itself
  EXPECT_EQ(names_of(row), (std::vector<std::string>{"cell", "row"}));
  EXPECT_EQ(names_of(copy), (std::vector<std::string>{"cell"}));
  EXPECT_EQ(copy.get<Tracker>()->peer, copy.child(0));

  // By now row holds cell and the first copy, so both of them turn up in this one.
  SceneObject& deeper = scene_.instantiate(row, &cell);  // under one of its own children
  EXPECT_EQ(deeper.parent(), &cell);
  EXPECT_EQ(names_of(deeper), (std::vector<std::string>{"cell", "row"}));
  // The original cell holds deeper by this time, yet its copy is empty: what gets copied is the
  // tree as it stood before the call.
  EXPECT_EQ(names_of(*deeper.child(0)), (std::vector<std::string>{}));
  EXPECT_EQ(names_of(*deeper.child(1)), (std::vector<std::string>{"cell"}));
}

TEST_F(SceneTest, NoHookRunsWhileBuildingThenRegistrationThenStart) {
  SceneObject& a = make("a");
  a.add<Tracker>("a");
  SceneObject& hidden = make("hidden");
  hidden.set_active(false);
  hidden.add<Tracker>("hidden");
  make("b").add<Tracker>("b").enabled = false;
  make("c").add<Tracker>("c");
  EXPECT_TRUE(g_events.empty());
  EXPECT_FALSE(scene_.begun());

  // begin() goes over the behaviours twice, once to register them and once to start them, so a
  // start hook may count on the others being registered.
  scene_.begin();
  EXPECT_TRUE(scene_.begun());
  // Every behaviour registers before any starts; hidden or disabled ones wait to start.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.register", "hidden.register", "b.register", "c.register",
                                                "a.start", "c.start"}));
  g_events.clear();
  // b is still disabled, so hidden is the one behaviour that this makes ready to start. The second
  // start_pending() must find nothing left to do.
  hidden.set_active(true);
  scene_.start_pending();
  scene_.start_pending();
  EXPECT_EQ(g_events, (std::vector<std::string>{"hidden.start"}));  // once only
}

TEST_F(SceneTest, CopiesMadeAfterBeginAreRegisteredAtOnceWithRemappedFields) {
  ItemFixture f(scene_);
  // The fixture builds this one disabled and the copy inherits the flag, so without the change
  // "item.start" would be missing below.
  f.item->get<Tracker>()->enabled = true;
  scene_.begin();
  // Copies use the same labels as their template, so what begin() logged has to go before the
  // copy's own events can be recognised.
  g_events.clear();

  SceneObject& copy = scene_.instantiate(*f.item, nullptr);
  // Registration happens inside instantiate(), the item before its child, while the start hooks
  // wait for start_pending().
  EXPECT_EQ(g_events, (std::vector<std::string>{"item.register", "buy.register"}));
  EXPECT_EQ(copy.get<Tracker>()->peer_at_register, copy.find("Label"));  // registered after the remap
  g_events.clear();
  scene_.start_pending();
  EXPECT_EQ(g_events, (std::vector<std::string>{"item.start", "buy.start"}));

  // A behaviour added to a live object after begin registers at once too.
  g_events.clear();
  copy.add<Tracker>("late");
  EXPECT_EQ(g_events, (std::vector<std::string>{"late.register"}));
}

TEST_F(SceneTest, TemplatesInTheLibraryNeverStart) {
  ItemFixture f(scene_);
  // Enabled, so that lying in the library is the one thing left that keeps it from starting.
  f.item->get<Tracker>()->enabled = true;
  scene_.begin();
  EXPECT_EQ(count_of("item.start"), 0);
  EXPECT_EQ(count_of("buy.start"), 0);
  EXPECT_EQ(scene_.find_behaviour("Tracker"), nullptr);  // the library is not searched
  SceneObject& copy = scene_.instantiate(*f.item, nullptr);
  // The copied Buy child carries a Tracker too; the search returns the one on the outer object.
  EXPECT_EQ(scene_.find_behaviour("Tracker"), copy.get<Tracker>());
}

// ---- destroy ----

TEST_F(SceneTest, DestroyDetachesAtOnceAndFreesAtFlush) {
  SceneObject& parent = make("parent");
  SceneObject& doomed = make("doomed", &parent);
  SceneObject& inner = make("inner", &doomed);
  make("sibling", &parent);
  doomed.add<Tracker>("doomed");
  inner.add<Tracker>("inner");
  scene_.begin();
  // Ids are noted beforehand because they can still be looked up after flush(), when the
  // references no longer point to live objects.
  const SceneObject::Id id = doomed.id();
  const SceneObject::Id inner_id = inner.id();
  const std::size_t before = scene_.object_count();

  scene_.destroy(&doomed);
  EXPECT_EQ(names_of(parent), (std::vector<std::string>{"sibling"}));
  EXPECT_EQ(parent.find("doomed/inner"), nullptr);
  EXPECT_TRUE(doomed.destroyed());
  EXPECT_TRUE(inner.destroyed());
  EXPECT_FALSE(doomed.active_in_hierarchy());
  // Lookup by id fails as soon as destroy() returns, for descendants as well, even though the
  // objects still occupy memory.
  EXPECT_EQ(scene_.get(id), nullptr);
  EXPECT_EQ(scene_.get(inner_id), nullptr);
  EXPECT_EQ(scene_.find_behaviour("Tracker"), nullptr);
  // Still valid memory until the end of the frame; nothing is told yet.
  EXPECT_EQ(doomed.name, "doomed");
  EXPECT_EQ(doomed.child(0), &inner);
  EXPECT_EQ(count_of("doomed.destroy"), 0);
  EXPECT_EQ(scene_.object_count(), before);

  scene_.flush();
  // doomed and inner are both freed, while their parent and the sibling stay.
  EXPECT_EQ(scene_.object_count(), before - 2);
  // The child's hook is the last event, so the parent was told before it.
  EXPECT_EQ(g_events.back(), "inner.destroy");
  EXPECT_EQ(count_of("doomed.destroy"), 1);
  EXPECT_EQ(scene_.behaviours().size(), 0u);
  EXPECT_EQ(scene_.get(id), nullptr);
}

TEST_F(SceneTest, DestroyOrdersAreHarmlessAndTellEachBehaviourOnce) {
  const struct {
    const char* what;
    void (*run)(Scene&, SceneObject& parent, SceneObject& child);
  } cases[] = {
      {"parent twice", [](Scene& s, SceneObject& p, SceneObject&) { s.destroy(&p); s.destroy(&p); }},
      {"parent then child", [](Scene& s, SceneObject& p, SceneObject& c) { s.destroy(&p); s.destroy(&c); }},
      {"child then parent", [](Scene& s, SceneObject& p, SceneObject& c) { s.destroy(&c); s.destroy(&p); }},
      {"child, flush, parent",
       [](Scene& s, SceneObject& p, SceneObject& c) { s.destroy(&c); s.flush(); s.destroy(&p); }},
      {"parent, flush, parent again",
       [](Scene& s, SceneObject& p, SceneObject&) {
         // The id must be read first: after the flush p refers to a freed object and only the id
         // may be used to ask for it.
         SceneObject::Id id = p.id();
         s.destroy(&p);
         s.flush();
         s.destroy(s.get(id));  // null by now
       }},
  };
  for (const auto& c : cases) {
    // Each case ends with both objects gone, so one set of checks fits them all. The labels repeat
    // from case to case, which is why the events are cleared here.
    g_events.clear();
    const std::size_t before = scene_.object_count();
    SceneObject& parent = make("parent");
    SceneObject& child = make("child", &parent);
    parent.add<Tracker>("p1");
    parent.add<Tracker>("p2");
    child.add<Tracker>("c");
    c.run(scene_, parent, child);
    // Flushed twice, so that an object left in the queue by the first pass would show as a
    // repeated hook.
    scene_.flush();
    scene_.flush();
    EXPECT_EQ(count_of("p1.destroy"), 1) << c.what;
    EXPECT_EQ(count_of("p2.destroy"), 1) << c.what;
    EXPECT_EQ(count_of("c.destroy"), 1) << c.what;
    EXPECT_EQ(scene_.object_count(), before) << c.what;
  }
}

// The root and the library are permanent: destroy() passes over them and their ids keep resolving
// after a flush.
TEST_F(SceneTest, DestroyIgnoresNullRootAndLibrary) {
  const std::size_t before = scene_.object_count();
  scene_.destroy(nullptr);
  scene_.destroy(&scene_.root());
  scene_.destroy(&scene_.library());
  scene_.flush();
  EXPECT_EQ(scene_.object_count(), before);
  EXPECT_FALSE(scene_.root().destroyed());
  EXPECT_EQ(scene_.get(scene_.root().id()), &scene_.root());
}

TEST_F(SceneTest, ALiveObjectMovedUnderADestroyedOneGoesWithIt) {
  SceneObject& doomed = make("doomed");
  SceneObject& mover = make("mover");
  mover.add<Tracker>("mover");
  scene_.destroy(&doomed);
  // mover was not below doomed when that was destroyed, but joining a destroyed parent has the
  // same outcome: it is told once and freed with it.
  mover.set_parent(&doomed);
  scene_.flush();
  EXPECT_EQ(count_of("mover.destroy"), 1);
  EXPECT_EQ(scene_.root().child_count(), 0u);
}

TEST_F(SceneTest, ADestroyedObjectCannotBePutBackIntoTheTree) {
  SceneObject& keeper = make("keeper");
  SceneObject& gone = make("gone");
  gone.add<Tracker>("gone");
  scene_.destroy(&gone);
  // Refused, because gone is already waiting to be freed. Attached again, it would leave keeper
  // with a pointer to freed memory after the flush.
  gone.set_parent(&keeper);
  EXPECT_EQ(keeper.child_count(), 0u);
  EXPECT_EQ(keeper.find("gone"), nullptr);
  // Destroying keeper as well checks that gone is not told a second time through it.
  scene_.destroy(&keeper);
  scene_.flush();
  EXPECT_EQ(count_of("gone.destroy"), 1);
  EXPECT_EQ(scene_.root().child_count(), 0u);
}

// Leaves something behind under its own object when it goes.
class Litterer : public BehaviourOf<Litterer> {
 public:
  static constexpr const char* kTypeName = "Litterer";
  static void describe(Describe<Litterer>&) {}
  SceneObject* source = nullptr;  // instantiated too, when set
  // Runs in the middle of a flush, so the flush has to cope with objects and behaviours being
  // added below the object it is taking down.
  void on_destroy() override {
    scene().create("crumb", &object()).add<Tracker>("crumb");
    if (source) scene().instantiate(*source, &object());
  }
};

TEST_F(SceneTest, ObjectsMadeUnderADyingObjectGoWithIt) {
  SceneObject& tmpl = make("tmpl", &scene_.library());
  // The template itself is never destroyed in this test, so "copy.destroy" can come only from an
  // instance of it.
  tmpl.add<Tracker>("copy");
  SceneObject& dying = make("dying");
  dying.add<Litterer>().source = &tmpl;
  scene_.begin();
  const std::size_t before = scene_.object_count();
  scene_.destroy(&dying);
  scene_.flush();
  EXPECT_EQ(count_of("crumb.destroy"), 1);
  EXPECT_EQ(count_of("copy.destroy"), 1);
  // Only dying is missing from the count: the crumb and the copy were created and freed within the
  // same flush and cancel out.
  EXPECT_EQ(scene_.object_count(), before - 1);
  EXPECT_EQ(scene_.root().child_count(), 0u);

  // Between frames too: under a destroyed parent a new object is gone at once.
  SceneObject& doomed = make("doomed");
  scene_.destroy(&doomed);
  SceneObject& late = make("late", &doomed);
  // Both calls still return a usable reference under a destroyed parent, but to an object already
  // marked destroyed, which lasts until the next flush.
  SceneObject& copy = scene_.instantiate(tmpl, &doomed);
  EXPECT_TRUE(late.destroyed());
  EXPECT_TRUE(copy.destroyed());
  EXPECT_EQ(scene_.get(late.id()), nullptr);
  EXPECT_EQ(doomed.child_count(), 0u);
  scene_.flush();
  EXPECT_EQ(scene_.object_count(), before - 1);
}

TEST_F(SceneTest, ClearDestroysEverythingAndForgetsResources) {
  make("a").add<Tracker>("a");
  SceneObject& tmpl = make("tmpl", &scene_.library());
  tmpl.add<Tracker>("tmpl");
  // The root outlives clear(), so its behaviours have to be told and removed separately from it.
  scene_.root().add<Tracker>("root");
  scene_.add_picture("Models/", "m1");
  // clear() frees tmpl, so this entry has to go too or it would be left pointing at freed memory.
  scene_.add_template("Models/", &tmpl);
  scene_.begin();
  g_events.clear();

  // No flush() is needed afterwards: the hooks have run and the objects are gone when the call
  // returns.
  scene_.clear();
  EXPECT_EQ(count_of("a.destroy"), 1);
  EXPECT_EQ(count_of("tmpl.destroy"), 1);
  EXPECT_EQ(count_of("root.destroy"), 1);
  EXPECT_EQ(scene_.object_count(), 2u);  // the root and the library stay
  EXPECT_EQ(scene_.root().child_count(), 0u);
  EXPECT_EQ(scene_.library().child_count(), 0u);
  EXPECT_TRUE(scene_.root().behaviours().empty());
  EXPECT_TRUE(scene_.behaviours().empty());
  EXPECT_TRUE(scene_.pictures("Models/").empty());
  EXPECT_TRUE(scene_.templates("Models/").empty());
  // The scene is back in its building state, where hooks wait for another begin().
  EXPECT_FALSE(scene_.begun());
}

}  // namespace
}  // namespace plonky

namespace plonky {
namespace {

// A copied field is seen through its own copied camera; a camera outside the
// copied tree stays the one it was.
TEST(SceneCamera, InstantiateRemapsTheFieldsCamera) {
  Services services;
  Scene scene(services);
  SceneObject& field = scene.create("Field", &scene.library());
  SceneObject& eye = scene.create("Eye", &field);
  // The camera is kept as an id and not as a pointer, so the remap has to translate ids as well.
  field.camera = eye.id();
  SceneObject& copy = scene.instantiate(field, nullptr);
  ASSERT_NE(copy.find("Eye"), nullptr);
  EXPECT_EQ(copy.camera, copy.find("Eye")->id());

  SceneObject& shared = scene.create("SharedEye");
  SceneObject& other = scene.create("Other", &scene.library());
  other.camera = shared.id();
  EXPECT_EQ(scene.instantiate(other, nullptr).camera, shared.id());
}

// A component slot: copies are deep, and a value assigned to a full slot goes
// into the component already there, so a pointer held to it stays good.
TEST(ComponentSlot, CopiesDeeplyAndKeepsTheComponentWhenAssigned) {
  ComponentSlot<TextLabel> a;
  EXPECT_FALSE(a);
  ComponentSlot<TextLabel> empty_copy = a;
  EXPECT_FALSE(empty_copy.has_value());

  a.emplace().text = "one";
  ComponentSlot<TextLabel> b = a;
  b->text = "two";
  EXPECT_EQ(a->text, "one");

  // The address of the component itself, compared after each assignment to show that the value was
  // written into it and no new one was made.
  const TextLabel* held = &*a;
  TextLabel next;
  next.text = "three";
  a = next;
  EXPECT_EQ(&*a, held);
  EXPECT_EQ(held->text, "three");
  // Assigning from another full slot keeps the component in place just as assigning a plain value
  // does.
  a = b;
  EXPECT_EQ(&*a, held);
  EXPECT_EQ(a->text, "two");

  // Emptying the slot ends the component's life, so held must not be used from here on.
  a = std::nullopt;
  EXPECT_FALSE(a);
  b = a;  // an empty slot copied empties the other
  EXPECT_FALSE(b);
}

}  // namespace
}  // namespace plonky
