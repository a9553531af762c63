#pragma once
// A slider: `value` 0..1 set by dragging along the widget on its own object (left to right,
// or bottom to top with `vertical`), shown by a fill sprite cut to the value and a thumb
// placed at it. Every change made by a touch or by SetValue calls `onChange` in order;
// writing `value` directly changes only the look.
#include <vector>

#include "engine/ui/UIHandler.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UISlider : public UIWidget {
public:
    float value = 1;        // 0..1
    int numberOfSteps = 0;  // 0 = continuous; n >= 2 snaps to n evenly spaced values
    bool vertical = false;
    Ref<UISprite> foreground;         // "@Path:UISprite"; cut to the value (optional)
    Ref<UIWidget> thumb;              // "@Path:UIWidget", a child of the slider; moved to the value
    std::vector<UIHandler> onChange;  // called when a touch or SetValue changes the value

    // Clamps (and snaps) `v`, stores it and calls onChange if it changed (or if `force`).
    void SetValue(float v, bool force = false);

    // Messages from the UI's touch handling: the value follows the finger (UIEvents::Point).
    void OnPress(bool down);
    void OnDrag(Vec2 delta);

    UISlider() {
        size = {300, 30};
        raycastTarget = true;
    }
    void LateUpdate() override;  // places the foreground and the thumb
    static void Describe(TypeBuilder<UISlider>& t);

private:
    float Snap(float v) const;
    void FollowFinger();
};

}  // namespace engine
