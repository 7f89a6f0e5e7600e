#pragma once
// Installation settings: a JSON object read from a defaults file, with a user's
// file laid over it key by key. Unknown keys are kept; a value of the wrong JSON
// type reads as the caller's default (and is logged once by the loader).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace plonky {

class Log;

class Config {
 public:
  Config() = default;
  explicit Config(nlohmann::json values) : values_(std::move(values)) {}

  // A settings file is a few hundred bytes; anything past this is not one.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  // Reads `path` and lays its members over the current ones. A missing file is
  // not an error (returns false quietly); a file that does not parse, is not a
  // JSON object, is not a regular file (a FIFO, a device) or is larger than
  // kMaxFileBytes is logged and ignored. A member whose JSON kind differs from
  // the value it would replace is logged and skipped.
  bool overlay_file(const std::string& path, Log* log);

  std::string get_string(const std::string& key, const std::string& fallback = {}) const;
  bool get_bool(const std::string& key, bool fallback = false) const;
  const nlohmann::json& values() const { return values_; }
  nlohmann::json& values() { return values_; }

 private:
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace plonky
