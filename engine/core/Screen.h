#pragma once
// The window's size in pixels, class-wide: the window host sets it when the window opens or
// changes; headless it stays at the default 1280 x 720. Cameras, the UI's reference space and
// the touch controls all read it, so it lives below all of them.
#include "engine/core/Math.h"

namespace engine {

// A rectangle: origin at the bottom-left, size to the right and up.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const Rect&) const = default;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;  // pixels, headless
    static constexpr int kDefaultHeight = 720;  // pixels, headless

    static void SetSize(int widthPixels, int heightPixels);  // each at least 1
    static int width();                                      // pixels
    static int height();                                     // pixels
};

}  // namespace engine
