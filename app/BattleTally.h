#pragma once
// What the player did in battle, counted from the outside by watching the battle state once
// a frame: rounds fired, hits on monsters, health and shield lost, kills and how the last
// battle ended. The balance bot's pilot counts its battle with one; a replay counts every
// battle of the run with one, so both report the same measures the same way.
#include <string>

class Game_Script;

namespace app {

class BattleTally {
public:
    BattleTally();

    // Once a frame, after the frame ran. A new battle starts its own counts of rounds and
    // health; the totals go on.
    void Observe();

    long shots = 0;        // rounds fired (magazine rounds spent; the melee slot spends none)
    long hits = 0;         // hits monsters took
    long damageTaken = 0;  // health and shield lost
    long kills = 0;        // monsters killed
    std::string lastResult = "none";  // the last battle's: "clear", "dead", or "running"
    double battleSeconds = 0;         // the last battle's game time to its end (a pause stops it)
    int healthLeft = -1;  // the last battle's health (the shield left out); -1: none yet

private:
    const Game_Script* battle_ = nullptr;  // the battle of the previous frame
    long hitsAtStart_ = 0;
    int lastRounds_ = -1;
    int lastSlot_ = -1;
    int lastHealth_ = -1;
    int lastKills_ = 0;
    double startSeconds_ = 0;
};

}  // namespace app
