/*
 * Turns pointer drags and the wheel into yaw, pitch, distance or a pan, then places the camera on
 * a sphere round `localTarget`. Each LateUpdate reads the input first and places the camera last,
 * so a drag shows in the same frame. Primary drags need Active_Rot and no mouse lock; the
 * secondary button and the wheel zoom without either.
 */
#include "game/combat/fps_CharacterPack_viewscript.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Touches.h"
#include "engine/core/Transform.h"

namespace {

// Pointer travel as an axis: a tenth of the pixels moved this frame, y up.
constexpr float kAxisPerPixel = 0.1f;

bool PrimaryHeld() {
    return engine::Touches::Primary() != nullptr ||
           engine::Input::GetMouseButton(engine::MouseButton::Left);
}

// The primary touch's travel goes before PointerDelta. Pixel y grows downwards, hence the minus:
// 20 pixels right and 10 down give (2, -1).
engine::Vec2 PointerAxes() {
    const engine::Touch* t = engine::Touches::Primary();
    const engine::Vec2 d = t ? t->delta : engine::Touches::PointerDelta();
    return {d.x * kAxisPerPixel, -d.y * kAxisPerPixel};
}

}  // namespace

void fps_CharacterPack_viewscript::Start() {
    xBk = x;
    yBk = y;
    distanceBk = distance;
}

void fps_CharacterPack_viewscript::LateUpdate() {
    const engine::Vec2 axes = PointerAxes();
    wheel = engine::Input::MouseWheel();
    if (isActive) {
        movX = axes.x;
        movY = axes.y;
        if (!isMouseLocked && PrimaryHeld()) {
            if (mode == "move")
                TargetMove(movX, movY);
            else if (mode == "rote")
                CameraRote(movX, movY);
            else if (mode == "zoom")
                CameraZoom(movX, movY);
        }
    }
    if (engine::Input::GetMouseButton(engine::MouseButton::Right)) CameraZoom(movX, movY);
    // A notch of +1 at the default settings changes the distance by 5 * -10 * 0.5 * 0.02 = -0.5
    // units, so the camera comes nearer.
    CameraZoom(wheel * zoomWheelBias, 0);

    if (localTarget) {
        const engine::Vec3 centre = localTarget->transform().position();
        // The offset is turned before the centre is added; the other way round, the turn would
        // swing the centre itself round the world origin.
        const engine::Vec3 position =
            engine::EulerToQuat({y, x, 0}) * engine::Vec3(0, 0, -distance) + centre;
        if (!changeFlg) {
            transform().SetPosition(position);
            transform().LookAt(centre, {0, 1, 0});
        }
    }
    // Cleared even when there is no localTarget, so a skipped placement lasts one frame at most.
    changeFlg = false;
}

// At the default xSpeed a 10-pixel drag is 1 axis unit and turns 500 * 1 * 0.01 = 5 degrees. Only
// the pitch is limited.
void fps_CharacterPack_viewscript::CameraRote(float dx, float dy) {
    x += xSpeed * dx * 0.01f;
    y -= ySpeed * dy * 0.01f;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
}

void fps_CharacterPack_viewscript::CameraZoom(float dx, float dy) {
    distance += (dx + dy) * -10 * zoomSpeed * 0.02f;
    // std::clamp needs zoomMin to be no greater than zoomMax.
    distance = std::clamp(distance, zoomMin, zoomMax);
}

// Moves along the camera's own x and y axes, without depth; the negative factor takes the target
// against the drag.
void fps_CharacterPack_viewscript::TargetMove(float dx, float dy) {
    if (isFixTarget || !target) return;
    const float step = engine::Time::deltaTime * movSpeed * -0.055f;
    const engine::Vec3 move = transform().TransformDirection({step * dx, step * dy, 0});
    target->transform().SetPosition(target->transform().position() + move);
}

// Takes off one full turn at most, then clamps: 370 becomes 10, and 100 stops at a `max` of 90.
float fps_CharacterPack_viewscript::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

// Start must have run first, or the saved values are still 0.
void fps_CharacterPack_viewscript::Reset() {
    distance = distanceBk;
    x = xBk;
    y = yBk;
    isFixTarget = true;
}

// Either flag value puts the target back on the current model, so a pan that is being released
// starts from there.
void fps_CharacterPack_viewscript::FixTarget(bool flag) {
    isFixTarget = flag;
    if (curTarget && target) target->transform().SetPosition(curTarget->transform().position());
}

void fps_CharacterPack_viewscript::ModelTarget(engine::SceneObject* t) {
    curTarget = t;
    changeFlg = true;
}

void fps_CharacterPack_viewscript::MouseLock(bool flag) {
    // Unlocking waits until the drag that locked it has let go.
    if (!flag && PrimaryHeld()) return;
    isMouseLocked = flag;
}

void fps_CharacterPack_viewscript::Describe(engine::TypeBuilder<fps_CharacterPack_viewscript>& t) {
    using C = fps_CharacterPack_viewscript;
    t.Field("target", &C::target);
    t.Field("mode", &C::mode);
    t.Field("x", &C::x);
    t.Field("y", &C::y);
    t.Field("distance", &C::distance);
    t.Field("xSpeed", &C::xSpeed);
    t.Field("ySpeed", &C::ySpeed);
    t.Field("movSpeed", &C::movSpeed);
    t.Field("yMinLimit", &C::yMinLimit);
    t.Field("yMaxLimit", &C::yMaxLimit);
    t.Field("zoomSpeed", &C::zoomSpeed);
    t.Field("zoomWheelBias", &C::zoomWheelBias);
    t.Field("zoomMin", &C::zoomMin);
    t.Field("zoomMax", &C::zoomMax);
    t.Field("curTarget", &C::curTarget);
    t.Field("isMouseLocked", &C::isMouseLocked);
    t.Field("isFixTarget", &C::isFixTarget);
    t.Field("localTarget", &C::localTarget);
    t.Message("Active_Rot", &C::Active_Rot);
    t.Message("Dis_Rot", &C::Dis_Rot);
    t.Message("Reset", &C::Reset);
    t.Message("FixTarget", &C::FixTarget);
    t.Message("MouseLock", &C::MouseLock);
}
