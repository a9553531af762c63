// A full crawl of the shipped game, headless at 1280x720, as CTest's crawl_* tests run it
// (`bulwark crawl --jobs 2`): from a fresh install and from the rich record of
// tests/fixtures/crawl. Its wall time is the figure (it must stay within a minute on two cores
// for CI); "screens" and "actions" say how much it saw, so a faster crawl that sees less shows.
// Run it pinned to two cores: taskset -c 0-1 build/bench/bulwark_bench --benchmark_filter=Crawl
#include <benchmark/benchmark.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/CrawlCommand.h"
#include "app/Registration.h"
#include "engine/core/Content.h"

namespace {

// The number before `what` in the crawl's summary line ("screens reached: 110, ...").
double Figure(const std::string& report, const std::string& what) {
    std::smatch m;
    if (!std::regex_search(report, m, std::regex(what + ": ([0-9]+)"))) return 0;
    return std::stod(m[1]);
}

void BM_Crawl(benchmark::State& state) {
    static const bool registered = (app::RegisterAllComponents(), true);
    (void)registered;
    const bool rich = state.range(0) == 1;
    std::vector<std::string> words = {"--window", "1280x720", "--jobs", "2"};
    if (rich) {
        words.push_back("--loadout");
        words.push_back(engine::ContentDir() + "/tests/fixtures/crawl/rich.json");
    }
    std::string report;
    for (auto _ : state) {
        std::ostringstream out, err;
        if (app::RunCrawlCommand(words, out, err) != 0) {
            state.SkipWithError(("the crawl failed: " + err.str()).c_str());
            return;
        }
        report = out.str();
    }
    state.counters["screens"] = Figure(report, "screens reached");
    state.counters["actions"] = Figure(report, "actions done");
    state.SetLabel(rich ? "rich record" : "fresh install");
}
BENCHMARK(BM_Crawl)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
