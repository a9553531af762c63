#pragma once
// Pressing the screen as a player does, for tools and tests: a finger's tap on the middle of a
// widget where the screen draws it, through the real input path (the touch reports the window
// makes), so a button that is hidden, off the screen or covered by another widget fails as it
// would fail a player.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class UIWidget;

// The middle of the widget as laid out now, in window pixels.
Vec2 TapPoint(const UIWidget& widget);

// A finger `id` that goes down and comes up at `pixels` (window pixels, y down) before the next
// frame, which sees it as one click.
void Tap(Vec2 pixels, std::int64_t id = 1);

}  // namespace engine
