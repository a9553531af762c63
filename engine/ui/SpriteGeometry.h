#pragma once
// The triangles of one atlas frame in a pixel rectangle: stretched, nine-sliced or cut to a
// fill (horizontal from the left, vertical from the bottom, radial clockwise from twelve
// o'clock). Used by UISprite, progress bars and the touch controls.
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISprite.h"

namespace engine {

struct SpriteLook {
    SpriteType type = SpriteType::Simple;
    FillDirection fillDirection = FillDirection::Radial360;
    float fillAmount = 1;  // clamped to 0..1
    bool invert = false;
    float borderScale = 1;  // pixels per atlas pixel of the frame's border (sliced)
};

void AddSprite(UIDrawList& list, const std::shared_ptr<const UIImage>& atlas,
               const AtlasFrame& frame, const UIRect& pixels, Color color, const SpriteLook& look);

// The outline of a radial fill of `rect`: the centre, then the rim points from twelve o'clock
// clockwise (anticlockwise with `invert`) through `fill` of a turn. Empty below 0.001.
std::vector<Vec2> RadialFillPolygon(const UIRect& rect, float fill, bool invert);

}  // namespace engine
