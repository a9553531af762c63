#pragma once
// What the UI asks the renderer to draw in one frame: textured, coloured triangles in window
// pixels, grouped into batches that share one texture and one clip rectangle, in drawing
// order (first batch at the back). The GL renderer draws it over the 3D scene; the null
// renderer never asks for it.
//
// How the renderer draws a frame's list (UIService::BuildDrawList() returns it):
//   for each batch b in list.batches, in order:
//     texture  = b.texture (a UIImage: RGBA8, straight alpha, row 0 = top row);
//                upload it when b.texture->id() is new to you or b.texture->version()
//                changed since your upload; sample with linear filtering, clamp to edge;
//     scissor  = b.clip (window pixels, origin top-left, y down; convert for GL:
//                glScissor(x, windowHeight - bottom, width, height));
//     draw     = list.indices[b.firstIndex .. b.firstIndex + b.indexCount) as triangles
//                over list.vertices;
//     vertex   = position (window pixels, origin top-left, y down), uv (0..1, v = 0 at the
//                image's top row), color (RGBA 0..1, multiplies the texel);
//     blending = src * src.a + dst * (1 - src.a) (straight alpha), no depth test, no culling.
// After drawing, call UIImage::TakeReleased() and free the GL textures of those ids.
//
// The list and the images it points at stay valid until the next BuildDrawList call.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIWidget.h"

namespace engine {

struct UIVertex {
    Vec2 position;  // window pixels, origin top-left, y down
    Vec2 uv;        // 0..1 into the batch's texture, v = 0 at the top row
    Color color;    // multiplies the texel, straight alpha
};

struct UIDrawBatch {
    std::shared_ptr<const UIImage> texture;  // never null
    UIRect clip;                             // window pixels; draw nothing outside it
    std::uint32_t firstIndex = 0;            // into UIDrawList::indices
    std::uint32_t indexCount = 0;            // a multiple of 3
};

class UIDrawList {
public:
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UIDrawBatch> batches;
    int windowWidth = 0;   // pixels the list was laid out for
    int windowHeight = 0;  // pixels

    void Clear();
    // Everything added from now on is clipped to `clip` (window pixels).
    void SetClip(const UIRect& clip) { clip_ = clip; }
    const UIRect& clip() const { return clip_; }

    // An axis-aligned quad; uv0 is the top-left texel corner, uv1 the bottom-right.
    void AddQuad(const std::shared_ptr<const UIImage>& texture, const UIRect& pixels, Vec2 uv0,
                 Vec2 uv1, Color color);
    // A convex polygon as a fan around points[0] (radial fills), each point with its uv.
    void AddFan(const std::shared_ptr<const UIImage>& texture, const Vec2* points, const Vec2* uvs,
                int count, Color color);

private:
    UIDrawBatch& BatchFor(const std::shared_ptr<const UIImage>& texture);
    UIRect clip_{0, 0, 1e9f, 1e9f};
};

// What a widget's Draw gets: where it is in pixels and how to fade it.
struct UIDrawContext {
    UIDrawList& list;
    UIRect rect;      // the widget's rectangle in window pixels
    float scale = 1;  // window pixels per reference unit
    float alpha = 1;  // final alpha (own alpha times the ancestors')
};

}  // namespace engine
