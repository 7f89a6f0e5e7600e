/*
 * Takes an exclusive flock on a file and keeps the descriptor open, since closing it would give
 * the lock up.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plonky {

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);  // closing releases the lock
}

bool FolderLock::acquire(const std::string& path, std::string& error) {
  if (fd_ >= 0) return true;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  int rc;
  // Only a signal's interruption is retried; a lock held elsewhere fails at once.
  do rc = flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved because close() may overwrite errno.
    const int err = errno;
    close(fd);
    error = err == EWOULDBLOCK ? "held by another program" : std::string("cannot lock ") + path + ": " + std::strerror(err);
    return false;
  }
  fd_ = fd;
  return true;
}

}  // namespace plonky
