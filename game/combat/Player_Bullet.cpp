/*
 * A projectile takes its damage and its time limit on creation, gets its velocity on the first
 * frame, and ends by contact or by timeout. On contact the other object's tag is checked first,
 * then the projectile's type.
 */
#include "game/combat/Player_Bullet.h"

#include "engine/core/Message.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/BattleEffects.h"
#include "game/combat/DamagePackage.h"
#include "game/combat/GunCS.h"

void Player_Bullet::Awake() {
    engine::Destroy(&sceneObject(), Des_Time);
    // Copied once, so a weapon change during the flight does not alter this shot; without a gun
    // the field keeps its set value.
    if (auto* gun = GunCS::instance.Get()) damage = gun->Damage;
}

void Player_Bullet::OnCollisionEnter(const engine::Collision& collision) {
    if (sceneObject().IsDestroyed()) return;  // a second contact of the step that ended it
    // A collision without contact points falls back to the projectile's own position.
    const engine::Vec3 p =
        collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    const std::string& tag = collision.tag();
    if (tag == kTagEnemy || tag == kTagEnemyHead) {
        if (TYPE_THIS == kBulletDirect) {
            SpawnTemplate(EF_HIT_NOTDAM, p, transform().rotation());
            // Sent as a volume hit, which HitMark forwards without the head bonus, so head and
            // body count the same here.
            engine::SendMessage(collision.sceneObject, kOnHit_Bomb, damage);
            if (!Pentra) engine::Destroy(&sceneObject());
        } else if (TYPE_THIS == kBulletExplosive) {
            SpawnTemplate(EF_HIT, p, transform().rotation());
            // A penetrating explosive flies on and spawns EF_HIT again at its next monster.
            if (!Pentra) engine::Destroy(&sceneObject());
        }
    } else if (tag == kTagPlayer) {
        // the shooter's own body
    } else if (TYPE_THIS == kBulletDirect || TYPE_THIS == kBulletExplosive) {
        // Pentra is not consulted here: scenery ends penetrating projectiles too.
        SpawnTemplate(EF_HIT, p, engine::kIdentityQuat);
        engine::Destroy(&sceneObject());
    }
}

void Player_Bullet::Describe(engine::TypeBuilder<Player_Bullet>& t) {
    t.Field("TYPE_THIS", &Player_Bullet::TYPE_THIS);
    t.Field("Pentra", &Player_Bullet::Pentra);
    t.Field("Des_Time", &Player_Bullet::Des_Time);
    t.Field("damage", &Player_Bullet::damage);
    t.Field("EF_HIT", &Player_Bullet::EF_HIT);
    t.Field("EF_HIT_NOTDAM", &Player_Bullet::EF_HIT_NOTDAM);
}

void Launch_Forward::Start() {
    // The forward is read once, at this moment, so the object must already have its launch
    // rotation.
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->SetVelocity(transform().forward() * launchSpeed);
}

void Launch_Forward::Describe(engine::TypeBuilder<Launch_Forward>& t) {
    t.Field("launchSpeed", &Launch_Forward::launchSpeed);
}
