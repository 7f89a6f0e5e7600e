#pragma once
// When the window's next frame is due. A present that waits for the display
// (vsync) paces the frames by itself; without one, or when a frame draws
// nothing and so presents nothing, the loop waits out the display's refresh
// interval. A driver may say it waits for the display and not do it (a
// virtual display has no refresh to wait for): presents that keep coming back
// at once are found out and the interval is waited out instead.
#include <chrono>
#include <cstddef>

namespace plonky::window {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // `interval`: seconds between the display's refreshes; `vsync_said`: the
  // driver says its presents wait for one.
  FramePacer(double interval, bool vsync_said, Clock::time_point start);

  // After a frame's work, at `now`: whether it presented, and when its present
  // started. The time to wait until (now or earlier: no wait).
  Clock::time_point after_frame(Clock::time_point now, bool presented, Clock::time_point present_start);

  double interval() const { return interval_; }
  // The presents wait for the display, as far as anything shows.
  bool vsync() const { return vsync_; }

  // Presents back from the driver in under a fifth of the interval, after this
  // many back-to-back presented frames, tell a vsync that does not wait.
  static constexpr std::size_t kVsyncSamples = 20;

 private:
  Clock::duration step() const;

  double interval_;
  bool vsync_;
  Clock::time_point deadline_;
  bool last_presented_ = false;
  std::size_t samples_ = 0, quick_ = 0;
};

// The refresh interval for a display's rate in hertz; 60 Hz when it gives none
// (0) or an implausible one.
double refresh_interval(int hertz);

}  // namespace plonky::window
