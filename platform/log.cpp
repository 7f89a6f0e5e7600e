#include "platform/log.h"

namespace plonky {

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::open_file(const std::string& path) {
  if (file_) std::fclose(file_);
  // "e": close on exec, so a launched browser does not hold the log open.
  file_ = std::fopen(path.c_str(), "ae");
  return file_ != nullptr;
}

void Log::line(const std::string& text) {
  lines_.push_back(text);
  if (file_) {
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
  }
  // The capture is for the console; keep it from growing without bound in a long session.
  // Lines nobody took by then are still in the file.
  constexpr std::size_t kKeep = 20000;
  if (lines_.size() > 2 * kKeep) {
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(kKeep));
    taken_ = taken_ > kKeep ? taken_ - kKeep : 0;
  }
}

std::vector<std::string> Log::take_new() {
  std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
  taken_ = lines_.size();
  return out;
}

}  // namespace plonky
