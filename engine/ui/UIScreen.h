#pragma once
// The UI's reference space on the window: the 1280 x 720 reference screen is scaled to fit
// the window (uniformly, by the smaller of the two ratios) and the reference space grows in
// the other direction, so a wider window gives the UI more reference width and widgets
// anchored to the edges stay at the edges. The window size is engine/core/Screen.h's
// (1280 x 720 headless). Units have their origin at the window's top-left and y DOWN.
#include "engine/core/Math.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UIScreen {
public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;

    static float Scale();       // window pixels per reference unit
    static Vec2 SizeInUnits();  // the whole window in reference units
    static UIRect RectInUnits() { return {0, 0, SizeInUnits().x, SizeInUnits().y}; }
    static Vec2 PixelsToUnits(Vec2 pixels) { return pixels / Scale(); }
    static Vec2 UnitsToPixels(Vec2 units) { return units * Scale(); }
    static UIRect UnitsToPixels(const UIRect& r);
};

}  // namespace engine
