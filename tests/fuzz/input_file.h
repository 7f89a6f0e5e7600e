#pragma once
// For fuzz targets whose reader takes a path: the input written to a file of
// the target's own (one per process, made once, overwritten by every input).
// Any failure to write it aborts, so a run never reads a stale file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace plonky::fuzzing {

// `name` tells the targets' files apart in /tmp ("replay", "settings").
inline std::string input_file(const char* name, const std::uint8_t* data, std::size_t size) {
  static const std::string path = [name] {
    std::string pattern = std::string("/tmp/plonky-fuzz-") + name + "-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    close(fd);
    return pattern;
  }();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

}  // namespace plonky::fuzzing
