// plonky_store_writer DBPATH N: opens the profile store and runs N rounds of
// writes as fast as it can. The store tests kill it part-way and then check
// that the file it leaves behind holds only whole values.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/profile_store.h"
#include "tests/helpers/store_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DBPATH N\n", argv[0]);
    return 2;
  }
  const long rounds = std::strtol(argv[2], nullptr, 10);
  if (rounds < 0 || rounds > 1'000'000'000) {
    std::fprintf(stderr, "bad N: %s\n", argv[2]);
    return 2;
  }
  std::string error;
  auto store = plonky::SqliteProfileStore::open(argv[1], error);
  if (!store) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // One line once the store is open, so the test times its kill from the
  // first write rather than from process start.
  std::puts("open");
  std::fflush(stdout);

  namespace w = plonky::store_writer;
  for (int i = 0; i < static_cast<int>(rounds); ++i) {
    store->set_int("counter", i);
    store->set_string("text", w::text(i));
    store->set_int(w::slot_key(i % w::kSlots), i);
  }
  return 0;
}
