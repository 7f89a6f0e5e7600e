/* A shim loaded into the game with LD_PRELOAD by the store harness: it kills
 * the game just before its N-th write to the profile store's files, or makes
 * those writes fail as on a full disk. The game itself is not changed.
 *
 * What it watches: every write, pwrite, pwrite64, writev, pwritev, pwritev64,
 * ftruncate and ftruncate64 on a file whose path starts with
 * PLONKY_SHIM_FILES (the store's path: the database, its -wal and its -shm).
 * The -shm index is written through a memory map, which no shim sees; that is
 * fine, SQLite rebuilds it from the log. fsync and fdatasync are not kill
 * points: a killed process leaves the page cache behind, so a kill just before
 * a sync leaves the files exactly as a kill just after the write before it.
 * They are written to the trace, where they mark the end of each commit.
 *
 * When it starts: nothing is counted or failed until a write (to any file,
 * or a line handed to fputs) holds the text PLONKY_SHIM_ARM, which the
 * console's `mark` command puts in the game's log. The set-up before it (first run, name, balances) is the
 * same in every run and is never killed. Without PLONKY_SHIM_ARM it counts
 * from the start.
 *
 * Modes, all from the environment:
 *   PLONKY_SHIM_KILL_AT=N       SIGKILL just before the N-th counted write.
 *   PLONKY_SHIM_COUNT_FILE=P    at exit, the number of counted writes in P.
 *   PLONKY_SHIM_TRACE=P         one line per counted write ("W n file offset
 *                               bytes") and per sync of a watched file ("S").
 *   PLONKY_SHIM_FULL=enospc     once armed, every counted write fails with
 *                               ENOSPC and changes nothing;
 *   PLONKY_SHIM_FULL=fill:DIR   once armed, a file DIR/harness-filler fills
 *                               the file system of DIR (a small tmpfs) to its
 *                               last byte, so the game meets a real full disk.
 *   PLONKY_SHIM_SPACE=TEXT      a write holding TEXT ends the full disk: the
 *                               filler is removed, writes go through again.
 *   PLONKY_SHIM_SLOW_SYNC_MS=N  every fsync and fdatasync, of any file and from
 *                               the start, takes N ms more (a slow card or a
 *                               disk busy with another program).
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

typedef ssize_t (*write_fn)(int, const void*, size_t);
typedef ssize_t (*pwrite_fn)(int, const void*, size_t, off_t);
typedef ssize_t (*pwrite64_fn)(int, const void*, size_t, off64_t);
typedef ssize_t (*writev_fn)(int, const struct iovec*, int);
typedef ssize_t (*pwritev_fn)(int, const struct iovec*, int, off_t);
typedef ssize_t (*pwritev64_fn)(int, const struct iovec*, int, off64_t);
typedef int (*ftruncate_fn)(int, off_t);
typedef int (*ftruncate64_fn)(int, off64_t);
typedef int (*sync_fn)(int);
typedef int (*fputs_fn)(const char*, FILE*);

static write_fn real_write;
static pwrite_fn real_pwrite;
static pwrite64_fn real_pwrite64;
static writev_fn real_writev;
static pwritev_fn real_pwritev;
static pwritev64_fn real_pwritev64;
static ftruncate_fn real_ftruncate;
static ftruncate64_fn real_ftruncate64;
static sync_fn real_fsync;
static sync_fn real_fdatasync;
static fputs_fn real_fputs;

static int loaded;
static const char* files;  /* path prefix of the watched files */
static size_t files_len;
static const char* arm_text;
static const char* space_text;
static long kill_at;       /* 0: never */
static const char* count_file;
static const char* trace_file;
static int trace_fd = -1;
static int full_enospc;    /* writes fail while the disk is "full" */
static char fill_dir[4096];
static int armed;
static int disk_full;      /* between the arm and the space text */
static long counted;
static long slow_sync_ms;  /* 0: syncs as fast as the disk */

static void* next_symbol(const char* name) { return dlsym(RTLD_NEXT, name); }

