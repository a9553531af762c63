/*
 * Converts a widget's laid-out centre to window pixels and feeds a begin and end pair to Touches.
 */
#include "engine/ui/UITap.h"

#include "engine/core/Touches.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UIWidget.h"

namespace engine {

Vec2 TapPoint(const UIWidget& widget) {
    return UIScreen::UnitsToPixels(widget.ScreenRect().center());
}

void Tap(Vec2 pixels, std::int64_t id) {
    Touches::Begin(id, pixels);
    Touches::End(id, pixels);
}

}  // namespace engine
