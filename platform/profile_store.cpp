#include "platform/profile_store.h"

namespace plonky {

std::int32_t MemoryProfileStore::get_int(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : 0;
}

void MemoryProfileStore::set_int(const std::string& key, std::int32_t value) {
  // Assigning the variant also changes the kind when the key held a string.
  values_[key] = value;
}

std::string MemoryProfileStore::get_string(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string{};
}

void MemoryProfileStore::set_string(const std::string& key, const std::string& value) {
  values_[key] = value;
}

bool MemoryProfileStore::has_key(const std::string& key) { return values_.contains(key); }

void MemoryProfileStore::delete_key(const std::string& key) { values_.erase(key); }

void MemoryProfileStore::delete_all() { values_.clear(); }

}  // namespace plonky
