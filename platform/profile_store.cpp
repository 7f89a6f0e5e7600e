/*
 * Names store faults and implements the in-memory store with its simulated failures and batches.
 * Each write asks write_allowed() before touching values_ and answers through written(); both mark
 * an open batch as failed. The outermost begin() copies the whole map, and a failed commit() or a
 * rollback() puts that copy back. Reads leave last_fault() alone.
 */
#include "platform/profile_store.h"

namespace plonky {

const char* fault_name(StoreFault fault) {
  switch (fault) {
    case StoreFault::None: return "none";
    case StoreFault::DiskFull: return "disk full";
    case StoreFault::ReadOnly: return "read-only";
    case StoreFault::Locked: return "locked";
    case StoreFault::Io: return "input/output error";
    case StoreFault::Damaged: return "damaged";
  }
  return "unknown";
}

bool MemoryProfileStore::write_allowed() {
  if (refuse_ == StoreFault::None) return true;
  if (depth_ > 0) batch_failed_ = true;
  return report(refuse_);
}

// Runs after the change: under keep_unsaved() the new value is already in memory although the call
// answers false.
bool MemoryProfileStore::written() {
  if (unsaved_ != StoreFault::None && depth_ > 0) batch_failed_ = true;
  return report(unsaved_);
}

std::int32_t MemoryProfileStore::get_int(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : 0;
}

bool MemoryProfileStore::set_int(const std::string& key, std::int32_t value) {
  if (!write_allowed()) return false;
  // Assigning the variant also changes the kind when the key held a string.
  values_[key] = value;
  return written();
}

std::string MemoryProfileStore::get_string(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string{};
}

bool MemoryProfileStore::set_string(const std::string& key, const std::string& value) {
  if (!write_allowed()) return false;
  values_[key] = value;
  return written();
}

bool MemoryProfileStore::has_key(const std::string& key) { return values_.contains(key); }

// Deleting a key that is absent still counts as a successful write.
bool MemoryProfileStore::delete_key(const std::string& key) {
  if (!write_allowed()) return false;
  values_.erase(key);
  return written();
}

bool MemoryProfileStore::delete_all() {
  if (!write_allowed()) return false;
  values_.clear();
  return written();
}

bool MemoryProfileStore::begin() {
  if (depth_++ == 0) {
    before_ = values_;
    batch_failed_ = false;
  }
  return report(StoreFault::None);
}

bool MemoryProfileStore::commit() {
  if (depth_ == 0) return report(StoreFault::None);
  // An inner commit answers true even after a failed write; the failure stays in batch_failed_
  // until the outer commit.
  if (--depth_ > 0) return report(StoreFault::None);
  // With keep_unsaved the writes stay in memory either way; nothing was saved.
  if (batch_failed_ && unsaved_ == StoreFault::None) {
    values_ = std::move(before_);  // all or nothing
    before_.clear();
    // The refusal may have been lifted since the write failed, leaving no reason to repeat; Io
    // stands in so that a dropped batch never reports None.
    return report(refuse_ == StoreFault::None ? StoreFault::Io : refuse_);
  }
  before_.clear();
  return report(unsaved_);
}

// There is a single snapshot, so this ends every nested level at once.
void MemoryProfileStore::rollback() {
  if (depth_ == 0) return;
  depth_ = 0;
  values_ = std::move(before_);
  before_.clear();
}

std::unique_ptr<MemoryProfileStore> memory_store_with(const std::map<std::string, ProfileStore::Value>& values) {
  auto s = std::make_unique<MemoryProfileStore>();
  for (const auto& [key, value] : values) {
    // A new store has no fault set, so these writes cannot fail and their results are not checked.
    if (const auto* i = std::get_if<std::int32_t>(&value)) s->set_int(key, *i);
    else s->set_string(key, std::get<std::string>(value));
  }
  return s;
}

}  // namespace plonky
