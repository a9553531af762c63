#pragma once
// The crawl's report, made from its records: per screen, each button and what pressing it did;
// the screens and scenes reached (and the scenes not reached); and the problems: crashes, hangs
// (an action that never ended, or a scene change that never came to rest), screens with no way
// back to the lobby, screens the back key does nothing on, buttons with no effect a player can
// see, and labels whose text does not fit. A problem on the allow-list is shown with its reason and
// does not fail the crawl.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/CrawlRecord.h"
#include "engine/core/FieldCodec.h"

namespace app {

struct CrawlProblem {
    std::string fault;   // "crash", "hang", "no way back", "back key ignored", "silent", "overflow"
    std::string screen;  // the screen's key
    std::string scene;
    std::string object;          // the button's or label's path ("" for a screen)
    std::string what;            // in words
    std::string allowedBecause;  // the allow-list's reason; empty: it fails the crawl
};

struct CrawlReport {
    std::vector<std::string> scenesReached;     // sorted
    std::vector<std::string> scenesNotReached;  // scene files no press led to, sorted
    std::vector<CrawlProblem> problems;
    // Allow-list entries no finding of this crawl needed ("silent 3_Lobby Gpc/Window/Leader"):
    // mended, or met only from another record or at another size.
    std::vector<std::string> unusedAllowances;
    int screens = 0, presses = 0;

    bool Failed() const;  // a problem that is not allowed
};

// `sceneFiles`: every scene of scenes/, to say which were not reached.
CrawlReport MakeCrawlReport(const CrawlRecords& records,
                            const std::vector<std::string>& sceneFiles);

// The report as text: screens and their buttons, then the reached lists and the problems.
void PrintCrawlReport(const CrawlRecords& records, const CrawlReport& report, std::ostream& out);

// The report as one JSON object (for --json).
engine::Json CrawlReportJson(const CrawlRecords& records, const CrawlReport& report);

}  // namespace app
