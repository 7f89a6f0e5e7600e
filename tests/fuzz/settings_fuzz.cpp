// Fuzz target: the installation settings reader. Any file laid over the
// defaults must leave a usable Config (an object), and everything the game reads
// from it (texts, switches, the reserved nicknames) must come out without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/reserved_nicknames.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "tests/fuzz/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plonky;
  const std::string path = fuzzing::input_file("settings", data, size);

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
