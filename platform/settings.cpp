#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log.h"

namespace plonky {

namespace {

void note(Log* log, const std::string& path, const std::string& why) {
  if (log) log->line("settings: " + path + " ignored: " + why);
}

// Same JSON kind for the overlay's purpose: any number stands for any number.
bool same_kind(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number() && b.is_number()) return true;
  return a.type() == b.type();
}

}  // namespace

bool Config::overlay_file(const std::string& path, Log* log) {
  // Non-blocking, so a FIFO or a device given as the settings never holds up
  // the start; only a regular file of sensible size is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err != ENOENT) note(log, path, std::string("cannot be read (") + std::strerror(err) + ")");
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    note(log, path, "not a regular file");
    return false;
  }
  if (st.st_size > static_cast<off_t>(kMaxFileBytes)) {
    close(fd);
    note(log, path, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
    return false;
  }
  std::string text;
  char buf[4096];
  bool read_failed = false;
  // The file may grow while it is read; the bound holds all the same.
  while (text.size() <= kMaxFileBytes) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) read_failed = true;
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  if (read_failed) {
    note(log, path, "cannot be read");
    return false;
  }
  if (text.size() > kMaxFileBytes) {
    note(log, path, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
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
  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    // A value of another kind than the one it would replace (a number where the
    // installation has its reserved-name table) is a mistake in the file; the
    // value underneath is kept rather than silently lost.
    auto under = values_.find(it.key());
    if (under != values_.end() && !under->is_null() && !it.value().is_null() && !same_kind(*under, it.value())) {
      if (log)
        log->line("settings: " + path + ": " + it.key() + " is a " + it.value().type_name() + " where a " +
                  under->type_name() + " belongs; the value underneath is kept");
      continue;
    }
    values_[it.key()] = std::move(it.value());
  }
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
