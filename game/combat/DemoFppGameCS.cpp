/*
 * Runs the battle's touch controls and steps the player. Start hands the controller to the player;
 * each Update then polls input, passes a changed layout to the player's camera, updates the
 * controller and only then calls UpdateChara, so the player reads the controls of the current
 * frame. Pointer capture follows the battle state and is released when the component is disabled.
 */
#include "game/combat/DemoFppGameCS.h"

#include "engine/core/App.h"
#include "game/combat/BattleStatus.h"
#include "game/combat/DemoFppCharaCS.h"

namespace {
constexpr float kControlsFadeIn = 2;  // s
}

void DemoFppGameCS::Start() {
    if (touchCtrl) {
        // Hidden first, so that the fade starts from invisible controls.
        touchCtrl->HideController();
        touchCtrl->ShowController(kControlsFadeIn);
    }
    if (chara) chara->touchCtrl = touchCtrl;
}

void DemoFppGameCS::Update() {
    if (touchCtrl) {
        touchCtrl->PollController();
        if (touchCtrl->LayoutChanged()) {
            if (chara && chara->playerViewCam)
                chara->playerViewCam->SetPixelRect(touchCtrl->GetScreenEmuRect());
            // Acknowledged even without a player or camera to take the new rectangle.
            touchCtrl->LayoutChangeHandled();
        }
        touchCtrl->UpdateController();
    }
    if (!pauseMenuOn && chara) chara->UpdateChara();
    // The mouse belongs to the battle while it runs and to the menus otherwise.
    engine::App::SetPointerCapture(CurrentBattle().GameState == kStateRunning);
}

void DemoFppGameCS::OnGUI() {
    if (chara) chara->DrawGUIBG();
}

void DemoFppGameCS::OnDisable() { engine::App::SetPointerCapture(false); }

void DemoFppGameCS::Describe(engine::TypeBuilder<DemoFppGameCS>& t) {
    t.Field("guiSkin", &DemoFppGameCS::guiSkin);
    t.Field("touchCtrl", &DemoFppGameCS::touchCtrl);
    t.Field("chara", &DemoFppGameCS::chara);
    t.Field("pauseMenuOn", &DemoFppGameCS::pauseMenuOn);
}
