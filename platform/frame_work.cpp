/*
 * Collects the frames' durations in milliseconds and works out the figures from the whole list
 * when asked, so adding a frame stays cheap and the sorting waits for the summary.
 */
#include "platform/frame_work.h"

#include <algorithm>
#include <cstdio>

namespace plonky {

namespace {
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
}

void FrameWork::add(std::chrono::steady_clock::duration work) {
  ms_.push_back(std::chrono::duration<double, std::milli>(work).count());
}

double FrameWork::longest_ms() const { return ms_.empty() ? 0.0 : *std::max_element(ms_.begin(), ms_.end()); }

double FrameWork::percentile99_ms() const {
  if (ms_.empty()) return 0.0;
  std::vector<double> sorted = ms_;
  std::sort(sorted.begin(), sorted.end());
  // The smallest value with at most 1 % of the frames above it.
  const std::size_t above = sorted.size() / 100;
  // With 250 frames `above` is 2 and the third largest value is returned; under 100 frames it is
  // 0, which gives the longest frame.
  return sorted[sorted.size() - 1 - above];
}

std::string FrameWork::summary() const {
  const auto over = std::count_if(ms_.begin(), ms_.end(), [](double ms) { return ms > kFrameBudgetMs; });
  char line[160];
  std::snprintf(line, sizeof line, "frame work: %zu frames, longest %.2f ms, 99th percentile %.2f ms, %ld over %.1f ms",
                ms_.size(), longest_ms(), percentile99_ms(), static_cast<long>(over), kFrameBudgetMs);
  return line;
}

}  // namespace plonky
