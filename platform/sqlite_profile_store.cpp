#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/profile_store.h"

namespace plonky {

namespace {

// The `kind` column: which of ival / sval holds the value.
constexpr int kKindInt = 1;
constexpr int kKindString = 2;

// How long a write waits for a lock another program holds before it reports
// the store as locked. Writes run on the main thread, inside a frame: waiting
// longer would freeze the game; the snapshot is written again later instead.
constexpr int kLockWaitMs = 3;

// A read that meets an input/output error is tried this many times: one bad
// read (a flaky card, a disk waking up) must not make a profile look empty.
constexpr int kReadTries = 3;

bool is_io_error(int rc) { return (rc & 0xff) == SQLITE_IOERR; }

// Resets a statement when a call is done with it, whatever the step returned, so a
// failed write never leaves a statement half-run (which would hold a lock).
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementUse() { sqlite3_reset(stmt_); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  // Binds by length, so every byte of the key or value is kept, NULs included.
  // SQLITE_STATIC is safe: the string outlives the step that reads it.
  void bind_text(int index, const std::string& text) {
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  int step() { return sqlite3_step(stmt_); }
  // A read: stepped again (from the start) after an input/output error.
  int step_read() {
    int rc = sqlite3_step(stmt_);
    for (int tries = 1; is_io_error(rc) && tries < kReadTries; ++tries) {
      sqlite3_reset(stmt_);
      rc = sqlite3_step(stmt_);
    }
    return rc;
  }
  // A write, stepped again after an input/output error as long as nothing else
  // went with it: on its own, or in a transaction SQLite kept open.
  int step_write(sqlite3* db, bool in_transaction) {
    int rc = sqlite3_step(stmt_);
    for (int tries = 1; is_io_error(rc) && tries < kReadTries; ++tries) {
      if (in_transaction && sqlite3_get_autocommit(db)) break;  // rolled back whole
      sqlite3_reset(stmt_);
      rc = sqlite3_step(stmt_);
    }
    return rc;
  }

 private:
  sqlite3_stmt* stmt_;
};

std::string column_string(sqlite3_stmt* stmt, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  const int size = sqlite3_column_bytes(stmt, column);
  if (!bytes || size <= 0) return {};
  return std::string(bytes, static_cast<std::size_t>(size));
}

// Only this store writes ival, but the file is the player's; a value edited by
// hand out of range is clamped rather than wrapped.
std::int32_t column_int32(sqlite3_stmt* stmt, int column) {
  const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

// What a failed SQLite call means for the player's file. Only a file SQLite
// cannot make sense of is damaged; a full disk, a write-protected file or a
// lock held elsewhere leave an intact profile that must stay where it is.
StoreFault classify(sqlite3* db, int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return StoreFault::None;
    case SQLITE_FULL: return StoreFault::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return StoreFault::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return StoreFault::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return StoreFault::Damaged;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: {
      // A full disk mostly shows up as an I/O error (the write-ahead log or its
      // index could not grow); the system's own error number tells.
      const int e = db ? sqlite3_system_errno(db) : 0;
      if (e == ENOSPC || e == EDQUOT || e == EFBIG) return StoreFault::DiskFull;
      if (e == EACCES || e == EPERM || e == EROFS) return StoreFault::ReadOnly;
      return StoreFault::Io;
    }
    default: return StoreFault::Io;
  }
}

// False when the file, or the folder its log and index go in, refuses writing.
bool can_write_to(const std::string& path) {
  const auto refused = [](const std::string& p) {
    return ::access(p.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
  };
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return !refused(parent.empty() ? "." : parent) && !refused(path);
}

}  // namespace

struct SqliteProfileStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* del_all = nullptr;
  sqlite3_stmt* dump = nullptr;
  int depth = 0;              // begin() nesting
  bool batch_failed = false;  // a write inside the open transaction failed
  // BEGIN itself was refused (the lock is held elsewhere): until the outer
  // commit or rollback every write is refused too, so none of them lands on
  // its own in autocommit mode and the batch stays all or nothing.
  StoreFault begin_refused = StoreFault::None;
  StoreFault fault = StoreFault::None;  // why setup() refused the file

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    for (sqlite3_stmt* s : {get, set, has, del, del_all, dump}) sqlite3_finalize(s);
    // With every statement finalized this closes for sure; closing the last
    // connection also folds the write-ahead log back into the main file.
    sqlite3_close(db);
  }

