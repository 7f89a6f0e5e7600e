#pragma once
// The persistent key-value store of the player's profile: 32-bit signed integers
// and strings under case-sensitive keys. A key holds one kind at a time; reading
// it as the other kind gives the missing value (0 or the empty string).
//
// Every write is atomic: after a crash or a kill at any moment, each key holds
// its old or its new value. The stores here commit before the call returns; a
// write that could not be committed (full disk, read-only file, another program
// holding the file) returns false, leaves the key as it was and says why in
// last_fault(). The game's own store (WriterStore) answers some of them later.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace plonky {

// Why a write or an open failed. Only `Damaged` means the file itself is bad;
// every other fault is about the place it lives in and goes away by itself or
// by the player's hand (freeing space, fixing permissions, closing the other game).
enum class StoreFault {
  None,
  DiskFull,   // no space left
  ReadOnly,   // the file or its folder cannot be written
  Locked,     // another program holds the file
  Io,         // any other input/output error
  Damaged,    // the file is not a readable store
};
const char* fault_name(StoreFault fault);

// What a store found out about its file that the player should be told.
struct StoreNotice {
  enum class Kind {
    None,
    Resumed,    // the store writes its file again after a fault kept it from it
    Rewritten,  // the file was deleted or replaced; the profile was written anew
    Lost,       // the file was deleted or replaced and cannot be written anew
  };
  Kind kind = Kind::None;
  StoreFault fault = StoreFault::None;  // why, for Lost
};

class ProfileStore {
 public:
  virtual ~ProfileStore() = default;

  virtual std::int32_t get_int(const std::string& key) = 0;         // missing: 0
  virtual bool set_int(const std::string& key, std::int32_t value) = 0;
  virtual std::string get_string(const std::string& key) = 0;       // missing: ""
  virtual bool set_string(const std::string& key, const std::string& value) = 0;
  virtual bool has_key(const std::string& key) = 0;
  virtual bool delete_key(const std::string& key) = 0;
  virtual bool delete_all() = 0;

  // Several writes that land together or not at all. Between begin() and
  // commit() each write still answers true or false; commit() lands every one of
  // them, or none when any failed (or the commit itself did), and answers which.
  // rollback() drops them. A begin() inside a begin() only counts; the outer
  // commit decides.
  virtual bool begin() = 0;
  virtual bool commit() = 0;
  virtual void rollback() = 0;
  // commit() whose answer may come later: `answered(landed)` runs once, on the
  // caller's thread, when the store knows (with last_fault() set as commit()
  // would leave it). A store written on the caller's thread answers before
  // returning; one with a writer of its own (WriterStore) between frames.
  // Returns false only when the answer is already known to be a failure.
  virtual bool commit_then(std::function<void(bool landed)> answered) {
    const bool landed = commit();
    answered(landed);
    return landed;
  }

  // The reason of the last failed call; None after a success.
  StoreFault last_fault() const { return fault_; }

  // True for a session that plays on a copy in memory because the real store
  // cannot be written: its writes are kept (and reported as not saved), so a
  // failed commit still leaves them in place.
  virtual bool plays_on_copy() const { return false; }

  // A store kept in a file can lose the file, or be kept from it, while the
  // game runs. recover() looks once without waiting (the game calls it every
  // second): a file deleted or replaced is written anew from the live state,
  // and a store playing on a copy goes back to its file once it can write it.
  // Stores without a file have nothing to do.
  virtual void recover() {}
  // What recover() or a write found, once; None when nothing happened.
  virtual StoreNotice take_notice() { return {}; }

  // Every key with its value, sorted by key (for the console and tests).
  using Value = std::variant<std::int32_t, std::string>;
  virtual std::map<std::string, Value> dump() = 0;

 protected:
  bool report(StoreFault fault) {
    fault_ = fault;
    return fault == StoreFault::None;
  }

 private:
  StoreFault fault_ = StoreFault::None;
};