static void load(void) {
  if (loaded) return;
  loaded = 1;
  real_write = (write_fn)next_symbol("write");
  real_pwrite = (pwrite_fn)next_symbol("pwrite");
  real_pwrite64 = (pwrite64_fn)next_symbol("pwrite64");
  real_writev = (writev_fn)next_symbol("writev");
  real_pwritev = (pwritev_fn)next_symbol("pwritev");
  real_pwritev64 = (pwritev64_fn)next_symbol("pwritev64");
  real_ftruncate = (ftruncate_fn)next_symbol("ftruncate");
  real_ftruncate64 = (ftruncate64_fn)next_symbol("ftruncate64");
  real_fsync = (sync_fn)next_symbol("fsync");
  real_fdatasync = (sync_fn)next_symbol("fdatasync");
  real_fputs = (fputs_fn)next_symbol("fputs");

  files = getenv("PLONKY_SHIM_FILES");
  files_len = files ? strlen(files) : 0;
  arm_text = getenv("PLONKY_SHIM_ARM");
  if (arm_text && !*arm_text) arm_text = NULL;
  space_text = getenv("PLONKY_SHIM_SPACE");
  if (space_text && !*space_text) space_text = NULL;
  const char* k = getenv("PLONKY_SHIM_KILL_AT");
  kill_at = k ? strtol(k, NULL, 10) : 0;
  count_file = getenv("PLONKY_SHIM_COUNT_FILE");
  trace_file = getenv("PLONKY_SHIM_TRACE");
  const char* full = getenv("PLONKY_SHIM_FULL");
  if (full && strcmp(full, "enospc") == 0) full_enospc = 1;
  else if (full && strncmp(full, "fill:", 5) == 0) snprintf(fill_dir, sizeof fill_dir, "%s", full + 5);
  const char* slow = getenv("PLONKY_SHIM_SLOW_SYNC_MS");
  slow_sync_ms = slow ? strtol(slow, NULL, 10) : 0;
  armed = arm_text == NULL;
}

static void slow_sync(void) {
  if (slow_sync_ms <= 0) return;
  struct timespec wait = {slow_sync_ms / 1000, (slow_sync_ms % 1000) * 1000000L};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

__attribute__((constructor)) static void shim_start(void) { load(); }

/* The path behind a descriptor; empty when it has none. */
static int watched(int fd, char* path, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, size - 1);
  if (n <= 0) {
    path[0] = 0;
    return 0;
  }
  path[n] = 0;
  return files_len > 0 && strncmp(path, files, files_len) == 0;
}

