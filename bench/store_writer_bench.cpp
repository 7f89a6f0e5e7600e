// The store's writer path against its floor, on the same disk: a purchase's
// commit (three counters and a 3 KB snapshot in one transaction, each a new
// value so SQLite really writes) as bare SQLite in WAL mode with
// synchronous=FULL, as the game sees it (from the commit to its answer), and
// what the frame itself spends sending it. Run it under the store harness's
// shim with PLONKY_SHIM_SLOW_SYNC_MS=200 for the slow-disk figures.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/data_folder_store.h"
#include "platform/profile_store.h"
#include "platform/writer_store.h"

namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "plonky_writer_bench_XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  bool ok() const { return !dir_.empty(); }
  std::string file() const { return (dir_ / "profile.sqlite3").string(); }

 private:
  fs::path dir_;
};

// A snapshot of about the size the game writes, different each time.
std::string snapshot(std::int64_t n) {
  std::string s(3 * 1024, 'r');
  const std::string tag = std::to_string(n);
  s.replace(0, tag.size(), tag);
  return s;
}

void write_purchase(plonky::ProfileStore& s, std::int32_t n) {
  s.set_int("Coins", n);
  s.set_int("Crystals", n + 1);
  s.set_int("BigB", n + 2);
  s.set_string("SaveData", snapshot(n));
}

// The floor: the same transaction on a bare connection, nothing of the game's.
void BM_BareWalFullCommit(benchmark::State& state) {
  TempFolder dir;
  sqlite3* db = nullptr;
  if (!dir.ok() || sqlite3_open(dir.file().c_str(), &db) != SQLITE_OK) return state.SkipWithError("no database");
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE profile(key TEXT PRIMARY KEY NOT NULL, "
               "kind INTEGER NOT NULL, ival INTEGER, sval TEXT) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* set = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO profile(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) DO UPDATE "
                     "SET kind = excluded.kind, ival = excluded.ival, sval = excluded.sval",
                     -1, &set, nullptr);
  const auto put = [set](const char* key, int kind, std::int32_t i, const std::string* s) {
    sqlite3_bind_text(set, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int(set, 2, kind);
    if (s) {
      sqlite3_bind_null(set, 3);
      sqlite3_bind_text(set, 4, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    } else {
      sqlite3_bind_int(set, 3, i);
      sqlite3_bind_null(set, 4);
    }
    sqlite3_step(set);
    sqlite3_reset(set);
  };
  std::int32_t n = 0;
  for (auto _ : state) {
    ++n;
    const std::string text = snapshot(n);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    put("Coins", 1, n, nullptr);
    put("Crystals", 1, n + 1, nullptr);
    put("BigB", 1, n + 2, nullptr);
    put("SaveData", 2, 0, &text);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
  }
  sqlite3_finalize(set);
  sqlite3_close(db);
}
BENCHMARK(BM_BareWalFullCommit)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's own chain: the writer over the data folder's store.
struct GameStore {
  TempFolder dir;
  std::unique_ptr<plonky::DataFolderStore> folder;
  std::unique_ptr<plonky::WriterStore> writer;
  GameStore() {
    plonky::DataFolderStore::Options o;
    o.path = dir.file();
    folder = std::make_unique<plonky::DataFolderStore>(o);
    writer = std::make_unique<plonky::WriterStore>(*folder, plonky::WriterStore::Options{});
  }
};

// From the commit to its answer on the main thread: what a purchase waits
// before it shows (the window shows it at the first frame after this).
void BM_WriterCommitSeenByGame(benchmark::State& state) {
  GameStore g;
  if (!g.folder->on_file()) return state.SkipWithError("no store file");
  std::int32_t n = 0;
  for (auto _ : state) {
    g.writer->begin();
    write_purchase(*g.writer, ++n);
    bool landed = false;
    g.writer->commit_then([&landed](bool l) { landed = l; });
    g.writer->settle();
    if (!landed) state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_WriterCommitSeenByGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the frame spends on a purchase's writes and commit: the disk is the
// writer's (its answers are settled outside the timing).
void BM_WriterCommitFrameCost(benchmark::State& state) {
  GameStore g;
  if (!g.folder->on_file()) return state.SkipWithError("no store file");
  std::int32_t n = 0;
  for (auto _ : state) {
    g.writer->begin();
    write_purchase(*g.writer, ++n);
    g.writer->commit_then([](bool) {});
    state.PauseTiming();
    g.writer->settle();
    state.ResumeTiming();
  }
}
// A fixed count: under a slowed disk each settle outside the timing takes a sync.
BENCHMARK(BM_WriterCommitFrameCost)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(100);

}  // namespace
