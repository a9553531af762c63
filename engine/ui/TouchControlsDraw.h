#pragma once
// Draws the shown touch controllers of a world (stick bases and knobs, zone icons) into the
// UI draw list, under every widget, faded by each controller's alpha.
#include "engine/core/World.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

void DrawTouchControls(World& world, UIDrawList& list);

}  // namespace engine
