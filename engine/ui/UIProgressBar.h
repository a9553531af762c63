#pragma once
// A bar that shows a value of 0..1 (health, shield, loading): the `foreground` sprite is cut
// to that share of the bar, filling from the left (or from the bottom with `vertical`). The
// foreground is a UISprite of its own, usually a child stretched over the bar; the bar sets
// its fill each frame. Values outside 0..1 are shown clamped; `value` keeps what was set.
#include "engine/core/Handle.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UIProgressBar : public UIWidget {
public:
    float value = 1;           // 0..1
    Ref<UISprite> foreground;  // "@Path:UISprite"; the part that shows the value
    bool vertical = false;     // fill from the bottom instead of from the left

    void LateUpdate() override;  // applies `value` to the foreground
    void Apply();                // the same, now

    static void Describe(TypeBuilder<UIProgressBar>& t);
};

}  // namespace engine
