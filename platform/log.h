#pragma once
// The game's log. Lines go to a log file in the data folder and to a capture
// that the console prints with `log`. Never to the player.
#include <cstdio>
#include <string>
#include <vector>

namespace plonky {

class Log {
 public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Appends to this file from now on; false when it cannot be opened (logging goes on in memory).
  bool open_file(const std::string& path);
  void line(const std::string& text);

  // Lines written since the last take_new(), oldest first.
  std::vector<std::string> take_new();
  const std::vector<std::string>& all() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::size_t taken_ = 0;
  std::FILE* file_ = nullptr;
};

}  // namespace plonky
