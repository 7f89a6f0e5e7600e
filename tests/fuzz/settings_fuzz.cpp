// Fuzz target: the installation settings reader. Any file laid over the
// defaults must leave a usable Config (an object), and everything the game reads
// from it (texts, switches, the reserved nicknames) must come out without a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/reserved_nicknames.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace {

std::string settings_file() {
  static const std::string path = [] {
    char pattern[] = "/tmp/plonky-fuzz-settings-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    return std::string(pattern);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plonky;
  const std::string path = settings_file();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);

  Log log;
  Config config(nlohmann::json{{"storePackageId", "org.example.stars"}, {"reservedNicknames", {{"Ravlen", {"ABC"}}}}});
  config.overlay_file(path, &log);
  if (!config.values().is_object()) {
    std::fprintf(stderr, "the settings are no longer an object\n");
    std::abort();
  }
  (void)config.get_string("storePackageId");
  (void)config.get_string("privacyPolicyUrl");
  (void)config.get_string("supportEmail");
  (void)config.get_string("adsGameId");
  (void)config.get_bool("adsTestMode");
  (void)reserved_nicknames(config, &log);
  return 0;
}
