// Cost of the profile store's calls on a real file, the way the game makes them:
// one committed transaction per write.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/data_folder_store.h"
#include "platform/profile_store.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temp folder, removed when the benchmark ends.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "plonky_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    std::string error;
    store_ = plonky::SqliteProfileStore::open((dir_ / "profile.db").string(), error);
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;
  plonky::SqliteProfileStore* get() { return store_.get(); }
  std::string path() const { return (dir_ / "profile.db").string(); }

 private:
  fs::path dir_;
  std::unique_ptr<plonky::SqliteProfileStore> store_;
};

// About the size of the larger values the game saves.
std::string three_kb() { return std::string(3 * 1024, 'r'); }

void BM_SqliteSetInt(benchmark::State& state) {
  BenchStore bench;
  auto* store = bench.get();
  if (!store) return state.SkipWithError("cannot open a store");
  std::int32_t i = 0;
  for (auto _ : state) store->set_int("coins", i++);
}
// Wall time: a write mostly waits for the disk to sync, which costs no CPU.
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SqliteSetString3K(benchmark::State& state) {
  BenchStore bench;
  auto* store = bench.get();
  if (!store) return state.SkipWithError("cannot open a store");
  std::string value = three_kb();
  std::size_t i = 0;
  for (auto _ : state) {
    value[i++ % value.size()] ^= 1;  // a different value each time, as in play
    store->set_string("roster", value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * value.size()));
}
BENCHMARK(BM_SqliteSetString3K)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SqliteGetString3K(benchmark::State& state) {
  BenchStore bench;
  auto* store = bench.get();
  if (!store) return state.SkipWithError("cannot open a store");
  store->set_string("roster", three_kb());
  for (auto _ : state) benchmark::DoNotOptimize(store->get_string("roster"));
}
BENCHMARK(BM_SqliteGetString3K)->Unit(benchmark::kMicrosecond);

// A write while another program holds the file's write lock: the frame that
// makes it waits this long before the write reports the store as locked.
void BM_SqliteSetIntLocked(benchmark::State& state) {
  BenchStore bench;
  auto* store = bench.get();
  if (!store) return state.SkipWithError("cannot open a store");
  sqlite3* other = nullptr;
  if (sqlite3_open(bench.path().c_str(), &other) != SQLITE_OK ||
      sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(other);
    return state.SkipWithError("cannot hold the lock");
  }
  std::int32_t i = 0;
  for (auto _ : state)
    if (store->set_int("coins", i++)) state.SkipWithError("the write took a lock another program holds");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(BM_SqliteSetIntLocked)->Unit(benchmark::kMillisecond)->UseRealTime();

// The once-a-second look of a session that plays on a copy because another
// program holds the file: one try to open it again, in the frame.
void BM_RecoverWhileHeldElsewhere(benchmark::State& state) {
  BenchStore bench;
  if (!bench.get()) return state.SkipWithError("cannot open a store");
  bench.get()->set_int("coins", 1);
  sqlite3* other = nullptr;
  if (sqlite3_open(bench.path().c_str(), &other) != SQLITE_OK ||
      sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(other);
    return state.SkipWithError("cannot hold the lock");
  }
  plonky::DataFolderStore::Options o;
  o.path = bench.path();
  plonky::DataFolderStore store(o);
  if (store.on_file()) state.SkipWithError("the store took a lock another program holds");
  for (auto _ : state) store.recover();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(BM_RecoverWhileHeldElsewhere)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same look while the store writes its file: is the path still its file?
void BM_RecoverOnTheFile(benchmark::State& state) {
  BenchStore bench;
  if (!bench.get()) return state.SkipWithError("cannot open a store");
  plonky::DataFolderStore::Options o;
  o.path = bench.path() + ".folder";
  plonky::DataFolderStore store(o);
  for (auto _ : state) store.recover();
}
BENCHMARK(BM_RecoverOnTheFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
