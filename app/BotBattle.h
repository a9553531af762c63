#pragma once
// One balance-bot battle, fought headless in-process: FightBattle sets up a fresh in-memory
// preference store, stores the save record the battle takes its loadout from, writes the
// hand-over keys the stage select writes, loads the battle scene (the one given, or the one
// the mode's loading screen picks), puts the scripted player (BotPilot) in it and fights at a
// fixed 1/60 s step until the clear, the player's death or the time limit. The same battle
// with the same seed gives the same result. The player's own store is never touched, and
// the store, host and random seed in use before are put back afterwards.
//
//   app::BotResult r = app::FightBattle(app::MissionBattle(11, 0));
//   EXPECT_EQ(r.result, "clear") << r.problem;
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/Pilot.h"
#include "game/data/GameData.h"

namespace app {

struct BotBattle {
    // The battle scene. Empty: the loading screen of `mode` picks it the way it does after the
    // stage select ("8_Loading_togame" by `stage`, the other modes' screens by `entry`).
    std::string scene;
    // The hand-over keys; an empty one is not written (it reads 0 from the fresh store).
    int mode = 0;                    // "MODE_TYPE": 0 mission, 1 survival, 2 explore, 3 raid
    std::optional<int> stage;        // "STAGE"; for a mission scene given by name and no
                                     // stage, the first stage of that map (else 1)
    std::optional<int> entry;        // "STAGE_ETC"
    std::optional<int> difficulty;   // "DIFFICULT"
    int keyCost = 0;                 // keys the stage select takes from the record first
    std::optional<GameData> record;  // the save record fought with; empty: a new player's
    std::uint64_t seed = 1;
    double maxSeconds = 600;  // s of battle
    Pilot pilot = Pilot::Perfect;
};

// The battles as the stage select starts them (the keys its handlers write).
BotBattle MissionBattle(int stage, int difficulty);  // "STAGE", "DIFFICULT", "MODE_TYPE" 0
BotBattle SurvivalBattle(int entry);                 // "MODE_TYPE" 1, "STAGE_ETC"
BotBattle ExploreBattle(int entry);                  // "MODE_TYPE" 2, "STAGE_ETC"
BotBattle RaidBattle(int difficulty);  // the raid for keys: "MODE_TYPE" 3, "STAGE_ETC" 0,
                                       // "DIFFICULT", and its cost in keys (1, 3 or 10)

// What the battle took into the fight (after its first frame).
struct BotLoadout {
    std::array<int, 4> weapons{};  // weapon number of each slot (category 0 to 3)
    std::array<int, 4> damage{};   // damage per hit of each slot, with the level bonus
    int hp = 0;
    int shield = 0;
};

struct BotDrops {
    int gems = 0, grayBlocks = 0, goldBlocks = 0, normalBoxes = 0, premiumBoxes = 0, keys = 0,
        souls = 0;
};

struct BotResult {
    // Why nothing was fought ("the scene Mission_9 could not be loaded"); empty after a fight.
    std::string problem;
    std::string scene;                                   // the battle scene
    int stage = 0, mode = 0, entry = 0, difficulty = 0;  // the hand-over values the battle read
    std::uint64_t seed = 1;
    std::string result;  // "clear", "dead" or "timeout"
    long frames = 0;     // of 1/60 s
    double seconds = 0;  // of battle
    int kills = 0;
    long shots = 0, hits = 0, damageTaken = 0;
    int headShots = 0, gold = 0, exp = 0;
    Pilot pilot = Pilot::Perfect;
    int healthLeft = 0, healthFull = 0;  // health (without the shield) at the end, and full
    BotDrops drops;
    BotLoadout loadout;
    std::optional<GameData> record;  // the save record after the battle (and its pay-out)

    bool fought() const { return problem.empty(); }
};

BotResult FightBattle(const BotBattle& battle);

// The result as the one JSON line `bulwark bot` prints (without the newline).
std::string BotResultLine(const BotResult& result);

}  // namespace app
