#include "app/HumanHands.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kLookedAt = 5.0f;  // degrees from a goal that count as there
// degrees down: a hit from nothing in sight is looked for at the feet, where a small monster
// hides below the screen of a level view
constexpr float kHitPitch = 20;

}  // namespace

HumanHands::HumanHands(std::uint64_t seed, HumanProfile profile)
    : profile_(profile), random_(seed ^ 0x9E3779B97F4A7C15ull) {}

bool HumanHands::Draw(float chance) {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < chance;
}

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

bool HumanHands::AnswersWindUp(bool windingUp, float dt) {
    if (!windingUp) {
        windUpFor_ = 0;
        return false;
    }
    const bool before = windUpFor_ >= profile_.reaction;
    windUpFor_ += dt;
    if (windUpFor_ < profile_.reaction) return false;
    if (!before) windUpAnswered_ = Draw(profile_.skillChance);
    return windUpAnswered_;
}

bool HumanHands::Kicks(bool close, float dt) {
    closeFor_ = close ? closeFor_ + dt : 0;
    if (closeFor_ < profile_.reaction) return false;
    closeFor_ = 0;  // the next thought a reaction later
    return Draw(profile_.skillChance);
}

void HumanHands::Look(float& yaw, float& pitch, float targetYaw, float targetPitch,
                      float dt) const {
    // Settle: 95 % of the way in `settle` seconds (three time constants), no faster than the
    // turn rate.
    const float share = 1 - std::exp(-3 * dt / std::max(profile_.settle, 1e-3f));
    const float most = profile_.turnRate * dt;
    yaw += std::clamp((targetYaw - yaw) * share, -most, most);
    pitch += std::clamp((targetPitch - pitch) * share, -most, most);
}

void HumanHands::Turn(float& yaw, float& pitch, float targetYaw, float targetPitch, float distance,
                      engine::Vec3 aimPoint, float dt) {
    if (dt <= 0) return;
    turningToHit_ = false;
    hitFor_ = -1;
    backingFor_ = 0;
    if (haveAimPoint_) {
        const float now = glm::distance(aimPoint, lastAimPoint_) / dt;
        speed_ += (now - speed_) * std::min(1.0f, dt / 0.2f);  // over about 0.2 s
    }
    lastAimPoint_ = aimPoint;
    haveAimPoint_ = true;

    errorAge_ += dt;
    if (errorAge_ >= profile_.errorInterval) {
        errorAge_ = 0;
        // A long sweep of the mouse lands further off than a small correction.
        const float sweep = std::hypot(targetYaw - yaw, targetPitch - pitch);
        const float spread = profile_.baseError + profile_.errorPerUnit * distance +
                             profile_.errorPerSpeed * speed_ + profile_.errorPerTurn * sweep;
        std::normal_distribution<float> normal(0.0f, spread);
        errorYaw_ = normal(random_);
        errorPitch_ = 0.5f * normal(random_);  // a hand strays less up and down
    }
    Look(yaw, pitch, targetYaw + errorYaw_, targetPitch + errorPitch_, dt);
}

void HumanHands::Search(float& yaw, float& pitch, const std::array<float, 4>& arc, float dt) {
    if (dt <= 0) return;
    // A hit brightens the arc; where it came from is read on the frame it lands.
    const float strongest = *std::max_element(arc.begin(), arc.end());
    if (strongest > lastArc_ + 0.05f) {
        hitFor_ = 0;
        hitYaw_ = yaw + std::atan2(arc[1] - arc[3], arc[0] - arc[2]) * kDegrees;
    }
    lastArc_ = strongest;
    if (hitFor_ >= 0) {
        hitFor_ += dt;
        if (hitFor_ >= profile_.reaction) {
            hitFor_ = -1;
            turningToHit_ = true;
            backingFor_ = profile_.backOff;
        }
    }
    backingFor_ = std::max(0.0f, backingFor_ - dt);
    if (turningToHit_ && std::abs(hitYaw_ - yaw) < kLookedAt) turningToHit_ = false;
    if (turningToHit_ || backingFor_ > 0) {
        Look(yaw, pitch, hitYaw_, kHitPitch, dt);
    } else {
        const float from = yaw;
        Look(yaw, pitch, from, 0, dt);  // the view levels out
        yaw = from + std::min(profile_.sweepRate, profile_.turnRate) * dt;
    }
}

}  // namespace app
