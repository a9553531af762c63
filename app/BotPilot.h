#pragma once
// The balance bot's scripted player: a component added to a loaded battle scene that takes
// over the player from the touch controls. Every frame it picks the nearest live monster
// (keeping the one it fights unless another is clearly nearer), walks towards it along the
// navigation mesh until it stands at a distance that suits the weapon in hand (and backs off
// when it is closer), turns its view onto the monster, holds the trigger while the monster
// is in sight under the crosshair, reloads an empty magazine, takes the next slot in hand
// once a gun has no rounds left at all (the melee slot never runs dry), rolls away from a
// monster that winds up a strike next to it, and throws a bomb or kicks when they are ready
// and worth it. It also counts what the report needs.
//
// That is the perfect pilot, which sees everything at once and aims without error. The human
// pilot (HumanHands) knows only what its screen shows, and makes the same choices with a new
// player's reaction, aim, turn, trigger and sparing use of the roll and kick.
#include <cstdint>
#include <optional>

#include "app/BattleTally.h"
#include "app/HumanHands.h"
#include "app/Pilot.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class DemoFppCharaCS;

namespace app {

class BotPilot : public engine::Component {
public:
    BattleTally tally;             // what its battle did, for the report line
    Pilot pilot = Pilot::Perfect;  // set before its first frame
    std::uint64_t seed = 1;        // of the human pilot's aim errors

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<BotPilot>&) {}

private:
    struct Foe {
        engine::SceneObject* object = nullptr;
        engine::Vec3 aimPoint{0.0f};  // the middle of its body zone
        float distance = 0;
        bool windingUp = false;  // an attack is under way within its reach of the player
        float reach = 0;
    };
    // The nearest monster to fight (for the human pilot, of those it knows of), how many
    // live monsters are near, how many are alive at all and where the nearest of those is.
    bool NearestFoe(Foe& foe, int& closeCount, int& alive, engine::Vec3& nearestAlive);
    engine::Vec3 Eye() const;
    bool OnScreen(engine::Vec3 point) const;
    // Whether nothing hides `point` of `monster` from `eye`.
    bool InSight(const engine::SceneObject& monster, engine::Vec3 point, engine::Vec3 eye) const;
    // Whether the view's ray meets a monster's body zone within `range` units.
    bool ViewOnMonster(float range) const;
    void WalkTowards(engine::Vec3 goal, bool away);

    DemoFppCharaCS* chara_ = nullptr;
    engine::Handle<engine::SceneObject> target_;  // the monster fought last frame
    float targetUnseenFor_ = 0;                   // s the target has been off the screen
    float searchingFor_ = 0;                      // s with monsters alive and none known
    std::optional<HumanHands> hands_;             // the human pilot's
};

}  // namespace app