// Writes to `store` inside one transaction; rolled back unless commit() ran.
class StoreTransaction {
 public:
  // Open even when begin() was refused: the store then refuses the batch's
  // writes, and commit() (or the destructor) closes it.
  explicit StoreTransaction(ProfileStore& store) : store_(store) { store_.begin(); }
  ~StoreTransaction() {
    if (open_) store_.rollback();
  }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;
  bool commit() {
    if (!open_) return false;
    open_ = false;
    return store_.commit();
  }
  bool commit_then(std::function<void(bool landed)> answered) {
    if (!open_) {
      answered(false);
      return false;
    }
    open_ = false;
    return store_.commit_then(std::move(answered));
  }

 private:
  ProfileStore& store_;
  bool open_ = true;
};

// Keeps everything in memory: for unit tests, and for a session whose store file
// cannot be opened. It can be told to fail writes:
// - refuse_writes(f): every write fails with f and changes nothing (a full disk);
// - keep_unsaved(f): writes change the memory (the session plays on) but report
//   f, since nothing reaches a file.
class MemoryProfileStore : public ProfileStore {
 public:
  std::int32_t get_int(const std::string& key) override;
  bool set_int(const std::string& key, std::int32_t value) override;
  std::string get_string(const std::string& key) override;
  bool set_string(const std::string& key, const std::string& value) override;
  bool has_key(const std::string& key) override;
  bool delete_key(const std::string& key) override;
  bool delete_all() override;
  bool begin() override;
  bool commit() override;
  void rollback() override;
  std::map<std::string, Value> dump() override { return values_; }

  void refuse_writes(StoreFault fault) { refuse_ = fault; }
  void keep_unsaved(StoreFault fault) { unsaved_ = fault; }
  bool plays_on_copy() const override { return unsaved_ != StoreFault::None; }

 private:
  bool write_allowed();
  bool written();

  std::map<std::string, Value> values_;
  std::map<std::string, Value> before_;  // as at the outer begin()
  int depth_ = 0;
  bool batch_failed_ = false;
  StoreFault refuse_ = StoreFault::None;
  StoreFault unsaved_ = StoreFault::None;
};

// A SQLite database file. Opening creates it (and its folder) when missing.
// Durability: each write is its own transaction in write-ahead-log mode.
class SqliteProfileStore : public ProfileStore {
 public:
  // Returns null and fills `error` when the file cannot be opened or is not a
  // store; `fault` (when given) tells a damaged file from a place that cannot
  // be used just now. A refused file is left exactly as it was.
  static std::unique_ptr<SqliteProfileStore> open(const std::string& path, std::string& error,
                                                  StoreFault* fault = nullptr);
  // Copies every key of the file at `path` into `into` without writing to the
  // file or its folder; false when it cannot be read.
  static bool read_all(const std::string& path, std::map<std::string, Value>& into);
  ~SqliteProfileStore() override;

  // Every key into `out`; false when a read failed part-way.
  bool read_every_key(std::map<std::string, Value>& out);
  // The file at the path is not this store's any more (deleted or replaced):
  // closing must neither fold the write-ahead log into it nor delete the log
  // that lies beside it now.
  void detach();

  std::int32_t get_int(const std::string& key) override;
  bool set_int(const std::string& key, std::int32_t value) override;
  std::string get_string(const std::string& key) override;
  bool set_string(const std::string& key, const std::string& value) override;
  bool has_key(const std::string& key) override;
  bool delete_key(const std::string& key) override;
  bool delete_all() override;
  bool begin() override;
  bool commit() override;
  void rollback() override;
  std::map<std::string, Value> dump() override;

  struct Impl;

 private:
  explicit SqliteProfileStore(std::unique_ptr<Impl> impl);
  bool done(int rc);
  bool refused_batch();  // true (and the fault reported) inside a batch whose BEGIN was refused
  std::unique_ptr<Impl> impl_;
};

// Loads every key of `values` into a memory store (the read-only fallback).
std::unique_ptr<MemoryProfileStore> memory_store_with(const std::map<std::string, ProfileStore::Value>& values);

}  // namespace plonky
