// The save store's cost: 10,000 writes into the store (memory only until a save), then one save
// that writes all of them to the SQLite file in one transaction (with its fsync). The baseline is
// the same 10,000 rows written by hand through one prepared statement in one transaction on an
// identically configured file, so the ratio shows what the store adds over bare SQLite.

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/engine.h"
#include "platform/save_store.h"

namespace garrison {
namespace {

constexpr int kWrites = 10000;

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  keys.reserve(kWrites);
  for (int i = 0; i < kWrites; ++i) keys.push_back("unlock_area_" + std::to_string(i) + "_PAIDCOST");
  return keys;
}

std::string FreshPath(const char* name) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("garrison-bench-" + std::to_string(::getpid()) + "-" + name + ".sqlite");
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  return path.string();
}

void RemoveFile(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

// A file-backed store that saves only when asked, and leaves no file behind.
struct BenchStore {
  explicit BenchStore(const char* name) : path(FreshPath(name)) {
    store.SetAutoSaveInterval(0.0f);
    store.OpenFile(path);
  }
  ~BenchStore() {
    store.UseMemory();
    RemoveFile(path);
  }
  const std::string path;
  Engine engine;
  SaveStore& store = engine.Get<SaveStore>();
};

void BM_StoreWrites(benchmark::State& state) {
  const auto keys = Keys();
  BenchStore bench("writes");
  SaveStore& store = bench.store;
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < kWrites; ++i) store.SetInt(keys[i], i + round);
    state.PauseTiming();
    store.Save();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_StoreWrites)->Unit(benchmark::kMillisecond);

void BM_StoreSave(benchmark::State& state) {
  const auto keys = Keys();
  BenchStore bench("save");
  SaveStore& store = bench.store;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (int i = 0; i < kWrites; ++i) store.SetInt(keys[i], i + round);
    state.ResumeTiming();
    store.Save();
  }
}
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMillisecond);

// What a component pays when it saves one changed key at once (one transaction, one fsync).
void BM_StoreSaveOneKey(benchmark::State& state) {
  BenchStore bench("one");
  SaveStore& store = bench.store;
  int round = 0;
  for (auto _ : state) {
    store.SetInt("Current_Base_Level", ++round);
    store.Save();
  }
}
BENCHMARK(BM_StoreSaveOneKey)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteTransaction(benchmark::State& state) {
  const auto keys = Keys();
  const std::string path = FreshPath("raw");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  sqlite3_exec(
      db,
      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID",
      nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO kv(key, type, value) VALUES(?1, 1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &upsert, nullptr);
  int round = 0;
  for (auto _ : state) {
    ++round;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < kWrites; ++i) {
      sqlite3_bind_text(upsert, 1, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, i + round);
      sqlite3_step(upsert);
      sqlite3_reset(upsert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  RemoveFile(path);
}
BENCHMARK(BM_RawSqliteTransaction)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace garrison

int main(int argc, char** argv) {
  using namespace garrison;
  return bench::RunAll(argc, argv, [](const bench::RecordingReporter& r) {
    const auto& ns = r.nanoseconds;
    const bool writes = ns.count("BM_StoreWrites"), save = ns.count("BM_StoreSave"),
               raw = ns.count("BM_RawSqliteTransaction");
    if (writes) bench::PrintSummary("store_write_us", ns.at("BM_StoreWrites") / kWrites / 1e3);
    if (save) bench::PrintSummary("store_save_ms", ns.at("BM_StoreSave") / 1e6);
    if (ns.count("BM_StoreSaveOneKey"))
      bench::PrintSummary("store_save_one_key_us", ns.at("BM_StoreSaveOneKey") / 1e3);
    if (save && raw) {
      bench::PrintSummary("store_save_vs_raw_sqlite_ratio",
                          ns.at("BM_StoreSave") / ns.at("BM_RawSqliteTransaction"));
    }
  });
}
