#pragma once
// The crawl as a tree of processes, so that a press that crashes or hangs the game is caught
// and reported instead of ending the crawl. The process that stands on a screen forks one
// child per action (a wait first, whose screen is the baseline the others are compared with,
// then the back key, a tap on every button a player can press, and in a battle a fight by the
// pilot); each child does its action on its copy of the world and sends what came of it back
// through a pipe. A child that arrives at a screen no earlier press has reached waits until every
// action of its level (the presses from the boot) has ended; of the children that reached that
// screen, the one whose presses come first in order goes on from there in the same way, so the
// same screens are crawled by the same presses however the processes are scheduled. Screens are
// claimed in memory all the processes share; at most `jobs` of them run frames at once. A child
// that dies by a signal is a crash; one that runs longer than its wall-clock limit is stopped by an
// alarm and is a hang.
//
// Headless worlds only (no window, no audio device, no download under way: a child process
// has none of the parent's threads).
#include <string>

#include "app/CrawlPress.h"

namespace engine {
class World;
}

namespace app {

struct CrawlRun {
    CrawlBudget budget;
    int jobs = 2;          // processes running frames at once
    int hangSeconds = 60;  // wall-clock seconds one action may take (a fight: four times)
    int recordsFd = -1;    // the records file, opened for appending (CrawlRecord.h)
};

// Crawls every screen reachable from the one `world` rests on, reached by `start` (the frames
// from the boot). Returns when every process of the crawl has ended; false when the shared
// memory or a process could not be made (`why` says which).
bool Crawl(engine::World& world, const CrawlOutcome& start, const CrawlRun& run, std::string& why);

}  // namespace app
