#pragma once
// The records the crawler's processes leave, one JSON object a line: a screen reached (what it
// holds) and an action done on a screen (what came of it, or how its process died). The
// processes of one crawl append them to one file; the report is made from that file.
#include <optional>
#include <string>
#include <vector>

#include "app/CrawlPress.h"
#include "app/CrawlScreen.h"
#include "engine/core/FieldCodec.h"

namespace app {

struct ScreenRecord {
    CrawlView view;
    std::string from;  // the screen it was reached from ("" for the first)
    std::string via;   // the action that reached it there
    // What the screen's pages have alike (its scene with the panels shown): the first page had
    // every action, the others only the buttons new to the family.
    std::string family;
    // Where it stands in the crawl: the presses from the boot that reached it, as text that
    // sorts level by level and, within a level, in the order the presses were made.
    std::string order;
};

struct ActionRecord {
    std::string screen;  // CrawlView::Key of the screen it was done on
    CrawlAction action;
    CrawlOutcome outcome;
    std::string died;  // "crash (SIGSEGV)", "hang (no frame for 30 s)", ...; empty: it ended
    bool afterOutcome = false;  // the process died after its outcome, crawling further
    std::string order;          // its screen's order and its place among the screen's actions
};

engine::Json ToJson(const ScreenRecord& r);
engine::Json ToJson(const ActionRecord& r);
engine::Json ToJson(const CrawlOutcome& o, bool withDrawnState);
CrawlOutcome OutcomeFromJson(const engine::Json& j);

// Every record of a crawl's file, in the crawl's order (not the order written, which depends
// on which process ended first).
struct CrawlRecords {
    std::vector<ScreenRecord> screens;
    std::vector<ActionRecord> actions;
};
std::optional<CrawlRecords> ReadCrawlRecords(const std::string& file, std::string& why);

}  // namespace app
