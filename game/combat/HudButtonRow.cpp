/*
 * Lays the row out in two passes: the first gathers the visible widgets and sums their widths, the
 * second places them from the left edge rightwards.
 */
#include "game/combat/HudButtonRow.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIWidget.h"

void HudButtonRow::Arrange() {
    std::vector<engine::UIWidget*> shown;
    float width = 0;
    for (engine::Transform* child : transform().children()) {
        engine::SceneObject& object = child->sceneObject();
        if (!object.activeSelf()) continue;
        auto* widget = object.GetComponent<engine::UIWidget>();
        if (!widget) continue;
        shown.push_back(widget);
        width += widget->size.x;
    }
    // With no widgets, size() - 1 would wrap round to a huge unsigned number.
    if (shown.empty()) return;
    width += spacing * static_cast<float>(shown.size() - 1);
    // Widths 100 and 200 with spacing 20 make 320, so left starts at -160 and the centres land at
    // -110 and 60.
    float left = -width / 2;  // from the row's centre
    for (engine::UIWidget* widget : shown) {
        const float w = widget->size.x;  // a pressed button's shrink moves nothing
        widget->anchor = {0.5f, 0.5f};
        widget->pivot = {0.5f, 0.5f};
        widget->transform().localPosition.x = left + w / 2;
        widget->transform().localPosition.y = 0;
        left += w + spacing;
    }
}
