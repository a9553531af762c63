/*
 * Turns each DrawTexture call into a screen rectangle and a part of the picture, and appends it to
 * one shared list. The tint is copied at the call, so changing it later leaves earlier entries
 * alone. BeginFrame empties the list that Frame returns by reference.
 */
#include "engine/render/GUI.h"

namespace engine {
namespace {

std::vector<GUIDraw>& Draws() {
    static std::vector<GUIDraw> draws;
    return draws;
}

}  // namespace

void GUI::DrawTexture(Rect position, const Texture& texture, ScaleMode mode) {
    if (!texture || position.width <= 0 || position.height <= 0) return;
    GUIDraw d{position, {0, 0, 1, 1}, texture, color};
    const auto image = Textures::Find(texture.name);
    // A picture that is not found or is empty has no aspect to keep, so it is listed as if
    // stretched.
    if (image && !image->empty() && mode != ScaleMode::StretchToFill) {
        const float pictureAspect = static_cast<float>(image->width) / image->height;
        const float rectAspect = position.width / position.height;
        // A 200x100 picture in a 100x100 rectangle has aspect 2 against 1: cropping keeps half its
        // width, u from 0.25 to 0.75, while fitting gives a height of 50, moved down by 25.
        if (mode == ScaleMode::ScaleAndCrop) {
            // Keep the middle of the picture; cut its longer side.
            if (pictureAspect > rectAspect) {
                const float keep = rectAspect / pictureAspect;
                d.uv.x = (1 - keep) * 0.5f;
                d.uv.z = 1 - d.uv.x;
            } else {
                const float keep = pictureAspect / rectAspect;
                d.uv.y = (1 - keep) * 0.5f;
                d.uv.w = 1 - d.uv.y;
            }
        } else if (pictureAspect > rectAspect) {
            const float h = position.width / pictureAspect;
            d.screen = {position.x, position.y + (position.height - h) * 0.5f, position.width, h};
        } else {
            const float w = position.height * pictureAspect;
            d.screen = {position.x + (position.width - w) * 0.5f, position.y, w, position.height};
        }
    }
    Draws().push_back(d);
}

const std::vector<GUIDraw>& GUI::Frame() { return Draws(); }

void GUI::BeginFrame() { Draws().clear(); }

}  // namespace engine
