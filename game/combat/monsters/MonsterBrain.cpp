/*
 * Drives a monster one step per frame: Update refreshes the target, the distance and the attack
 * timer, then runs the step for the present state. A step changes the state for the next frame and
 * does not run its successor itself. FindParts has to run first to supply the agent and its speed.
 * The attack routine is started again on each frame spent in the attack state, so an override must
 * turn away repeats and reset at_interval_pre itself.
 */
#include "game/combat/monsters/MonsterBrain.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/combat/BattleStatus.h"
#include "game/combat/monsters/MonsterKit.h"

void MonsterBrain::Update() {
    // The attack timer stands still too while the monster is not thinking.
    if (!Thinking()) return;
    if (!target) {
        target = engine::Find(monster::kPlayerTarget);
        if (!target) return;  // no player in the scene: nothing to chase
    }
    // Measured before the switch, because idle and InReach read it.
    dist = glm::distance(transform().position(), target->transform().position());
    at_interval_pre += engine::Time::deltaTime;
    switch (state) {
        case kMonsterChase:
            search();
            break;
        case kMonsterAttack:
            StartRoutine(attack(), "attack");
            break;
        case kMonsterDead:
            death();
            break;
        case kMonsterIdle:
            idle();
            break;
        // Recovery has no step here; the attack routine has to lead out of it.
        default:
            break;
    }
}

void MonsterBrain::FindParts(float speed) {
    at_interval_pre = 0;
    target = engine::Find(monster::kPlayerTarget);
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    if (!playerani) playerani = sceneObject().GetComponentInChildren<engine::Animator>(true);
    if (navMeshAgent) navMeshAgent->speed = speed;
}

void MonsterBrain::Face() {
    if (!Tower && target) monster::FaceYaw(transform(), target->transform().position());
}

// The agent stays enabled, so a later GoTo sets it walking again.
void MonsterBrain::StopHere() { monster::GoTo(navMeshAgent.Get(), transform().position()); }

void MonsterBrain::SetRunning(bool running) {
    monster::SetBool(playerani.Get(), "idle", !running);
    monster::SetBool(playerani.Get(), "run", running);
}

// Needs a target, which it dereferences; Update returns early without one.
bool MonsterBrain::InReach() {
    return reach_.InReach({transform(), dist, attackdist, bim, bim_pos.Get(),
                           Tower ? nullptr : navMeshAgent.Get(), !Tower},
                          *target);
}

void MonsterBrain::search() {
    if (InReach()) {
        state = kMonsterAttack;
        // Otherwise the agent would walk on to the last chase destination during the attack.
        StopHere();
    } else {
        Chase();
    }
}

void MonsterBrain::Chase() {
    if (!Tower) monster::GoTo(navMeshAgent.Get(), target->transform().position());
    SetRunning(true);
}

void MonsterBrain::idle() {
    if (dist <= activedist && CurrentBattle().GameState == kStateRunning) {
        if (!Tower) SetRunning(true);
        state = kMonsterChase;
    } else if (!Tower) {
        SetRunning(false);
    }
}

void MonsterBrain::death() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    // Called every frame while dead, but once the agent is off this test fails, so the stop
    // happens once.
    if (agent && agent->isActiveAndEnabled()) {
        agent->SetDestination(transform().position());
        agent->enabled = false;
    }
}

void MonsterBrain::Describe(engine::TypeBuilder<MonsterBrain>& t) {
    using M = MonsterBrain;
    t.Field("hp", &M::hp);
    t.Field("at_interval", &M::at_interval);
    t.Field("activedist", &M::activedist);
    t.Field("attackdist", &M::attackdist);
    t.Field("playerani", &M::playerani);
    t.Field("bim", &M::bim);
    t.Field("bim_pos", &M::bim_pos);
    t.Field("state", &M::state);
    // These are virtual, so the name reaches the controller's own override.
    t.Routine("attack", &M::attack);
    t.Routine("Damaged_RGB", &M::Damaged_RGB);
}
