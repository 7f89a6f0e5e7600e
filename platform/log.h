#pragma once
// The game's log. Lines go to a log file in the data folder and to a capture
// that the console prints with `log`. Never to the player.
//
// Everything is bounded, however long the session and whatever a line holds:
// a line is cut after kMaxLineBytes; the file rotates once it passes
// kMaxFileBytes (plonky-stars.log -> .log.1 -> .log.2 -> .log.3, the oldest
// dropped), so the log never takes more than about 4 MB of disk; the capture
// keeps the newest kKeepLines lines and at most kKeepBytes bytes.
#include <cstdio>
#include <string>
#include <vector>

namespace plonky {

class Log {
 public:
  static constexpr std::size_t kMaxLineBytes = 4096;
  static constexpr long kMaxFileBytes = 1 << 20;
  static constexpr int kOldFiles = 3;
  static constexpr std::size_t kKeepLines = 5000;
  static constexpr std::size_t kKeepBytes = 1 << 20;

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Appends to this file from now on; false when it cannot be opened (logging goes on in memory).
  bool open_file(const std::string& path);
  void line(const std::string& text);

  // Lines written since the last take_new() that the capture still holds, oldest first.
  std::vector<std::string> take_new();
  const std::vector<std::string>& all() const { return lines_; }

 private:
  void rotate();

  std::vector<std::string> lines_;
  std::size_t bytes_ = 0;  // of lines_
  std::size_t taken_ = 0;  // lines_[0 .. taken_) were taken
  std::FILE* file_ = nullptr;
  std::string path_;
  long file_bytes_ = 0;
};

}  // namespace plonky
