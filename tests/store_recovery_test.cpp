// What the game does when the store's file is held by another program, cannot
// be written, reads badly for a moment, or goes away while the game runs: the
// frame never waits for it, nothing of the player's is hidden or lost, and the
// game goes back to saving by itself once the fault is gone.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "core/AutManager.h"
#include "core/SaveData.h"
#include "core/SavingLoading.h"
#include "core/slots.h"
#include "menu/Languages.h"
#include "menu/MajorSc.h"
#include "platform/data_folder_store.h"
#include "tests/support/FailingReads.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Toasts.h"

namespace plonky {
namespace {

using testing_support::toasts;

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names in `dir` holding `part`.
std::vector<std::string> files_with(const fs::path& dir, const std::string& part) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path().filename().string());
  return out;
}

// Another program's connection to a store file.
class OtherProgram {
 public:
  explicit OtherProgram(const fs::path& db) { sqlite3_open(db.c_str(), &db_); }
  ~OtherProgram() { sqlite3_close(db_); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  bool run(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_ = nullptr;
};

// ---------------------------------------------------------- a locked store

// The other program keeps the write lock for 1.5 s. A write that waited for
// the lock (it used to wait up to 2 s) would land once the lock went; one that
// fails at once reports the store as locked, and writes again afterwards.
TEST(LockedStore, EveryWriteFailsAtOnceInsteadOfWaitingForTheLock) {
  const fs::path dir = fs::temp_directory_path() / ("plonky-locked-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::string error;
  auto store = SqliteProfileStore::open((dir / "profile.sqlite3").string(), error);
  ASSERT_TRUE(store) << error;
  ASSERT_TRUE(store->set_int("Coins", 1));

  struct Row {
    const char* write;
    std::function<bool(ProfileStore&)> run;
  };
  const Row rows[] = {
      {"set_int", [](ProfileStore& s) { return s.set_int("Coins", 2); }},
      {"set_string", [](ProfileStore& s) { return s.set_string("SaveData", "{}"); }},
      {"delete_key", [](ProfileStore& s) { return s.delete_key("Coins"); }},
      {"delete_all", [](ProfileStore& s) { return s.delete_all(); }},
      {"begin", [](ProfileStore& s) {
         const bool ok = s.begin();
         s.rollback();  // a refused begin still opens a batch
         return ok;
       }},
  };
  std::promise<void> held;
  std::future<void> lock_taken = held.get_future();
  std::thread other([&] {
    OtherProgram p(dir / "profile.sqlite3");
    const bool taken = p.run("BEGIN IMMEDIATE");
    held.set_value();
    if (!taken) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    p.run("ROLLBACK");
  });
  lock_taken.wait();
  std::vector<std::pair<bool, StoreFault>> while_locked;
  for (const Row& r : rows) {
    const bool ok = r.run(*store);
    while_locked.emplace_back(ok, store->last_fault());
  }
  other.join();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].write);
    EXPECT_FALSE(while_locked[i].first);
    EXPECT_EQ(while_locked[i].second, StoreFault::Locked);
    EXPECT_TRUE(rows[i].run(*store)) << "once the lock is gone";
  }
  store.reset();
  fs::remove_all(dir);
}

// ------------------------------------------------ a game on its own folder

// Makes a folder unwritable: its mode for an ordinary user, a read-only bind
// mount of it for root (whom modes do not stop). The mount is made in a mount
// namespace of this process's own, so a test that dies leaves none behind.
// False, with why, when neither works.
bool make_read_only(const fs::path& dir, std::string& why) {
  if (geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    return true;
  }
  static const bool own_namespace = ::unshare(CLONE_NEWNS) == 0 &&
                                    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  if (!own_namespace) {
    why = std::string("root, and no mount namespace of its own for a read-only bind mount: ") + std::strerror(errno);
    return false;
  }
  if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    why = std::string("root, and a read-only bind mount is refused: ") + std::strerror(errno);
    return false;
  }
  if (::mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    why = std::string("root, and a read-only bind mount is refused: ") + std::strerror(errno);
    ::umount2(dir.c_str(), MNT_DETACH);
    return false;
  }
  return true;
}

