#include "engine/core/SmoothDamp.h"

#include <cmath>

namespace engine {
namespace {

float Dot(float a, float b) { return a * b; }
float Dot(Vec2 a, Vec2 b) { return glm::dot(a, b); }
float Dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }

// One exact step of x'' = -ω²x - 2ωx' (critical damping, ω = 2 / smoothTime), where x is
// the offset from the target; V is float or a glm vector.
template <class V>
V Step(V current, V target, V& velocity, float smoothTime, float maxSpeed, float dt) {
    if (!(smoothTime > 0.0f)) {
        velocity = V(0.0f);
        return target;
    }
    if (!(dt > 0.0f)) return current;
    // A far target is chased as if it were only maxSpeed × smoothTime away.
    V offset = current - target;
    const float maxOffset = maxSpeed * smoothTime;
    const float offsetLength = std::sqrt(Dot(offset, offset));
    if (offsetLength > maxOffset) offset *= maxOffset / offsetLength;
    const V chased = current - offset;

    const float omega = 2.0f / smoothTime;
    const float decay = std::exp(-omega * dt);
    const V drive = velocity + omega * offset;  // x'(0) + ωx(0)
    V result = chased + (offset + drive * dt) * decay;
    velocity = (velocity - omega * drive * dt) * decay;

    // A moving target or a push towards it may carry the value past the target: stop
    // there rather than swing back, as a follow should.
    if (Dot(current - target, result - target) < 0.0f) {
        result = target;
        velocity = V(0.0f);
    }
    return result;
}

}  // namespace

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
    return Step(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& currentVelocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    return Step(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& currentVelocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    return Step(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float DeltaAngle(float current, float target) {
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    return delta;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime,
                      maxSpeed, deltaTime);
}

}  // namespace engine
