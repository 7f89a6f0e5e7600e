#pragma once
// The persistent key-value store of the player's profile: 32-bit signed integers
// and strings under case-sensitive keys. A key holds one kind at a time; reading
// it as the other kind gives the missing value (0 or the empty string).
//
// Every write is atomic and committed before the call returns: after a crash or
// a kill at any moment, each key holds its old or its new value.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace plonky {

class ProfileStore {
 public:
  virtual ~ProfileStore() = default;

  virtual std::int32_t get_int(const std::string& key) = 0;         // missing: 0
  virtual void set_int(const std::string& key, std::int32_t value) = 0;
  virtual std::string get_string(const std::string& key) = 0;       // missing: ""
  virtual void set_string(const std::string& key, const std::string& value) = 0;
  virtual bool has_key(const std::string& key) = 0;
  virtual void delete_key(const std::string& key) = 0;
  virtual void delete_all() = 0;

  // Every key with its value, sorted by key (for the console and tests).
  using Value = std::variant<std::int32_t, std::string>;
  virtual std::map<std::string, Value> dump() = 0;
};

// Keeps everything in memory; for unit tests.
class MemoryProfileStore : public ProfileStore {
 public:
  std::int32_t get_int(const std::string& key) override;
  void set_int(const std::string& key, std::int32_t value) override;
  std::string get_string(const std::string& key) override;
  void set_string(const std::string& key, const std::string& value) override;
  bool has_key(const std::string& key) override;
  void delete_key(const std::string& key) override;
  void delete_all() override;
  std::map<std::string, Value> dump() override { return values_; }

 private:
  std::map<std::string, Value> values_;
};

// A SQLite database file. Opening creates it (and its folder) when missing.
// Durability: each write is its own transaction in write-ahead-log mode.
class SqliteProfileStore : public ProfileStore {
 public:
  // Returns null and fills `error` when the file cannot be opened or is not a store.
  static std::unique_ptr<SqliteProfileStore> open(const std::string& path, std::string& error);
  ~SqliteProfileStore() override;

  std::int32_t get_int(const std::string& key) override;
  void set_int(const std::string& key, std::int32_t value) override;
  std::string get_string(const std::string& key) override;
  void set_string(const std::string& key, const std::string& value) override;
  bool has_key(const std::string& key) override;
  void delete_key(const std::string& key) override;
  void delete_all() override;
  std::map<std::string, Value> dump() override;

  struct Impl;

 private:
  explicit SqliteProfileStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace plonky
