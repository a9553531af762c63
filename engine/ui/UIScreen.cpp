/*
 * Converts between window pixels and reference units with one uniform scale: a 1920 x 720 window
 * gives min(1.5, 1) = 1, so 1920 x 720 units. Window sides below 1 count as 1, which keeps the
 * scale above zero.
 */
#include "engine/ui/UIScreen.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine {

float UIScreen::Scale() {
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    return std::min(w / kReferenceWidth, h / kReferenceHeight);
}

Vec2 UIScreen::SizeInUnits() {
    return Vec2(std::max(1, Screen::width()), std::max(1, Screen::height())) / Scale();
}

UIRect UIScreen::UnitsToPixels(const UIRect& r) {
    const float s = Scale();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

}  // namespace engine
