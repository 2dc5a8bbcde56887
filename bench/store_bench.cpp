/*
 * Times durable saves of a small change: one through the GameData facade, the other as an SQLite
 * upsert for comparison. Each benchmark works in its own emptied directory, clocks every save
 * separately and passes the samples to ReportPercentiles, because a mean would hide the occasional
 * slow sync.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "framework/data_storage/GameData.h"

namespace {

using Clock = std::chrono::steady_clock;

// Deletes what an earlier run left under the same name, so no old data is loaded and CREATE TABLE
// finds no existing table.
std::string BenchDir(const char* name) {
    // On the working disk rather than a memory file system, so the sync costs are real.
    std::filesystem::path dir = std::filesystem::current_path() / (std::string("store-bench-") + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Sorts the caller's samples in place and needs at least one. With 600 samples the median is
// element 300 and the 99th percentile element 594.
void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

// A tree of framework data that encodes to about `bytes` bytes, saved through the facade each iteration.
void BM_DataFileSaveDurable(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine::Options options;
    options.dataDirectory = BenchDir("data");
    engine::Engine eng(options);
    using Sorvane::DataStorage::GameData;
    GameData::Clear();
    const int target = static_cast<int>(state.range(0));
    // Reckons 40 bytes for each pair of entries: a target of 4096 gives 103 rounds, so 206 keys.
    for (int i = 0; i * 40 < target; ++i) {
        GameData::Set<int32_t>("attempt_level_" + std::to_string(i), i);
        GameData::Set<std::string>("note_" + std::to_string(i), "value " + std::to_string(i * 7));
    }
    // This untimed save creates the file, which must exist before file_size can read it.
    GameData::Save();
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(options.dataDirectory + "/data.dat"));
    std::vector<double> micros;
    int n = 0;
    for (auto _ : state) {
        // A new value each time, so every save has a real change to store. Setting it stays
        // outside the clocked span.
        GameData::Set<int32_t>("game_session_count", ++n);
        auto t0 = Clock::now();
        GameData::Save();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    ReportPercentiles(state, micros);
    GameData::Clear();
    std::filesystem::remove_all(options.dataDirectory);
}
// Waiting for the disk uses no processor time, so real time is measured. The fixed iteration count
// also fixes the number of samples behind the percentiles.
BENCHMARK(BM_DataFileSaveDurable)->Arg(4096)->Iterations(600)->UseRealTime()->Unit(benchmark::kMicrosecond);

// One key upserted into SQLite in WAL mode with synchronous=FULL: the durable baseline.
void BM_SqliteUpsertFull(benchmark::State& state) {
    std::string dir = BenchDir("sqlite");
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/kv.sqlite").c_str(), &db);
    // With synchronous=FULL in WAL mode SQLite syncs the log at every commit, and without an
    // explicit transaction every upsert is a commit of its own.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kv(key, value) VALUES('game_session_count', ?1) "
                           "ON CONFLICT(key) DO UPDATE SET value=excluded.value",
                       -1, &stmt, nullptr);
    std::vector<double> micros;
    int n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // The first pass inserts the row and the others update it. The reset is needed before the
        // statement can be bound and run again.
        sqlite3_bind_int(stmt, 1, ++n);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    ReportPercentiles(state, micros);
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one. The files are deleted only after that.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteUpsertFull)->Iterations(600)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
