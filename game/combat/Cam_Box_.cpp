/*
 * Trigger contacts only flip one flag, and Update carries that flag to the camera and its
 * animator; either reference may be unset.
 */
#include "game/combat/Cam_Box_.h"

#include "engine/physics/Collider.h"

void Cam_Box_::Update() {
    // Written each frame, so the two near fields decide the plane, not the camera's own setting.
    if (Cam_Player) Cam_Player->nearClipPlane = Normal ? nearNormal : nearBuilding;
    if (PlayerCam) PlayerCam->SetBool("VIEW", !Normal);
}

void Cam_Box_::OnTriggerEnter(engine::Collider& other) {
    if (other.sceneObject().CompareTag("Building")) Normal = false;
}

void Cam_Box_::OnTriggerExit(engine::Collider& other) {
    if (other.sceneObject().CompareTag("Building")) Normal = true;
}

void Cam_Box_::Describe(engine::TypeBuilder<Cam_Box_>& t) {
    t.Field("Cam_Player", &Cam_Box_::Cam_Player);
    t.Field("Normal", &Cam_Box_::Normal);
    t.Field("PlayerCam", &Cam_Box_::PlayerCam);
    t.Field("nearNormal", &Cam_Box_::nearNormal);
    t.Field("nearBuilding", &Cam_Box_::nearBuilding);
}
