#pragma once
// Projectiles that do their damage on a collision: the collision bullet BulletCS (hits the
// boss with "Hit" and shows a damage number), the rocket BulletCS_Rocket (its hit effect is
// an explosion that does the damage) and the simple BulletCS1 (a puff on scenery).
//
// Each lives `maxLifetime` seconds, counted at the physics step. A BulletCS that hit
// something ends: its collider off, its visible child hidden, its body kinematic; the object
// itself stays, inert, until its lifetime runs out.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/GunCS.h"

class BulletCS : public engine::Component {
public:
    bool KnockBullet = false;  // sends "Hit_Knock" instead of "Hit"
    float AddedDamage = 0;     // extra damage, as a share of the slot's damage
    engine::Ref<GunCS> gun;
    engine::Template TextDamage;  // the floating damage number
    float maxLifetime = 5;        // s
    float lifetime = 0;           // s
    engine::Template ef_hit;
    engine::Template ef_hit_building;
    int Damage = 0;  // from the slot in hand when the bullet is made
    engine::Ref<engine::Collider> bulletcollider;
    engine::Handle<engine::SceneObject> bulletobject;  // the visible bullet
    engine::Ref<engine::Rigidbody> bulletrigidbody;
    bool Rocket_Bool = false;  // shows no number and sends no damage

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Describe(engine::TypeBuilder<BulletCS>& t);

protected:
    void EndBullet();
};

// A rocket: on a monster only its hit effect (an explosion) appears.
class BulletCS_Rocket : public engine::Component {
public:
    bool KnockBullet = false;
    float AddedDamage = 0;
    engine::Ref<GunCS> gun;
    engine::Template TextDamage;
    float maxLifetime = 5;
    float lifetime = 0;
    engine::Template ef_hit;
    engine::Template ef_hit_building;
    int Damage = 0;
    engine::Ref<engine::Collider> bulletcollider;
    engine::Handle<engine::SceneObject> bulletobject;
    engine::Ref<engine::Rigidbody> bulletrigidbody;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Describe(engine::TypeBuilder<BulletCS_Rocket>& t);

private:
    void EndBullet();
};

// A bullet that puffs on scenery and is gone on any collision.
class BulletCS1 : public engine::Component {
public:
    engine::Ref<GunCS> gun;
    float maxLifetime = 5;
    float lifetime = 0;
    engine::Template ef_hit;

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Describe(engine::TypeBuilder<BulletCS1>& t);
};

// The damage of a collision bullet made now: the slot's damage plus its added share.
int BulletDamageNow(float addedDamage);
// The random part of a collision bullet's hit: from -a to a - 1, a = a tenth of the damage.
int BulletDamageRoll(int damage);
