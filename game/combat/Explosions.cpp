/*
 * Turns bombs, blasts and kicks into damage messages for the enemy zones they touch. A thrown bomb
 * only flies, waits and spawns its explosion; the other components fix their damage in Awake and
 * send it from their trigger handlers. The two volume types share one life cycle: Awake starts a
 * routine that switches the damage collider off early and schedules the object's removal for
 * later, so the object can outlast its power to hurt.
 */
#include "game/combat/Explosions.h"

#include "engine/core/Message.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/BattleEffects.h"
#include "game/combat/DamagePackage.h"
#include "game/combat/Game_Script.h"
#include "game/combat/GunCS.h"
#include "game/combat/HitMark.h"
#include "game/data/DataBaseScript.h"

namespace {
constexpr float kBombLinger = 0.2f;  // s the bomb stays after its explosion appeared

// Damage of the weapon slot in use at this moment. Without a battle, or with a slot number outside
// the table, it is 0 instead of a read past the array.
int SlotDamageNow() {
    const auto* battle = Game_Script::Current();
    if (!battle) return 0;
    const int s = battle->State_Weapon;
    return s >= 0 && s < kWeaponSlots ? battle->DAMAGE[s] : 0;
}

bool IsBodyZone(const engine::Collider& other) { return other.sceneObject().CompareTag(kTagEnemy); }

// Only the knocking type passes the knock-back on; the plain type drops it, and any other type
// sends nothing.
void HitVolume(engine::SceneObject& zone, int type, int damage, int knock) {
    if (type == kVolumeKnocking)
        engine::SendMessage(&zone, kOnHit_Bomb_Knock, DamageKnock{damage, knock});
    else if (type == kVolumePlain)
        engine::SendMessage(&zone, kOnHit_Bomb, damage);
}
}  // namespace

// --- Bomb_Script ---

void Bomb_Script::Start() {
    // The throw follows the object's forward, so whoever spawns the bomb aims it by its rotation.
    // Without a rigidbody it stays put, but the fuse still burns.
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->AddForce(speed * transform().forward());
    StartRoutine("bombscript");
}

// The explosion appears where the bomb is when the fuse ends, not where it was thrown. With the
// defaults the bomb itself is gone after 2 + 0.2 s.
engine::Routine Bomb_Script::bombscript() {
    co_await engine::Seconds(Des_Time);
    SpawnTemplate(ef_explore, transform().position(), transform().rotation());
    engine::Destroy(&sceneObject(), kBombLinger);
}

void Bomb_Script::Describe(engine::TypeBuilder<Bomb_Script>& t) {
    t.Field("speed", &Bomb_Script::speed);
    t.Field("Des_Time", &Bomb_Script::Des_Time);
    t.Field("ef_explore", &Bomb_Script::ef_explore);
    // StartRoutine in Start uses this same name.
    t.Routine("bombscript", &Bomb_Script::bombscript);
}

// --- Bombdam_Rocket ---

void Bombdam_Rocket::Awake() { damage = SlotDamageNow(); }

void Bombdam_Rocket::OnTriggerEnter(engine::Collider& other) {
    // Unlike the volumes below, this component neither switches its collider off nor removes its
    // object.
    if (IsBodyZone(other))
        engine::SendMessage(&other.sceneObject(), kHit, damage, engine::Delivery::Required);
}

void Bombdam_Rocket::Describe(engine::TypeBuilder<Bombdam_Rocket>& t) {
    t.Field("damage", &Bombdam_Rocket::damage);
}

// --- OnTrigerDamage ---

void OnTrigerDamage::Awake() {
    if (NotBomb) {
        // Without a gun the damage set on the template stays.
        if (auto* gun = GunCS::instance.Get()) damage = gun->Damage;
    } else {
        // The cast drops the fraction: 99.7 becomes 99.
        damage = static_cast<int>(CurrentBattle().Bomb_Damage);
    }
    StartRoutine("WaitDesCollider");
    // Counted from Awake like the collider's time: with the defaults it hurts for 0.2 s and stays
    // another 0.8 s.
    engine::Destroy(&sceneObject(), Des_Time);
}

