#pragma once
// The brain the three monster controllers share (Enemy_Control, Enemy_Control_2 and
// Enemy_Control_Boss): each frame it finds the "PlayerTarget", measures the distance to it,
// counts the time since the last attack and acts on its state: it waits (3) until the player
// comes within `activedist`, chases over the navigation mesh (0) until its blow would land
// (BlowReach), attacks (1), recovers (4) or lies dead (2). A controller says when it thinks
// at all, how it attacks and what it does differently while waiting, chasing or dying.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/combat/monsters/BlowReach.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

// Monster states.
inline constexpr int kMonsterChase = 0;
inline constexpr int kMonsterAttack = 1;
inline constexpr int kMonsterDead = 2;
inline constexpr int kMonsterIdle = 3;
inline constexpr int kMonsterRecover = 4;

class MonsterBrain : public engine::Component {
public:
    int hp = 100;               // the editor's full health; must be positive
    float at_interval = 1.0f;   // s between two attack starts, at least
    float at_interval_pre = 0;  // s since the last attack start
    float activedist = 15;      // units: an idle monster wakes inside it
    float attackdist = 2;       // units: a chasing monster attacks inside it
    bool Tower = false;         // stationary: never walks, never turns (not the boss's)
    engine::Ref<engine::Animator> playerani;
    engine::Template bim;                         // the attack object
    engine::Handle<engine::SceneObject> bim_pos;  // where it is released (else the monster)
    int state = kMonsterIdle;
    engine::Handle<engine::SceneObject> target;  // the player's "PlayerTarget"
    float dist = 0;                              // units to the target, this frame
    engine::Ref<engine::NavMeshAgent> navMeshAgent;

    void Update() final;

    // The states' steps, one a frame.
    void search();
    virtual void idle();   // wakes inside activedist while the battle runs
    virtual void death();  // stops the agent and switches it off
    virtual engine::Routine attack() = 0;
    virtual engine::Routine Damaged_RGB() = 0;

    static void Describe(engine::TypeBuilder<MonsterBrain>& t);

protected:
    virtual bool Thinking() const { return true; }  // false: this frame it does nothing
    virtual void Chase();  // out of reach: after the player, running (a tower only runs)
    // Start: the target, the agent (at `speed`) and the animator in the children if unset.
    void FindParts(float speed);
    void Face();                    // turns about +Y to the target (a tower never turns)
    void StopHere();                // the agent's destination is where the monster stands
    void SetRunning(bool running);  // the animator's "run" and "idle" bools

private:
    bool InReach();  // a chasing monster stops and attacks

    monster::BlowReach reach_;
};
