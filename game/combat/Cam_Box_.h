#pragma once
// A trigger volume around the player camera: while it touches level geometry (tagged
// "Building") the camera's near plane comes in from 1.5 to 1 and the camera animator's bool
// "VIEW" is on, so walls close to the eye are not cut open.
#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

class Cam_Box_ : public engine::Component {
public:
    engine::Ref<engine::Camera> Cam_Player;
    bool Normal = true;  // no building inside the volume
    engine::Ref<engine::Animator> PlayerCam;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<Cam_Box_>& t);
};
