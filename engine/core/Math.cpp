#include "engine/core/Math.h"

#include <cmath>

namespace engine {
namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Quat EulerToQuat(Vec3 e) {
    const Quat qx = glm::angleAxis(glm::radians(e.x), Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(glm::radians(e.y), Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(glm::radians(e.z), Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 QuatToEuler(Quat q) {
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its entries.
    const Mat4 m = glm::mat4_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float sinPitch = -m[2][1];
    float pitch, yaw, roll;
    if (std::fabs(sinPitch) > 0.99999f) {  // looking straight up or down: fold roll into yaw
        pitch = std::copysign(glm::half_pi<float>(), sinPitch);
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    } else {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return kIdentityQuat;
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vec3(0, 0, -1), f);  // forward parallel to up
    if (glm::dot(r, r) < 1e-12f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(basis));
}

}  // namespace engine
