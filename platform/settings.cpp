#include "platform/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/log.h"

namespace plonky {

namespace {

void note(Log* log, const std::string& path, const std::string& why) {
  if (log) log->line("settings: " + path + " ignored: " + why);
}

}  // namespace

bool Config::overlay_file(const std::string& path, Log* log) {
  std::FILE* f = std::fopen(path.c_str(), "rbe");
  if (!f) {
    const int err = errno;
    if (err != ENOENT) note(log, path, std::string("cannot be read (") + std::strerror(err) + ")");
    return false;
  }
  std::string text;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const bool read_failed = std::ferror(f) != 0;
  std::fclose(f);
  if (read_failed) {
    note(log, path, "cannot be read");
    return false;
  }

  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  } catch (const nlohmann::json::exception& e) {
    note(log, path, e.what());
    return false;
  }
  if (parsed.is_discarded()) {
    note(log, path, "not valid JSON");
    return false;
  }
  if (!parsed.is_object()) {
    note(log, path, "not a JSON object");
    return false;
  }
  if (!values_.is_object()) values_ = nlohmann::json::object();
  for (auto it = parsed.begin(); it != parsed.end(); ++it) values_[it.key()] = std::move(it.value());
  return true;
}

std::string Config::get_string(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->is_string()) return fallback;
  return it->get_ref<const std::string&>();
}

bool Config::get_bool(const std::string& key, bool fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->is_boolean()) return fallback;
  return it->get<bool>();
}

}  // namespace plonky