static void trace(const char* line) {
  if (!trace_file) return;
  if (trace_fd < 0) trace_fd = open(trace_file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (trace_fd >= 0) real_write(trace_fd, line, strlen(line));
}

/* Fills the file system under fill_dir to its last byte. */
static void fill_disk(void) {
  char path[4200];
  snprintf(path, sizeof path, "%s/harness-filler", fill_dir);
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  static char block[65536];
  for (size_t chunk = sizeof block; chunk > 0; chunk /= 2)
    while (real_write(fd, block, chunk) == (ssize_t)chunk) {
    }
  close(fd);
}

static void free_disk(void) {
  char path[4200];
  snprintf(path, sizeof path, "%s/harness-filler", fill_dir);
  unlink(path);
}

static int holds(const void* buf, size_t len, const char* text) {
  return text && buf && memmem(buf, len, text, strlen(text)) != NULL;
}

/* Looks at one buffer about to be written: the arm and space texts. */
static void look_at(const void* buf, size_t len) {
  if (!armed && holds(buf, len, arm_text)) {
    armed = 1;
    if (full_enospc || fill_dir[0]) disk_full = 1;
    if (fill_dir[0]) fill_disk();
  }
  if (disk_full && holds(buf, len, space_text)) {
    disk_full = 0;
    if (fill_dir[0]) free_disk();
  }
}

static void look_at_iov(const struct iovec* iov, int n) {
  for (int i = 0; i < n; ++i) look_at(iov[i].iov_base, iov[i].iov_len);
}

/* Called before a write of `len` bytes at `offset` (-1: the file position) to
 * fd. Returns 1 when the write must fail with ENOSPC instead. */
static int before_write(int fd, const char* op, long long offset, size_t len) {
  if (!armed) return 0;
  char path[4096];
  if (!watched(fd, path, sizeof path)) return 0;
  ++counted;
  if (kill_at > 0 && counted >= kill_at) kill(getpid(), SIGKILL);
  if (trace_file) {
    char line[4400];
    snprintf(line, sizeof line, "W %ld %s %s %lld %zu\n", counted, op, path + files_len, offset, len);
    trace(line);
  }
  return disk_full && full_enospc;
}

static ssize_t refuse(void) {
  errno = ENOSPC;
  return -1;
}

ssize_t write(int fd, const void* buf, size_t len) {
  load();
  look_at(buf, len);
  if (before_write(fd, "write", -1, len)) return refuse();
  return real_write(fd, buf, len);
}

ssize_t pwrite(int fd, const void* buf, size_t len, off_t offset) {
  load();
  look_at(buf, len);
  if (before_write(fd, "pwrite", (long long)offset, len)) return refuse();
  return real_pwrite(fd, buf, len, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t len, off64_t offset) {
  load();
  look_at(buf, len);
  if (before_write(fd, "pwrite", (long long)offset, len)) return refuse();
  return real_pwrite64(fd, buf, len, offset);
}

static size_t iov_bytes(const struct iovec* iov, int n) {
  size_t total = 0;
  for (int i = 0; i < n; ++i) total += iov[i].iov_len;
  return total;
}

ssize_t writev(int fd, const struct iovec* iov, int n) {
  load();
  look_at_iov(iov, n);
  if (before_write(fd, "writev", -1, iov_bytes(iov, n))) return refuse();
  return real_writev(fd, iov, n);
}

ssize_t pwritev(int fd, const struct iovec* iov, int n, off_t offset) {
  load();
  look_at_iov(iov, n);
  if (before_write(fd, "pwritev", (long long)offset, iov_bytes(iov, n))) return refuse();
  return real_pwritev(fd, iov, n, offset);
}

ssize_t pwritev64(int fd, const struct iovec* iov, int n, off64_t offset) {
  load();
  look_at_iov(iov, n);
  if (before_write(fd, "pwritev", (long long)offset, iov_bytes(iov, n))) return refuse();
  return real_pwritev64(fd, iov, n, offset);
}

/* A truncation changes the file as a write does. On a full disk only growing
 * a file needs space. */
static int truncate_refused(int fd, long long length) {
  if (!before_write(fd, "ftruncate", length, 0)) return 0;
  struct stat st;
  return fstat(fd, &st) == 0 && length > (long long)st.st_size;
}

int ftruncate(int fd, off_t length) {
  load();
  if (truncate_refused(fd, (long long)length)) return (int)refuse();
  return real_ftruncate(fd, length);
}

int ftruncate64(int fd, off64_t length) {
  load();
  if (truncate_refused(fd, (long long)length)) return (int)refuse();
  return real_ftruncate64(fd, length);
}

static void trace_sync(int fd) {
  if (!armed || !trace_file) return;
  char path[4096];
  if (!watched(fd, path, sizeof path)) return;
  char line[4200];
  snprintf(line, sizeof line, "S %ld %s\n", counted, path + files_len);
  trace(line);
}

/* The game's log goes out through stdio, whose own writes never pass through
 * this shim (the C library calls its internal write); the marks are seen here,
 * as the game hands the line over. */
int fputs(const char* text, FILE* file) {
  load();
  look_at(text, strlen(text));
  return real_fputs(text, file);
}

int fsync(int fd) {
  load();
  trace_sync(fd);
  slow_sync();
  return real_fsync(fd);
}

int fdatasync(int fd) {
  load();
  trace_sync(fd);
  slow_sync();
  return real_fdatasync(fd);
}

__attribute__((destructor)) static void shim_end(void) {
  if (!count_file) return;
  const int fd = open(count_file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char text[32];
  snprintf(text, sizeof text, "%ld\n", counted);
  real_write(fd, text, strlen(text));
  close(fd);
}
