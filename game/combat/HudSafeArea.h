#pragma once
// Keeps the battle HUD's edge widgets clear of a phone's camera cutout. A landscape phone
// wider than 16:9 (2340 x 1080 is 19.5:9) has its cutout at the left or the right edge,
// whichever way it is held, so on such screens this sets the side insets of the stretched
// widget on its object: the screen's extra width beyond the 1280-unit reference, shared by
// the two sides, up to `sideMargin` each. A 16:9 screen keeps the full width.
#include "engine/core/Reflection.h"
#include "engine/ui/UIWidget.h"

class HudSafeArea : public engine::Component {
public:
    float sideMargin = 60;  // reference units at most at each side (90 px at 1080 high)

    void Awake() override { Apply(); }
    void Update() override { Apply(); }  // the window may change size

    // The side inset for a screen `widthUnits` reference units wide.
    static float SideInset(float widthUnits, float sideMargin);

    static void Describe(engine::TypeBuilder<HudSafeArea>& t) {
        t.Field("sideMargin", &HudSafeArea::sideMargin);
    }

private:
    void Apply();
};
