#pragma once
// The profile store of a data folder, and what it does when the file cannot be
// used. It writes through a SqliteProfileStore while it can, and otherwise plays
// on a copy in memory (MemoryProfileStore, keep_unsaved) whose writes report why
// nothing reached the file.
//
// - Opening: an input/output error is tried again; only a file SQLite calls
//   damaged (after a second look) is moved aside, with its log and index, and a
//   new one begun. Any other fault leaves the file exactly where it is and the
//   session plays on a copy of it.
// - While on a copy, recover() tries the file again; once it opens, and still
//   holds what the copy was taken from, the live state is written into it in
//   one transaction and the store writes it from then on (notice Resumed).
// - While on the file, every write outside a transaction and recover() check
//   that the path still leads to the open file. A file deleted (with its folder
//   or alone) or replaced is written anew at the path from the live state, the
//   replacing file moved aside, the folder lock taken again (notice Rewritten);
//   when that cannot be done the session goes on on a copy (notice Lost).
//
// Transactions pass straight through; the store never changes file inside one.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/folder_lock.h"
#include "platform/profile_store.h"

namespace plonky {

class DataFolderStore : public ProfileStore {
 public:
  using Opener =
      std::function<std::unique_ptr<SqliteProfileStore>(const std::string& path, std::string& error, StoreFault& fault)>;

  struct Options {
    std::string path;                 // the store file
    FolderLock* lock = nullptr;       // held while the file is written; taken again with a new folder
    std::string lock_path;            // where the lock file lives
    std::function<void(const std::string&)> log;  // one line each
    std::function<std::string()> stamp;            // a date-time text for names of files moved aside
    Opener open;                      // SqliteProfileStore::open unless a test puts faults in
  };

  explicit DataFolderStore(Options options);
  ~DataFolderStore() override;

  std::int32_t get_int(const std::string& key) override { return current().get_int(key); }
  std::string get_string(const std::string& key) override { return current().get_string(key); }
  bool has_key(const std::string& key) override { return current().has_key(key); }
  bool set_int(const std::string& key, std::int32_t value) override;
  bool set_string(const std::string& key, const std::string& value) override;
  bool delete_key(const std::string& key) override;
  bool delete_all() override;
  bool begin() override;
  bool commit() override;
  void rollback() override;
  std::map<std::string, Value> dump() override { return current().dump(); }
  bool plays_on_copy() const override { return copy_ != nullptr; }

  void recover() override;
  StoreNotice take_notice() override;

  // True while writes reach the file; false while the session plays on a copy.
  bool on_file() const { return file_ != nullptr; }
  // Why the session plays on a copy (None while on the file).
  StoreFault copy_fault() const { return copy_fault_; }

 private:
  struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId&) const = default;
  };
  static bool file_id(const std::string& path, FileId& id);

  ProfileStore& current();
  void open_at_start();
  std::unique_ptr<SqliteProfileStore> open_file(std::string& error, StoreFault& fault);
  std::string aside_name(const std::string& kind);
  bool move_aside(const std::string& kind);
  void clear_side_files(const std::string& aside);
  void use_file(std::unique_ptr<SqliteProfileStore> file);
  void use_copy(const std::map<std::string, Value>& values, StoreFault fault, bool copy_of_file);
  bool still_on_the_file();
  void rewrite_file();
  void try_file_again();
  bool take_lock(std::string& error);
  static bool write_every_key(ProfileStore& into, const std::map<std::string, Value>& values);
  template <typename Write>
  bool write(Write&& w);
  void log(const std::string& line);
  void log_once(StoreFault fault, const std::string& line);

  Options o_;
  std::unique_ptr<SqliteProfileStore> file_;  // writing the file,
  std::unique_ptr<MemoryProfileStore> copy_;  // or playing on a copy
  FileId file_id_;                            // the file file_ has open,
  FileId wal_id_, shm_id_;                    // and its log and index (zero: none)
  StoreFault copy_fault_ = StoreFault::None;
  // What the file held when the copy was taken (or nothing, for a file that
  // was gone): the live state is written back only over exactly that.
  std::map<std::string, Value> copied_from_;
  bool copy_of_file_ = false;
  bool gave_up_ = false;  // the file holds a profile this session never read
  int depth_ = 0;
  StoreNotice notice_;
  std::vector<StoreFault> logged_;  // each kind of failed retry is logged once
};

}  // namespace plonky
