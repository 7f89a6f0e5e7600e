#pragma once
// A disk whose reads fail with an I/O error when told: a VFS put in front of
// the default one for as long as a FailingReads lives. Every read fails while
// fail_all(true) holds, or the n-th read counted from fail_once_at(n) fails
// once. What a full disk does to an open (the log and its index cannot grow)
// and what a flaky card does to any read.
#include <sqlite3.h>

#include <cstring>

namespace plonky::testing_support {

namespace failing_reads {

// One disk at a time: SQLite calls the methods without a context of ours.
inline sqlite3_vfs* real_vfs = nullptr;
inline sqlite3_io_methods methods;
inline int fail_at = 0;  // 0: no single failure armed
inline int reads = 0;
inline bool fail_all = false;

struct File {
  sqlite3_file base;
  sqlite3_file* real;
};
inline sqlite3_file* real_of(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

inline int read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  ++reads;
  if (fail_all || reads == fail_at) return SQLITE_IOERR_READ;
  return real_of(f)->pMethods->xRead(real_of(f), buf, n, off);
}

inline int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
  auto* s = reinterpret_cast<File*>(f);
  s->real = static_cast<sqlite3_file*>(sqlite3_malloc(real_vfs->szOsFile));
  std::memset(s->real, 0, static_cast<std::size_t>(real_vfs->szOsFile));
  const int rc = real_vfs->xOpen(real_vfs, name, s->real, flags, out_flags);
  if (rc != SQLITE_OK || !s->real->pMethods) {
    sqlite3_free(s->real);
    s->base.pMethods = nullptr;
    return rc;
  }
  methods = *s->real->pMethods;
  methods.xRead = read;
  methods.xClose = [](sqlite3_file* p) {
    sqlite3_file* r = real_of(p);
    const int c = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    sqlite3_free(r);
    return c;
  };
  // Every other method goes straight to the real file.
  methods.xWrite = [](sqlite3_file* p, const void* b, int n, sqlite3_int64 o) {
    return real_of(p)->pMethods->xWrite(real_of(p), b, n, o);
  };
  methods.xTruncate = [](sqlite3_file* p, sqlite3_int64 n) { return real_of(p)->pMethods->xTruncate(real_of(p), n); };
  methods.xSync = [](sqlite3_file* p, int fl) { return real_of(p)->pMethods->xSync(real_of(p), fl); };
  methods.xFileSize = [](sqlite3_file* p, sqlite3_int64* n) {
    return real_of(p)->pMethods->xFileSize(real_of(p), n);
  };
  methods.xLock = [](sqlite3_file* p, int l) { return real_of(p)->pMethods->xLock(real_of(p), l); };
  methods.xUnlock = [](sqlite3_file* p, int l) { return real_of(p)->pMethods->xUnlock(real_of(p), l); };
  methods.xCheckReservedLock = [](sqlite3_file* p, int* r) {
    return real_of(p)->pMethods->xCheckReservedLock(real_of(p), r);
  };
  methods.xFileControl = [](sqlite3_file* p, int op, void* a) {
    return real_of(p)->pMethods->xFileControl(real_of(p), op, a);
  };
  methods.xSectorSize = [](sqlite3_file* p) { return real_of(p)->pMethods->xSectorSize(real_of(p)); };
  methods.xDeviceCharacteristics = [](sqlite3_file* p) {
    return real_of(p)->pMethods->xDeviceCharacteristics(real_of(p));
  };
  methods.xShmMap = [](sqlite3_file* p, int pg, int sz, int ext, void volatile** out) {
    return real_of(p)->pMethods->xShmMap(real_of(p), pg, sz, ext, out);
  };
  methods.xShmLock = [](sqlite3_file* p, int off, int n, int fl) {
    return real_of(p)->pMethods->xShmLock(real_of(p), off, n, fl);
  };
  methods.xShmBarrier = [](sqlite3_file* p) { real_of(p)->pMethods->xShmBarrier(real_of(p)); };
  methods.xShmUnmap = [](sqlite3_file* p, int del) { return real_of(p)->pMethods->xShmUnmap(real_of(p), del); };
  methods.xFetch = [](sqlite3_file* p, sqlite3_int64 o, int n, void** pp) {
    return real_of(p)->pMethods->xFetch(real_of(p), o, n, pp);
  };
  methods.xUnfetch = [](sqlite3_file* p, sqlite3_int64 o, void* pp) {
    return real_of(p)->pMethods->xUnfetch(real_of(p), o, pp);
  };
  s->base.pMethods = &methods;
  return SQLITE_OK;
}

}  // namespace failing_reads

class FailingReads {
 public:
  FailingReads() {
    failing_reads::real_vfs = sqlite3_vfs_find(nullptr);
    shim_ = *failing_reads::real_vfs;
    shim_.zName = "plonky-failing-reads";
    shim_.szOsFile = static_cast<int>(sizeof(failing_reads::File));
    shim_.xOpen = failing_reads::open;
    shim_.pNext = nullptr;
    sqlite3_vfs_register(&shim_, /*makeDflt=*/1);
  }
  ~FailingReads() {
    disarm();
    sqlite3_vfs_unregister(&shim_);
  }
  FailingReads(const FailingReads&) = delete;
  FailingReads& operator=(const FailingReads&) = delete;

  void fail_all(bool on) { failing_reads::fail_all = on; }
  void fail_once_at(int n) {
    failing_reads::reads = 0;
    failing_reads::fail_at = n;
  }
  void disarm() {
    failing_reads::fail_at = 0;
    failing_reads::fail_all = false;
  }
  // Reads since the last fail_once_at().
  int reads() const { return failing_reads::reads; }

 private:
  sqlite3_vfs shim_{};
};

}  // namespace plonky::testing_support
