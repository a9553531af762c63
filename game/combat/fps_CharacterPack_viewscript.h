#pragma once
// The preview screens' orbit camera: it circles `localTarget` at `distance`, turned by
// dragging with the primary pointer button (mode "rote"), zoomed with the secondary button or
// the wheel, or pans `target` (mode "move", unless the target is fixed). Press and release
// of the drag area call Active_Rot and Dis_Rot. Angles in degrees; `y` is the pitch.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class fps_CharacterPack_viewscript : public engine::Component {
public:
    engine::Handle<engine::SceneObject> target;  // what the pan moves
    std::string mode = "rote";                   // "rote", "move" or "zoom"
    float x = 180;                               // yaw, degrees
    float y = 30;                                // pitch, degrees
    float distance = 1;                          // units from localTarget
    float xSpeed = 500;
    float ySpeed = 250;
    float movSpeed = 250;
    float yMinLimit = -90;
    float yMaxLimit = 90;
    float zoomSpeed = 0.5f;
    float zoomWheelBias = 5;
    float zoomMin = 0.1f;  // units
    float zoomMax = 5;     // units
    engine::Handle<engine::SceneObject> curTarget;
    float xBk = 0, yBk = 0, distanceBk = 0;  // the start values Reset returns to
    float movX = 0, movY = 0, wheel = 0;     // this frame's pointer axes and wheel notches
    bool isMouseLocked = false;
    bool isFixTarget = true;
    engine::Handle<engine::SceneObject> localTarget;  // what the camera orbits
    bool isActive = false;
    bool changeFlg = false;  // skip one placement after a new model target

    void Active_Rot() { isActive = true; }
    void Dis_Rot() { isActive = false; }
    void Reset();
    void FixTarget(bool flag);
    void ModelTarget(engine::SceneObject* t);
    void MouseLock(bool flag);
    void CameraRote(float dx, float dy);
    void CameraZoom(float dx, float dy);
    void TargetMove(float dx, float dy);
    static float ClampAngle(float angle, float min, float max);

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<fps_CharacterPack_viewscript>& t);
};
