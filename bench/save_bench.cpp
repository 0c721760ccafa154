// Save store timings: one key saved and committed (goal: median at most 50 microseconds), each
// against a bare SQLite upsert of the same row into the same file, from the same run (goal: at
// most 1.2x, as the values grow from one integer to a map of thousands of stations).
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/PeerRatio.h"
#include "bench/support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "state/Money.h"
#include "state/MoneySaveCodec.h"

namespace {

using StationMap = std::map<int, int>;

// A level per station, as the game saves it after every upgrade.
StationMap Stations(int count, int i) {
    StationMap levels;
    for (int id = 0; id < count; ++id) levels[id] = (i + id) % 50;
    return levels;
}

void Record(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// Times each save on its own, so the reported figure is the median save, not the mean. With
// `bare`, the same row (key, type tag, JSON text) goes in through a prepared upsert of a second
// connection to the same file: SQLite's own cost, made ready before the clock starts.
template <class MakeValue>
void RunSaves(benchmark::State& state, const char* key, MakeValue makeValue, bool bare) {
    using T = decltype(makeValue(0));
    engine::Log::SetConsole(false);
    benchsupport::TempFolder folder("dos-save-bench");
    engine::SaveOpenResult opened = engine::SaveStore::Open(folder.path);
    if (opened.status != engine::SaveOpenStatus::OpenedFresh) {
        state.SkipWithError("cannot open a save in the temporary folder");
        return;
    }
    engine::SaveStore& store = *opened.store;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    if (bare) {
        // The settings the store uses on its connection: WAL (kept in the file), NORMAL sync,
        // no mutex of SQLite's own around each call.
        if (sqlite3_open_v2(store.Path().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db,
                               "INSERT INTO save_values (key, type, value) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                               "value = excluded.value",
                               -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK) {
            state.SkipWithError("cannot open the save file with SQLite");
            sqlite3_close_v2(db);
            return;
        }
    }
    const std::string tag = engine::SaveCodec<T>::Tag();
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int i = 0;
    for (auto _ : state) {
        const T value = makeValue(i++);
        if (bare) {
            const std::string text = engine::SaveCodec<T>::Encode(value).dump();
            auto start = std::chrono::steady_clock::now();
            sqlite3_bind_text(upsert, 1, key, -1, SQLITE_STATIC);
            sqlite3_bind_text(upsert, 2, tag.data(), static_cast<int>(tag.size()), SQLITE_STATIC);
            sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            const bool done = sqlite3_step(upsert) == SQLITE_DONE;
            sqlite3_reset(upsert);
            auto end = std::chrono::steady_clock::now();
            if (!done) {
                state.SkipWithError("the bare upsert failed");
                break;
            }
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        } else {
            auto start = std::chrono::steady_clock::now();
            store.Save(key, value);
            auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    sqlite3_finalize(upsert);
    sqlite3_close_v2(db);
    Record(state, micros);
}

int IntValue(int i) {
    return i;
}
Money MoneyValue(int i) {
    return Money(123.45f + static_cast<float>(i), i % 7);
}

void BM_SaveInt(benchmark::State& state) {
    RunSaves(state, "Gem", IntValue, false);
}
void BM_BareInt(benchmark::State& state) {
    RunSaves(state, "Gem", IntValue, true);
}
BENCHMARK(BM_SaveInt);
BENCHMARK(BM_BareInt);

void BM_SaveMoney(benchmark::State& state) {
    RunSaves(state, "Money", MoneyValue, false);
}
void BM_BareMoney(benchmark::State& state) {
    RunSaves(state, "Money", MoneyValue, true);
}
BENCHMARK(BM_SaveMoney);
BENCHMARK(BM_BareMoney);

// The largest value the game saves often: a level per station (the argument: how many).
void BM_SaveStationMap(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RunSaves(
        state, "StationData", [count](int i) { return Stations(count, i); }, false);
}
void BM_BareStationMap(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RunSaves(
        state, "StationData", [count](int i) { return Stations(count, i); }, true);
}
BENCHMARK(BM_SaveStationMap)->Arg(30)->Arg(300)->Arg(3000);
BENCHMARK(BM_BareStationMap)->Arg(30)->Arg(300)->Arg(3000);

}  // namespace

int main(int argc, char** argv) {
    std::vector<benchsupport::Peer> peers = {
        {"saved int against the bare upsert", "BM_SaveInt", "BM_BareInt", 1.2},
        {"saved Money against the bare upsert", "BM_SaveMoney", "BM_BareMoney", 1.2},
    };
    for (const char* count : {"30", "300", "3000"}) {
        peers.push_back({std::string("saved map of ") + count + " stations against the bare upsert",
                         std::string("BM_SaveStationMap/") + count,
                         std::string("BM_BareStationMap/") + count, 1.2});
    }
    return benchsupport::RunWithPeers(argc, argv, std::move(peers));
}
