/*
 * Independent components that share no state. Three end their object after a time: one adds up the
 * frame times itself, the others hand a delay to Destroy at their start. The rest act every frame,
 * scaling or turning their object or waiting for a click.
 */
#include "game/combat/SmallEffects.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Touches.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/combat/BattleEffects.h"

namespace {
constexpr float kClickRange = 200;        // units
constexpr float kClickParticleLife = 12;  // s
}  // namespace

// Clears the count so that a value stored in the field cannot shorten the life.
void hit::Start() { time_ExpTime = 0; }

void hit::Update() {
    // With a life of 1 s and frames of 0.4 s the count runs 0.4, 0.8, 1.2, and the object goes on
    // the third frame.
    if (time_ExpTime < particle_time) time_ExpTime += engine::Time::deltaTime;
    if (time_ExpTime >= particle_time) engine::Destroy(&sceneObject());
}

void hit::Describe(engine::TypeBuilder<hit>& t) {
    t.Field("time_ExpTime", &hit::time_ExpTime);
    t.Field("particle_time", &hit::particle_time);
}

void Slash::Update() {
    engine::Vec3& scale = transform().localScale;
    // Multiplying by the frame time keeps growth independent of the frame rate: speed 1 adds 0.5
    // in half a second.
    scale.x += speed.x * engine::Time::deltaTime;
    scale.y += speed.y * engine::Time::deltaTime;
    // A negative speed flattens the slash to 0; below that it would flip over and grow again
    // upside down.
    if (scale.y < 0) scale.y = 0;
}

void Slash::Describe(engine::TypeBuilder<Slash>& t) { t.Field("speed", &Slash::speed); }

void Billboard::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vec3 heading = camera->transform().forward();
    // Without its vertical part the heading keeps the object upright however far the camera tilts.
    heading.y = 0;
    if (glm::dot(heading, heading) < 1e-8f) return;  // the camera looks straight up or down
    transform().SetRotation(engine::LookRotation(heading));
}

void Des_Sec::Start() { engine::Destroy(&sceneObject(), TimeDes); }

void Des_Sec::Describe(engine::TypeBuilder<Des_Sec>& t) { t.Field("TimeDes", &Des_Sec::TimeDes); }

void DestroyObject::Start() { engine::Destroy(&sceneObject(), duration); }

void DestroyObject::Describe(engine::TypeBuilder<DestroyObject>& t) {
    t.Field("duration", &DestroyObject::duration);
}

void FireParticles4::Update() {
    if (!engine::Input::GetMouseButtonDown(engine::MouseButton::Left)) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !engine::Touches::PointerKnown()) return;
    // Touches count y down from the top; screen points count it up from the bottom.
    const engine::Vec2 p = engine::Touches::Pointer();
    // On a screen 1080 pixels high, a pointer at y 200 becomes the screen point y 880.
    const engine::Ray ray = camera->ScreenPointToRay(
        engine::Vec3(p.x, static_cast<float>(engine::Screen::height()) - p.y, 0));
    // A ray that meets nothing spawns nothing, and the removal is scheduled only for a copy that
    // was really made.
    if (auto h = engine::Physics::Raycast(ray, kClickRange))
        if (engine::SceneObject* copy = SpawnTemplate(ParticleA, h->point, engine::kIdentityQuat))
            engine::Destroy(copy, kClickParticleLife);
}

void FireParticles4::Describe(engine::TypeBuilder<FireParticles4>& t) {
    t.Field("ParticleA", &FireParticles4::ParticleA);
}
