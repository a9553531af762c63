#pragma once
// The one check of a save record that comes in from outside the running game: the stored
// record at start, `bulwark save import`, `bulwark bot --loadout`, a cloud load and the
// records tests store. A record that passes holds only what the screens can produce: every
// array has the length of a new record's (so every index a screen uses is in range), every
// count is a whole, finite number from 0 to its bound, every level is within the cap its
// screen keeps, and every weapon number and worn skin is a row of the reference tables.
#include <string>
#include <vector>

#include "game/data/GameData.h"

class TableSet;

inline constexpr int kMissionStages = 50;  // the best-stage records run 0 to 50
inline constexpr int kStagesPerMap = 10;   // stages 1-10 are the first map, 11-20 the second...
inline constexpr int kSkinsPerPart = 100;  // a worn skin index is 0 to 99
// Currencies and experience stay at or below this, so every whole amount is exact in a
// double and no sum of pay-outs can reach infinity.
inline constexpr double kMaxAmount = 1e15;
// Every upgrade screen (and the mine's upgrade panel) stops at level 10.
inline constexpr int kMaxUpgradeLevel = 10;

// One line per problem, naming the member: "gold is -5; it must be 0 or more",
// "scroll has 2 elements; the record has 6". Empty when the record is sound. `tables`, when
// given and loaded, also decides which weapon numbers and worn skins exist; without it they
// are bounded by the arrays only.
std::vector<std::string> RecordProblems(const GameData& record, const TableSet* tables);

// The tables a record is checked against: the live table owner's when it has loaded, else
// the shipped tables under the content directory, read once; nullptr if neither can be read.
const TableSet* RecordTables();

// The problems of RecordProblems(record, RecordTables()) joined by "; ", or empty.
std::string RecordProblemText(const GameData& record);
