#pragma once
// Critically damped smoothing: a value follows a (possibly moving) target like a spring
// with exactly enough damping never to oscillate, reaching it in about `smoothTime`.
// The caller keeps the velocity between calls (start it at zero).
//
// Each step solves the spring exactly over `deltaTime` rather than integrating it, so any
// frame time is stable: a long frame lands closer to the target, never past it. A
// `smoothTime` of 0 or less jumps to the target at once with no velocity left over.
// `maxSpeed` caps how far from the target the spring may be pulled in one step
// (maxSpeed × smoothTime), so a far target is approached at no more than about that speed.
#include <limits>

#include "engine/core/Math.h"

namespace engine {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& currentVelocity, float smoothTime, float maxSpeed,
                float deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& currentVelocity, float smoothTime, float maxSpeed,
                float deltaTime);

// The signed shortest turn from `current` to `target`, in degrees within (-180, 180].
float DeltaAngle(float current, float target);
// SmoothDamp for angles in degrees: takes the short way round; the result is not wrapped
// (it stays near `current`).
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime);

}  // namespace engine
