#include "platform/log.h"

#include <filesystem>
#include <system_error>

#include "platform/text_utf8.h"

namespace plonky {

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::open_file(const std::string& path) {
  if (file_) std::fclose(file_);
  path_ = path;
  // "e": close on exec, so a launched browser does not hold the log open.
  file_ = std::fopen(path.c_str(), "ae");
  file_bytes_ = 0;
  if (file_ && std::fseek(file_, 0, SEEK_END) == 0) file_bytes_ = std::ftell(file_);
  if (file_bytes_ < 0) file_bytes_ = 0;
  if (file_ && file_bytes_ >= kMaxFileBytes) rotate();
  return file_ != nullptr;
}

// The current file becomes .1, .1 becomes .2, ...; the oldest goes.
void Log::rotate() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  for (int n = kOldFiles; n >= 1; --n) {
    const std::string from = n == 1 ? path_ : path_ + "." + std::to_string(n - 1);
    std::filesystem::rename(from, path_ + "." + std::to_string(n), ec);
  }
  file_ = std::fopen(path_.c_str(), "ae");
  file_bytes_ = 0;
}

void Log::line(const std::string& raw) {
  std::string text = raw.size() <= kMaxLineBytes
                         ? raw
                         : utf8::first_bytes(raw, kMaxLineBytes) + "... (" + std::to_string(raw.size()) + " bytes)";
  if (file_) {
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
    file_bytes_ += static_cast<long>(text.size()) + 1;
    if (file_bytes_ >= kMaxFileBytes) rotate();
  }
  bytes_ += text.size();
  lines_.push_back(std::move(text));
  // Over either bound, the oldest lines go, a quarter of the capture at least so
  // the erase is rare. Lines dropped here, taken or not, are still in the file.
  if (lines_.size() > kKeepLines || bytes_ > kKeepBytes) {
    std::size_t drop = 0;
    std::size_t dropped_bytes = 0;
    while (drop + 1 < lines_.size() &&
           (drop < lines_.size() / 4 || lines_.size() - drop > kKeepLines || bytes_ - dropped_bytes > kKeepBytes))
      dropped_bytes += lines_[drop++].size();
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
    bytes_ -= dropped_bytes;
    taken_ = taken_ > drop ? taken_ - drop : 0;
  }
}

std::vector<std::string> Log::take_new() {
  std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
  taken_ = lines_.size();
  return out;
}

}  // namespace plonky
