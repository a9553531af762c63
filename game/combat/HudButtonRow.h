#pragma once
// A row of buttons that closes up around its centre: the active children with a widget stand
// side by side, `spacing` apart, centred in the row, in the order of the object tree. The end
// panels hide some of their buttons (restart and next in the boss raid, next after the last
// stage), and the ones left stay an even, centred row instead of a row with holes.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class HudButtonRow : public engine::Component {
public:
    float spacing = 20;  // reference units between two buttons

    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }  // after the screen's update showed or hid them

    void Arrange();

    static void Describe(engine::TypeBuilder<HudButtonRow>& t) {
        t.Field("spacing", &HudButtonRow::spacing);
    }
};
