#pragma once
// Holds an exclusive lock on a file for as long as it lives, so two programs
// never share one data folder. The lock is advisory (flock) and goes with the
// process: a killed game never leaves a stale lock behind.
#include <string>

namespace plonky {

class FolderLock {
 public:
  // Why acquire() failed: only InUse means another program is there.
  enum class Refusal {
    None,
    InUse,       // another holder has the lock
    NotAFolder,  // the folder's path is a file, or passes through one
    ReadOnly,    // the folder cannot be written, and holds no lock file to lock
    Other,
  };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Creates `path` when missing and locks it without waiting. False, with the
  // reason, when another holder has it or the file cannot be made. In a folder
  // that cannot be written an existing lock file is still locked (read-only).
  bool acquire(const std::string& path, std::string& error);
  bool held() const { return fd_ >= 0; }
  Refusal refusal() const { return refusal_; }

  // The file at the path is no longer the one locked (deleted with its folder,
  // or replaced): another game could take a new lock there.
  bool lost() const;
  // Lets go of a lost lock and takes one on the file now at the path.
  bool retake(std::string& error);

 private:
  int fd_ = -1;
  std::string path_;
  Refusal refusal_ = Refusal::None;
};

}  // namespace plonky
