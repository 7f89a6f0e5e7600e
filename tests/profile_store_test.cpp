/*
 * Checks that a profile store gives back exactly the integers, strings and keys put into it, and
 * that a store which cannot write or open says why. The shared cases reach a back end only through
 * the fixture's store() and reopen(), so one body serves memory, SQLite and SQLite read back after
 * closing. The file cases build good, broken or foreign files in a temp folder, then look at the
 * result, the reported fault and often the bytes left behind. The last case starts a separate
 * writer process, waits until its store is open, kills it and checks that what remains fits the
 * round it had reached.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/profile_store.h"
#include "tests/helpers/store_writer.h"

// Handed to posix_spawn below, so the writer helper runs with the same environment as the test.
extern char** environ;

namespace plonky {
namespace {

namespace fs = std::filesystem;
using Value = ProfileStore::Value;

// A fresh folder under the system temp folder, removed with all it holds.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "plonky_store_XXXXXX").string();
    // mkdtemp replaces the X's in the buffer it is given, so the pattern must be a writable
    // string. On failure path_ stays empty, which the fixtures test before they use the folder.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // A copy would have a second destructor delete the same folder while the first object still uses
  // it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the bytes can be read or opened
// as a store right after the call.
void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// ---------------------------------------------------------------------------
// Behaviour both back ends share. The "reopened" run closes the SQLite store
// between the writes and the reads of each case, so everything is read back
// from the file rather than from a live connection.

enum class Backend { kMemory, kSqlite, kSqliteReopened };

class StoreTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::kMemory) {
      store_ = std::make_unique<MemoryProfileStore>();
      return;
    }
    ASSERT_FALSE(dir_.path().empty()) << "no temp folder";
    db_ = (dir_.path() / "profile.db").string();
    open_sqlite();
  }

  void open_sqlite() {
    // Assigning alone would open the new connection before the old store was destroyed, hence the
    // explicit reset first.
    store_.reset();  // one connection at a time, as in the game
    std::string error;
    store_ = SqliteProfileStore::open(db_, error);
    if (!store_) {
      // An empty stand-in keeps the rest of the case running (and failing)
      // instead of crashing on a null store.
      ADD_FAILURE() << "cannot open " << db_ << ": " << error;
      store_ = std::make_unique<MemoryProfileStore>();
    }
  }

  // Does nothing for kMemory, whose values would be lost with the object, nor for kSqlite, which
  // goes on reading through the connection that wrote.
  void reopen() {
    if (GetParam() == Backend::kSqliteReopened) open_sqlite();
  }

  ProfileStore& store() { return *store_; }

 private:
  // Members are destroyed in reverse order, so store_ closes its database before dir_ removes the
  // folder around it. Keep dir_ declared first.
  TempDir dir_;
  std::string db_;
  std::unique_ptr<ProfileStore> store_;
};

TEST_P(StoreTest, MissingKeysReadAsEmpty) {
  store().delete_key("absent");  // deleting what is not there is harmless
  reopen();
  EXPECT_EQ(store().get_int("absent"), 0);
  EXPECT_EQ(store().get_string("absent"), "");
  EXPECT_FALSE(store().has_key("absent"));
  // Checked last, so it would also show a key that the delete or one of the reads had created.
  EXPECT_TRUE(store().dump().empty());
}

TEST_P(StoreTest, IntsRoundTrip) {
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"zero", 0},
      {"one", 1},
      {"minus_one", -1},
      {"smallest", std::numeric_limits<std::int32_t>::min()},
      {"largest", std::numeric_limits<std::int32_t>::max()},
      {"big", 1234567890},
  };
  for (const auto& [key, value] : cases) store().set_int(key, value);
  reopen();
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(store().get_int(key), value) << key;
    EXPECT_TRUE(store().has_key(key)) << key;  // 0 is a value, not a missing key
    // The two kinds do not convert: an integer read as a string gives the same empty result as a
    // missing key.
    EXPECT_EQ(store().get_string(key), "") << key;
  }
}

// The embedded NUL needs the explicit length: "before", the NUL and "after" make 6 + 1 + 5 = 12
// bytes, where a plain literal would stop at "before". In "not_utf8", C3 opens a two-byte sequence
// that 28 cannot continue, and FF never occurs in UTF-8, so a store that validated or repaired
// text would fail here.
TEST_P(StoreTest, StringsKeepEveryByte) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ascii", "Plonky"},
      {"cyrillic", "Звёздочка над морем"},
      {"cjk", "星星跳跳"},
      {"emoji", "🌟🚀✨"},  // four-byte sequences
      {"mixed", "a Ж 星 🌟 z"},
      {"quotes", "it's \"quoted\"; -- not SQL"},
      {"nul_inside", std::string("before\0after", 12)},
      {"not_utf8", "\xC3\x28\xFF"},
      {"long", std::string(100'000, 'x') + "end"},
      {"looks_like_int", "42"},
  };
  for (const auto& [key, value] : cases) store().set_string(key, value);
  reopen();
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(store().get_string(key), value) << key;
    EXPECT_EQ(store().get_int(key), 0) << key;  // "42" stays a string
  }
}

TEST_P(StoreTest, OddKeysStayApart) {
  // Each key gets its own number: a store that cut keys at a NUL, matched them
  // as patterns or folded their case would merge some of them.
  const std::vector<std::string> keys = {
      "k", std::string("k\0x", 3), "ключ", "星", "🌟", "with space", "a'b", "%", "_", "",
      "Colorname", "ColorName", "colorname",
  };
  // Numbering starts at 1 because a missing key reads as 0, which would let the first key pass
  // even if it had been lost.
  for (std::size_t i = 0; i < keys.size(); ++i) store().set_int(keys[i], static_cast<std::int32_t>(i + 1));
  reopen();
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store().get_int(keys[i]), static_cast<std::int32_t>(i + 1)) << i;
  EXPECT_EQ(store().dump().size(), keys.size());
  // Differs only in case from three stored keys, so a lookup that ignored case would find it.
  EXPECT_FALSE(store().has_key("COLORNAME"));
}

TEST_P(StoreTest, EmptyStringIsAValue) {
  store().set_string("name", "");
  reopen();
  // get_string gives "" for a missing key too, so only has_key and the dump can tell a stored
  // empty string from nothing.
  EXPECT_TRUE(store().has_key("name"));
  EXPECT_EQ(store().get_string("name"), "");
  EXPECT_EQ(store().dump(), (std::map<std::string, Value>{{"name", std::string()}}));
}

TEST_P(StoreTest, LatestWriteWinsAndSetsTheKind) {
  store().set_string("to_int", "first");
  store().set_int("to_int", 7);
  store().set_int("to_string", 7);
  store().set_string("to_string", "first");
  store().set_string("to_string", "second");
  store().set_int("again", 1);
  store().set_int("again", 2);
  reopen();
  EXPECT_EQ(store().get_int("to_int"), 7);
  EXPECT_EQ(store().get_string("to_int"), "");
  EXPECT_EQ(store().get_int("to_string"), 0);
  EXPECT_EQ(store().get_string("to_string"), "second");
  const std::map<std::string, Value> expected = {{"again", 2}, {"to_int", 7}, {"to_string", std::string("second")}};
  // One entry per key shows that a write of the other kind replaces the old value rather than
  // sitting beside it.
  EXPECT_EQ(store().dump(), expected);
}

TEST_P(StoreTest, DeleteKeyRemovesOnlyThatKey) {
  store().set_int("ColorName", 1);
  store().set_int("Colorname", 2);
  store().set_string("title", "Star");
  store().delete_key("ColorName");
  reopen();
  EXPECT_FALSE(store().has_key("ColorName"));
  EXPECT_EQ(store().get_int("ColorName"), 0);
  EXPECT_EQ(store().get_int("Colorname"), 2);
  EXPECT_EQ(store().get_string("title"), "Star");
  store().set_int("ColorName", 3);  // a deleted key can be written again
  reopen();
  EXPECT_EQ(store().get_int("ColorName"), 3);
}

TEST_P(StoreTest, DeleteAllEmptiesAndTheStoreGoesOn) {
  store().set_int("a", 1);
  store().set_string("b", "two");
  store().delete_all();
  // In the reopened run this also proves that the deletion reached the file, not just the live
  // connection.
  reopen();
  EXPECT_TRUE(store().dump().empty());
  EXPECT_FALSE(store().has_key("a"));
  store().set_int("after", 5);
  reopen();
  EXPECT_EQ(store().dump(), (std::map<std::string, Value>{{"after", 5}}));
}

TEST_P(StoreTest, DumpHoldsEveryKeyWithItsKind) {
  store().set_string("zeta", "last");
  store().set_int("Alpha", -3);
  store().set_int("alpha", 0);
  store().set_string("ключ", "");
  store().set_int("beta", 9);
  store().delete_key("beta");
  reopen();
  const std::map<std::string, Value> expected = {
      {"Alpha", -3}, {"alpha", 0}, {"zeta", std::string("last")}, {"ключ", std::string()}};
  // "beta" was written and then deleted, so it must be absent, while the 0 and the empty string
  // must still be listed.
  EXPECT_EQ(store().dump(), expected);
}

TEST_P(StoreTest, ATransactionLandsWholeOrNotAtAll) {
  store().set_int("coins", 1);
  store().set_string("name", "Pip");
  {
    StoreTransaction tx(store());
    EXPECT_TRUE(store().set_int("coins", 2));
    EXPECT_TRUE(store().set_string("name", "Wren"));
    // Deleting a key that does not exist counts as success, so it must not spoil the transaction.
    EXPECT_TRUE(store().delete_key("gone"));
    // Inside, the writes are already seen.
    EXPECT_EQ(store().get_int("coins"), 2);
    EXPECT_TRUE(tx.commit());
  }
  reopen();
  EXPECT_EQ(store().get_int("coins"), 2);
  EXPECT_EQ(store().get_string("name"), "Wren");
  {
    StoreTransaction tx(store());
    store().set_int("coins", 3);
    store().set_string("name", "Moss");
  }  // never committed: rolled back
  reopen();
  EXPECT_EQ(store().get_int("coins"), 2);
  EXPECT_EQ(store().get_string("name"), "Wren");
  // A begin inside a begin only counts; the outer commit decides.
  ASSERT_TRUE(store().begin());
  ASSERT_TRUE(store().begin());
  store().set_int("coins", 4);
  // Traced: two begins open two levels, coins becomes 4, and this commit closes only the inner
  // level. The rollback then ends the outer one and drops the 4, so coins reads 2 again, the value
  // from the first committed transaction.
  EXPECT_TRUE(store().commit());
  store().rollback();
  reopen();
  EXPECT_EQ(store().get_int("coins"), 2);
}

// GoogleTest appends these to the test names, as in
// Backends/StoreTest.IntsRoundTrip/SqliteReopened, so each must be unique and made only of
// letters, digits and underscores.
std::string backend_name(const testing::TestParamInfo<Backend>& info) {
  switch (info.param) {
    case Backend::kMemory: return "Memory";
    case Backend::kSqlite: return "Sqlite";
    case Backend::kSqliteReopened: return "SqliteReopened";
  }
  return "Unknown";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Backend. The 0 is a filler index, since backend_name reads only the parameter.
void PrintTo(Backend backend, std::ostream* os) { *os << backend_name({backend, 0}); }

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest,
                         testing::Values(Backend::kMemory, Backend::kSqlite, Backend::kSqliteReopened),
                         backend_name);

// ---------------------------------------------------------------------------
// The SQLite file itself.

class SqliteStoreTest : public testing::Test {
 protected:
  // A fatal failure in SetUp skips the test body. Without it, an empty folder path would turn
  // path("profile.db") into a relative name in the working directory.
  void SetUp() override { ASSERT_FALSE(dir_.path().empty()) << "no temp folder"; }
  // Only builds the name; neither the file nor its parent folders are created.
  fs::path path(const std::string& name) const { return dir_.path() / name; }

 private:
  TempDir dir_;
};

TEST_F(SqliteStoreTest, OpeningCreatesMissingFolders) {
  const fs::path db = path("a/b/c/profile.db");
  std::string error;
  {
    auto store = SqliteProfileStore::open(db.string(), error);
    ASSERT_TRUE(store) << error;
    store->set_int("stars", 12);
  }
  // The first store has gone out of scope by now, so the 12 read below comes from the file through
  // a second connection.
  EXPECT_TRUE(fs::is_regular_file(db));
  auto store = SqliteProfileStore::open(db.string(), error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->get_int("stars"), 12);
}

TEST_F(SqliteStoreTest, EmptyFileOpensAsAnEmptyStore) {
  const fs::path db = path("profile.db");
  // SQLite takes a zero-length file for a database with nothing in it yet, so this must open and
  // accept writes instead of being refused as damaged.
  write_file(db, "");
  std::string error;
  auto store = SqliteProfileStore::open(db.string(), error);
  ASSERT_TRUE(store) << error;
  EXPECT_TRUE(store->dump().empty());
  store->set_string("name", "Pip");
  EXPECT_EQ(store->get_string("name"), "Pip");
}

TEST_F(SqliteStoreTest, RefusesFilesThatAreNotAStoreAndLeavesThemAlone) {
  std::string noise;
  // A fixed seed makes the same 8192 bytes on each run, so a failure can be repeated. Unsigned
  // arithmetic wraps at 2^32: the first step turns 12345 into 87628868, whose top byte is 5. The
  // top byte is taken because the low bits of such a generator repeat after short cycles.
  std::uint32_t x = 12345;
  for (int i = 0; i < 8192; ++i) {
    x = x * 1664525u + 1013904223u;
    noise += static_cast<char>(x >> 24);
  }
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"short text", "hello, this is not a database\n"},
      {"noise", noise},
      {"header then noise", std::string("SQLite format 3\0", 16) + noise},
  };
  // The third case carries the full 16-byte SQLite signature, its closing NUL included, so the
  // refusal cannot rest on the signature alone. Comparing the bytes afterwards shows that a
  // refused open did not initialise or repair the file.
  for (const auto& [name, bytes] : cases) {
    const fs::path file = path(name + ".db");
    write_file(file, bytes);
    std::string error;
    EXPECT_EQ(SqliteProfileStore::open(file.string(), error), nullptr) << name;
    EXPECT_FALSE(error.empty()) << name;
    EXPECT_EQ(read_file(file), bytes) << name;
  }
}

TEST_F(SqliteStoreTest, RefusesADatabaseWithAnotherProfileTable) {
  const fs::path db = path("other.db");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.string().c_str(), &raw), SQLITE_OK);
  // This is a valid SQLite database whose table has the expected name but foreign columns, so the
  // refusal has to come from looking at the table. The result is checked only after the close,
  // which releases the connection even if the statement failed.
  const int rc = sqlite3_exec(raw, "CREATE TABLE profile(name TEXT, score INTEGER); INSERT INTO profile VALUES('a', 1)",
                              nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  ASSERT_EQ(rc, SQLITE_OK);
  const std::string before = read_file(db);

  std::string error;
  EXPECT_EQ(SqliteProfileStore::open(db.string(), error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(read_file(db), before);
}

TEST_F(SqliteStoreTest, RefusesPathsThatCannotHoldAFile) {
  fs::create_directories(path("folder.db"));
  write_file(path("plain"), "x");
  // One path is itself a folder; the other has a regular file where its parent folder should be,
  // so that parent can never be created.
  for (const fs::path& db : {path("folder.db"), path("plain/profile.db")}) {
    std::string error;
    EXPECT_EQ(SqliteProfileStore::open(db.string(), error), nullptr) << db;
    EXPECT_FALSE(error.empty()) << db;
  }
}

// A kill seldom lands inside the page writes of one commit, so the kill test
// below would rarely notice journaling switched off; the file says it directly
// (write-ahead-log mode is kept in the file).
TEST_F(SqliteStoreTest, TheFileKeepsAWriteAheadLog) {
  const fs::path db = path("profile.db");
  std::string error;
  // The returned store is a temporary that closes at the end of this statement, before the raw
  // connection below opens the file.
  ASSERT_TRUE(SqliteProfileStore::open(db.string(), error)) << error;
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.string().c_str(), &raw), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  std::string mode;
  // The raw connection sets no mode of its own, so "wal" can only come from the file. The text is
  // copied into mode before finalize, which frees SQLite's buffer; if either call fails, mode
  // stays empty and the comparison below reports it.
  if (sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  sqlite3_close(raw);
  EXPECT_EQ(mode, "wal");
}

// Only a file that is not a store is damaged; every other refusal is about
// the place, and the game must leave such a file where it is.
TEST_F(SqliteStoreTest, TheRefusalSaysWhetherTheFileIsDamaged) {
  write_file(path("noise.db"), "hello, this is not a database\n");
  fs::create_directories(path("folder.db"));
  write_file(path("plain"), "x");
  const struct {
    fs::path db;
    bool damaged;
  } cases[] = {
      {path("noise.db"), true},
      {path("folder.db"), false},
      {path("plain/profile.db"), false},
  };
  for (const auto& c : cases) {
    std::string error;
    // Starts as None so that the check below proves open() filled it in. For the two bad places
    // the exact fault is left open, as long as it is not Damaged.
    StoreFault fault = StoreFault::None;
    EXPECT_EQ(SqliteProfileStore::open(c.db.string(), error, &fault), nullptr) << c.db;
    EXPECT_NE(fault, StoreFault::None) << c.db;
    EXPECT_EQ(fault == StoreFault::Damaged, c.damaged) << c.db << ": " << fault_name(fault);
  }
  if (geteuid() != 0) {  // permissions do not stop root
    const fs::path db = path("locked-up.db");
    std::string error;
    // Creating a good store first leaves the permission change as the only reason for the second
    // open to fail.
    ASSERT_TRUE(SqliteProfileStore::open(db.string(), error)) << error;
    fs::permissions(db, fs::perms::owner_read);
    StoreFault fault = StoreFault::None;
    EXPECT_EQ(SqliteProfileStore::open(db.string(), error, &fault), nullptr);
    EXPECT_EQ(fault, StoreFault::ReadOnly) << error;
    fs::permissions(db, fs::perms::owner_all);
  }
}

// What the game plays on when it cannot write: a copy read without writing.
TEST_F(SqliteStoreTest, ReadAllCopiesTheStoreWithoutWriting) {
  const fs::path db = path("profile.db");
  std::string error;
  {
    auto store = SqliteProfileStore::open(db.string(), error);
    ASSERT_TRUE(store) << error;
    store->set_int("Coins", 90);
    store->set_string("username", "Pip");
  }
  // Taken after the writing store has closed: in write-ahead mode recent writes may sit in a
  // separate log, which SQLite normally folds into the main file when the last connection closes.
  const std::string before = read_file(db);
  std::map<std::string, Value> values;
  ASSERT_TRUE(SqliteProfileStore::read_all(db.string(), values));
  EXPECT_EQ(values, (std::map<std::string, Value>{{"Coins", 90}, {"username", std::string("Pip")}}));
  EXPECT_EQ(read_file(db), before);
  auto copy = memory_store_with(values);
  // Unlike refuse_writes in the next test, this lets writes change the values in memory while
  // still returning false with the given fault.
  copy->keep_unsaved(StoreFault::ReadOnly);
  EXPECT_FALSE(copy->set_int("Coins", 91));  // reported as not saved...
  EXPECT_EQ(copy->last_fault(), StoreFault::ReadOnly);
  EXPECT_EQ(copy->get_int("Coins"), 91);     // ...while the session plays on
  EXPECT_FALSE(SqliteProfileStore::read_all(path("absent.db").string(), values));
}

TEST(MemoryStoreFaults, RefusedWritesChangeNothingAndSayWhy) {
  MemoryProfileStore store;
  store.set_int("Coins", 5);
  store.refuse_writes(StoreFault::DiskFull);
  EXPECT_FALSE(store.set_int("Coins", 6));
  EXPECT_FALSE(store.set_string("name", "x"));
  EXPECT_FALSE(store.delete_key("Coins"));
  EXPECT_FALSE(store.delete_all());
  EXPECT_EQ(store.last_fault(), StoreFault::DiskFull);
  EXPECT_EQ(store.get_int("Coins"), 5);
  EXPECT_FALSE(store.has_key("name"));
  // begin still succeeds while writes are refused; the failure shows up at commit, and the write
  // made in between leaves nothing behind.
  ASSERT_TRUE(store.begin());
  store.set_int("a", 1);
  EXPECT_FALSE(store.commit());
  EXPECT_FALSE(store.has_key("a"));
  // Passing None lifts the refusal; after the next good write last_fault reads None again.
  store.refuse_writes(StoreFault::None);
  EXPECT_TRUE(store.set_int("Coins", 7));
  EXPECT_EQ(store.last_fault(), StoreFault::None);
}

// Starts the writer helper on `db`; its stdout comes back through `out_fd`.
pid_t spawn_writer(const std::string& db, int rounds, int& out_fd) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions run in the child in the order added: the pipe's write end becomes its stdout,
  // then both original descriptors are closed, since the duplicate is all it needs.
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  std::string program = PLONKY_TEST_HELPER;
  std::string db_arg = db;
  std::string rounds_arg = std::to_string(rounds);
  // argv takes non-const char pointers and must end with a null, so the arguments live in local
  // strings whose buffers outlast the spawn call.
  char* argv[] = {program.data(), db_arg.data(), rounds_arg.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end. Otherwise the pipe would stay open after the
  // writer quit, and wait_until_open would sit out its whole timeout instead of seeing end of
  // file.
  close(pipe_fds[1]);
  // posix_spawn returns its error code directly. On failure out_fd is left untouched; on success
  // the caller must close it and reap the process.
  if (rc != 0) {
    close(pipe_fds[0]);
    return -1;
  }
  out_fd = pipe_fds[0];
  return pid;
}

// True once the writer says its store is open; false if it quits or stalls.
bool wait_until_open(int fd) {
  pollfd p{fd, POLLIN, 0};
  // Waits up to ten seconds. If the writer exits silently, the hang-up also ends the poll, and
  // read then returns 0, which fails the length test below.
  if (poll(&p, 1, 10'000) != 1) return false;
  char buf[16];
  const ssize_t n = read(fd, buf, sizeof buf);
  return n >= 4 && std::string(buf, 4) == "open";
}

// What a file left by a killed writer must hold. The writer's last counter c
// says which round was cut: every earlier write is there in full, and of round
// c's three writes some prefix made it.
void expect_whole_values(const std::string& db, int rounds) {
  namespace w = store_writer;
  std::string error;
  auto store = SqliteProfileStore::open(db, error);
  ASSERT_TRUE(store) << error;
  // A missing counter would read as 0 and pass for round 0, so its presence is checked before its
  // value is used.
  ASSERT_TRUE(store->has_key("counter")) << "killed before the first write";
  const int c = store->get_int("counter");
  ASSERT_GE(c, 0);
  ASSERT_LT(c, rounds);

  const std::string text = store->get_string("text");
  // The text may be from round c or still from the round before. In round 0 there is no earlier
  // text, so the key may also be absent.
  const bool text_ok = text == w::text(c) || (c > 0 ? text == w::text(c - 1) : !store->has_key("text"));
  EXPECT_TRUE(text_ok) << "counter " << c << ", text of " << text.size() << " bytes: " << text.substr(0, 24);

  // Round r writes slot r % kSlots, so the formula finds the latest round before c that hit this
  // slot. With 8 slots for example, c = 21 and slot 3 give 3 + 17 / 8 * 8 = 19. The c > slot guard
  // is needed because a negative numerator would truncate to zero and name a round that had not
  // happened.
  for (int slot = 0; slot < w::kSlots; ++slot) {
    const std::string key = w::slot_key(slot);
    // The last round before c that wrote this slot, if there was one.
    const std::optional<int> before =
        c > slot ? std::optional<int>(slot + (c - 1 - slot) / w::kSlots * w::kSlots) : std::nullopt;
    const std::optional<int> now = store->has_key(key) ? std::optional<int>(store->get_int(key)) : std::nullopt;
    // Two empty optionals compare equal, which covers slots not reached yet. Only the slot of
    // round c may also hold c: with 8 slots and c = 21, slot 5 may read 13 or 21.
    const bool ok = now == before || (slot == c % w::kSlots && now == c);
    EXPECT_TRUE(ok) << key << " = " << (now ? std::to_string(*now) : "missing") << " with counter " << c;
  }
}

TEST_F(SqliteStoreTest, KilledWriterLeavesOnlyWholeValues) {
  constexpr int kRounds = 100'000'000;  // far more than it can do before the kill
  for (const int delay_ms : {150, 220, 290, 350, 400}) {
    SCOPED_TRACE("kill after " + std::to_string(delay_ms) + " ms");
    // Each delay gets its own folder and a new database, so values from an earlier kill cannot
    // satisfy the checks.
    const std::string db = path("killed-" + std::to_string(delay_ms) + "/profile.db").string();
    int out_fd = -1;
    const pid_t pid = spawn_writer(db, kRounds, out_fd);
    ASSERT_GT(pid, 0) << "cannot start " << PLONKY_TEST_HELPER;
    // Waiting for the open message makes the delay count from a working store rather than from
    // process start, which can vary in length.
    const bool opened = wait_until_open(out_fd);
    if (opened) std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    // Killing, reaping and closing come before the assertions, because a failed ASSERT returns at
    // once and would leave a running writer and an open descriptor behind. The kill is also sent
    // when the store never opened, so waitpid does not wait on a stalled process.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out_fd);
    ASSERT_TRUE(opened) << "the writer did not open its store";
    // An exit of any other kind would mean the writer finished or crashed by itself, and the file
    // would then say nothing about being cut off mid-write.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended before the kill";
    expect_whole_values(db, kRounds);
  }
}

}  // namespace
}  // namespace plonky
