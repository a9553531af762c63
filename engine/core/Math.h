#pragma once
// The engine's maths vocabulary (glm). World axes: +X right, +Y up, +Z forward
// (left-handed); angles in degrees at the engine's surface.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in 0..1

inline constexpr Quat kIdentityQuat{1.0f, 0.0f, 0.0f, 0.0f};

// A rotation from Euler angles in degrees, applied roll (Z), then pitch (X), then yaw (Y):
// positive pitch looks down, positive yaw turns right.
Quat EulerToQuat(Vec3 eulerDegrees);
// The inverse of EulerToQuat, each angle in [0, 360).
Vec3 QuatToEuler(Quat q);
// A rotation whose forward (+Z) looks along `forward`, with `up` as the up hint.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

inline Color Rgba(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }

}  // namespace engine
