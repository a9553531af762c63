#pragma once
// `bulwark crawl`: the screen crawler. From a fresh install (or a save record given with
// --loadout) it starts the game headless at the boot, as a player would, and presses every
// button of every screen it can reach by a finger's tap where the button is drawn (CrawlTree.h),
// then prints what each press did and the problems it found (CrawlReport.h); `bulwark crawl
// --help` prints the usage (kCrawlUsage).
//
// Exit status: 0 no problem outside the allow-list; 1 a crash, a hang, a screen with no way
// back or that ignores the back key, a button with no visible effect or a label that does not
// fit (or the crawl could not run); 2 a bad command line or --loadout file (nothing crawled).
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

extern const std::string kCrawlUsage;

int RunCrawlCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace app
