/*
 * Turns the four damage messages into calls of the controller's own Hit or Hit_Knock, and drops
 * them once Death is set. Knockback hands the body to the physics for a short push; its
 * Knockbacking flag makes Thinking() false, so MonsterBrain::Update does nothing meanwhile.
 */
#include "game/combat/monsters/HitZoneMonster.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kKnockSeconds = 0.3f;
}  // namespace

void HitZoneMonster::Start() {
    Death = false;
    Max_hp = hp;
    ThisRigid = GetComponent<engine::Rigidbody>();
    FindParts(Speed);
}

void HitZoneMonster::GETDAMAGE(DamagePackage pack) {
    if (Death) return;
    // The cast drops any fraction, so 12.9 damage counts as 12.
    Hit(static_cast<int>(pack.Damage), pack.type == kTypeHead);
}

void HitZoneMonster::GETDAMAGE_Knock(DamagePackage pack) {
    if (Death) return;
    Hit_Knock(static_cast<int>(pack.Damage), pack.type == kTypeHead, pack.KnockPower_dp);
}

void HitZoneMonster::GETDAMAGE_BOMB(int damage) {
    if (Death) return;
    // A bomb names no hit zone, so it never counts as a head hit.
    Hit(damage, false);
}

void HitZoneMonster::GETDAMAGE_BOMB_KNOCK(DamageKnock damage) {
    if (Death) return;
    // Element 0 is the damage, element 1 the knock power.
    Hit_Knock(damage[0], false, damage[1]);
}

void HitZoneMonster::Wake() {
    // Leaves the other states alone, so a hit neither breaks off an attack nor revives a dead
    // monster.
    if (state != kMonsterIdle) return;
    if (!Tower) SetRunning(true);
    state = kMonsterChase;
}

void HitZoneMonster::SetHpBar() {
    if (HpBar_Par) HpBar_Par->SetActive(true);
    // Max_hp divides here, hence the zero test; 30 of 120 scales the bar to 0.25.
    if (HpBar && Max_hp != 0)
        HpBar->transform().localScale =
            engine::Vec3(static_cast<float>(hp) / static_cast<float>(Max_hp), 1, 1);
}

engine::Routine HitZoneMonster::Knockback(int getknockpower_) {
    Knockbacking = true;
    if (engine::Rigidbody* body = ThisRigid.Get()) {
        // A kinematic body ignores forces, so this must precede the push.
        body->isKinematic = false;
        body->AddRelativeForce(engine::Vec3(0, 0, -static_cast<float>(getknockpower_)),
                               engine::ForceMode::Force);
    }
    co_await engine::Seconds(kKnockSeconds);
    Knockbacking = false;
    // Fetched anew, since the body may have gone during the wait.
    if (engine::Rigidbody* body = ThisRigid.Get()) body->isKinematic = true;
}

void HitZoneMonster::Describe(engine::TypeBuilder<HitZoneMonster>& t) {
    using H = HitZoneMonster;
    t.Inherit<MonsterBrain>();
    t.Field("Speed", &H::Speed);
    t.Field("At_DelayAnimation", &H::At_DelayAnimation);
    t.Field("GetGold", &H::GetGold);
    t.Field("Immune_Knock", &H::Immune_Knock);
    t.Field("Tower", &H::Tower);
    t.Field("HpBar_Par", &H::HpBar_Par);
    t.Field("HpBar", &H::HpBar);
    t.Field("Text_Pos", &H::Text_Pos);
    t.Field("col", &H::col);
    t.Field("rgbob", &H::rgbob);
    t.Field("sfx_die", &H::sfx_die);
    t.Message("GETDAMAGE", &H::GETDAMAGE);
    t.Message("GETDAMAGE_Knock", &H::GETDAMAGE_Knock);
    t.Message("GETDAMAGE_BOMB", &H::GETDAMAGE_BOMB);
    t.Message("GETDAMAGE_BOMB_KNOCK", &H::GETDAMAGE_BOMB_KNOCK);
    t.Routine("Knockback", &H::Knockback);
}
