#pragma once
// A profile store for tests that passes everything to a real one, except that
// writes fail with `fail` while it is set, changing nothing (as a full disk or
// a store locked by another program does). A batch with a failed write lands
// nothing at its commit.
#include <map>
#include <memory>
#include <string>

#include "platform/profile_store.h"

namespace plonky::testing_support {

class FaultyStore : public ProfileStore {
 public:
  explicit FaultyStore(std::unique_ptr<ProfileStore> inner) : inner_(std::move(inner)) {}
  StoreFault fail = StoreFault::None;
  int writes_tried = 0;

  std::int32_t get_int(const std::string& k) override { return inner_->get_int(k); }
  std::string get_string(const std::string& k) override { return inner_->get_string(k); }
  bool has_key(const std::string& k) override { return inner_->has_key(k); }
  bool set_int(const std::string& k, std::int32_t v) override {
    return write([&] { return inner_->set_int(k, v); });
  }
  bool set_string(const std::string& k, const std::string& v) override {
    return write([&] { return inner_->set_string(k, v); });
  }
  bool delete_key(const std::string& k) override {
    return write([&] { return inner_->delete_key(k); });
  }
  bool delete_all() override {
    return write([&] { return inner_->delete_all(); });
  }
  bool begin() override {
    if (depth_++ == 0) batch_failed_ = false;
    return report(inner_->begin() ? StoreFault::None : inner_->last_fault());
  }
  bool commit() override {
    const bool outer = depth_ > 0 && --depth_ == 0;
    if (outer && batch_failed_) {
      inner_->rollback();
      return report(fail == StoreFault::None ? StoreFault::Io : fail);
    }
    return report(inner_->commit() ? StoreFault::None : inner_->last_fault());
  }
  void rollback() override {
    depth_ = 0;
    inner_->rollback();
  }
  std::map<std::string, Value> dump() override { return inner_->dump(); }

 private:
  template <typename W>
  bool write(W&& w) {
    ++writes_tried;
    if (fail != StoreFault::None) {
      if (depth_ > 0) batch_failed_ = true;
      return report(fail);
    }
    return report(w() ? StoreFault::None : inner_->last_fault());
  }
  std::unique_ptr<ProfileStore> inner_;
  int depth_ = 0;
  bool batch_failed_ = false;
};

}  // namespace plonky::testing_support
