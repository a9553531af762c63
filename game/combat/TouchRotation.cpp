/*
 * Turns a horizontal drag into a spin: a press records the pointer's x, and while it is held each
 * frame turns the model by the travel since the frame before, then moves the reference on.
 */
#include "game/combat/TouchRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Touches.h"
#include "engine/core/Transform.h"

namespace {
// The finger that holds the screen, else the mouse.
float PointerX() {
    const engine::Touch* t = engine::Touches::Primary();
    return t ? t->position.x : engine::Touches::Pointer().x;
}
}  // namespace

void TouchRotation::TouchDown() {
    Touching = true;
    StartXPos = PointerX();
}

void TouchRotation::TouchUp() { Touching = false; }

void TouchRotation::Update() {
    if (!Touching) return;
    const float x = PointerX();
    PosDif = StartXPos - x;
    if (Playerob)
        Playerob->transform().Rotate({0, PosDif * MoveSpeed * engine::Time::deltaTime, 0});
    // Without this step the travel would be measured from the press point, and a finger held still
    // would go on turning the model.
    StartXPos = x;
}

void TouchRotation::Describe(engine::TypeBuilder<TouchRotation>& t) {
    t.Field("Touching", &TouchRotation::Touching);
    t.Field("Playerob", &TouchRotation::Playerob);
    t.Field("MoveSpeed", &TouchRotation::MoveSpeed);
    t.Message("TouchDown", &TouchRotation::TouchDown);
    t.Message("TouchUp", &TouchRotation::TouchUp);
    t.Message("OnPress", &TouchRotation::OnPress);
}
