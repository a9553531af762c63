#include "game/combat/ViewModelCamera.h"

#include "game/combat/DemoFppCharaCS.h"

void ViewModelCamera::LateUpdate() {
    const DemoFppCharaCS* chara = player ? player.Get() : DemoFppCharaCS::instance.Get();
    if (!viewCamera || !chara) return;
    // Off with the view itself too: the end of a battle shows its own camera.
    const engine::Camera* view = chara->playerViewCam.Get();
    viewCamera->enabled = !chara->zoomActive && (!view || view->enabled);
    viewCamera->fieldOfView = chara->normalFov;
    // The touch layout may give the view a rectangle of the screen; the arms keep to it.
    if (view) viewCamera->rect = view->rect;
}

void ViewModelCamera::Describe(engine::TypeBuilder<ViewModelCamera>& t) {
    t.Field("player", &ViewModelCamera::player);
    t.Field("viewCamera", &ViewModelCamera::viewCamera);
}
