// A button held pressed while what its tap started is being saved: it still
// catches the touch, takes no tap, looks pressed, and the tap in progress is
// known to whatever its actions start.
#include "platform/button_tap.h"

#include <gtest/gtest.h>

#include "app/window/Motion.h"
#include "platform/hit_test.h"
#include "platform/scene.h"

namespace plonky {
namespace {

class ButtonTapTest : public ::testing::Test {
 protected:
  ButtonTapTest() : scene_(services_) {}
  SceneObject& button(const char* name, SceneObject* parent = nullptr) {
    SceneObject& o = scene_.create(name, parent);
    o.rect = RectOffsets{{200, 100}, {}, {}};
    o.image = Image{};
    o.button = Button{};
    return o;
  }
  Services services_;
  Scene scene_;
};

TEST_F(ButtonTapTest, OnlyAnInteractableButtonThatIsNotHeldTakesATap) {
  struct Case {
    bool interactable, held, takes;
  };
  for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}, Case{false, true, false}}) {
    Button b;
    b.interactable = c.interactable;
    b.held = c.held;
    EXPECT_EQ(takes_tap(b), c.takes) << "interactable " << c.interactable << ", held " << c.held;
  }
}

TEST_F(ButtonTapTest, TheTapInProgressIsKnownAndNestedTapsComeBack) {
  SceneObject& buy = button("Buy");
  SceneObject& confirm = button("Confirm");
  EXPECT_EQ(ButtonTap::current(), 0u) << "outside a tap";
  {
    const ButtonTap outer(buy);
    EXPECT_EQ(ButtonTap::current(), buy.id());
    {
      const ButtonTap inner(confirm);  // a click that presses another button in code
      EXPECT_EQ(ButtonTap::current(), confirm.id());
    }
    EXPECT_EQ(ButtonTap::current(), buy.id());
  }
  EXPECT_EQ(ButtonTap::current(), 0u);
}

TEST_F(ButtonTapTest, HoldingAButtonThatWentOrIsNoButtonDoesNothing) {
  SceneObject& buy = button("Buy");
  SceneObject& label = scene_.create("Label");
  EXPECT_TRUE(hold_button(scene_, buy.id(), true));
  EXPECT_TRUE(buy.button->held);
  EXPECT_FALSE(hold_button(scene_, label.id(), true));
  EXPECT_FALSE(hold_button(scene_, 0, true));
  const SceneObject::Id gone = buy.id();
  scene_.destroy(&buy);
  EXPECT_FALSE(hold_button(scene_, gone, false));
}

// Held, the button still takes the touch: nothing under it is pressed through it.
TEST_F(ButtonTapTest, AHeldButtonStillCatchesTheTouchAndLooksPressed) {
  SceneObject& canvas = scene_.create("Canvas");
  SceneObject& under = button("Under", &canvas);
  SceneObject& buy = button("Buy", &canvas);
  (void)under;
  window::Motion motion;
  const Pose free = motion.pose_of(buy);
  buy.button->held = true;
  const Hit hit = hit_test(scene_.root(), {0, 0}, &motion);
  ASSERT_NE(hit.target, nullptr);
  EXPECT_EQ(hit.target->name, "Buy");
  const Pose held = motion.pose_of(buy);
  EXPECT_LT(held.scale_x, free.scale_x) << "drawn pressed while held";
  buy.button->held = false;
  EXPECT_FLOAT_EQ(motion.pose_of(buy).scale_x, free.scale_x) << "let go";
}

}  // namespace
}  // namespace plonky
