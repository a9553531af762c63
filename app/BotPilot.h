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

#include "app/BattleTally.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class DemoFppCharaCS;

namespace app {

class BotPilot : public engine::Component {
public:
    BattleTally tally;  // what its battle did, for the report line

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
    bool NearestFoe(Foe& foe, int& closeCount);
    bool InSight(const Foe& foe, engine::Vec3 eye) const;
    void WalkTowards(engine::Vec3 goal, bool away);

    DemoFppCharaCS* chara_ = nullptr;
    engine::Handle<engine::SceneObject> target_;  // the monster fought last frame
};

}  // namespace app
