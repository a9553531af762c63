#pragma once
// Plays a replay again (`bulwark --replay FILE [--headless]`): the store as it stood when the
// recording began (in memory: the player's own store is never touched), the same seed, first
// scene, screen and ad host, nothing downloaded (as while recording), and each frame's input
// reports and time step in order, headless or in a window. The run is summed up in one JSON
// line, the same for the same file wherever and however fast it is played:
//   {"scene": "3_Lobby", "result": "clear", "frames": 3600, "seconds": 60.00, "kills": 12,
//    "shots": 140, "hits": 96, "damageTaken": 31, "battleSeconds": 41.70, "healthLeft": 100,
//    "gold": 1250, "record": "<md5 of the record>"}
// (the last battle's result, game time to its end and health left; -1 health: no battle).
#include <string>

#include "app/ReplayFile.h"

namespace engine {
class Window;
class World;
}  // namespace engine

namespace app {

class BattleTally;

// Why this program cannot play `header` back faithfully (another version, other content);
// empty when it can.
std::string ReplayMismatch(const ReplayHeader& header);

// Plays every frame of `replay` and returns the summary line; `window` null: headless.
std::string PlayReplay(const Replay& replay, engine::Window* window);

// The summary line of a run that has reached its end in `world`.
std::string RunSummaryLine(const engine::World& world, const BattleTally& tally);

}  // namespace app
