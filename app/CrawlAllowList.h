#pragma once
// Crawl findings that do not fail the crawl, each with its reason: a button that rightly shows
// nothing, and known faults while their mending is under way (marked as such, so that the list
// only shrinks).
#include <string>
#include <vector>

namespace app {

struct CrawlAllowance {
    std::string fault;  // "silent", "crash", "hang", "overflow", "no way back", "back key ignored"
    std::string scene;  // the scene it is in; "*": any
    // The button's (or label's) object path; "*": any in the scene. For "back key ignored", a
    // panel that the screen shows.
    std::string object;
    std::string reason;
};

const std::vector<CrawlAllowance>& CrawlAllowList();

// The allowance for a finding, or nullptr.
const CrawlAllowance* FindAllowance(const std::string& fault, const std::string& scene,
                                    const std::string& object);

}  // namespace app
