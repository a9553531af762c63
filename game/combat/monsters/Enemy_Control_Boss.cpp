/*
 * Runs the boss as a set of steps that MonsterBrain::Update picks by state, with damage coming in
 * from outside through Hit. Hit lowers the health, redraws the bar, lets Check_Phase raise the
 * phase and, at zero health, pays out the death and sets the dead state. The phase abilities are
 * written over the same fields that the chase and the attack read, so a new phase takes hold
 * without further switching. attack() is a routine that outlives single frames, so it looks at the
 * state again after each wait.
 */
#include "game/combat/monsters/Enemy_Control_Boss.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/combat/feedback/Dissolve.h"
#include "game/combat/monsters/MonsterKit.h"

Enemy_Control_Boss::Enemy_Control_Boss() {
    hp = 1000;
    at_interval = 2.0f;
    activedist = 20;
    attackdist = 4;
}

void Enemy_Control_Boss::Start() {
    // Must come before SETHPBAR, which draws nothing while max_hp is 0.
    max_hp = hp;
    SETHPBAR();
    if (!col) col = sceneObject().GetComponentInChildren<engine::Collider>();
    FindParts(speed);
    ATTACKING = false;
    StartRoutine("STARTBOSS");
}

engine::Routine Enemy_Control_Boss::STARTBOSS() {
    co_await engine::Seconds(kBossWakeSeconds);
    activedist = kBossWakeDistance;
}

engine::Routine Enemy_Control_Boss::ENDBOSSMODE() { co_await engine::Seconds(20.0f); }

void Enemy_Control_Boss::SETHPBAR() {
    if (!HPBAR_IN || max_hp == 0) return;
    // The integer division cuts to whole percent: 337 of 1000 gives 33, so a scale of 0.33.
    HPBAR_IN->transform().localScale.x = static_cast<float>(hp * 100 / max_hp) * 0.01f;
}

void Enemy_Control_Boss::idle() {
    SetRunning(false);
    // The run animation needs no start here: Chase sets it on the next frame.
    if (dist <= activedist) state = kMonsterChase;
}

void Enemy_Control_Boss::death() {
    monster::SetBool(playerani.Get(), "death", true);
    StopHere();
}

engine::Routine Enemy_Control_Boss::attack() {
    // Update starts this routine every frame while the state is attack, including during the
    // wind-up. The interval holds back an early start, and ATTACKING turns away the repeats.
    if (at_interval_pre < at_interval || ATTACKING) co_return;
    ATTACKING = true;
    StopHere();
    Face();
    monster::SetBool(playerani.Get(), "attack", true);
    co_await engine::Seconds(at_waittime);
    // A hit may have killed the boss during the wind-up; then no blow is released and the dead
    // state stands.
    if (state != kMonsterDead) {
        const engine::Vec3 at = bim_pos ? bim_pos->transform().position() : transform().position();
        const engine::Quat facing =
            bim_pos ? bim_pos->transform().rotation() : transform().rotation();
        monster::Spawn(bim, at, facing);  // its template carries its own damage
        monster::SetBool(playerani.Get(), "attack", false);
        // Update has no step for this state, so the boss neither chases nor attacks until the
        // routine ends.
        state = kMonsterRecover;
        SetRunning(false);
    }
    co_await engine::Seconds(at_aftertime);
    // The interval counts from the end of the recovery. With an interval of 2.0 s and both waits
    // at 0.8 s, attacks start at least 3.6 s apart.
    at_interval_pre = 0;
    ATTACKING = false;
    if (state != kMonsterDead) state = kMonsterIdle;
}

