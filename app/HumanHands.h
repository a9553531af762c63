#pragma once
// The balance bot's human profile (`bulwark bot --pilot human`): what a person's eyes and
// hands add to the perfect pilot's choices, so that stages are tuned for people.
//
// - A new monster to fight, and a monster's wind-up, are noticed only after `reaction`
//   seconds; until then the view stays where it was and no roll answers the wind-up.
// - The aim moves towards where it is pointed as a hand does: it settles over `settle`
//   seconds and turns no faster than `turnRate`.
// - Where it is pointed is off the monster's middle by an error that grows with the
//   monster's distance and speed, and is drawn anew every `errorInterval` seconds.
// The trigger is held while the view's ray is on any monster (BotPilot): a person shoots the
// monster in the way rather than walking round it to the one chosen. A person walks up to a
// monster as the perfect pilot does but does not back away from one that comes too close.
//
// The hands draw their errors from a generator of their own, seeded per battle, so a human
// battle repeats with its seed and the game's random numbers go as they would.
#include <cstdint>
#include <random>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace app {

struct HumanProfile {
    float reaction = 0.3f;        // s before a new monster or a wind-up is noticed
    float settle = 0.25f;         // s for the aim to cover 95 % of the way to its point
    float turnRate = 300;         // degrees/s: the fastest the view turns
    float baseError = 1.2f;       // degrees off a near, still monster's middle
    float errorPerUnit = 0.06f;   // degrees more per unit of distance
    float errorPerSpeed = 0.8f;   // degrees more per unit/s the monster moves
    float errorInterval = 0.35f;  // s between two new errors
    bool backsOff = false;        // a new player holds ground rather than backing away
};

class HumanHands {
public:
    explicit HumanHands(std::uint64_t seed, HumanProfile profile = {});

    // The monster the perfect pilot would fight now; true once this one has been noticed.
    bool Notice(const engine::SceneObject* target, float dt);
    // Whether the monster fought has been winding up long enough to be noticed.
    bool WindUpNoticed(bool windingUp, float dt);
    // Turns the view (`yaw`, `pitch`, degrees) a frame towards the monster's middle at
    // (`targetYaw`, `targetPitch`), `distance` units away at `aimPoint` (its speed is read from
    // how that point moves).
    void Turn(float& yaw, float& pitch, float targetYaw, float targetPitch, float distance,
              engine::Vec3 aimPoint, float dt);

    const HumanProfile& profile() const { return profile_; }

private:
    HumanProfile profile_;
    std::mt19937_64 random_;
    const engine::SceneObject* candidate_ = nullptr;  // seen, not yet noticed
    const engine::SceneObject* noticed_ = nullptr;
    float seenFor_ = 0;                    // s the candidate has been there
    float windUpFor_ = 0;                  // s the fought monster has been winding up
    float errorYaw_ = 0, errorPitch_ = 0;  // degrees
    float errorAge_ = 1e9f;                // s since the error was drawn
    engine::Vec3 lastAimPoint_{0.0f};
    bool haveAimPoint_ = false;
    float speed_ = 0;  // units/s of the monster's middle, smoothed
};

}  // namespace app
