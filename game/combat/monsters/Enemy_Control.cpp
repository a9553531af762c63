/*
 * Runs a monster as a small state machine: Update measures the distance to the player and takes
 * the step of the current state, from idle to chase to attack and back, until a kill sets dead for
 * good. The GETDAMAGE messages drop hits on a dead monster and pass the rest to Hit or Hit_Knock,
 * which wake it, take health and call Die at zero. The waits are in routines, so `state` can
 * change while an attack is waiting.
 */
#include "game/combat/monsters/Enemy_Control.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Game_Script.h"
#include "game/combat/director/SurvivalMode.h"
#include "game/combat/feedback/DamageText_Script.h"
#include "game/combat/monsters/Enemy_Control_2.h"
#include "game/combat/monsters/MonsterKit.h"
#include "game/data/PrefKeys.h"

// The `hp` set before Start becomes the full health the bar divides by. The cooldown starts at 0,
// so even the first attack waits for at_interval.
void Enemy_Control::Start() {
    Death = false;
    at_interval_pre = 0;
    Max_hp = hp;
    target = engine::Find(monster::kPlayerTarget);
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    ThisRigid = GetComponent<engine::Rigidbody>();
    if (!playerani) playerani = sceneObject().GetComponentInChildren<engine::Animator>(true);
    if (navMeshAgent) navMeshAgent->speed = Speed;
}

void Enemy_Control::Update() {
    if (Knockbacking) return;  // it thinks whatever the battle's state
    if (!target) {
        target = engine::Find(monster::kPlayerTarget);
        if (!target) return;
    }
    dist = glm::distance(transform().position(), target->transform().position());
    // The cooldown also runs during the chase, so a monster that arrives late can strike at once.
    at_interval_pre += engine::Time::deltaTime;
    switch (state) {
        case kMonsterChase:
            search();
            break;
        case kMonsterAttack:
            // Started anew on each frame in this state; during the cooldown a run only turns the
            // monster and ends.
            StartRoutine(attack(), "attack");
            break;
        case kMonsterDead:
            death();
            break;
        case kMonsterIdle:
            idle();
            break;
        default:
            break;
    }
}

void Enemy_Control::Face() {
    if (!Tower && target) monster::FaceYaw(transform(), target->transform().position());
}

// `target` must be set, which Update sees to. A tower passes no agent, which AtPathEnd takes as
// the end of a path, so it strikes whenever the player is inside attackdist.
bool Enemy_Control::InReach() {
    return reach_.InReach({transform(), dist, attackdist, bim, bim_pos.Get(),
                           Tower ? nullptr : navMeshAgent.Get(), !Tower},
                          *target);
}

void Enemy_Control::search() {
    if (InReach()) {
        state = kMonsterAttack;
        monster::GoTo(navMeshAgent.Get(), transform().position());
    } else {
        Face();
        monster::GoTo(navMeshAgent.Get(), target->transform().position());
    }
}

void Enemy_Control::idle() {
    // Update does not test the battle's state, so without this test a monster sent to idle after
    // the battle would start to chase again.
    if (dist <= activedist && Game_Script::GameState == kStateRunning) {
        if (!Tower) {
            monster::SetBool(playerani.Get(), "idle", false);
            monster::SetBool(playerani.Get(), "run", true);
        }
        state = kMonsterChase;
    } else if (!Tower) {
        monster::SetBool(playerani.Get(), "idle", true);
        monster::SetBool(playerani.Get(), "run", false);
    }
}

void Enemy_Control::death() {
    if (!Tower) monster::SetBool(playerani.Get(), "death", true);
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    // This step runs on each frame of the corpse; once disabled, the agent fails the test, so it
    // is stopped only once.
    if (agent && agent->isActiveAndEnabled()) {
        agent->SetDestination(transform().position());
        agent->enabled = false;
    }
}

