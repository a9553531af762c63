/*
 * Works out one inset from the screen's current width and writes it to both sides of the widget.
 */
#include "game/combat/HudSafeArea.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIScreen.h"

float HudSafeArea::SideInset(float widthUnits, float sideMargin) {
    // At 1560 units the extra is 140 a side, cut to 60 by the default margin; at 1340 it is 30.
    const float extra = (widthUnits - engine::UIScreen::kReferenceWidth) / 2;
    return std::clamp(extra, 0.0f, std::max(0.0f, sideMargin));
}

void HudSafeArea::Apply() {
    engine::UIWidget* widget = sceneObject().GetComponent<engine::UIWidget>();
    if (!widget) return;
    const float inset = SideInset(engine::UIScreen::SizeInUnits().x, sideMargin);
    widget->insets.x = inset;  // left
    widget->insets.z = inset;  // right
}
