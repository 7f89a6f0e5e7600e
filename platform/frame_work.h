#pragma once
// Each frame's own work on the main thread, kept for a figure at the end of a
// run (the slow-disk check reads it from the log).
#include <chrono>
#include <string>
#include <vector>

namespace plonky {

class FrameWork {
 public:
  void add(std::chrono::steady_clock::duration work);
  std::size_t frames() const { return ms_.size(); }
  double longest_ms() const;
  // The work no more than 1 % of the frames exceed; 0 without frames.
  double percentile99_ms() const;
  // "frame work: N frames, longest X ms, 99th percentile Y ms, K over 16.7 ms"
  std::string summary() const;

 private:
  std::vector<double> ms_;
};

}  // namespace plonky
