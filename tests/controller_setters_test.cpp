// The null-safe setters every controller uses on scene references, and the
// number a label holds, which pays coins, gems and power points from labels.
#include "core/Controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/scene.h"
#include "support/HeadlessServices.h"

namespace plonky {
namespace {

TEST(NumberIn, ReadsTheFirstWholeNumberWithItsSign) {
  struct Case {
    const char* label;
    int expected;
  };
  const Case cases[] = {
      {"500", 500},
      {"+40", 40},
      {"x 50", 50},
      {"x6", 6},
      {"-5", -5},  // a debit shown as a label keeps its sign
      {"COINS -120", -120},
      {"- 5", 5},  // a dash apart from the digits is no sign
      {"12 of 30", 12},
      {"UNLOCK: AT LEAST", 0},
      {"", 0},
      {"99999999999999999999", std::numeric_limits<int>::max()},
      {"-99999999999999999999", std::numeric_limits<int>::min()},
      {"2147483648", std::numeric_limits<int>::max()},
      {"-2147483648", std::numeric_limits<int>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(number_in(c.label), c.expected) << '"' << c.label << '"';
}

TEST(Setters, PicturesAndBarsOnMissingAndBareObjects) {
  testing_support::HeadlessServices hs;
  Scene scene(hs.services);
  // A missing reference is left alone: the scene may leave a part out.
  set_picture(nullptr, "Coin");
  set_fill(nullptr, 0.5f);
  set_label(nullptr, "x");

  SceneObject& bare = scene.create("Bare");
  set_picture(&bare, "Coin");
  ASSERT_TRUE(bare.image);
  EXPECT_EQ(bare.image->picture, "Coin");

  struct Case {
    float value;
    float shown;
  };
  const Case cases[] = {
      {0.25f, 0.25f}, {0, 0}, {1, 1}, {1.5f, 1}, {-0.5f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 1},
  };
  for (const Case& c : cases) {
    SceneObject& bar = scene.create("Bar");
    set_fill(&bar, c.value);
    ASSERT_TRUE(bar.image);
    EXPECT_EQ(bar.image->fill_amount, c.shown) << c.value;
    EXPECT_EQ(bar.image->picture, "") << "a bar's picture is left as it was";
  }
}

}  // namespace
}  // namespace plonky
