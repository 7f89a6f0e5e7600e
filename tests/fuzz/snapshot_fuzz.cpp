// Fuzz target: the save snapshot reader. Whatever text is stored under
// "SaveData", reading it must not crash, and a text it accepts must round-trip:
// read -> write -> read gives the same snapshot, and writing that again gives the
// same text (the writer's output is a fixed point).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plonky;
  const std::string text(reinterpret_cast<const char*>(data), size);
  SaveData first;
  std::string error;
  if (!parse_save_data(text, first, error)) return 0;
  const std::string written = to_json_text(first);
  SaveData second;
  if (!parse_save_data(written, second, error)) {
    std::fprintf(stderr, "the writer's own text does not read back: %s\n%s\n", error.c_str(), written.c_str());
    std::abort();
  }
  // Which entries had no `skins` member says how the text was read, not what it
  // holds: the writer always writes the list, so the second reading has none missing.
  second.skins_missing = first.skins_missing;
  if (!(second == first)) {
    std::fprintf(stderr, "the snapshot changed on a round trip:\n%s\n", written.c_str());
    std::abort();
  }
  if (to_json_text(second) != written) {
    std::fprintf(stderr, "writing the snapshot twice gives two texts:\n%s\n", written.c_str());
    std::abort();
  }
  return 0;
}
