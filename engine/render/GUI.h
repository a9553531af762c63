#pragma once
// Immediate-mode pictures over the game, drawn from OnGUI (the scope picture): each call
// adds a textured rectangle to this frame's list, which the renderer draws over the 3D
// scene and under the UI widgets (so the controls stay usable). Rectangles are in screen
// pixels measured from the TOP-left corner, as the overlay's layout is written.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ScaleMode : std::uint8_t {
    StretchToFill,  // the picture fills the rectangle, distorted if need be
    ScaleAndCrop,   // covers the rectangle keeping its aspect; what overflows is cut off
    ScaleToFit,     // fits inside the rectangle keeping its aspect, centred
};

struct GUIDraw {
    Rect screen;  // pixels, from the top-left corner
    Vec4 uv;      // u0, v0, u1, v1 of the picture (v from its top)
    Texture texture;
    Color color;
};

class GUI {
public:
    static inline Color color{1, 1, 1, 1};  // tints what is drawn next

    static void DrawTexture(Rect position, const Texture& texture,
                            ScaleMode mode = ScaleMode::StretchToFill);

    // This frame's pictures, in call order. The renderer clears the list before the
    // OnGUI pass.
    static const std::vector<GUIDraw>& Frame();
    static void BeginFrame();
};

}  // namespace engine