// With the defaults the clock is reset at 0 s, the blow falls at 0.5 s, and the next attack can
// start at 1.0 s. The reset has to come before the wait: it sends the runs started on the
// following frames into the cooldown branch, as long as At_DelayAnimation is shorter than
// at_interval.
engine::Routine Enemy_Control::attack() {
    if (at_interval_pre < at_interval) {
        Face();
        co_return;
    }
    monster::GoTo(navMeshAgent.Get(), transform().position());
    Face();
    at_interval_pre = 0;
    if (!Tower) monster::SetBool(playerani.Get(), "attack", true);
    co_await engine::Seconds(At_DelayAnimation);
    // The monster may have died during the wind-up; then no blow falls, and setting a new state
    // here would bring it back to life.
    if (state != kMonsterDead) {
        const engine::Vec3 at = bim_pos ? bim_pos->transform().position() : transform().position();
        monster::Spawn(bim, at, transform().rotation());
        if (!Tower) monster::SetBool(playerani.Get(), "attack", false);
        state = Game_Script::GameState != kStateRunning ? kMonsterIdle : kMonsterChase;
    }
}

void Enemy_Control::GETDAMAGE(DamagePackage pack) {
    if (Death) return;
    Hit(static_cast<int>(pack.Damage), pack.type == kTypeHead);
}

void Enemy_Control::GETDAMAGE_Knock(DamagePackage pack) {
    if (Death) return;
    Hit_Knock(static_cast<int>(pack.Damage), pack.type == kTypeHead, pack.KnockPower_dp);
}

void Enemy_Control::GETDAMAGE_BOMB(int damage) {
    if (Death) return;
    Hit(damage, false);
}

// Element 0 is the damage and element 1 the knock power; such a hit never counts as a head shot.
void Enemy_Control::GETDAMAGE_BOMB_KNOCK(DamageKnock damage) {
    if (Death) return;
    Hit_Knock(damage[0], false, damage[1]);
}

// A hit rouses an idle monster from any distance. Other states are left alone, so a hit does not
// break off an attack.
void Enemy_Control::Wake() {
    if (state != kMonsterIdle) return;
    if (!Tower) {
        monster::SetBool(playerani.Get(), "idle", false);
        monster::SetBool(playerani.Get(), "run", true);
    }
    state = kMonsterChase;
}

// Callers must test Death first, as a second Die would pay the gold again. SetHpBar comes before
// Die because it shows the bar that Die hides.
void Enemy_Control::Hit(int damage, bool head_) {
    ++monster::hitsTaken;
    Wake();
    hp -= damage;
    SetHpBar();
    if (!monster::SettingOn(pref::kQUALITY2)) {
        const engine::Vec3 anchor = Text_Pos ? Text_Pos->transform().position()
                                             : transform().position() + engine::Vec3(0, 2, 0);
        if (engine::SceneObject* number = monster::Spawn(monster::EffectText(monster::kTextDamage),
                                                         anchor, transform().rotation()))
            number->SendMessage(kSetDamageText, damage, engine::Delivery::Required);
    }
    if (hp <= 0) Die(head_, false);
    StartRoutine(Damaged_RGB(), "Damaged_RGB");
}

void Enemy_Control::Hit_Knock(int damage, bool head_, int knockpower_) {
    ++monster::hitsTaken;
    if (!Immune_Knock) StartRoutine(Knockback(knockpower_), "Knockback");
    Wake();
    hp -= damage;
    SetHpBar();
    if (hp <= 0) Die(head_, true);
    StartRoutine(Damaged_RGB(), "Damaged_RGB");
}

