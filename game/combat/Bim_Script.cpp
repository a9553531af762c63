/*
 * Launches a monster's projectile, settles what it does on contact, and hurts a player who enters
 * a damaging volume. Start aims once and pushes once, so this code does not steer the flight
 * afterwards; a contact or the lifetime then ends it. The damage travels as a message to the
 * object hit, and the receiver decides what it costs.
 */
#include "game/combat/Bim_Script.h"

#include "engine/core/Message.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/BattleEffects.h"
#include "game/combat/DamagePackage.h"
#include "game/combat/HitFeedback.h"
#include "game/combat/HitMark.h"

void Bim_Script::Start() {
    if (WithBoom) SpawnTemplate(EF_BOOM, transform().position(), transform().rotation());
    if (auto hitPoint = engine::Find(kPlayerHitPoint))
        transform().LookAt(hitPoint->transform().position(), engine::Vec3(0, 1, 0));
    // Pushed after the turn above, because the force follows the new forward direction.
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->AddForce(speed * transform().forward());
    engine::Destroy(&sceneObject(), lifetime);
}

void Bim_Script::OnTriggerEnter(engine::Collider& other) {
    if (sceneObject().IsDestroyed()) return;  // spent on an earlier contact of this step
    engine::SceneObject& hit = other.sceneObject();
    const engine::Vec3 here = transform().position();
    const engine::Quat facing = transform().rotation();
    if (hit.CompareTag(kTagPlayer)) {
        bool blood = true;
        // A close strike shows blood alone. A ranged hit shows EF_HIT unless Bullet is set, and
        // blood if WithBlood is set, so a Bullet without WithBlood shows neither.
        if (!Close) {
            if (!Bullet) SpawnTemplate(EF_HIT, here, facing);
            blood = WithBlood;
        }
        if (blood) SpawnBattleEffect(BloodEffectIndex(), here, facing);
        // Noted before the message, because damaged() takes the source as its first step to draw
        // the arc.
        DamageArc::NoteSource(here);
        engine::SendMessage(&hit, kdamaged, damage, engine::Delivery::Required);
        engine::Destroy(&sceneObject());
    } else if (hit.CompareTag(kTagBuilding) && !Close) {
        // Bullet is not consulted here: it suppresses the hit effect on the player, not on
        // scenery.
        SpawnTemplate(EF_HIT, here, facing);
        engine::Destroy(&sceneObject());
    }
}

void Bim_Script::Describe(engine::TypeBuilder<Bim_Script>& t) {
    t.Field("target", &Bim_Script::target);
    t.Field("Close", &Bim_Script::Close);
    t.Field("WithBoom", &Bim_Script::WithBoom);
    t.Field("speed", &Bim_Script::speed);
    t.Field("damage", &Bim_Script::damage);
    t.Field("lifetime", &Bim_Script::lifetime);
    t.Field("WithBlood", &Bim_Script::WithBlood);
    t.Field("Bullet", &Bim_Script::Bullet);
    t.Field("EF_HIT", &Bim_Script::EF_HIT);
    t.Field("EF_BOOM", &Bim_Script::EF_BOOM);
    t.Message("GetDamageInt", &Bim_Script::GetDamageInt);
}

void GroundDie::OnTriggerEnter(engine::Collider& other) {
    // The volume stays in place after the hit, so entering it again hurts again.
    if (other.sceneObject().CompareTag(kTagPlayer))
        engine::SendMessage(&other.sceneObject(), kdamaged, Damage_Int);
}

void GroundDie::Describe(engine::TypeBuilder<GroundDie>& t) {
    t.Field("Damage_Int", &GroundDie::Damage_Int);
}
