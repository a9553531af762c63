#pragma once
// When a chasing monster stops to attack. Its `attackdist` is measured from its feet to the
// player's "PlayerTarget", but a blow (an attack object that stays where it is released, not a
// projectile) only hurts what it overlaps at `bim_pos`. Stopping at attackdist alone, a big
// monster whose attackdist reaches further than its blow would stop where the blow falls short
// and, against a player pinned in a corner, swing at the air for as long as the battle lasts.
// So:
//   - a projectile is thrown from inside attackdist;
//   - a blow is struck from inside attackdist where it would land on the player's body, with
//     the monster turned to the player; elsewhere the monster keeps closing in;
//   - where the monster can get no nearer (it stands at the end of its path to the player,
//     or never walks) it strikes from inside attackdist, and also from further out
//     if its blow lands there: a monster that can touch the player can hit it.
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace engine {
class NavMeshAgent;
struct TemplateDesc;
}  // namespace engine

namespace monster {

// The volume of an attack object, from its template: a sphere round `center` (in the
// object's own space) that its root's trigger colliders cover at least. `stays` is false for
// a projectile (a rigid body its launch force moves) and for a template without a trigger.
struct BlowVolume {
    bool stays = false;
    engine::Vec3 center{0.0f};
    float radius = 0;
};
BlowVolume BlowVolumeOf(const engine::Template& bim);

// Whether a blow released with its centre at `at` overlaps the body of the player whose
// "PlayerTarget" is `target` (the player's character controller; without one, the point).
bool BlowLands(const BlowVolume& blow, engine::Vec3 at, const engine::SceneObject& target);

// Whether `agent`, sent after the player at `target`, has come as near as its path lets it
// (or cannot walk at all).
bool AtPathEnd(const engine::NavMeshAgent* agent, engine::Vec3 target);

// The reach test of one monster; it measures each attack object's volume once.
class BlowReach {
public:
    struct Monster {
        const engine::Transform& self;
        float dist;        // to the target
        float attackdist;  // the editor's (or the phase's) reach
        const engine::Template& bim;
        const engine::SceneObject* bimPos;  // where the attack object is released (or null)
        const engine::NavMeshAgent* agent;  // null for a monster that never walks
        bool turns;                         // it turns to the player before it strikes
    };
    // Whether the chasing monster stops here and attacks the player at `target`.
    bool InReach(const Monster& m, const engine::SceneObject& target);

private:
    bool Lands(const Monster& m, engine::Vec3 player, const engine::SceneObject& target);

    const engine::TemplateDesc* measured_ = nullptr;
    BlowVolume volume_;
};

}  // namespace monster
