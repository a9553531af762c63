#pragma once
// The player's launched projectile (bolts, grenades, rockets): it takes the gun's damage
// when it is made. A direct-hit one (TYPE_THIS 0) damages the monster it touches; an
// explosive one (1) leaves the damage to the explosion its EF_HIT spawns. Either bursts on
// scenery; the player is ignored.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collision.h"

inline constexpr int kBulletDirect = 0;
inline constexpr int kBulletExplosive = 1;

class Player_Bullet : public engine::Component {
public:
    int TYPE_THIS = 0;               // 0 direct hit, 1 explosive
    bool Pentra = false;             // passes through the monsters it hits
    float Des_Time = 5;              // s of life
    int damage = 0;                  // the gun's Damage when made
    engine::Template EF_HIT;         // burst; an explosive's explosion
    engine::Template EF_HIT_NOTDAM;  // puff of a direct hit on a monster

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Describe(engine::TypeBuilder<Player_Bullet>& t);
};

// Sends a launched object off along its forward at a set pace on its first frame (the
// player's bolts, shells and rockets, which have no push of their own).
class Launch_Forward : public engine::Component {
public:
    float launchSpeed = 40;  // units/s

    void Start() override;
    static void Describe(engine::TypeBuilder<Launch_Forward>& t);
};
