#pragma once
// The busiest mission battle, set up for the battle benchmarks: the mission scene and wave
// that put the most monsters on the field, read from the shipped scenes (designers retune
// them, so nothing here copies their numbers), entered the way the loading screen enters a
// stage (hand-over keys, a new player's save record and loadout, the first-run settings).
//
// The monsters of that wave cannot die, so the field stays full; the player stands at the
// start, cannot die either (the shield is topped up, and it takes whole blows), looks at the
// middle of the crowd and holds the trigger of the weapon in hand, whose magazine never runs
// dry. Everything else is the real battle: its director, HUD, monsters, effects and physics.
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace engine {
class Window;
}

namespace bench_battle {

struct Wave;

struct BusiestWave {
    std::string scene;  // e.g. "Mission_5"
    int stage = 0;      // the mission stage, 1 to 50
    int wave = 0;       // the wave's index in the stage
    int monsters = 0;   // entries of that wave
};

// Looks through every scenes/Mission_*.json once (cached): the wave with the most monsters;
// among equals the later stage, whose monsters are the strongest. Aborts when there is no
// mission wave at all, since every figure would be meaningless.
const BusiestWave& FindBusiestWave();

class MissionBattle {
public:
    // With a window the GL renderer draws into it; without one the null renderer counts.
    explicit MissionBattle(engine::Window* window);
    ~MissionBattle();

    // One frame of the whole battle at the game's fixed 1/60 s.
    void Frame();
    // Frames until the wave has walked in from its spawn points: until most of it stands
    // within `distance` units of the player, or `maxFrames` have passed.
    void LetTheWaveCloseIn(float distance, int maxFrames);

    engine::World& world() { return world_; }
    const BusiestWave& wave() const { return wave_; }
    int MonstersAlive() const;
    int MonstersOnScreen() const;  // alive monsters whose middle is inside the view
    long ShotsFired() const;

private:
    const BusiestWave& wave_;
    std::unique_ptr<Wave> waveOnField_;
    engine::World world_;
};

}  // namespace bench_battle