void Enemy_Control_Boss::Hit(int damage) {
    ++monster::hitsTaken;
    // Wakes the boss at whatever distance, because the chase does not test activedist.
    if (state == kMonsterIdle) {
        SetRunning(true);
        state = kMonsterChase;
    }
    hp -= damage;
    SETHPBAR();
    Check_Phase();  // on the health after the hit
    if (hp <= 0) {
        StartRoutine("ENDBOSSMODE");
        const engine::Vec3 here = transform().position();
        const engine::Quat facing = transform().rotation();
        if (engine::Random::Range(0, 100) < Item_Persent) monster::Spawn(Item_ob, here, facing);
        sceneObject().SendMessage(kDie_Shader, engine::Delivery::Required);
        // Further hits on a dead boss get here too, as hp stays at or below 0. The state check
        // limits the gold, blood, sound and collider removal to the first, so the state may change
        // only after this block.
        if (state != kMonsterDead) {
            for (int i = 0; i < goldnum; ++i) monster::Spawn(goldob, here, facing);
            for (int i = 0; i < kBossBloodCount; ++i) monster::Spawn(bloodob, here, facing);
            if (sfx_die)
                if (auto* source = GetComponent<engine::AudioSource>())
                    source->PlayOneShot(sfx_die);
            if (col) engine::Destroy(col.Get());
        }
        state = kMonsterDead;
    }
    StartRoutine(Damaged_RGB(), "Damaged_RGB");
}

engine::Routine Enemy_Control_Boss::Damaged_RGB() {
    // The routine keeps its own handle list across the wait, so the object painted red is the one
    // painted white again.
    const std::vector<engine::Handle<engine::SceneObject>> flashed{rgbob};
    monster::Paint(flashed, monster::kFlashRed);
    co_await engine::Seconds(monster::kFlashSeconds);
    monster::Paint(flashed, monster::kWhite);
}

// Phases are entered in order: with 1000 max_hp, 600 health starts phase 1 and 300 starts phase 2,
// while a drop from 650 to 250 matches neither branch.
void Enemy_Control_Boss::Check_Phase() {
    if (max_hp == 0) return;
    const float r = static_cast<float>(hp) / static_cast<float>(max_hp);
    if (r <= 0.6f && r > 0.3f && phase == 0) {
        phase = 1;
        if (playerani) playerani->speed = 1.5f;
    } else if (r <= 0.3f && r > 0.0f && phase == 1) {
        phase = 2;
        if (playerani) playerani->speed = 2.2f;
    }
    SetAbilityChange();
}

void Enemy_Control_Boss::SetAbilityChange() {
    const int index = phase - 1;
    // A list too short for the phase also leaves the present abilities in place.
    if (index < 0 || index >= static_cast<int>(Phase_Ability.size())) return;  // phase 0
    const PhaseAbilty& p = Phase_Ability[index];
    speed = p.p_speed;
    // The agent has its own speed, set once by FindParts, so the field alone would not change the
    // walk.
    if (navMeshAgent) navMeshAgent->speed = speed;
    at_interval = p.p_at_interval;
    at_waittime = p.p_at_waittime;
    activedist = p.p_activedist;
    attackdist = p.p_attackdist;
    bim = p.p_bim;
}

void Enemy_Control_Boss::Describe(engine::TypeBuilder<Enemy_Control_Boss>& t) {
    using B = Enemy_Control_Boss;
    t.Inherit<MonsterBrain>();
    t.Field("speed", &B::speed);
    t.Field("at_waittime", &B::at_waittime);
    t.Field("at_aftertime", &B::at_aftertime);
    t.Field("goldnum", &B::goldnum);
    t.Field("goldob", &B::goldob);
    t.Field("bloodob", &B::bloodob);
    t.Field("Phase_Ability", &B::Phase_Ability);
    t.Field("col", &B::col);
    t.Field("rgbob", &B::rgbob);
    t.Field("sfx_die", &B::sfx_die);
    t.Field("Item_ob", &B::Item_ob);
    t.Field("Item_Persent", &B::Item_Persent);
    t.Field("HPBAR_IN", &B::HPBAR_IN);
    t.Message("Hit", &B::Hit);
    // Start and Hit start these two routines by name, so the strings must stay the same.
    t.Routine("STARTBOSS", &B::STARTBOSS);
    t.Routine("ENDBOSSMODE", &B::ENDBOSSMODE);
}
