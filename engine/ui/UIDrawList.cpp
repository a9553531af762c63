/*
 * Collects quads and fans into shared vertex and index arrays, cut into runs of one texture and
 * one clip. An add picks its batch before it appends indices, because a new batch starts at the
 * current end of the index array, and then raises that batch's count.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

namespace engine {

UIRect UIRect::Intersect(const UIRect& o) const {
    const float l = std::max(x, o.x), t = std::max(y, o.y);
    const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that do not meet get zero size, not a negative one: spans 0..10 and 20..30 give l
    // = 20, r = 10, width 0.
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
}

void UIDrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    clip_ = {0, 0, 1e9f, 1e9f};
}

UIDrawBatch& UIDrawList::BatchFor(const std::shared_ptr<const UIImage>& texture) {
    // Only the last batch may grow; joining an earlier one would draw this shape beneath those
    // added in between.
    if (batches.empty() || batches.back().texture != texture || !(batches.back().clip == clip_)) {
        UIDrawBatch b;
        b.texture = texture;
        b.clip = clip_;
        b.firstIndex = static_cast<std::uint32_t>(indices.size());
        batches.push_back(std::move(b));
    }
    return batches.back();
}

void UIDrawList::AddQuad(const std::shared_ptr<const UIImage>& texture, const UIRect& p, Vec2 uv0,
                         Vec2 uv1, Color color) {
    if (!texture || p.width <= 0 || p.height <= 0 || color.a <= 0) return;
    UIDrawBatch& b = BatchFor(texture);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{p.x, p.y}, {uv0.x, uv0.y}, color});
    vertices.push_back({{p.right(), p.y}, {uv1.x, uv0.y}, color});
    vertices.push_back({{p.right(), p.bottom()}, {uv1.x, uv1.y}, color});
    vertices.push_back({{p.x, p.bottom()}, {uv0.x, uv1.y}, color});
    // With one quad already stored base is 4, and the triangles are 4 5 6 and 4 6 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    b.indexCount += 6;
}

void UIDrawList::AddFan(const std::shared_ptr<const UIImage>& texture, const Vec2* points,
                        const Vec2* uvs, int count, Color color) {
    if (!texture || count < 3 || color.a <= 0) return;
    UIDrawBatch& b = BatchFor(texture);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < count; ++i) vertices.push_back({points[i], uvs[i], color});
    // Five points make three triangles: 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
        b.indexCount += 3;
    }
}

}  // namespace engine
