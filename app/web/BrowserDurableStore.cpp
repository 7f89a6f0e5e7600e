#include "app/web/BrowserDurableStore.h"

namespace plonky::web {

BrowserDurableStore::BrowserDurableStore(std::unique_ptr<ProfileStore> inner, bool (*make_durable)())
    : inner_(std::move(inner)), make_durable_(make_durable) {}

bool BrowserDurableStore::settle(bool ok) {
  if (!ok) return report(inner_->last_fault());
  if (depth_ > 0) return report(StoreFault::None);  // the outer commit decides
  // The file holds it; the browser does not yet. Storage full is the likely refusal.
  if (!make_durable_()) return report(StoreFault::DiskFull);
  return report(StoreFault::None);
}

bool BrowserDurableStore::set_int(const std::string& key, std::int32_t value) {
  return settle(inner_->set_int(key, value));
}

bool BrowserDurableStore::set_string(const std::string& key, const std::string& value) {
  return settle(inner_->set_string(key, value));
}

bool BrowserDurableStore::delete_key(const std::string& key) { return settle(inner_->delete_key(key)); }

bool BrowserDurableStore::delete_all() { return settle(inner_->delete_all()); }

// A refused begin still opens the batch (its writes are refused and its commit
// closes it), as the stores do; a rollback closes every level at once.
bool BrowserDurableStore::begin() {
  ++depth_;
  if (!inner_->begin()) return report(inner_->last_fault());
  return report(StoreFault::None);
}

bool BrowserDurableStore::commit() {
  if (depth_ > 0) --depth_;
  return settle(inner_->commit());
}

void BrowserDurableStore::recover() {
  inner_->recover();
  if (depth_ == 0) make_durable_();  // a refusal shows at the next write
}

void BrowserDurableStore::rollback() {
  depth_ = 0;
  inner_->rollback();
}

}  // namespace plonky::web