void make_writable(const fs::path& dir) {
  if (geteuid() != 0) fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  else ::umount2(dir.c_str(), MNT_DETACH);  // files the game has open keep the read-only view
}

class StoreRecovery : public ::testing::Test {
 protected:
  void TearDown() override {
    app_.reset();
    if (read_only_) make_writable(dir_);
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
  }

  GameOptions options() const {
    GameOptions o = folder_.options();
    if (!data_dir_.empty()) o.data_dir = data_dir_;
    return o;
  }
  fs::path db() const { return dir_ / "profile.sqlite3"; }

  // Starts (or restarts) the game and runs past the sign-in panel.
  bool start(std::string& error) {
    app_.reset();
    app_ = std::make_unique<GameApp>(options(), false);
    if (open_file) app_->open_store_file = open_file;
    if (!app_->start(error)) return false;
    app_->advance_frames(90);
    return true;
  }
  void launch() {
    std::string error;
    ASSERT_TRUE(start(error)) << error;
  }
  // A first run: the language picked, a name saved, some coins saved.
  void launch_with_profile(const std::string& name, int coins) {
    launch();
    testing_support::HeadlessGame::choose_english_and_name(name);
    app_->advance_frames(60);
    slots().mainMenu->MoneyAdd(coins);
    saveload().Saving();
    ASSERT_FALSE(saveload().save_waiting());
    app_->advance_frames(6 * 60);  // toasts gone
    app_->log().take_new();
  }
  bool read_only(std::string& why) { return read_only_ = make_read_only(dir_, why); }
  void writable() {
    make_writable(dir_);
    read_only_ = false;
  }

