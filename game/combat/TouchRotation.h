#pragma once
// Spins a preview model by dragging across it: while a touch holds the area, each frame turns
// `Playerob` about its vertical axis by the pointer's horizontal travel (dragging left turns
// it to positive yaw). The press and release handlers are bound to the touch area; on the
// area's own object the UI's "OnPress" message drives them too.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class TouchRotation : public engine::Component {
public:
    bool Touching = false;
    engine::Handle<engine::SceneObject> Playerob;  // the model to spin
    float MoveSpeed = 10;                          // degrees per pixel per second
    float StartXPos = 0;                           // pixels; the pointer's x last frame
    float PosDif = 0;                              // pixels of travel this frame

    void TouchDown();
    void TouchUp();
    void OnPress(bool down) { down ? TouchDown() : TouchUp(); }
    void Update() override;

    static void Describe(engine::TypeBuilder<TouchRotation>& t);
};
