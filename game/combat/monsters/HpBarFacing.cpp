#include "game/combat/monsters/HpBarFacing.h"

#include <cmath>

#include "engine/render/Camera.h"

void HpBarFacing::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform& t = transform();
    if (!restPosition_) restPosition_ = t.localPosition;
    t.localPosition = *restPosition_;

    const engine::Vec3 from = camera->transform().position();
    const engine::Vec3 at = t.position();
    const engine::Vec3 away(at.x - from.x, 0, at.z - from.z);
    if (away.x * away.x + away.z * away.z < 1e-6f) return;
    // Its +Z points away from the camera, so its front (-Z side, drawn first) faces it.
    t.SetRotation(engine::LookRotation(glm::normalize(away)));

    // Down the line to the monster's root until the bar is below the top band.
    const engine::Vec3 seen = camera->WorldToViewportPoint(at);
    if (seen.z <= 0 || seen.y <= topBand || !t.parent()) return;
    const engine::Vec3 root = t.parent()->position();
    if (camera->WorldToViewportPoint(root).y > topBand) return;  // all of it is up there
    float low = 0, high = 1;  // shares of the way from the root to the bar's own place
    for (int i = 0; i < 10; ++i) {
        const float mid = (low + high) / 2;
        (camera->WorldToViewportPoint(glm::mix(root, at, mid)).y > topBand ? high : low) = mid;
    }
    t.SetPosition(glm::mix(root, at, low));
}
