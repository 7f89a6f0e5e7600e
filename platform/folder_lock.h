#pragma once
// Holds an exclusive lock on a file for as long as it lives, so two programs
// never share one data folder. The lock is advisory (flock) and goes with the
// process: a killed game never leaves a stale lock behind.
#include <string>

namespace plonky {

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Creates `path` when missing and locks it without waiting. False, with the
  // reason, when another holder has it or the file cannot be made.
  bool acquire(const std::string& path, std::string& error);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace plonky
