/*
 * Does the camera's projection maths in both directions: matrices for drawing, and conversions
 * between screen, viewport and world points. The screen functions remap pixels through pixelRect
 * and leave the rest to the viewport ones, which work from the field of view and the transform
 * instead of inverting matrices. Awake enters the camera in a shared registry, which main()
 * searches, and the destructor takes it out. No result is cached, so a changed field, transform or
 * screen size counts from the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderInstances.h"

namespace engine {

namespace {

// A viewport point closer than this to the camera plane is treated as this far away, so
// the projection never divides by zero.
constexpr float kMinViewDepth = 1e-6f;

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("rect", &Camera::rect);
    t.Field("depth", &Camera::depth);
    t.Field("cullingMask", &Camera::cullingMask);
}

// Leaving here rather than on disabling keeps a disabled camera registered, which is why main()
// tests `enabled` itself. It also runs for a camera whose Awake never came.
Camera::~Camera() { RenderInstances<Camera>::Leave(this); }

void Camera::Awake() { RenderInstances<Camera>::Join(this); }

// Searches afresh on each call; if several cameras qualify, the registry's order decides.
Camera* Camera::main() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (Camera* c : RenderInstances<Camera>::In(*world))
        if (c->enabled && c->sceneObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

bool Camera::Draws(const SceneObject& object) const { return cullingMask.Contains(object.layer); }

// The Vec4's z and w are the width and height: (0.5, 0, 0.5, 1) on a 1280 x 720 screen gives (640,
// 0, 640, 720).
Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

// Stored as fractions of the present screen, so after a resize the camera keeps its share of the
// screen, not these pixels. The screen size must not be zero.
void Camera::SetPixelRect(Rect pixels) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    rect = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A rectangle without height counts as square, avoiding a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Undoes the position first, then the rotation. The object's scale is left out, so it does not
// distort the picture.
Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Quat inverseRotation = glm::inverse(t.rotation());
    return glm::mat4_cast(inverseRotation) * glm::translate(Mat4(1.0f), -t.position());
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_ZO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Mat4 Camera::ProjectionMatrixGL() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

// With a 90 degree field of view and aspect 1, viewport (1, 0.5) gives local (1, 0, 1). Because
// local.z is 1, scaling by nearClipPlane puts the origin exactly on the near plane.
Ray Camera::ViewportPointToRay(Vec3 viewportPoint) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // The direction in camera space that reaches depth 1 through the viewport point.
    const Vec3 local((viewportPoint.x * 2 - 1) * tanHalf * aspect(),
                     (viewportPoint.y * 2 - 1) * tanHalf, 1.0f);
    const Transform& t = transform();
    const Quat rotation = t.rotation();
    return {t.position() + rotation * (local * nearClipPlane), glm::normalize(rotation * local)};
}

Ray Camera::ScreenPointToRay(Vec3 screenPoint) const {
    const Rect r = pixelRect();
    return ViewportPointToRay(
        {(screenPoint.x - r.x) / r.width, (screenPoint.y - r.y) / r.height, 0.0f});
}

// With a 90 degree field of view and aspect 1, a point at (5, 0, 10) in camera space gives x =
// (0.5 + 1) / 2 = 0.75. Behind the camera z is negative and x and y come out mirrored, so check z
// before using them.
Vec3 Camera::WorldToViewportPoint(Vec3 worldPoint) const {
    const Transform& t = transform();
    const Vec3 local = glm::inverse(t.rotation()) * (worldPoint - t.position());
    float z = local.z;
    // Keeps the sign, so a point just behind the camera stays behind. The returned z is the
    // unclamped distance.
    if (std::fabs(z) < kMinViewDepth) z = z < 0 ? -kMinViewDepth : kMinViewDepth;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    return {(local.x / (z * tanHalf * aspect()) + 1) * 0.5f, (local.y / (z * tanHalf) + 1) * 0.5f,
            local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const Vec3 v = WorldToViewportPoint(worldPoint);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

// Multiplies by the depth that WorldToViewportPoint divided by: x = 0.75 at depth 10 leads back to
// 5 in its example. Depth 0 gives the camera's own position.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewportPoint) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local((viewportPoint.x * 2 - 1) * tanHalf * aspect() * viewportPoint.z,
                     (viewportPoint.y * 2 - 1) * tanHalf * viewportPoint.z, viewportPoint.z);
    return transform().position() + transform().rotation() * local;
}

// Unlike ScreenPointToRay, this passes z on, as the distance in front of the camera.
Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    const Rect r = pixelRect();
    return ViewportToWorldPoint(
        {(screenPoint.x - r.x) / r.width, (screenPoint.y - r.y) / r.height, screenPoint.z});
}

}  // namespace engine
