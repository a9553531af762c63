#pragma once
// Where a world point shows in the UI's reference space: for info bubbles, names and health
// bars that follow a monster. Lives with the camera (render sits above the UI, so it may know
// both); the widgets themselves never see cameras.
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {

struct UIPoint {
    Vec2 position{0, 0};  // UI reference units (UIScreen), from the window's top-left, y DOWN
    float distance = 0;   // in front of the camera along its forward axis, units (> 0)
};

// The point as the camera sees it, or nullopt when it is level with or behind the camera
// (nothing to draw there). A point in front but off the sides comes back outside the screen's
// reference rectangle (UIScreen::SizeInUnits), for the caller to clamp or hide.
std::optional<UIPoint> WorldToUIPoint(const Camera& camera, Vec3 worldPoint);

}  // namespace engine
