/*
 * Projects a world point through a camera, flips it to y-down and converts the pixels to UI units.
 */
#include "engine/render/WorldToUI.h"

#include "engine/core/Screen.h"
#include "engine/ui/UIScreen.h"

namespace engine {

std::optional<UIPoint> WorldToUIPoint(const Camera& camera, Vec3 worldPoint) {
    const Vec3 screen = camera.WorldToScreenPoint(worldPoint);  // pixels, y up from the bottom
    // Written as a negated test so that a NaN depth is rejected too.
    if (!(screen.z > 0)) return std::nullopt;
    const Vec2 topDown(screen.x, static_cast<float>(Screen::height()) - screen.y);
    return UIPoint{UIScreen::PixelsToUnits(topDown), screen.z};
}

}  // namespace engine
