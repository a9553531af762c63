#include "game/combat/ViewModelCamera.h"

#include "game/combat/DemoFppCharaCS.h"

void ViewModelCamera::LateUpdate() {
    const DemoFppCharaCS* chara = player ? player.Get() : DemoFppCharaCS::instance.Get();
    if (!viewCamera || !chara) return;
    viewCamera->enabled = !chara->zoomActive;
    viewCamera->fieldOfView = chara->normalFov;
    // The touch layout may give the view a rectangle of the screen; the arms keep to it.
    if (chara->playerViewCam) viewCamera->rect = chara->playerViewCam->rect;
}

void ViewModelCamera::Describe(engine::TypeBuilder<ViewModelCamera>& t) {
    t.Field("player", &ViewModelCamera::player);
    t.Field("viewCamera", &ViewModelCamera::viewCamera);
}