  bool fail(std::string& error, const std::string& what, int rc) {
    fault = classify(db, rc);
    if (fault == StoreFault::None) fault = StoreFault::Io;
    error = what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    return false;
  }

  bool prepare(sqlite3_stmt*& stmt, const char* sql, std::string& error) {
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc == SQLITE_OK) return true;
    fail(error, "not a profile store", rc);
    // A table of another shape is not ours to write into: kept aside like
    // damage. A read that failed while preparing says nothing about the file.
    if ((rc & 0xff) == SQLITE_ERROR) fault = StoreFault::Damaged;
    return false;
  }

  bool setup(const std::string& path, std::string& error);
  int write(const std::string& key, int kind, std::int32_t ival, const std::string* sval);
};

bool SqliteProfileStore::Impl::setup(const std::string& path, std::string& error) {
  // Even a failed open hands back a handle (for the message); the destructor closes it.
  if (const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      rc != SQLITE_OK)
    return fail(error, "cannot open " + path, rc);
  sqlite3_busy_timeout(db, kLockWaitMs);
  // Until the file is accepted, closing must not fold a write-ahead log into
  // it (nor then delete the log): a refused store goes aside with its log,
  // which may hold the latest commits.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Everything that can refuse the file runs before anything writes to it, so a
  // refused file is left exactly as it was. The first read is where a file that
  // is not a database shows up; the check also reads every page, since a
  // damaged file can have a readable first page (the profile is small).
  sqlite3_stmt* check = nullptr;
  if (const int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr); rc != SQLITE_OK)
    return fail(error, "cannot read " + path, rc);
  const int step_rc = sqlite3_step(check);
  const bool read_ok = step_rc == SQLITE_ROW;
  const std::string verdict = read_ok ? column_string(check, 0) : std::string{};
  sqlite3_finalize(check);
  if (!read_ok) return fail(error, "cannot read " + path, step_rc);
  if (verdict != "ok") {
    fault = StoreFault::Damaged;
    error = path + " is damaged: " + verdict;
    return false;
  }
  // A write-protected file opens read-only without complaint; a store that
  // cannot save would silently lose the player's progress.
  if (sqlite3_db_readonly(db, "main") != 0) {
    fault = StoreFault::ReadOnly;
    error = path + " is read-only";
    return false;
  }

  // Preparing the statements also checks that a `profile` table already in the
  // file has the columns this store needs (creating it is a no-op then).
  const char* create_sql =
      "CREATE TABLE IF NOT EXISTS profile("
      "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT) WITHOUT ROWID";
  if (const int rc = sqlite3_exec(db, create_sql, nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return fail(error, "cannot set up " + path, rc);
  const bool prepared =
      prepare(get, "SELECT kind, ival, sval FROM profile WHERE key = ?1", error) &&
      prepare(set,
              "INSERT INTO profile(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, sval = excluded.sval",
              error) &&
      prepare(has, "SELECT 1 FROM profile WHERE key = ?1", error) &&
      prepare(del, "DELETE FROM profile WHERE key = ?1", error) &&
      prepare(del_all, "DELETE FROM profile", error) &&
      prepare(dump, "SELECT key, kind, ival, sval FROM profile ORDER BY key", error);
  if (!prepared) {
    error = path + ": " + error;
    return false;
  }

  // WAL makes every commit atomic and leaves a readable file when the game is
  // killed mid-write. synchronous=FULL also syncs the log on every commit, so a
  // write that returned survives a power cut. On the development machine that
  // costs about 0.15-0.21 ms per write against 0.03 ms with NORMAL; the profile
  // is written at a few moments of play, not every frame, so durability wins.
  const char* durability_sql = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL";
  if (const int rc = sqlite3_exec(db, durability_sql, nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return fail(error, "cannot set up " + path, rc);
  // A store another program holds at the start cannot take the restored
  // profile: the session is better off on a copy that goes back to the file
  // once it is free. Taking the write lock and letting go writes nothing.
  if (const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return fail(error, path + " cannot be written now", rc);
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return true;
}

// One statement in autocommit mode: its own transaction, all or nothing. A
// failure (disk full, locked past the timeout) loses this write and nothing else.
int SqliteProfileStore::Impl::write(const std::string& key, int kind, std::int32_t ival, const std::string* sval) {
  StatementUse use(set);
  use.bind_text(1, key);
  sqlite3_bind_int(set, 2, kind);
  if (sval) {
    sqlite3_bind_null(set, 3);
    use.bind_text(4, *sval);
  } else {
    sqlite3_bind_int(set, 3, ival);
    sqlite3_bind_null(set, 4);
  }
  return use.step_write(db, depth > 0);
}

std::unique_ptr<SqliteProfileStore> SqliteProfileStore::open(const std::string& path, std::string& error,
                                                             StoreFault* fault) {
  if (fault) *fault = StoreFault::None;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) {
      error = "cannot create " + parent.string() + ": " + ec.message();
      if (fault)
        *fault = ec == std::errc::no_space_on_device ? StoreFault::DiskFull
                 : ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ? StoreFault::ReadOnly
                                                                                                : StoreFault::Io;
      return nullptr;
    }
  }
  auto impl = std::make_unique<Impl>();
  if (!impl->setup(path, error)) {
    // SQLite says only that it could not open the file (or its log and index)
    // when the folder or the file cannot be written.
    if (impl->fault == StoreFault::Io && !can_write_to(path)) impl->fault = StoreFault::ReadOnly;
    if (fault) *fault = impl->fault;
    return nullptr;
  }
  return std::unique_ptr<SqliteProfileStore>(new SqliteProfileStore(std::move(impl)));
}

bool SqliteProfileStore::read_all(const std::string& path, std::map<std::string, Value>& into) {
  // Read-only first, so the latest commits in the write-ahead log are seen; when
  // even that needs a write the disk cannot take, the main file alone as it is.
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += hex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  for (const std::string& name : {uri + "?mode=ro", uri + "?immutable=1"}) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* stmt = nullptr;
    bool ok = rc == SQLITE_OK &&
              sqlite3_prepare_v2(db, "SELECT key, kind, ival, sval FROM profile", -1, &stmt, nullptr) == SQLITE_OK;
    std::map<std::string, Value> rows;
    int step = SQLITE_DONE;
    while (ok && (step = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::string key = column_string(stmt, 0);
      const int kind = sqlite3_column_int(stmt, 1);
      if (kind == kKindInt) rows.emplace(std::move(key), column_int32(stmt, 2));
      else if (kind == kKindString) rows.emplace(std::move(key), column_string(stmt, 3));
    }
    ok = ok && step == SQLITE_DONE;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (ok) {
      into = std::move(rows);
      return true;
    }
  }
  return false;
}

SqliteProfileStore::SqliteProfileStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqliteProfileStore::~SqliteProfileStore() = default;

std::int32_t SqliteProfileStore::get_int(const std::string& key) {
  StatementUse use(impl_->get);
  use.bind_text(1, key);
  if (use.step_read() != SQLITE_ROW || sqlite3_column_int(impl_->get, 0) != kKindInt) return 0;
  return column_int32(impl_->get, 1);
}

bool SqliteProfileStore::refused_batch() {
  if (impl_->depth == 0 || impl_->begin_refused == StoreFault::None) return false;
  report(impl_->begin_refused);
  return true;
}

bool SqliteProfileStore::done(int rc) {
  const StoreFault f = classify(impl_->db, rc);
  if (f != StoreFault::None && impl_->depth > 0) impl_->batch_failed = true;
  return report(f);
}

bool SqliteProfileStore::set_int(const std::string& key, std::int32_t value) {
  if (refused_batch()) return false;
  return done(impl_->write(key, kKindInt, value, nullptr));
}

std::string SqliteProfileStore::get_string(const std::string& key) {
  StatementUse use(impl_->get);
  use.bind_text(1, key);
  if (use.step_read() != SQLITE_ROW || sqlite3_column_int(impl_->get, 0) != kKindString) return {};
  return column_string(impl_->get, 2);
}

bool SqliteProfileStore::set_string(const std::string& key, const std::string& value) {
  if (refused_batch()) return false;
  return done(impl_->write(key, kKindString, 0, &value));
}

bool SqliteProfileStore::has_key(const std::string& key) {
  StatementUse use(impl_->has);
  use.bind_text(1, key);
  return use.step_read() == SQLITE_ROW;
}

bool SqliteProfileStore::delete_key(const std::string& key) {
  if (refused_batch()) return false;
  StatementUse use(impl_->del);
  use.bind_text(1, key);
  return done(use.step_write(impl_->db, impl_->depth > 0));
}

bool SqliteProfileStore::delete_all() {
  if (refused_batch()) return false;
  StatementUse use(impl_->del_all);
  return done(use.step_write(impl_->db, impl_->depth > 0));
}

// IMMEDIATE takes the write lock at once, so a transaction never fails half-way
// for a lock another connection took after it started.
bool SqliteProfileStore::begin() {
  if (impl_->depth > 0) {
    ++impl_->depth;
    return report(StoreFault::None);
  }
  const int rc = sqlite3_exec(impl_->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  impl_->depth = 1;
  impl_->batch_failed = false;
  impl_->begin_refused = StoreFault::None;
  if (rc != SQLITE_OK) {
    const StoreFault why = classify(impl_->db, rc);
    impl_->begin_refused = why == StoreFault::None ? StoreFault::Io : why;
    impl_->batch_failed = true;
    return report(impl_->begin_refused);
  }
  return report(StoreFault::None);
}

bool SqliteProfileStore::commit() {
  if (impl_->depth == 0) return report(StoreFault::None);
  if (--impl_->depth > 0) return report(StoreFault::None);
  if (impl_->begin_refused != StoreFault::None) {
    const StoreFault why = impl_->begin_refused;
    impl_->begin_refused = StoreFault::None;
    return report(why);
  }
  if (impl_->batch_failed) {
    // Some write failed: none of them may land. SQLite may already have rolled
    // the transaction back by itself (a full disk does that).
    const StoreFault why = last_fault() == StoreFault::None ? StoreFault::Io : last_fault();
    if (!sqlite3_get_autocommit(impl_->db)) sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    return report(why);
  }
  const int rc = sqlite3_exec(impl_->db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return report(StoreFault::None);
  const StoreFault why = classify(impl_->db, rc);
  if (!sqlite3_get_autocommit(impl_->db)) sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  return report(why == StoreFault::None ? StoreFault::Io : why);
}

void SqliteProfileStore::detach() {
  sqlite3_db_config(impl_->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void SqliteProfileStore::rollback() {
  if (impl_->depth == 0) return;
  impl_->depth = 0;
  impl_->begin_refused = StoreFault::None;
  if (!sqlite3_get_autocommit(impl_->db)) sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::map<std::string, ProfileStore::Value> SqliteProfileStore::dump() {
  std::map<std::string, Value> out;
  read_every_key(out);  // a read that fails part-way gives what was read so far
  return out;
}

bool SqliteProfileStore::read_every_key(std::map<std::string, Value>& out) {
  StatementUse use(impl_->dump);
  int rc = use.step_read();
  for (; rc == SQLITE_ROW; rc = use.step()) {
    std::string key = column_string(impl_->dump, 0);
    // A row of an unknown kind (only a hand-edited file has one) reads as
    // missing through get_int / get_string, so it is left out here too.
    const int kind = sqlite3_column_int(impl_->dump, 1);
    if (kind == kKindInt) out.emplace(std::move(key), column_int32(impl_->dump, 2));
    else if (kind == kKindString) out.emplace(std::move(key), column_string(impl_->dump, 3));
  }
  return rc == SQLITE_DONE;
}

}  // namespace plonky
