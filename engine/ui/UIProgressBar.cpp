/*
 * Pushes a 0..1 value into another sprite's fill settings each frame, overwriting the type,
 * direction and amount set on that sprite. A NaN or infinite value shows as empty, and without a
 * foreground nothing happens.
 */
#include "engine/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UIProgressBar::LateUpdate() { Apply(); }

void UIProgressBar::Apply() {
    UISprite* fg = foreground.Get();
    if (!fg) return;
    fg->spriteType = SpriteType::Filled;
    fg->fillDirection = vertical ? FillDirection::Vertical : FillDirection::Horizontal;
    // 0 / 0 (a bar of an empty maximum) shows empty rather than NaN.
    fg->fillAmount = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

void UIProgressBar::Describe(TypeBuilder<UIProgressBar>& t) {
    t.Inherit<UIWidget>();
    t.Field("value", &UIProgressBar::value);
    t.Field("foreground", &UIProgressBar::foreground);
    t.Field("vertical", &UIProgressBar::vertical);
}

}  // namespace engine
