/*
 * Maps a finger position along the widget to a 0..1 value and shows that value through a fill
 * sprite and a thumb. Presses and drags both go through FollowFinger to SetValue, which snaps,
 * stores and notifies; LateUpdate separately brings the look in line with the stored value.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIEvents.h"

namespace engine {

// NaN and infinity become 0. With n steps there are n - 1 gaps: for 5 steps, 0.6 * 4 = 2.4 rounds
// to 2, giving 0.5.
float UISlider::Snap(float v) const {
    v = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
    if (numberOfSteps >= 2) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void UISlider::SetValue(float v, bool force) {
    v = Snap(v);
    // The snapped value is compared, so dragging within one step calls nothing. The new value is
    // stored before the handlers run.
    if (v == value && !force) return;
    value = v;
    InvokeAll(onChange);
}

void UISlider::FollowFinger() {
    const UIRect r = ScreenRect();
    const Vec2 p = UIEvents::Point();
    // y runs down, so a vertical slider measures up from its bottom edge. The minimum of 1 avoids
    // dividing by zero on a collapsed rectangle.
    const float v = vertical ? (r.bottom() - p.y) / std::max(1.0f, r.height)
                             : (p.x - r.x) / std::max(1.0f, r.width);
    SetValue(v);
}

void UISlider::OnPress(bool down) {
    if (down) FollowFinger();
}

void UISlider::OnDrag(Vec2 /*delta*/) { FollowFinger(); }

void UISlider::LateUpdate() {
    // A value written directly is snapped for display only; the field keeps what was written.
    const float v = Snap(value);
    if (UISprite* fg = foreground.Get()) {
        fg->spriteType = SpriteType::Filled;
        fg->fillDirection = vertical ? FillDirection::Vertical : FillDirection::Horizontal;
        fg->fillAmount = v;
    }
    if (UIWidget* t = thumb.Get()) {
        // The thumb sits on the slider's own rectangle: anchored at the value's point.
        t->anchor = vertical ? Vec2(0.5f, 1 - v) : Vec2(v, 0.5f);
        t->pivot = {0.5f, 0.5f};
    }
}

void UISlider::Describe(TypeBuilder<UISlider>& t) {
    t.Inherit<UIWidget>();
    t.Field("value", &UISlider::value);
    t.Field("numberOfSteps", &UISlider::numberOfSteps);
    t.Field("vertical", &UISlider::vertical);
    t.Field("foreground", &UISlider::foreground);
    t.Field("thumb", &UISlider::thumb);
    t.Field("onChange", &UISlider::onChange);
    t.Message("OnPress", &UISlider::OnPress);
    t.Message("OnDrag", &UISlider::OnDrag);
}

}  // namespace engine
