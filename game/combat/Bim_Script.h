#pragma once
// A monster's projectile and a damaging ground: both hurt the player ("damaged").
//
// Bim_Script flies from its monster towards the player's hit point ("HITPOS"), carries the
// damage its monster gave it (GetDamageInt) and bursts on the player or on scenery. A
// close-range strike (`Close`) is the monster's blow itself: it always shows blood, never
// its hit effect, and passes through scenery.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"

inline constexpr const char* kPlayerHitPoint = "HITPOS";

class Bim_Script : public engine::Component {
public:
    engine::Handle<engine::SceneObject> target;  // unused: the flight aims at "HITPOS"
    bool Close = false;                          // a close-range strike
    bool WithBoom = false;                       // shows EF_BOOM at the launch
    float speed = 500;                           // launch force
    int damage = 0;
    float lifetime = 3;      // s
    bool WithBlood = false;  // a ranged hit that also shows blood
    bool Bullet = false;     // a ranged hit without its EF_HIT on the player
    engine::Template EF_HIT;
    engine::Template EF_BOOM;

    void GetDamageInt(int getdam) { damage = getdam; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<Bim_Script>& t);
};

// A volume that hurts the player when entered (lava, spikes).
class GroundDie : public engine::Component {
public:
    int Damage_Int = 0;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<GroundDie>& t);
};
