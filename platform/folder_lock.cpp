/*
 * Takes a non-waiting exclusive flock on a file and keeps its descriptor as the sign of holding
 * it: fd_ stays -1 until both the open and the lock have succeeded. acquire() remembers the path,
 * so that lost() can compare the file now there with the held one and retake() can lock that file.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plonky {

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);  // closing releases the lock
}

bool FolderLock::acquire(const std::string& path, std::string& error) {
  if (fd_ >= 0) return true;
  path_ = path;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A folder that cannot be written may still hold the lock file of an earlier
  // run; a lock taken on it read-only keeps a second game out all the same.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    const int create_errno = errno;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // The first failure is the one to report: without this, a read-only folder with no lock file
    // would show the retry's ENOENT and count as Other.
    if (fd < 0) errno = create_errno;
  }
  if (fd < 0) {
    const int err = errno;
    refusal_ = err == ENOTDIR || err == EEXIST || err == EISDIR     ? Refusal::NotAFolder
               : err == EACCES || err == EROFS || err == EPERM ? Refusal::ReadOnly
                                                                    : Refusal::Other;
    error = "cannot open " + path + ": " + std::strerror(err);
    return false;
  }
  int rc;
  do rc = flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    close(fd);
    refusal_ = err == EWOULDBLOCK ? Refusal::InUse : Refusal::Other;
    error = err == EWOULDBLOCK ? "held by another program" : std::string("cannot lock ") + path + ": " + std::strerror(err);
    return false;
  }
  fd_ = fd;
  refusal_ = Refusal::None;
  return true;
}

bool FolderLock::lost() const {
  if (fd_ < 0) return false;
  struct stat at_path{};
  struct stat held_file{};
  if (::stat(path_.c_str(), &at_path) != 0) return true;
  if (::fstat(fd_, &held_file) != 0) return true;
  // Inode numbers are unique only within one device, so both must match.
  return at_path.st_dev != held_file.st_dev || at_path.st_ino != held_file.st_ino;
}

bool FolderLock::retake(std::string& error) {
  if (fd_ >= 0) close(fd_);
  // Without this reset acquire() would return true at once, with a closed descriptor.
  fd_ = -1;
  return acquire(path_, error);
}

}  // namespace plonky
