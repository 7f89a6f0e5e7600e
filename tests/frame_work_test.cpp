// The frame figure the slow-disk check reports: the longest frame and the
// 99th percentile must not be thrown off by the count of frames.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/frame_work.h"

namespace plonky {
namespace {

TEST(FrameWorkFigure, LongestAndNinetyNinthPercentile) {
  struct Case {
    const char* name;
    std::vector<int> frames_ms;
    double longest, p99;
  };
  const std::vector<Case> cases = {
      {"no frames", {}, 0, 0},
      {"one frame", {7}, 7, 7},
      {"fewer than a hundred: the longest is the percentile", {1, 2, 30, 4}, 30, 30},
      {"one long frame in a hundred is left out", [] {
         std::vector<int> v(99, 2);
         v.push_back(40);
         return v;
       }(), 40, 2},
      {"two long frames in a hundred are not", [] {
         std::vector<int> v(98, 2);
         v.push_back(40);
         v.push_back(50);
         return v;
       }(), 50, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameWork w;
    for (int ms : c.frames_ms) w.add(std::chrono::milliseconds(ms));
    EXPECT_EQ(w.frames(), c.frames_ms.size());
    EXPECT_DOUBLE_EQ(w.longest_ms(), c.longest);
    EXPECT_DOUBLE_EQ(w.percentile99_ms(), c.p99);
  }
}

}  // namespace
}  // namespace plonky
