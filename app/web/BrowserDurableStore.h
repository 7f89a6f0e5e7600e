#pragma once
// The profile store of a page: the SQLite file lives in the page's file system
// (memory, mirrored to IndexedDB). A write counts as saved only once it is
// durable in the browser: after every write outside a transaction, and after
// every outer commit, the file changes since the last save are put in the
// browser's synchronous storage (shell/storage.js) before the call returns; the
// mirror to IndexedDB follows, and the kept changes go once it has landed. A
// closed tab thus loses nothing the game counted as saved.
#include <memory>

#include "platform/profile_store.h"

namespace plonky::web {

class BrowserDurableStore : public ProfileStore {
 public:
  // `make_durable` keeps the pending file changes; false when the browser refused (storage full).
  BrowserDurableStore(std::unique_ptr<ProfileStore> inner, bool (*make_durable)());

  std::int32_t get_int(const std::string& key) override { return inner_->get_int(key); }
  bool set_int(const std::string& key, std::int32_t value) override;
  std::string get_string(const std::string& key) override { return inner_->get_string(key); }
  bool set_string(const std::string& key, const std::string& value) override;
  bool has_key(const std::string& key) override { return inner_->has_key(key); }
  bool delete_key(const std::string& key) override;
  bool delete_all() override;
  bool begin() override;
  bool commit() override;
  void rollback() override;
  std::map<std::string, Value> dump() override { return inner_->dump(); }
  bool plays_on_copy() const override { return inner_->plays_on_copy(); }
  // A file written anew by recover() is kept by the browser like any commit.
  void recover() override;
  StoreNotice take_notice() override { return inner_->take_notice(); }

 private:
  // After the inner store answered `ok`: outside a transaction, the answer once durable.
  bool settle(bool ok);

  std::unique_ptr<ProfileStore> inner_;
  bool (*make_durable_)();
  int depth_ = 0;
};

}  // namespace plonky::web
