#pragma once
// What the player's bombs, launchers and kick put into the world: the thrown bomb, the rocket
// blast and the damage volumes of explosions and kicks.
//
// A volume takes its damage once, when it is made (the slot, gun or bomb value of that
// moment), hurts only while its damage collider `Col_Dam` is on (Des_Time_Collider seconds)
// and is gone after Des_Time. It hits every body zone ("Enemy") it touches, once per zone;
// head zones are never hit by volumes.
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"

inline constexpr int kVolumePlain = 0;         // Type_Bomb: "OnHit_Bomb"
inline constexpr int kVolumeKnocking = 1;      // Type_Bomb: "OnHit_Bomb_Knock"
inline constexpr int kKickBaseKnock = 250;     // knock-back of kicks and melee volumes
inline constexpr int kUpgradeKickDamage = 10;  // upgrade numbers of the progression formulas
inline constexpr int kUpgradeKickKnock = 12;

// Thrown bomb: flies off along its forward and explodes after its fuse.
class Bomb_Script : public engine::Component {
public:
    float speed = 300;            // launch force
    float Des_Time = 2;           // s of fuse
    engine::Template ef_explore;  // the explosion

    void Start() override;
    engine::Routine bombscript();

    static void Describe(engine::TypeBuilder<Bomb_Script>& t);
};

// A rocket's blast: "Hit" with the slot's damage to every body zone it touches (the boss).
class Bombdam_Rocket : public engine::Component {
public:
    int damage = 0;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<Bombdam_Rocket>& t);
};

// Explosion volume: the bomb's damage, or the gun's with NotBomb.
class OnTrigerDamage : public engine::Component {
public:
    float Des_Time = 1;              // s of life
    float Des_Time_Collider = 0.2f;  // s the damage collider stays on
    int Type_Bomb = 0;               // 0 plain, 1 knocking
    engine::Ref<engine::Collider> Col_Dam;
    int damage = 0;
    int KnockPower = 0;    // set on the template
    bool NotBomb = false;  // the damage comes from the gun

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine WaitDesCollider();

    static void Describe(engine::TypeBuilder<OnTrigerDamage>& t);
};

// Kick and melee volume: the slot's damage, knock-back 250; the kick adds its upgrades.
class OnTrigerDamage_Melee : public engine::Component {
public:
    bool KickOb = false;  // the kick skill: upgrades 10 and 12 raise damage and knock-back
    float Des_Time = 1;
    float Des_Time_Collider = 0.2f;
    int Type_Bomb = 1;
    engine::Ref<engine::Collider> Col_Dam;
    int damage = 0;
    engine::Template FX_HIT;  // unused: the hit effect comes from the in-battle list
    int KnockPower = 0;
    int EF_NUM = 0;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine WaitDesCollider();

    static void Describe(engine::TypeBuilder<OnTrigerDamage_Melee>& t);
};
