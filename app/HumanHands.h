#pragma once
// The balance bot's human profile (`bulwark bot --pilot human`): what a new player's eyes and
// hands, on a mouse and keyboard, add to the perfect pilot's choices, so that stages are tuned
// for people.
//
// - Only what is on the screen is known: a monster out of the view, or hidden behind cover,
//   is not fought until it is seen (BotPilot), except the one being fought, which is followed
//   for `memory` seconds after it leaves the screen. With nothing in sight the view sweeps
//   round at `sweepRate`, and a hit turns it to the side the screen's damage arc shows,
//   looking down and backing away for `backOff` seconds (a small monster at the feet is
//   below the lowest view).
// - A new monster to fight, a monster's wind-up and a hit are noticed only after `reaction`
//   seconds; until then the view stays where it was and no roll answers the wind-up. Even
//   then a new player answers only `skillChance` of the wind-ups with a roll, and kicks a
//   monster at the feet as rarely.
// - The aim moves towards where it is pointed as a hand does: it settles over `settle`
//   seconds and turns no faster than `turnRate`.
// - Where it is pointed is off the monster's middle by an error that grows with the
//   monster's distance and speed and with how far the aim still has to turn (a long sweep
//   of the mouse overshoots, and is corrected in steps), drawn anew every `errorInterval`
//   seconds.
// The trigger is held while the view's ray is on any monster, and also while the monster
// fought is within `sprayCone` of the crosshair (BotPilot): a person sprays while the aim is
// still settling, and shoots the monster in the way rather than walking round it. A person
// walks up to a monster as the perfect pilot does but does not back away from one that
// comes too close.
//
// The hands draw their errors and choices from a generator of their own, seeded per battle,
// so a human battle repeats with its seed and the game's random numbers go as they would.
#include <array>
#include <cstdint>
#include <optional>
#include <random>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace app {

struct HumanProfile {
    float reaction = 0.3f;        // s before a new monster, a wind-up or a hit is noticed
    float settle = 0.25f;         // s for the aim to cover 95 % of the way to its point
    float turnRate = 300;         // degrees/s: the fastest the view turns
    float baseError = 4.0f;       // degrees off a near, still monster's middle
    float errorPerUnit = 0.08f;   // degrees more per unit of distance
    float errorPerSpeed = 2.0f;   // degrees more per unit/s the monster moves
    float errorPerTurn = 0.3f;    // degrees more per degree the aim still has to turn
    float errorInterval = 0.35f;  // s between two new errors
    float sprayCone = 8.0f;       // degrees from the crosshair within which it fires anyway
    float memory = 1.0f;          // s the monster fought is followed once off the screen
    float sweepRate = 45;         // degrees/s the view sweeps with nothing in sight
    float skillChance = 0.3f;     // share of noticed wind-ups answered by a roll, of kicks
    float backOff = 0.8f;         // s of backing away from a hit by nothing in sight
    bool backsOff = false;        // a new player holds ground rather than backing away
};

class HumanHands {
public:
    explicit HumanHands(std::uint64_t seed, HumanProfile profile = {});

    // The monster the pilot would fight now; true once this one has been noticed.
    bool Notice(const engine::SceneObject* target, float dt);
    // Whether the monster fought has been winding up long enough to be noticed, and the
    // player answers this wind-up (drawn once per wind-up).
    bool AnswersWindUp(bool windingUp, float dt);
    // Whether the player kicks the monster at its feet now (drawn once a `reaction`).
    bool Kicks(bool close, float dt);
    // Turns the view (`yaw`, `pitch`, degrees) a frame towards the monster's middle at
    // (`targetYaw`, `targetPitch`), `distance` units away at `aimPoint` (its speed is read from
    // how that point moves).
    void Turn(float& yaw, float& pitch, float targetYaw, float targetPitch, float distance,
              engine::Vec3 aimPoint, float dt);
    // Turns the view a frame towards (`targetYaw`, `targetPitch`) with no target to miss.
    void Look(float& yaw, float& pitch, float targetYaw, float targetPitch, float dt) const;
    // With nothing in sight, turns the view a frame: to the side a hit came from once it is
    // noticed, read from the damage arc's side strengths ([0] front, [1] right, [2] behind,
    // [3] left, as seen from the view), else sweeping round with the view level.
    void Search(float& yaw, float& pitch, const std::array<float, 4>& arc, float dt);
    // While a hit from nothing in sight has just been noticed: the yaw it came from, which
    // the player backs away from to bring what hit it onto the screen.
    std::optional<float> BackingOffFrom() const {
        return backingFor_ > 0 ? std::optional<float>(hitYaw_) : std::nullopt;
    }
    // The monster fought is no longer to be followed off the screen.
    void Forget() { noticed_ = nullptr; }

    const HumanProfile& profile() const { return profile_; }

private:
    bool Draw(float chance);

    HumanProfile profile_;
    std::mt19937_64 random_;
    const engine::SceneObject* candidate_ = nullptr;  // seen, not yet noticed
    const engine::SceneObject* noticed_ = nullptr;
    float seenFor_ = 0;                    // s the candidate has been there
    float windUpFor_ = 0;                  // s the fought monster has been winding up
    bool windUpAnswered_ = false;          // this wind-up's draw
    float closeFor_ = 0;                   // s a monster has stood at the feet
    float errorYaw_ = 0, errorPitch_ = 0;  // degrees
    float errorAge_ = 1e9f;                // s since the error was drawn
    engine::Vec3 lastAimPoint_{0.0f};
    bool haveAimPoint_ = false;
    float speed_ = 0;    // units/s of the monster's middle, smoothed
    float lastArc_ = 0;  // the strongest arc side of the previous frame
    float hitFor_ = -1;  // s since a hit lit the arc, -1 for none pending
    float hitYaw_ = 0;   // degrees: where the pending hit came from
    bool turningToHit_ = false;
    float backingFor_ = 0;  // s left of backing away from the hit
};

}  // namespace app
