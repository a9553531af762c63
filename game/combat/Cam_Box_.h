#pragma once
// A trigger volume around the player camera: while it touches level geometry (tagged
// "Building") the camera's near plane comes in from `nearNormal` to `nearBuilding` and the
// camera animator's bool "VIEW" is on. Out in the open the farther near plane gives the
// depth buffer more precision; by a wall the nearer one keeps the wall from being cut open.
// The defaults are the near planes of a world built to a larger scale; the player's template
// sets them for a camera among metre-sized things.
#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

class Cam_Box_ : public engine::Component {
public:
    engine::Ref<engine::Camera> Cam_Player;
    bool Normal = true;  // no building inside the volume
    engine::Ref<engine::Animator> PlayerCam;
    float nearNormal = 1.5f;    // units; the near plane in the open
    float nearBuilding = 1.0f;  // units; the near plane with a building in the volume

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<Cam_Box_>& t);
};
