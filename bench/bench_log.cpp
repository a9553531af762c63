#include <benchmark/benchmark.h>

#include "engine/core/Log.h"

// One debug-log line, the cost every diagnostic pays.
static void BM_LogLine(benchmark::State& state) {
    for (auto _ : state) engine::Log("NotFound : gameData Key");
}
BENCHMARK(BM_LogLine);
