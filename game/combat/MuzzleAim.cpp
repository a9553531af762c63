/*
 * Once a frame, after the regular updates, picks a point on the view's centre ray and turns the
 * muzzle from its own position to face it.
 */
#include "game/combat/MuzzleAim.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"

void MuzzleAim::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Ray view = camera->ViewportPointToRay(engine::Vec3(0.5f, 0.5f, 0));
    float distance = range;
    if (auto hit = engine::Physics::Raycast(view.origin, view.direction, range,
                                            engine::LayerMask::kShootable))
        distance = hit->distance;
    // Distance counts from the camera: with the defaults a hit at 0.5 is aimed at 2 units out, a
    // miss at 100.
    const engine::Vec3 target = view.origin + view.direction * std::max(distance, nearest);
    const engine::Vec3 toTarget = target - transform().position();
    // A vector this short gives no usable direction, so the old rotation stays.
    if (glm::length(toTarget) < 1e-4f) return;
    transform().SetRotation(
        engine::LookRotation(glm::normalize(toTarget), camera->transform().up()));
}

void MuzzleAim::Describe(engine::TypeBuilder<MuzzleAim>& t) {
    t.Field("range", &MuzzleAim::range);
    t.Field("nearest", &MuzzleAim::nearest);
}
