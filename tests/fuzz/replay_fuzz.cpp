// Fuzz target: the replay file reader. A replay comes with a bug report from
// anyone; whatever it holds, reading it must not crash, and a file it accepts
// must give entries a replay can run (frames of a sane length, known kinds).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/SessionReplay.h"
#include "tests/fuzz/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plonky;
  const std::string path = fuzzing::input_file("replay", data, size);
  SessionReplay replay;
  std::string error;
  if (!replay.load(path, error)) return 0;
  for (const SessionReplay::Entry& e : replay.entries()) {
    if (e.frame < 0 || (e.kind == SessionReplay::Entry::Kind::Frame && !(e.dt >= 0 && e.dt <= 1)) ||
        (e.kind == SessionReplay::Entry::Kind::Command && e.text.empty())) {
      std::fprintf(stderr, "an accepted replay holds an entry no replay can run (line %d)\n", e.line);
      std::abort();
    }
  }
  return 0;
}