// Plays one burst at most: a plain kill chooses it by the bloodless setting, a knocked head shot
// gets kEffectDeath, and a knocked body shot gets none.
void Enemy_Control::Die(bool head_, bool knocked) {
    const bool bloodless = monster::SettingOn(pref::kQUALITY3);
    if (head_) {
        if (knocked)
            monster::Spawn(monster::EffectIngame(monster::kEffectDeath), transform().position(),
                           transform().rotation());
        monster::Spawn(monster::EffectText(monster::kTextHeadShot));  // shown, not counted
    }
    if (!knocked)
        monster::Spawn(monster::EffectIngame(bloodless ? monster::kEffectDeathBloodless
                                                       : monster::kEffectDeath),
                       transform().position(), transform().rotation());
    Death = true;
    engine::Destroy(&sceneObject(), monster::kCorpseSeconds);
    if (Game_Script::GameMode == kModeSurvival) SurvivalMode::NowMonsterNumber -= 1;
    if (!Tower && ThisRigid) ThisRigid->isKinematic = true;
    for (auto& c : col)
        if (c) engine::Destroy(c.Get());
    if (HpBar_Par) HpBar_Par->SetActive(false);
    state = kMonsterDead;
    if (!monster::SettingOn(pref::kEFFECT_) && sfx_die)
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(sfx_die);
    Game_Script::GetGold += GetGold;
}

// 70 of 100 health scales the bar's x to 0.7.
void Enemy_Control::SetHpBar() {
    if (HpBar_Par) HpBar_Par->SetActive(true);
    if (HpBar && Max_hp != 0)
        HpBar->transform().localScale =
            engine::Vec3(static_cast<float>(hp) / static_cast<float>(Max_hp), 1, 1);
}

engine::Routine Enemy_Control::Damaged_RGB() {
    monster::Paint(rgbob, monster::kFlashRed);
    co_await engine::Seconds(monster::kFlashSeconds);
    monster::Paint(rgbob, monster::kWhite);
}

// A kinematic body ignores forces, so it is made dynamic for the push and kinematic again
// afterwards. The body is fetched again after the wait because it may be gone by then.
engine::Routine Enemy_Control::Knockback(int getknockpower_) {
    Knockbacking = true;
    if (engine::Rigidbody* body = ThisRigid.Get()) {
        body->isKinematic = false;
        body->AddRelativeForce(engine::Vec3(0, 0, -static_cast<float>(getknockpower_)),
                               engine::ForceMode::Force);
    }
    co_await engine::Seconds(0.3f);
    Knockbacking = false;
    if (engine::Rigidbody* body = ThisRigid.Get()) body->isKinematic = true;
}

// Values the code works out itself, such as Max_hp, dist and the Death flag, are not registered.
void Enemy_Control::Describe(engine::TypeBuilder<Enemy_Control>& t) {
    using E = Enemy_Control;
    t.Field("hp", &E::hp);
    t.Field("Speed", &E::Speed);
    t.Field("At_DelayAnimation", &E::At_DelayAnimation);
    t.Field("at_interval", &E::at_interval);
    t.Field("GetGold", &E::GetGold);
    t.Field("activedist", &E::activedist);
    t.Field("attackdist", &E::attackdist);
    t.Field("Immune_Knock", &E::Immune_Knock);
    t.Field("Tower", &E::Tower);
    t.Field("HpBar_Par", &E::HpBar_Par);
    t.Field("HpBar", &E::HpBar);
    t.Field("playerani", &E::playerani);
    t.Field("bim", &E::bim);
    t.Field("bim_pos", &E::bim_pos);
    t.Field("Text_Pos", &E::Text_Pos);
    t.Field("state", &E::state);
    t.Field("col", &E::col);
    t.Field("rgbob", &E::rgbob);
    t.Field("sfx_die", &E::sfx_die);
    t.Message("GETDAMAGE", &E::GETDAMAGE);
    t.Message("GETDAMAGE_Knock", &E::GETDAMAGE_Knock);
    t.Message("GETDAMAGE_BOMB", &E::GETDAMAGE_BOMB);
    t.Message("GETDAMAGE_BOMB_KNOCK", &E::GETDAMAGE_BOMB_KNOCK);
    t.Routine("attack", &E::attack);
    t.Routine("Knockback", &E::Knockback);
    t.Routine("Damaged_RGB", &E::Damaged_RGB);
}
