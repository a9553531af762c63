/*
 * Burns objects away in two steps: ApplyDissolve puts the shader and its parameters on the
 * renderers once, then Advance lowers the slice each frame and writes the resulting power. The
 * components differ in what sets `dissolve` (a call or a delay, a touch, the first frame) and in
 * the power at which their Update stops. DissolveOnSceneLoad skips the first step, so its
 * renderers must already carry a dissolve material.
 */
#include "game/combat/feedback/Dissolve.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace {

// A null object gives an empty list, so the loops over it simply do nothing.
std::vector<engine::MeshRenderer*> RenderersOf(engine::SceneObject* object) {
    if (!object) return {};
    return object->GetComponentsInChildren<engine::MeshRenderer>(true);
}

// Puts the dissolve shader with its edge and pattern on every renderer of `object`.
void ApplyDissolve(engine::SceneObject* object, const engine::Shader& shader,
                   const engine::Texture& pattern, engine::Color edge, engine::Vec2 offset) {
    for (engine::MeshRenderer* r : RenderersOf(object)) {
        r->material.shader = shader;
        r->material.SetColor(kDissolveEmissionColor, edge);
        r->material.SetFloat(kDissolveEmissionThickness, kDissolveEdgeThickness);
        r->material.SetTexture(kDissolveTex, pattern);
        // All renderers of the object share one offset; callers draw it at random so that two
        // burns rarely show the same pattern.
        r->material.SetTextureOffset(kDissolveTex, offset);
    }
}

// Lowers the level by one frame and writes it; returns the power the first renderer reads.
float Advance(engine::SceneObject* object, float& sliceAmount, float speed) {
    // The slice is the caller's own field, so progress lasts between frames. At speed 0.1 it
    // stands at -0.5 after 5 s, which gives a power of about 0.26.
    sliceAmount -= engine::Time::deltaTime * speed;
    const float power = DissolvePowerOf(sliceAmount);
    std::vector<engine::MeshRenderer*> renderers = RenderersOf(object);
    for (engine::MeshRenderer* r : renderers) r->material.SetFloat(kDissolvePower, power);
    // Without renderers the computed power is returned, so the caller still reaches its stopping
    // point.
    return renderers.empty() ? power : renderers.front()->material.GetFloat(kDissolvePower);
}

}  // namespace

// --- DissolveOnClick ---

void DissolveOnClick::Start() {
    if (StartDis) StartRoutine("WaitDesTime");
}

engine::Routine DissolveOnClick::WaitDesTime() {
    co_await engine::Seconds(1.5f);
    Die_Shader();
}

// Begins the burn at once. The slice is not reset, so a call during a burn keeps the progress and
// only shifts the pattern.
void DissolveOnClick::Die_Shader() {
    const float x = engine::Random::Range(1.0f, 10.0f);
    const float y = engine::Random::Range(1.0f, 10.0f);
    engine::SceneObject* target = renob ? renob.Get() : &sceneObject();
    ApplyDissolve(target, dissolveShader, dissolvePattern, dissolveEmissionColor, {x, y});
    dissolve = true;
}

void DissolveOnClick::Update() {
    if (!dissolve) return;
    engine::SceneObject* target = renob ? renob.Get() : &sceneObject();
    // Ends the per-frame work once the power is practically 0; the last power written stays on the
    // materials.
    if (Advance(target, sliceAmount, dissolveSpeed) < 0.001f) dissolve = false;
}

void DissolveOnClick::Describe(engine::TypeBuilder<DissolveOnClick>& t) {
    t.Field("StartDis", &DissolveOnClick::StartDis);
    t.Field("dissolveShader", &DissolveOnClick::dissolveShader);
    t.Field("dissolvePattern", &DissolveOnClick::dissolvePattern);
    t.Field("dissolveEmissionColor", &DissolveOnClick::dissolveEmissionColor);
    t.Field("dissolveSpeed", &DissolveOnClick::dissolveSpeed);
    t.Field("sliceAmount", &DissolveOnClick::sliceAmount);
    t.Field("renob", &DissolveOnClick::renob);
    t.Message("Die_Shader", &DissolveOnClick::Die_Shader);
    t.Routine("WaitDesTime", &DissolveOnClick::WaitDesTime);
}

// --- DissolveOnCollision ---

void DissolveOnCollision::OnTriggerEnter(engine::Collider& other) {
    // Only the first accepted touch counts; later ones cannot replace the object being burned.
    if (collided) return;
    engine::SceneObject& touched = other.sceneObject();
    if (checkForTag) {
        // Leaves `collided` false, so a later touch with the right tag can still start the burn.
        if (!touched.CompareTag(objectTag)) return;
        collidedObject = &touched;
        collided = true;
        // Hides this object but keeps it in the scene, because its Update has to drive the burn on
        // the other one.
        for (engine::MeshRenderer* r : sceneObject().GetComponents<engine::MeshRenderer>())
            r->enabled = false;
        touched.tag = "Untagged";  // it cannot start a second dissolve
        if (auto* own = GetComponent<engine::Collider>()) own->enabled = false;
        return;
    }
    // Without the tag check this object stays visible and its collider stays on until the burn
    // ends.
    collidedObject = &touched;
    collided = true;
}

void DissolveOnCollision::Update() {
    if (!collided) return;
    engine::SceneObject* touched = collidedObject.Get();
    if (!touched) return;
    // The shader is set up once, on the first Update after the touch; repeating it would draw a
    // new pattern offset each frame.
    if (!dissolve) {
        ApplyDissolve(touched, dissolveShader, dissolvePattern, dissolveEmissionColor,
                      {engine::Random::Range(1.0f, 10.0f), engine::Random::Range(1.0f, 10.0f)});
        dissolve = true;
    }
    // Runs a little past 0: at the default speed from slice 0, the power reaches -0.1 after about
    // 9.6 s. The burned object then stays without its collider, and this one is destroyed.
    if (Advance(touched, sliceAmount, dissolveSpeed) < -0.1f) {
        if (auto* c = touched->GetComponent<engine::Collider>()) c->enabled = false;
        engine::Destroy(&sceneObject());
    }
}

void DissolveOnCollision::Describe(engine::TypeBuilder<DissolveOnCollision>& t) {
    t.Field("dissolveShader", &DissolveOnCollision::dissolveShader);
    t.Field("dissolvePattern", &DissolveOnCollision::dissolvePattern);
    t.Field("dissolveEmissionColor", &DissolveOnCollision::dissolveEmissionColor);
    t.Field("dissolveSpeed", &DissolveOnCollision::dissolveSpeed);
    t.Field("checkForTag", &DissolveOnCollision::checkForTag);
    t.Field("objectTag", &DissolveOnCollision::objectTag);
    t.Field("sliceAmount", &DissolveOnCollision::sliceAmount);
}

// --- DissolveOnSceneLoad ---

void DissolveOnSceneLoad::Start() { dissolve = true; }

void DissolveOnSceneLoad::Update() {
    if (!dissolve) return;
    // Stops far below 0: from slice 0 at the default speed, the power gets to -0.5 after about
    // 14.7 s.
    if (Advance(&sceneObject(), sliceAmount, dissolveSpeed) < -0.5f) dissolve = false;
}

void DissolveOnSceneLoad::Describe(engine::TypeBuilder<DissolveOnSceneLoad>& t) {
    t.Field("dissolveSpeed", &DissolveOnSceneLoad::dissolveSpeed);
    t.Field("sliceAmount", &DissolveOnSceneLoad::sliceAmount);
}
