#pragma once
// A perspective camera: the projection maths that the renderer draws with and that game code
// uses to turn screen points into rays (hitscan from the screen centre) and world points into
// viewport points (labels over monsters). Works headless: nothing here needs a window.
//
// Conventions: the camera looks along its object's +Z with +Y up (left-handed world).
// Screen points are in pixels with (0, 0) at the bottom-left of the screen; viewport points
// are 0..1 across the camera's own rectangle, (0, 0) at its bottom-left, and z is the
// distance in front of the camera along its forward axis (world units).
//
// The screen size is the window's (engine/core/Screen.h).
#include "engine/core/Component.h"
#include "engine/core/LayerSet.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/Reflection.h"
#include "engine/core/Screen.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;  // units in front of the camera
    float farClipPlane = 1000;   // units in front of the camera
    Vec4 rect{0, 0, 1, 1};       // normalised viewport (x, y, width, height) of the screen
    float depth = 0;             // draw order: lower depth draws first
    // The layers whose objects it draws. A camera drawn over another keeps its picture and
    // starts a fresh depth, so one that draws only the first-person arms and weapon with a
    // near plane of its own shows them whole and in front of walls the eye stands against.
    LayerSet cullingMask;

    ~Camera() override;
    void Awake() override;

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();

    bool Draws(const SceneObject& object) const;  // its layer is in `cullingMask`

    // The camera's rectangle in screen pixels; setting it rewrites `rect`.
    Rect pixelRect() const;
    void SetPixelRect(Rect pixels);
    float aspect() const;  // width / height of the pixel rectangle

    // World to camera space (camera at the origin looking along +Z, +Y up).
    Mat4 ViewMatrix() const;
    // Camera space to clip space, depth 0 (near) to 1 (far), the engine's maths convention.
    Mat4 ProjectionMatrix() const;
    // The same projection with OpenGL's default clip depth of -1 (near) to 1 (far).
    Mat4 ProjectionMatrixGL() const;

    // A ray from the near plane through a screen point in pixels (z ignored).
    Ray ScreenPointToRay(Vec3 screenPoint) const;
    Ray ViewportPointToRay(Vec3 viewportPoint) const;
    // x, y in 0..1 across the camera's rectangle; z = distance in front along forward.
    Vec3 WorldToViewportPoint(Vec3 worldPoint) const;
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;  // x, y in pixels; z as above
    // The inverse: a viewport point (x, y in 0..1, z = distance in front) in world space.
    Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;

    static void Describe(TypeBuilder<Camera>& t);
};

}  // namespace engine
