#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>

#include "game/data/TableLint.h"
#include "game/data/tables/TableFiles.h"
#include "game/data/tables/TableSet.h"

// Start-up cost of the reference tables: reading the seven shipped files and parsing them into
// their dictionaries, as the table owner does on its first frame.
static void BM_LoadAllTablesFromDisk(benchmark::State& state) {
    const std::string dir = tables::DefaultContentDir();
    for (auto _ : state) {
        TableSet set;
        if (!set.LoadFromDirectory(dir)) state.SkipWithError("the shipped tables do not load");
        benchmark::DoNotOptimize(set.refSkin.size());
    }
}
BENCHMARK(BM_LoadAllTablesFromDisk)->Unit(benchmark::kMicrosecond);

// The parse alone, from texts already in memory (what a text asset hands the owner).
static void BM_ParseAllTables(benchmark::State& state) {
    std::array<std::string, tables::kTableCount> files;
    tables::TableTexts texts;
    std::int64_t bytes = 0;
    for (tables::TableId id : tables::kAllTables) {
        auto i = static_cast<std::size_t>(id);
        files[i] = tables::ReadTableFile(tables::DefaultContentDir(), id).value_or("");
        texts[i] = files[i];
        bytes += static_cast<std::int64_t>(files[i].size());
    }
    for (auto _ : state) {
        TableSet set;
        benchmark::DoNotOptimize(set.Load(texts));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ParseAllTables)->Unit(benchmark::kMicrosecond);

// The whole table lint of `bulwark check-content`.
static void BM_LintTables(benchmark::State& state) {
    const std::string dir = tables::DefaultContentDir();
    for (auto _ : state) benchmark::DoNotOptimize(LintTables(dir).size());
}
BENCHMARK(BM_LintTables)->Unit(benchmark::kMicrosecond);
