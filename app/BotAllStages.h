#pragma once
// `bulwark bot --all`: every mission stage of a range fought by the balance bot, each in a
// child process of the program (`bot --stage N ...`, started with posix_spawn, no shell), up
// to `jobs` at a time; each child's JSON line is read from a pipe. The table comes out in
// stage order whatever finishes first, and the same seed gives the same table.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/Pilot.h"

namespace app {

struct AllStages {
    int firstStage = 1, lastStage = 50;
    int difficulty = 0;
    int jobs = 1;
    std::uint64_t seed = 1;
    double maxSeconds = 600;  // s of battle per stage
    Pilot pilot = Pilot::Perfect;
    std::string loadout;        // a save-record file for every stage; empty: a new player's
    bool allowMissing = false;  // passed on with --loadout
    std::string jsonFile;       // where the table goes as JSON
    std::string childProgram;   // the program started for each stage
    std::string contentDir;     // passed on as --content-dir (empty: the child's default)
};

// One stage's row: the child's JSON line, or why there is none.
struct StageRow {
    int stage = 0;
    std::string line;     // the child's JSON line; empty when it failed
    std::string problem;  // why the child gave no line (its last error line, or its exit)
};

// Fights the stages and returns their rows in stage order.
std::vector<StageRow> FightAllStages(const AllStages& all);

// The whole command: fights, prints the table on `out`, writes the JSON file. Returns 0 when
// every stage was fought, 1 when one was not or the file could not be written.
int RunAllStages(const AllStages& all, std::ostream& out, std::ostream& err);

}  // namespace app
