/*
 * Three bullet components share helpers for the contact point, ageing and switching off. BulletCS
 * takes its damage from the current weapon as it awakens, and on an enemy it varies that amount,
 * shows it as a number and sends it as a hit. A spent BulletCS or BulletCS_Rocket stays in the
 * scene, inert, until FixedUpdate ages it out, while BulletCS1 is destroyed at its first contact.
 */
#include "game/combat/CollisionBullets.h"

#include "engine/core/Message.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/combat/BattleEffects.h"
#include "game/combat/DamagePackage.h"
#include "game/combat/Game_Script.h"

namespace {
const engine::Vec3 kNumberAbove{0, 2, 0};  // the damage number floats this far above the hit

// A collision may list no contacts; the fallback keeps front() from reading an empty list.
engine::Vec3 FirstContact(const engine::Collision& c, engine::Vec3 fallback) {
    return c.contacts.empty() ? fallback : c.contacts.front().point;
}

// Collider off, visible child hidden, body kinematic: the bullet stays until its lifetime ends.
void EndOf(engine::Ref<engine::Collider>& collider, engine::Handle<engine::SceneObject>& visible,
           engine::Ref<engine::Rigidbody>& body) {
    // With its collider left on, a spent bullet could go on striking things while it waits for its
    // lifetime to end. Each of the three references is optional.
    if (auto* c = collider.Get()) c->enabled = false;
    if (auto* v = visible.Get()) v->SetActive(false);
    if (auto* b = body.Get()) b->isKinematic = true;
}

// Adds one step to the age and returns true once it has asked for destruction. The limit itself
// still passes: at a maximum of 3, an age of exactly 3 lives on until the next step.
bool Aged(engine::Component& self, float& lifetime, float maxLifetime) {
    lifetime += engine::Time::deltaTime;
    if (lifetime <= maxLifetime) return false;
    engine::Destroy(&self.sceneObject());
    return true;
}
}  // namespace

// Gives 0 when no battle runs or the weapon slot is out of range, so DAMAGE is never indexed
// outside its slots.
int BulletDamageNow(float addedDamage) {
    const auto* battle = Game_Script::Current();
    if (!battle) return 0;
    const int s = battle->State_Weapon;
    if (s < 0 || s >= kWeaponSlots) return 0;
    const float d = static_cast<float>(battle->DAMAGE[s]);
    // The bonus is a fraction of the base: 45 with 0.25 gives 56.25, and the cast cuts it to 56.
    return static_cast<int>(d + d * addedDamage);
}

int BulletDamageRoll(int damage) {
    // A tenth, cut to a whole number: damage 57 gives 5. The upper bound of the integer range is
    // left out, so the roll runs from -5 to 4. Below 10 the tenth is 0 and there is no spread.
    const int a = static_cast<int>(static_cast<float>(damage) * 0.1f);
    return engine::Random::Range(-a, a);
}

// --- BulletCS ---

void BulletCS::Awake() { Damage = BulletDamageNow(AddedDamage); }

void BulletCS::FixedUpdate() { Aged(*this, lifetime, maxLifetime); }

void BulletCS::EndBullet() { EndOf(bulletcollider, bulletobject, bulletrigidbody); }

// Contacts with any other tag are ignored, and the bullet stays live.
void BulletCS::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Vec3 p = FirstContact(collision, transform().position());
    if (collision.tag() == kTagBuilding) {
        SpawnTemplate(ef_hit_building, p, engine::kIdentityQuat);
        EndBullet();
    } else if (collision.tag() == kTagEnemy) {
        SpawnTemplate(ef_hit, p, transform().rotation());
        // With Rocket_Bool set, the number and the hit message are skipped, but the effect and the
        // switching off still happen.
        if (!Rocket_Bool) {
            // Rolled once and used for both the number and the hit, so the two agree: Damage 50
            // gives 45 to 54.
            const int dealt = Damage + BulletDamageRoll(Damage);
            engine::SceneObject* target = collision.sceneObject;
            const engine::Quat facing =
                target ? target->transform().rotation() : engine::kIdentityQuat;
            // An unset TextDamage costs only the number; the hit below is still sent.
            if (engine::SceneObject* number = SpawnTemplate(TextDamage, p + kNumberAbove, facing))
                engine::SendMessage(number, kSetUI, dealt, engine::Delivery::Required);
            // KnockBullet picks the message, not the amount.
            engine::SendMessage(target, KnockBullet ? kHit_Knock : kHit, dealt,
                                engine::Delivery::Required);
        }
        EndBullet();
    }
}

