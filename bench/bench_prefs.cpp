#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/Prefs.h"

// One preference write on the SQLite file store: a committed, fsynced transaction. The file is
// made in BULWARK_BENCH_DIR if set, else the system's temporary directory; put it on the disk
// the game would use, since a memory file system makes fsync free. Wall time is the figure:
// most of a commit is waiting for the disk.
namespace {

class BenchStore {
public:
    BenchStore() {
        const char* base = std::getenv("BULWARK_BENCH_DIR");
        std::string pattern =
            (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
            "bulwark-bench-XXXXXX";
        if (mkdtemp(pattern.data())) dir_ = pattern;
        store = engine::OpenSqlitePrefs(engine::PrefsFilePath(dir_));
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    std::unique_ptr<engine::PrefsBackend> store;

private:
    std::string dir_;
};

void BM_PrefsSetInt(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError("cannot open the store");
    int value = 0;
    for (auto _ : state) bench.store->Set("STAGE", ++value);
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The size of the encrypted save record written under "gameData" on every purchase.
void BM_PrefsSetString20KB(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError("cannot open the store");
    std::string record(20 * 1024, 'A');
    for (auto _ : state) {
        ++record[state.iterations() % record.size()];
        bench.store->Set("gameData", record);
    }
}
BENCHMARK(BM_PrefsSetString20KB)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
