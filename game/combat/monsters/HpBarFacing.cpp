#include "game/combat/monsters/HpBarFacing.h"

#include <cmath>

#include "engine/render/Camera.h"

void HpBarFacing::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 from = camera->transform().position();
    const engine::Vec3 at = transform().position();
    const engine::Vec3 away(at.x - from.x, 0, at.z - from.z);
    if (away.x * away.x + away.z * away.z < 1e-6f) return;
    // Its +Z points away from the camera, so its front (-Z side, drawn first) faces it.
    transform().SetRotation(engine::LookRotation(glm::normalize(away)));
}
