/*
 * Runs one monster that walks after its target, attacks at intervals and dies when its health runs
 * out. Both hit methods wake it, take the damage off and refresh the health bar before they pass a
 * fatal hit to Die, which sets state to kMonsterDead. The attack routine pauses for its wind-up,
 * so it reads that state again afterwards and releases nothing from a corpse.
 */
#include "game/combat/monsters/Enemy_Control.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/BattleStatus.h"
#include "game/combat/director/SurvivalMode.h"
#include "game/combat/feedback/DamageText_Script.h"
#include "game/combat/monsters/MonsterKit.h"
#include "game/data/PrefKeys.h"

void Enemy_Control::Chase() {
    Face();
    monster::GoTo(navMeshAgent.Get(), target->transform().position());
}

void Enemy_Control::death() {
    if (!Tower) monster::SetBool(playerani.Get(), "death", true);
    MonsterBrain::death();
}

engine::Routine Enemy_Control::attack() {
    // Until at_interval_pre reaches at_interval the routine only turns the monster and ends,
    // leaving state as it was.
    if (at_interval_pre < at_interval) {
        Face();
        co_return;
    }
    StopHere();
    Face();
    at_interval_pre = 0;
    if (!Tower) monster::SetBool(playerani.Get(), "attack", true);
    co_await engine::Seconds(At_DelayAnimation);
    // A hit may have killed it during the wait; without this test the corpse would strike and its
    // state would go back to chasing.
    if (state != kMonsterDead) {
        const engine::Vec3 at = bim_pos ? bim_pos->transform().position() : transform().position();
        monster::Spawn(bim, at, transform().rotation());
        if (!Tower) monster::SetBool(playerani.Get(), "attack", false);
        // A battle that stopped running during the wind-up leaves the monster idle instead of
        // chasing.
        state = CurrentBattle().GameState != kStateRunning ? kMonsterIdle : kMonsterChase;
    }
}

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
    // Immunity stops only the push; the damage below still counts.
    if (!Immune_Knock) StartRoutine(Knockback(knockpower_), "Knockback");
    Wake();
    hp -= damage;
    SetHpBar();
    if (hp <= 0) Die(head_, true);
    StartRoutine(Damaged_RGB(), "Damaged_RGB");
}

void Enemy_Control::Die(bool head_, bool knocked) {
    const bool bloodless = monster::SettingOn(pref::kQUALITY3);
    if (head_) {
        if (knocked)
            monster::Spawn(monster::EffectIngame(monster::kEffectDeath), transform().position(),
                           transform().rotation());
        monster::Spawn(monster::EffectText(monster::kTextHeadShot));  // shown, not counted
    }
    // A knocking kill shows the death effect only for a head shot, above, and there without regard
    // to kQUALITY3.
    if (!knocked)
        monster::Spawn(monster::EffectIngame(bloodless ? monster::kEffectDeathBloodless
                                                       : monster::kEffectDeath),
                       transform().position(), transform().rotation());
    Death = true;
    // Removal is delayed, so the rest of Die and the flash that the hit methods start afterwards
    // still have the object to work on.
    engine::Destroy(&sceneObject(), monster::kCorpseSeconds);
    if (CurrentBattle().GameMode == kModeSurvival) SurvivalMode::NowMonsterNumber -= 1;
    if (!Tower && ThisRigid) ThisRigid->isKinematic = true;
    for (auto& c : col)
        if (c) engine::Destroy(c.Get());
    if (HpBar_Par) HpBar_Par->SetActive(false);
    state = kMonsterDead;
    if (!monster::SettingOn(pref::kEFFECT_) && sfx_die)
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(sfx_die);
    CurrentBattle().GetGold += GetGold;
}

engine::Routine Enemy_Control::Damaged_RGB() {
    monster::Paint(rgbob, monster::kFlashRed);
    co_await engine::Seconds(monster::kFlashSeconds);
    monster::Paint(rgbob, monster::kWhite);
}

void Enemy_Control::Describe(engine::TypeBuilder<Enemy_Control>& t) { t.Inherit<HitZoneMonster>(); }