void BulletCS::Describe(engine::TypeBuilder<BulletCS>& t) {
    t.Field("KnockBullet", &BulletCS::KnockBullet);
    t.Field("AddedDamage", &BulletCS::AddedDamage);
    t.Field("gun", &BulletCS::gun);
    t.Field("TextDamage", &BulletCS::TextDamage);
    t.Field("maxLifetime", &BulletCS::maxLifetime);
    t.Field("lifetime", &BulletCS::lifetime);
    t.Field("ef_hit", &BulletCS::ef_hit);
    t.Field("ef_hit_building", &BulletCS::ef_hit_building);
    t.Field("Damage", &BulletCS::Damage);
    t.Field("bulletcollider", &BulletCS::bulletcollider);
    t.Field("bulletobject", &BulletCS::bulletobject);
    t.Field("bulletrigidbody", &BulletCS::bulletrigidbody);
    t.Field("Rocket_Bool", &BulletCS::Rocket_Bool);
}

// --- BulletCS_Rocket ---

void BulletCS_Rocket::Awake() { Damage = BulletDamageNow(AddedDamage); }

void BulletCS_Rocket::FixedUpdate() { Aged(*this, lifetime, maxLifetime); }

void BulletCS_Rocket::EndBullet() { EndOf(bulletcollider, bulletobject, bulletrigidbody); }

// Sends neither a hit nor a number; its whole outcome is the effect spawned at the contact point.
void BulletCS_Rocket::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Vec3 p = FirstContact(collision, transform().position());
    if (collision.tag() == kTagBuilding) {
        SpawnTemplate(ef_hit_building, p, engine::kIdentityQuat);
        EndBullet();
    } else if (collision.tag() == kTagEnemy) {
        SpawnTemplate(ef_hit, p, transform().rotation());
        EndBullet();
    }
}

void BulletCS_Rocket::Describe(engine::TypeBuilder<BulletCS_Rocket>& t) {
    t.Field("KnockBullet", &BulletCS_Rocket::KnockBullet);
    t.Field("AddedDamage", &BulletCS_Rocket::AddedDamage);
    t.Field("gun", &BulletCS_Rocket::gun);
    t.Field("TextDamage", &BulletCS_Rocket::TextDamage);
    t.Field("maxLifetime", &BulletCS_Rocket::maxLifetime);
    t.Field("lifetime", &BulletCS_Rocket::lifetime);
    t.Field("ef_hit", &BulletCS_Rocket::ef_hit);
    t.Field("ef_hit_building", &BulletCS_Rocket::ef_hit_building);
    t.Field("Damage", &BulletCS_Rocket::Damage);
    t.Field("bulletcollider", &BulletCS_Rocket::bulletcollider);
    t.Field("bulletobject", &BulletCS_Rocket::bulletobject);
    t.Field("bulletrigidbody", &BulletCS_Rocket::bulletrigidbody);
}

// --- BulletCS1 ---

void BulletCS1::FixedUpdate() { Aged(*this, lifetime, maxLifetime); }

// Whatever was touched ends this bullet at once, but only a building gets an effect.
void BulletCS1::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.tag() == kTagBuilding)
        SpawnTemplate(ef_hit, FirstContact(collision, transform().position()),
                      transform().rotation());
    engine::Destroy(&sceneObject());
}

void BulletCS1::Describe(engine::TypeBuilder<BulletCS1>& t) {
    t.Field("gun", &BulletCS1::gun);
    t.Field("maxLifetime", &BulletCS1::maxLifetime);
    t.Field("lifetime", &BulletCS1::lifetime);
    t.Field("ef_hit", &BulletCS1::ef_hit);
}
