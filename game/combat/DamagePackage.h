#pragma once
// The hit record every damaging message carries, and the names of the messages on the road
// from a weapon to a monster (or from a monster's projectile to the player).
//
//   gun ray / melee ray      --OnHit / OnHit_Knock (DamagePackage)-->        HitMark (zone)
//   explosion / kick volume  --OnHit_Bomb (int) / OnHit_Bomb_Knock (DamageKnock)--> HitMark
//   HitMark                  --GETDAMAGE / GETDAMAGE_Knock (DamagePackage)-->  the monster
//   HitMark                  --GETDAMAGE_BOMB (int) / GETDAMAGE_BOMB_KNOCK (DamageKnock)-->
//   BulletCS, Bombdam_Rocket --Hit / Hit_Knock (int), required-->            the object hit
//   BulletCS                 --SetUI (int), required-->                      damage number
//   a monster                --GetDamageInt (int)-->                         Bim_Script
//   Bim_Script, GroundDie    --damaged (int)-->                              the player
//
// A receiver's parameter must have exactly these types (int stays int): a package travels
// by value, knocking volume hits as DamageKnock {damage, knock power}.
#include <array>
#include <string>

#include "engine/core/Hash.h"
#include "engine/core/Math.h"

struct DamagePackage {
    float Damage = 0;          // receivers drop the fraction
    engine::Vec3 Position{};   // world position of the hit
    engine::Vec3 Direction{};  // the camera ray's direction
    engine::Vec3 Normal{};     // surface normal; the hit effect faces along it
    std::string type;          // "body", "head" or "scene"
    int KnockPower_dp = 0;     // knock-back of knocking hits, else 0
};

// {damage, knock power} of a knocking volume hit.
using DamageKnock = std::array<int, 2>;

// The package's `type` values.
inline constexpr const char* kTypeBody = "body";
inline constexpr const char* kTypeHead = "head";
inline constexpr const char* kTypeScene = "scene";

// Collider tags of the damage road.
inline constexpr const char* kTagEnemy = "Enemy";          // a monster's body zone
inline constexpr const char* kTagEnemyHead = "EnemyHead";  // a monster's head zone
inline constexpr const char* kTagBuilding = "Building";    // scenery
inline constexpr const char* kTagFriend = "Friend";        // a friendly target
inline constexpr const char* kTagPlayer = "Player";

// To hit zones (HitMark).
inline constexpr engine::Msg kOnHit{"OnHit"};                        // DamagePackage
inline constexpr engine::Msg kOnHit_Knock{"OnHit_Knock"};            // DamagePackage
inline constexpr engine::Msg kOnHit_Bomb{"OnHit_Bomb"};              // int
inline constexpr engine::Msg kOnHit_Bomb_Knock{"OnHit_Bomb_Knock"};  // DamageKnock
// From hit zones to their monster.
inline constexpr engine::Msg kGETDAMAGE{"GETDAMAGE"};                        // DamagePackage
inline constexpr engine::Msg kGETDAMAGE_Knock{"GETDAMAGE_Knock"};            // DamagePackage
inline constexpr engine::Msg kGETDAMAGE_BOMB{"GETDAMAGE_BOMB"};              // int
inline constexpr engine::Msg kGETDAMAGE_BOMB_KNOCK{"GETDAMAGE_BOMB_KNOCK"};  // DamageKnock
// Collision bullets and rocket blasts, to whatever they hit (only the boss takes them).
inline constexpr engine::Msg kHit{"Hit"};              // int
inline constexpr engine::Msg kHit_Knock{"Hit_Knock"};  // int
// To a floating damage number.
inline constexpr engine::Msg kSetUI{"SetUI"};  // int
// Monster projectiles.
inline constexpr engine::Msg kGetDamageInt{"GetDamageInt"};  // int, to Bim_Script
inline constexpr engine::Msg kdamaged{"damaged"};            // int, to the player
