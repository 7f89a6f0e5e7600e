#include "app/window/FramePacer.h"

#include <gtest/gtest.h>

namespace plonky::window {
namespace {

using Clock = FramePacer::Clock;

constexpr double k60 = 1.0 / 60.0;
const Clock::time_point t0{};

Clock::duration ms(double v) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(v));
}
double ms_of(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST(FramePacer, RefreshIntervalFromTheDisplaysRate) {
  const struct {
    int hertz;
    double interval;
  } cases[] = {{60, k60}, {144, 1.0 / 144}, {30, 1.0 / 30}, {0, k60}, {-5, k60}, {5, k60}, {100000, k60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hertz);
    EXPECT_DOUBLE_EQ(refresh_interval(c.hertz), c.interval);
  }
}

// Frames of a given kind in a row, each with its work and present times; the
// waits asked for, as milliseconds after each frame's end.
struct Frame {
  double work_ms;     // from the previous frame's wake-up to the present
  double present_ms;  // how long the present took
  bool presented;
};

std::vector<double> run(FramePacer& p, const std::vector<Frame>& frames, Clock::time_point* clock = nullptr) {
  std::vector<double> waits;
  Clock::time_point own = t0;
  Clock::time_point& now = clock ? *clock : own;
  for (const Frame& f : frames) {
    now += ms(f.work_ms);
    const Clock::time_point present_start = now;
    if (f.presented) now += ms(f.present_ms);
    const Clock::time_point until = p.after_frame(now, f.presented, present_start);
    waits.push_back(until > now ? ms_of(until - now) : 0.0);
    if (until > now) now = until;
  }
  return waits;
}

TEST(FramePacer, WithoutVsyncTheIntervalIsWaitedOut) {
  FramePacer p(k60, false, t0);
  const std::vector<double> waits = run(p, {{2, 0.1, true}, {2, 0.1, false}, {20, 0.1, true}, {2, 0.1, true}});
  EXPECT_NEAR(waits[0], 1000 * k60 - 2.1, 0.01);
  EXPECT_NEAR(waits[1], 1000 * k60 - 2, 0.01);  // nothing presented: the same pace
  EXPECT_EQ(waits[2], 0);  // late: no wait, and no burst to catch up after it
  EXPECT_NEAR(waits[3], 1000 * k60 - 2.1, 0.01);
}

TEST(FramePacer, AWaitingPresentPacesByItselfAndIdleFramesWaitARefresh) {
  FramePacer p(k60, true, t0);
  // Presents that wait for the refresh: the rest of each interval.
  std::vector<Frame> frames(FramePacer::kVsyncSamples + 4, Frame{3, 1000 * k60 - 3, true});
  frames.push_back({0.5, 0, false});  // the same picture: not presented
  const std::vector<double> waits = run(p, frames);
  for (std::size_t i = 0; i + 1 < waits.size(); ++i) EXPECT_EQ(waits[i], 0) << i;
  EXPECT_NEAR(waits.back(), 1000 * k60 - 0.5, 0.01);
  EXPECT_TRUE(p.vsync());
}

TEST(FramePacer, AVsyncThatDoesNotWaitIsFoundOut) {
  const struct {
    const char* what;
    Frame frame;
    bool vsync_after;
  } cases[] = {
      {"presents that come back at once", {2, 0.2, true}, false},
      {"presents that wait for the refresh", {2, 1000 * k60 - 2, true}, true},
      {"frames that present nothing tell nothing", {2, 0, false}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer p(k60, true, t0);
    std::vector<Frame> frames(FramePacer::kVsyncSamples + 1, c.frame);
    Clock::time_point now = t0;
    run(p, frames, &now);
    EXPECT_EQ(p.vsync(), c.vsync_after);
    // Found out, the next frames wait out the interval instead of spinning.
    if (!c.vsync_after) {
      EXPECT_NEAR(run(p, {c.frame}, &now)[0], 1000 * k60 - 2.2, 0.01);
    }
  }
}

}  // namespace
}  // namespace plonky::window
