// Toasts step aside from a modal card that reaches up under the top bar, to
// whichever side of it has more room, and come back once it is gone.
#include "effects/ToastColumn.h"

#include <gtest/gtest.h>

#include "platform/layout.h"
#include "platform/scene.h"

namespace plonky {
namespace {

class ToastColumnTest : public ::testing::Test {
 protected:
  ToastColumnTest() : scene_(services_) {
    canvas_ = &scene_.create("Canvas");
    canvas_->rect = RectOffsets{{kCanvasWidth, kCanvasHeight}, {}, {}};
    column_ = &scene_.create("Toasts", canvas_);
    column_->anchors = Anchors{};
    column_->rect = RectOffsets{};
    toasts_ = &column_->add<ToastColumn>();
    scene_.create("Toast", column_).rect = RectOffsets{{1000, 140}, {}, {}};
    card_ = &scene_.create("Card", canvas_);
    card_->modal = true;
    card_->rect = RectOffsets{};
  }

  // A shown card of that height whose centre is `y` canvas pixels above the canvas centre.
  void card(float height, float y) {
    card_->set_active(true);
    card_->rect->size = {900, height};
    card_->position = {0, y, 0};
  }

  Services services_;
  Scene scene_;
  SceneObject* canvas_ = nullptr;
  SceneObject* column_ = nullptr;
  SceneObject* card_ = nullptr;
  ToastColumn* toasts_ = nullptr;
};

TEST_F(ToastColumnTest, TheColumnGoesWhereTheCardLeavesRoom) {
  struct Case {
    const char* what;
    bool shown;
    float height, y;
    float offset, room;  // the column's anchors after the frame
  };
  const Case cases[] = {
      // Nothing in the way: under the top bar, three toasts high.
      {"no card", false, 0, 0, -170, 480},
      {"a low card", true, 600, -500, -170, 480},
      // A tall card from 170 to 1680 px down the canvas: the free band below it.
      // Its bottom edge is 720 px under the centre: the column hangs 20 px under
      // it, with the 200 px left above the canvas's bottom margin.
      {"a tall card", true, 1510, 35, -1700, 200},
      // A card reaching 450 px over the centre, with more room above it than
      // below: the column stays under the top bar, shrunk to the room left.
      {"a card with room above", true, 1100, -100, -170, 320},
  };
  for (const Case& c : cases) {
    card_->set_active(c.shown);
    if (c.shown) card(c.height, c.y);
    toasts_->late_update(0.02f);
    ASSERT_TRUE(column_->anchors) << c.what;
    EXPECT_NEAR(column_->anchors->offset.y, c.offset, 0.5f) << c.what;
    EXPECT_NEAR(column_->anchors->size.y, c.room, 0.5f) << c.what;
  }
}

TEST_F(ToastColumnTest, WithoutToastsNothingMoves) {
  scene_.destroy(column_->child(0));
  scene_.flush();
  card(1510, 35);
  const Anchors before = *column_->anchors;
  toasts_->late_update(0.02f);
  EXPECT_EQ(column_->anchors->offset, before.offset);
  EXPECT_EQ(column_->anchors->size, before.size);
}

}  // namespace
}  // namespace plonky