  SavingLoading& saveload() { return *slots().saveload.get(); }
  ProfileStore& store() { return app_->store(); }
  bool toasted(const std::string& text) {
    const auto t = toasts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  int logged(const std::string& part) {
    for (std::string& l : app_->log().take_new()) seen_.push_back(std::move(l));
    return static_cast<int>(
        std::count_if(seen_.begin(), seen_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  // The snapshot the file at the store's path holds, read as another program would.
  SaveData saved_in_file() {
    std::map<std::string, ProfileStore::Value> keys;
    SaveData d;
    if (!SqliteProfileStore::read_all(db().string(), keys)) {
      ADD_FAILURE() << "no readable store at " << db();
      return d;
    }
    const auto it = keys.find("SaveData");
    std::string error;
    if (it == keys.end() || !parse_save_data(std::get<std::string>(it->second), d, error))
      ADD_FAILURE() << "no snapshot in " << db() << " " << error;
    return d;
  }
  bool name_entry_shown() { return slots().rankManager->inputnamepan->active_in_hierarchy(); }

  testing_support::HeadlessGame folder_;  // the game's data folder, removed at the end
  fs::path dir_ = folder_.dir();
  std::string data_dir_;
  std::unique_ptr<GameApp> app_;
  GameApp::OpenStoreFile open_file;
  bool read_only_ = false;
  std::vector<std::string> seen_;
};

const std::string kResumed = "Saving works again: your progress is saved";
const std::string kRewritten = "The save file was removed while you played: your progress was saved in a new one";

// ------------------------------------------------- the data folder itself

// A data folder that is a file used to be taken for another game running.
TEST_F(StoreRecovery, ADataFolderThatIsAFileSaysSo) {
  std::ofstream(dir_ / "not-a-folder") << "notes";
  for (const std::string& path : {(dir_ / "not-a-folder").string(), (dir_ / "not-a-folder" / "inside").string()}) {
    SCOPED_TRACE(path);
    data_dir_ = path;
    std::string error;
    EXPECT_FALSE(start(error));
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
    EXPECT_EQ(error.find("already running"), std::string::npos) << error;
  }
  EXPECT_EQ(read_file(dir_ / "not-a-folder"), "notes");
}

TEST_F(StoreRecovery, TheProgramSaysADataFolderIsAFile) {
  std::ofstream(dir_ / "not-a-folder") << "notes";
  const fs::path err = dir_ / "stderr.txt";
  const std::string cmd = std::string("echo quit | '") + PLONKY_GAME_BINARY + "' --headless --data-dir '" +
                          (dir_ / "not-a-folder").string() + "' 2>'" + err.string() + "'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(read_file(err).find("is not a folder"), std::string::npos) << read_file(err);
}

// A read-only data folder used to be refused as "another Plonky Stars is
// already running". The profile in it is the player's: it is shown, and saving
// says it cannot write, as with a read-only store file.
TEST_F(StoreRecovery, AReadOnlyDataFolderPlaysOnACopyOfItsProfile) {
  launch_with_profile("Moss", 321);
  app_.reset();
  const std::string before = read_file(db());
  std::string why;
  if (!read_only(why)) GTEST_SKIP() << why;
  std::string error;
  ASSERT_TRUE(start(error)) << error;
  EXPECT_EQ(store().get_int("Coins"), 321);
  EXPECT_EQ(store().get_string("username"), "Moss");
  EXPECT_FALSE(name_entry_shown());
  EXPECT_EQ(logged("(read-only: "), 1);
  EXPECT_EQ(logged("this session plays on a copy of it and cannot save"), 1);
  slots().mainMenu->MoneyAdd(9);
  saveload().Saving();
  EXPECT_TRUE(toasted("Progress could not be saved: the save file cannot be written")) << testing::PrintToString(toasts());
  app_.reset();
  EXPECT_EQ(read_file(db()), before);
}

// ------------------------------------------- the file going away in play

// The folder deleted (or the file alone, or the file replaced by another
// profile) while the game runs: saves used to land in the deleted file and be
// lost with it, and a second game could start on the folder. Now a new file is
// written at the path from the live state, the folder's lock is taken again,
// the other file is kept aside, and the player is told.
TEST_F(StoreRecovery, AStoreFileThatGoesAwayIsWrittenAnew) {
  struct Row {
    const char* what;
    std::function<void(const fs::path& dir)> go;
    bool save_right_after;  // noticed by the save, or by the once-a-second look
    const char* kept_aside;
  };
  const auto remove_file = [](const fs::path& dir) {
    for (const char* n : {"profile.sqlite3", "profile.sqlite3-wal", "profile.sqlite3-shm"}) fs::remove(dir / n);
  };
  const auto replace_file = [](const fs::path& dir) {
    const fs::path other = dir / "other.sqlite3";
    std::string error;
    auto s = SqliteProfileStore::open(other.string(), error);
    ASSERT_TRUE(s) << error;
    s->set_string("username", "Stranger");
    s.reset();
    fs::rename(other, dir / "profile.sqlite3");
  };
  const Row rows[] = {
      {"the folder deleted, then a save", [](const fs::path& dir) { fs::remove_all(dir); }, true, nullptr},
      {"the folder deleted, no save", [](const fs::path& dir) { fs::remove_all(dir); }, false, nullptr},
      {"the file deleted, then a save", remove_file, true, nullptr},
      {"the file replaced, then a save", replace_file, true, ".replaced-"},
      {"the file replaced, no save", replace_file, false, ".replaced-"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    launch_with_profile("Wren", 100);
    r.go(dir_);
    slots().mainMenu->MoneyAdd(50);
    if (r.save_right_after) saveload().Saving();
    app_->advance_frames(2 * 60);
    EXPECT_TRUE(toasted(kRewritten)) << testing::PrintToString(toasts());
    EXPECT_EQ(saved_in_file().money, r.save_right_after ? 150 : 100);
    EXPECT_EQ(saved_in_file().name, "Wren");
    if (r.kept_aside) {
      ASSERT_EQ(files_with(dir_, r.kept_aside).size(), 1u);
      std::map<std::string, ProfileStore::Value> other;
      ASSERT_TRUE(SqliteProfileStore::read_all((dir_ / files_with(dir_, r.kept_aside)[0]).string(), other));
      EXPECT_EQ(std::get<std::string>(other.at("username")), "Stranger");
    }
    // The folder is this game's again: a second one stays out.
    GameApp second(options(), false);
    std::string error;
    EXPECT_FALSE(second.start(error));
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    // Saving goes on in the new file, and a restart finds it.
    slots().mainMenu->MoneyAdd(1);
    saveload().Saving();
    EXPECT_EQ(saved_in_file().money, 151);
    launch();
    EXPECT_EQ(store().get_string("username"), "Wren");
    EXPECT_EQ(store().get_int("Coins"), 151);
  }
}

// ---------------------------------------------- a bad read at the start

// One read failing anywhere in the start (the open, the integrity check, the
// load of the snapshot) used to hide the profile: the store moved aside as
// damaged, or the snapshot read as missing, and the name entry shown again.
// Every read of a start is failed once in turn: the profile is always there.
TEST_F(StoreRecovery, OneFailedReadAtTheStartNeverHidesTheProfile) {
  testing_support::FailingReads disk;
  launch_with_profile("Fern", 777);
  app_.reset();
  disk.fail_once_at(-1);  // counts the reads of a whole start
  launch();
  const int reads = disk.reads();
  ASSERT_GT(reads, 3);
  for (int n = 1; n <= reads; ++n) {
    SCOPED_TRACE("read " + std::to_string(n) + " of " + std::to_string(reads) + " fails");
    app_.reset();
    disk.fail_once_at(n);
    launch();
    EXPECT_TRUE(files_with(dir_, ".unreadable-").empty());
    EXPECT_FALSE(name_entry_shown());
    EXPECT_EQ(store().get_string("username"), "Fern");
    EXPECT_EQ(store().get_int("Coins"), 777);
  }
  app_.reset();
  disk.disarm();
}

// Reads that keep failing: the session plays on what could be read, says it
// cannot save, and never writes over the file it could not read, even once
// the file reads again.
TEST_F(StoreRecovery, AProfileTheSessionCouldNotReadIsNeverWrittenOver) {
  testing_support::FailingReads disk;
  launch_with_profile("Fern", 777);
  app_.reset();
  disk.fail_all(true);
  launch();
  EXPECT_TRUE(files_with(dir_, ".unreadable-").empty());
  EXPECT_EQ(logged("it stays where it is"), 1);
  disk.fail_all(false);
  app_->advance_frames(5 * 60);
  EXPECT_FALSE(toasted(kResumed));
  EXPECT_EQ(logged("holds a profile this session did not start from"), 1);
  app_.reset();
  launch();
  EXPECT_EQ(store().get_string("username"), "Fern");
  EXPECT_EQ(store().get_int("Coins"), 777);
  app_.reset();
  disk.disarm();
}

// ------------------------------------- a session started on a faulted store

// Started while the store could not be written, a session used to stay unsaved
// to its end. It shows the profile, says it cannot save, and once the fault is
// gone writes the live state into the file and says saving works again.
TEST_F(StoreRecovery, ASessionStartedOnAFaultedStoreSavesOnceTheFaultGoes) {
  struct Fault {
    const char* what;
    std::function<bool(std::string& why)> set;  // false: cannot be set up here
    std::function<void()> clear;
    const char* told;
  };
  std::unique_ptr<OtherProgram> other;
  bool disk_full = false;
  const Fault faults[] = {
      {"another program holds the write lock",
       [&](std::string&) {
         other = std::make_unique<OtherProgram>(db());
         return other->run("BEGIN IMMEDIATE");
       },
       [&] { other.reset(); }, "Progress could not be saved: the save file is in use by another program"},
      {"another program holds the file exclusively",
       [&](std::string&) {
         other = std::make_unique<OtherProgram>(db());
         return other->run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT");
       },
       [&] { other.reset(); }, "Progress could not be saved: the save file is in use by another program"},
      {"the data folder is read-only", [this](std::string& why) { return read_only(why); }, [this] { writable(); },
       "Progress could not be saved: the save file cannot be written"},
      {"the disk is full",
       [&](std::string&) {
         disk_full = true;
         open_file = [&](const std::string& path, std::string& error, StoreFault& fault) {
           if (!disk_full) return SqliteProfileStore::open(path, error, &fault);
           error = "no space left";
           fault = StoreFault::DiskFull;
           return std::unique_ptr<SqliteProfileStore>();
         };
         return true;
       },
       [&] { disk_full = false; }, "Progress could not be saved: the disk is full"},
  };
  std::string not_run;
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    open_file = nullptr;
    launch_with_profile("Moss", 321);
    app_.reset();
    std::string why;
    if (!f.set(why)) {
      not_run += std::string(f.what) + " (" + why + "); ";
      continue;
    }
    std::string error;
    ASSERT_TRUE(start(error)) << error;
    EXPECT_EQ(store().get_int("Coins"), 321);
    EXPECT_EQ(store().get_string("username"), "Moss");
    slots().mainMenu->MoneyAdd(79);
    saveload().Saving();
    EXPECT_TRUE(toasted(f.told)) << testing::PrintToString(toasts());
    app_->advance_frames(4 * 60);
    EXPECT_FALSE(toasted(kResumed));

    f.clear();
    app_->advance_frames(4 * 60);
    EXPECT_TRUE(toasted(kResumed)) << testing::PrintToString(toasts());
    EXPECT_FALSE(saveload().save_waiting());
    EXPECT_EQ(saved_in_file().money, 400);
    slots().mainMenu->MoneyAdd(1);
    saveload().Saving();
    launch();
    EXPECT_EQ(store().get_string("username"), "Moss");
    EXPECT_EQ(store().get_int("Coins"), 401);
    app_.reset();
  }
  if (!not_run.empty()) GTEST_SKIP() << "not set up here: " << not_run;
}

// A fault that comes in play and goes: the player told it failed is told it
// works again, once the waiting snapshot is written.
TEST_F(StoreRecovery, ThePlayerIsToldWhenSavingWorksAgain) {
  launch_with_profile("Moss", 10);
  slots().mainMenu->MoneyAdd(5);
  {
    OtherProgram other(db());
    ASSERT_TRUE(other.run("BEGIN IMMEDIATE"));
    saveload().Saving();
    EXPECT_TRUE(toasted("Progress could not be saved: the save file is in use by another program"));
    app_->advance_frames(7 * 60);  // two retries, both refused
    EXPECT_FALSE(toasted(kResumed));
  }
  app_->advance_frames(4 * 60);
  EXPECT_TRUE(toasted(kResumed)) << testing::PrintToString(toasts());
  EXPECT_EQ(saved_in_file().money, 15);
}

// ----------------------------------------- the store on its own, in a table

// Transactions pass through the data folder's store as through the file's own:
// they land whole or not at all, a begin inside a begin only counts.
TEST_F(StoreRecovery, TransactionsWorkThroughTheDataFolderStore) {
  DataFolderStore::Options o;
  o.path = db().string();
  DataFolderStore s(o);
  ASSERT_TRUE(s.on_file());
  {
    StoreTransaction outer(s);
    EXPECT_TRUE(s.set_int("a", 1));
    {
      StoreTransaction inner(s);
      EXPECT_TRUE(s.set_int("b", 2));
      EXPECT_TRUE(inner.commit());
    }
    // Not committed: the outer one rolls back both.
  }
  EXPECT_FALSE(s.has_key("a"));
  EXPECT_FALSE(s.has_key("b"));
  {
    StoreTransaction tx(s);
    s.set_int("a", 1);
    s.set_string("b", "two");
    EXPECT_TRUE(tx.commit());
  }
  std::map<std::string, ProfileStore::Value> keys;
  ASSERT_TRUE(SqliteProfileStore::read_all(db().string(), keys));
  EXPECT_EQ(keys.size(), 2u);
}

}  // namespace
}  // namespace plonky
