#pragma once
// The values a save record can hold: what the screens can produce, so that a record brought
// in from outside (`bulwark save import`) cannot carry negative gold or a skin index that no
// armor part has.
#include <string>
#include <vector>

#include "game/data/GameData.h"

inline constexpr int kMissionStages = 50;  // the best-stage records run 0 to 50
inline constexpr int kSkinsPerPart = 100;  // a worn skin index is 0 to 99

// One line per member out of its range, naming it: "gold is -5; it must be 0 or more".
// Empty when every value is in range.
std::vector<std::string> OutOfRangeMembers(const GameData& record);
