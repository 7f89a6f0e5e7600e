// Object paths: the one resolver the console and the screen files share.
#include "platform/object_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene.h"
#include "support/HeadlessServices.h"

namespace plonky {
namespace {

// A controller with a single field, an empty one, and lists of one and two.
class Shelf : public BehaviourOf<Shelf> {
 public:
  static constexpr const char* kTypeName = "Shelf";
  static void describe(Describe<Shelf>& d) {
    // Registering a member makes it reachable as @Shelf.name. count is registered too, although it
    // is an int, so its error row shows that a described field of another kind is refused in the
    // same words as the undescribed name lid.
    d.field("box", &Shelf::box).field("gap", &Shelf::gap).field("one", &Shelf::one).field("two", &Shelf::two)
        .field("count", &Shelf::count);
  }
  SceneObject* box = nullptr;
  SceneObject* gap = nullptr;
  std::vector<SceneObject*> one, two;
  int count = 0;
};

class ObjectPathTest : public ::testing::Test {
 protected:
  ObjectPathTest() : scene_(hs_.services) {
    SceneObject& canvas = scene_.create("Canvas");
    SceneObject& menu = scene_.create("Menu", &canvas);
    scene_.create("Play", &menu);
    scene_.create("Play", &menu);  // a second of the same name: reached as #1
    shelf_ = &scene_.create("ShelfHolder").add<Shelf>();
    shelf_->box = &menu;
    shelf_->one = {&scene_.create("Only", &canvas)};
    shelf_->two = {&scene_.create("First", &canvas), &scene_.create("Second", &canvas)};
    // Lid goes under Second only, so two[1]/Lid resolves while two[0]/Lid fails after its index
    // was accepted.
    scene_.create("Lid", shelf_->two[1]);
  }

  // The resolved object's own path, or "error: ..." when it does not resolve.
  std::string at(const std::string& path) {
    std::string error;
    SceneObject* o = resolve_object_path(scene_, path, error);
    if (!o) return "error: " + error;
    std::string out;
    // Climbs from the object to the root, putting each name in front of what is already there. The
    // root has no parent, so it adds nothing, and resolving to the root itself leaves out empty.
    // The second Play gives /Play#1, then /Menu/Play#1, then /Canvas/Menu/Play#1; the index tells
    // the two namesakes apart.
    for (SceneObject* p = o; p && p->parent(); p = p->parent())
      out = "/" + (p->name == "Play" ? "Play#" + std::to_string(p->sibling_index()) : p->name) + out;
    return out.empty() ? "(root)" : out;
  }

  // Must stay above scene_, which is constructed from its services and destroyed before it.
  testing_support::HeadlessServices hs_;
  Scene scene_;
  Shelf* shelf_;
};

TEST_F(ObjectPathTest, ResolvesEveryFormAndNamesWhatIsWrong) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // Indexes count from 0 and a single field acts like a list of one, so box[0] is box and box[1]
  // is out of range. A well-formed index past the end reports the length; a negative, missing,
  // unclosed or non-numeric one is a bad index instead.
  const Case cases[] = {
      {"/Canvas/Menu", "/Canvas/Menu"},
      {"/Canvas/Menu/#1", "/Canvas/Menu/Play#1"},
      {"@Shelf", "/ShelfHolder"},
      {"@Shelf.box", "/Canvas/Menu"},
      {"@Shelf.box/Play", "/Canvas/Menu/Play#0"},
      {"@Shelf.box/#1", "/Canvas/Menu/Play#1"},
      {"@Shelf.box[0]", "/Canvas/Menu"},
      {"@Shelf.one[0]", "/Canvas/Only"},
      {"@Shelf.two[1]/Lid", "/Canvas/Second/Lid"},
      // A list takes an index whatever its length, one element included.
      {"@Shelf.one", "error: Shelf.one is a list; give an index, [0] ..."},
      {"@Shelf.two", "error: Shelf.two is a list; give an index, [0] ..."},
      {"@Shelf.two[2]", "error: Shelf.two has 2 element(s), no [2]"},
      {"@Shelf.box[1]", "error: Shelf.box has 1 element(s), no [1]"},
      {"@Shelf.two[-1]", "error: bad index in @Shelf.two[-1]"},
      {"@Shelf.two[]", "error: bad index in @Shelf.two[]"},
      {"@Shelf.two[1", "error: bad index in @Shelf.two[1"},
      {"@Shelf.two[x]", "error: bad index in @Shelf.two[x]"},
      {"@Shelf.gap", "error: Shelf.gap is empty"},
      {"@Shelf.count", "error: Shelf has no object field count"},
      {"@Shelf.lid", "error: Shelf has no object field lid"},
      {"@Shelf.two[0]/Lid", "error: no object at @Shelf.two[0]/Lid"},
      {"@Cupboard.box", "error: no controller Cupboard"},
      {"/Canvas/Nope", "error: no object at /Canvas/Nope"},
      {"Canvas/Menu", "error: an object path starts with / or @: Canvas/Menu"},
      {"", "error: empty object path"},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace plonky
