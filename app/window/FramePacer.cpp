#include "app/window/FramePacer.h"

#include <algorithm>

namespace plonky::window {

double refresh_interval(int hertz) {
  if (hertz < 24 || hertz > 500) return 1.0 / 60.0;
  return 1.0 / hertz;
}

FramePacer::FramePacer(double interval, bool vsync_said, Clock::time_point start)
    : interval_(interval > 0 ? interval : 1.0 / 60.0), vsync_(vsync_said), deadline_(start) {}

FramePacer::Clock::duration FramePacer::step() const {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval_));
}

FramePacer::Clock::time_point FramePacer::after_frame(Clock::time_point now, bool presented,
                                                      Clock::time_point present_start) {
  if (presented && vsync_ && samples_ < kVsyncSamples) {
    // A present that waits for the display takes, back to back, most of an
    // interval; one that returns at once does not wait at all.
    if (last_presented_) {
      ++samples_;
      if (now - present_start < step() / 5) ++quick_;
      if (samples_ == kVsyncSamples && quick_ * 2 > samples_) vsync_ = false;
    }
  }
  last_presented_ = presented;
  if (presented && vsync_) {
    // The present returned at the refresh: the next frame starts now, and a
    // frame that presents nothing waits for the refresh after this one.
    deadline_ = now;
    return now;
  }
  deadline_ += step();
  if (deadline_ < now) deadline_ = now;  // behind: no catching up in a burst
  return deadline_;
}

}  // namespace plonky::window