engine::Routine OnTrigerDamage::WaitDesCollider() {
    co_await engine::Seconds(Des_Time_Collider);
    // If Col_Dam is not set, nothing is switched off here and only the object's removal ends the
    // hits.
    if (auto* c = Col_Dam.Get()) c->enabled = false;
}

void OnTrigerDamage::OnTriggerEnter(engine::Collider& other) {
    if (IsBodyZone(other)) HitVolume(other.sceneObject(), Type_Bomb, damage, KnockPower);
}

void OnTrigerDamage::Describe(engine::TypeBuilder<OnTrigerDamage>& t) {
    t.Field("Des_Time", &OnTrigerDamage::Des_Time);
    t.Field("Des_Time_Collider", &OnTrigerDamage::Des_Time_Collider);
    t.Field("Type_Bomb", &OnTrigerDamage::Type_Bomb);
    t.Field("Col_Dam", &OnTrigerDamage::Col_Dam);
    t.Field("damage", &OnTrigerDamage::damage);
    t.Field("KnockPower", &OnTrigerDamage::KnockPower);
    t.Field("NotBomb", &OnTrigerDamage::NotBomb);
    t.Routine("WaitDesCollider", &OnTrigerDamage::WaitDesCollider);
}

// --- OnTrigerDamage_Melee ---

void OnTrigerDamage_Melee::Awake() {
    damage = SlotDamageNow();
    // Replaces any knock-back set on the template.
    KnockPower = kKickBaseKnock;
    if (KickOb) {
        // Both upgrades are percentages of the base value, with fractions dropped: damage 45 with
        // an upgrade of 15 becomes 51, and knock-back 250 with 20 becomes 300.
        damage += damage * DataBaseScript::DataGet_Upgrade_Data(kUpgradeKickDamage) / 100;
        KnockPower +=
            kKickBaseKnock * DataBaseScript::DataGet_Upgrade_Data(kUpgradeKickKnock) / 100;
    }
    StartRoutine("WaitDesCollider");
    engine::Destroy(&sceneObject(), Des_Time);
}

engine::Routine OnTrigerDamage_Melee::WaitDesCollider() {
    co_await engine::Seconds(Des_Time_Collider);
    if (auto* c = Col_Dam.Get()) c->enabled = false;
}

void OnTrigerDamage_Melee::OnTriggerEnter(engine::Collider& other) {
    if (!IsBodyZone(other)) return;
    HitVolume(other.sceneObject(), Type_Bomb, damage, KnockPower);
    // Chosen anew for each hit, so a value set beforehand has no effect. The effect appears at the
    // zone's own position, not at the contact point, and is turned like the volume.
    EF_NUM = BloodEffectIndex();
    SpawnBattleEffect(EF_NUM, other.sceneObject().transform().position(), transform().rotation());
}

void OnTrigerDamage_Melee::Describe(engine::TypeBuilder<OnTrigerDamage_Melee>& t) {
    t.Field("KickOb", &OnTrigerDamage_Melee::KickOb);
    t.Field("Des_Time", &OnTrigerDamage_Melee::Des_Time);
    t.Field("Des_Time_Collider", &OnTrigerDamage_Melee::Des_Time_Collider);
    t.Field("Type_Bomb", &OnTrigerDamage_Melee::Type_Bomb);
    t.Field("Col_Dam", &OnTrigerDamage_Melee::Col_Dam);
    t.Field("damage", &OnTrigerDamage_Melee::damage);
    t.Field("FX_HIT", &OnTrigerDamage_Melee::FX_HIT);
    t.Field("KnockPower", &OnTrigerDamage_Melee::KnockPower);
    t.Field("EF_NUM", &OnTrigerDamage_Melee::EF_NUM);
    t.Routine("WaitDesCollider", &OnTrigerDamage_Melee::WaitDesCollider);
}
