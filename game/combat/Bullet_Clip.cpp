/*
 * Throws a shell out with two equal pushes along its own right and up axes, or leaves it alone
 * when no body is linked.
 */
#include "game/combat/Bullet_Clip.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void Bullet_Clip::Start() {
    auto* body = Rig.Get();
    if (!body) return;
    const float a = static_cast<float>(engine::Random::Range(45, 80));
    body->AddForce(transform().right() * a);
    body->AddForce(transform().up() * a);
}

void Bullet_Clip::Describe(engine::TypeBuilder<Bullet_Clip>& t) {
    t.Field("Rig", &Bullet_Clip::Rig);
}
