#include "app/HumanHands.h"

#include <algorithm>
#include <cmath>

namespace app {

HumanHands::HumanHands(std::uint64_t seed, HumanProfile profile)
    : profile_(profile), random_(seed ^ 0x9E3779B97F4A7C15ull) {}

bool HumanHands::Notice(const engine::SceneObject* target, float dt) {
    if (target == noticed_) return true;
    if (target != candidate_) {
        candidate_ = target;
        seenFor_ = 0;
    }
    seenFor_ += dt;
    if (seenFor_ < profile_.reaction) return false;
    noticed_ = target;
    candidate_ = nullptr;
    haveAimPoint_ = false;
    errorAge_ = 1e9f;  // a new monster, a new error
    windUpFor_ = 0;
    return true;
}

bool HumanHands::WindUpNoticed(bool windingUp, float dt) {
    windUpFor_ = windingUp ? windUpFor_ + dt : 0;
    return windingUp && windUpFor_ >= profile_.reaction;
}

void HumanHands::Turn(float& yaw, float& pitch, float targetYaw, float targetPitch, float distance,
                      engine::Vec3 aimPoint, float dt) {
    if (dt <= 0) return;
    if (haveAimPoint_) {
        const float now = glm::distance(aimPoint, lastAimPoint_) / dt;
        speed_ += (now - speed_) * std::min(1.0f, dt / 0.2f);  // over about 0.2 s
    }
    lastAimPoint_ = aimPoint;
    haveAimPoint_ = true;

    errorAge_ += dt;
    if (errorAge_ >= profile_.errorInterval) {
        errorAge_ = 0;
        const float spread =
            profile_.baseError + profile_.errorPerUnit * distance + profile_.errorPerSpeed * speed_;
        std::normal_distribution<float> normal(0.0f, spread);
        errorYaw_ = normal(random_);
        errorPitch_ = 0.5f * normal(random_);  // a hand strays less up and down
    }

    // Settle: 95 % of the way in `settle` seconds (three time constants), no faster than the
    // turn rate.
    const float share = 1 - std::exp(-3 * dt / std::max(profile_.settle, 1e-3f));
    const float most = profile_.turnRate * dt;
    const float dYaw = std::clamp((targetYaw + errorYaw_ - yaw) * share, -most, most);
    const float dPitch = std::clamp((targetPitch + errorPitch_ - pitch) * share, -most, most);
    yaw += dYaw;
    pitch += dPitch;
}

}  // namespace app
