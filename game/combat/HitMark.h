#pragma once
// A hit zone: sits on each damageable collider of a monster (or a training target), shows
// the hit effect and forwards the hit to the object that owns the health, `EnemyBodyOb`.
// A head hit counts 1.5 times; volume hits (bombs, kicks) never get the head bonus.
//
// Tag the zone's collider "Enemy" (body) or "EnemyHead" (head); the gun chooses the
// package's type from that tag.
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/combat/DamagePackage.h"

// Hit zone kinds (`Type_this`).
inline constexpr int kZoneArmoured = 0;  // armour spark
inline constexpr int kZoneFlesh = 1;     // blood, or the bloodless splash with "QUALITY3"
// In-battle effects (EffectManager_Ingame.EF_Ingame) that zones show.
inline constexpr int kEffectBlood = 0;
inline constexpr int kEffectArmourSpark = 5;
inline constexpr int kEffectBloodless = 6;

// The blood effect, or its bloodless stand-in while "QUALITY3" is not 0 (read now).
int BloodEffectIndex();

class HitMark : public engine::Component {
public:
    int Type_this = 0;  // 0 armoured, 1 flesh, other: a fixed effect EF_NUM
    engine::Handle<engine::SceneObject> EnemyBodyOb;  // receives the GETDAMAGE family
    int EF_NUM = 0;                                   // index into the in-battle effect list

    void OnHit(DamagePackage pack);
    void OnHit_Knock(DamagePackage pack);
    void OnHit_Bomb(int Damage_b);
    void OnHit_Bomb_Knock(DamageKnock Damage_b);
    // Spawns the zone's hit effect at `position`, its forward along `normal`.
    void ParticleFX(engine::Vec3 position, engine::Vec3 normal);

    static void Describe(engine::TypeBuilder<HitMark>& t);

private:
    void Forward(DamagePackage& pack, engine::Msg msg);
};
