/*
 * Turns weapon and bomb hits on a zone into an effect, a crosshair mark and a message to
 * `EnemyBodyOb`. Gun hits spawn the effect and then pass through `Forward`, which sorts them by
 * package type; bomb hits skip both and go straight to the receiver.
 */
#include "game/combat/HitMark.h"

#include "engine/core/Message.h"
#include "engine/store/Prefs.h"
#include "game/combat/BattleEffects.h"
#include "game/combat/HitFeedback.h"
#include "game/data/PrefKeys.h"

namespace {
constexpr float kHeadMultiplier = 1.5f;
}

// The preference is looked up on each call, so a changed setting shows from the next flesh hit.
int BloodEffectIndex() {
    return engine::Prefs::GetInt(pref::kQUALITY3) != 0 ? kEffectBloodless : kEffectBlood;
}

void HitMark::OnHit(DamagePackage pack) {
    // The effect comes before the type check in `Forward`, so scenery hits still show one.
    ParticleFX(pack.Position, pack.Normal);
    Forward(pack, kGETDAMAGE);
}

void HitMark::OnHit_Knock(DamagePackage pack) {
    ParticleFX(pack.Position, pack.Normal);
    Forward(pack, kGETDAMAGE_Knock);
}

void HitMark::Forward(DamagePackage& pack, engine::Msg msg) {
    if (pack.type == kTypeHead) {
        // The handlers take the package by value, so this scales only the current hit's copy: 40
        // becomes 60.
        pack.Damage *= kHeadMultiplier;
    } else if (pack.type != kTypeBody) {
        return;  // scenery: the effect is all
    }
    HitMarker::Report(pack.type == kTypeHead);
    engine::SendMessage(EnemyBodyOb.Get(), msg, pack);
}

void HitMark::OnHit_Bomb(int Damage_b) {
    HitMarker::Report(false);
    engine::SendMessage(EnemyBodyOb.Get(), kGETDAMAGE_BOMB, Damage_b);
}

void HitMark::OnHit_Bomb_Knock(DamageKnock Damage_b) {
    HitMarker::Report(false);
    engine::SendMessage(EnemyBodyOb.Get(), kGETDAMAGE_BOMB_KNOCK, Damage_b);
}

void HitMark::ParticleFX(engine::Vec3 position, engine::Vec3 normal) {
    if (Type_this == kZoneArmoured) {
        EF_NUM = kEffectArmourSpark;
    } else if (Type_this == kZoneFlesh) {
        // Other zone kinds match neither branch and keep the `EF_NUM` set through its field.
        EF_NUM = BloodEffectIndex();
    }
    SpawnBattleEffect(EF_NUM, position, engine::LookRotation(normal));
}

void HitMark::Describe(engine::TypeBuilder<HitMark>& t) {
    t.Field("Type_this", &HitMark::Type_this);
    t.Field("EnemyBodyOb", &HitMark::EnemyBodyOb);
    t.Field("EF_NUM", &HitMark::EF_NUM);
    t.Message("OnHit", &HitMark::OnHit);
    t.Message("OnHit_Knock", &HitMark::OnHit_Knock);
    t.Message("OnHit_Bomb", &HitMark::OnHit_Bomb);
    t.Message("OnHit_Bomb_Knock", &HitMark::OnHit_Bomb_Knock);
}
