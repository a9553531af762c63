/*
 * Appends one atlas frame to the caller's draw list as textured quads or a triangle fan, keeping
 * no state between calls. AddSprite is the way in: it takes the frame's texture corners from UVOf
 * and branches on the look's type, then on the fill direction. The fill paths cut screen rectangle
 * and texture at the same fraction, so a partly filled picture is cropped rather than squeezed.
 * RadialFillPolygon deals in positions only, and AddSprite derives the texture points from them.
 */
#include "engine/ui/SpriteGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

struct FrameUV {
    Vec2 uv0, uv1;                                           // top-left, bottom-right
    Vec2 At(Vec2 f) const { return uv0 + (uv1 - uv0) * f; }  // f: 0..1 across the frame
};

FrameUV UVOf(const UIImage& atlas, const AtlasFrame& f) {
    const float w = static_cast<float>(atlas.width()), h = static_cast<float>(atlas.height());
    return {{f.x / w, f.y / h}, {(f.x + f.width) / w, (f.y + f.height) / h}};
}

void AddSliced(UIDrawList& list, const std::shared_ptr<const UIImage>& atlas,
               const AtlasFrame& frame, const UIRect& p, Color color, float borderScale) {
    const FrameUV uv = UVOf(*atlas, frame);
    // Borders in pixels on screen, shrunk evenly when the rectangle is smaller than both.
    float l = frame.border.x * borderScale, t = frame.border.y * borderScale;
    float r = frame.border.z * borderScale, b = frame.border.w * borderScale;
    // Borders of 20 and 20 in a width of 30 give k = 0.75, so both become 15 and the middle column
    // has no width.
    if (l + r > p.width && l + r > 0) {
        const float k = p.width / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > p.height && t + b > 0) {
        const float k = p.height / (t + b);
        t *= k;
        b *= k;
    }
    const float xs[4] = {p.x, p.x + l, p.right() - r, p.right()};
    const float ys[4] = {p.y, p.y + t, p.bottom() - b, p.bottom()};
    // The texture cuts use the unscaled border, so borderScale changes only the size on screen.
    // The minimum of 1 keeps an empty frame from dividing by zero.
    const float fw = static_cast<float>(std::max(1, frame.width));
    const float fh = static_cast<float>(std::max(1, frame.height));
    const float us[4] = {0, frame.border.x / fw, 1 - frame.border.z / fw, 1};
    const float vs[4] = {0, frame.border.y / fh, 1 - frame.border.w / fh, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            list.AddQuad(atlas, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                         uv.At({us[col], vs[row]}), uv.At({us[col + 1], vs[row + 1]}), color);
}

}  // namespace

std::vector<Vec2> RadialFillPolygon(const UIRect& rect, float fill, bool invert) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill < 0.001f) return {};
    const Vec2 c = rect.center();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    // Where the hand at `turn` (0..1 clockwise from twelve o'clock) meets the rim, y down.
    auto rim = [&](float turn) {
        const float a = turn * 2 * std::numbers::pi_v<float>;
        Vec2 d{std::sin(a), -std::cos(a)};
        if (invert) d.x = -d.x;
        // Distances along the hand to a side edge and to the top or bottom edge; the nearer is the
        // rim. A hand parallel to an edge gets 1e9 for it, which avoids dividing by zero and loses
        // to the other distance.
        const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e9f;
        const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e9f;
        return c + d * std::min(tx, ty);
    };
    // The corners' turns: the hand passes them in this order.
    const float k = std::atan2(hw, hh) / (2 * std::numbers::pi_v<float>);
    // In a square k is 0.125, so the corners come at 0.125, 0.375, 0.625 and 0.875.
    const float corners[4] = {k, 0.5f - k, 0.5f + k, 1 - k};
    std::vector<Vec2> points{c, rim(0)};
    for (float corner : corners)
        if (corner < fill) points.push_back(rim(corner));
    // Half a turn of a square gives five points: centre, top middle, the two right corners, bottom
    // middle. A corner exactly at fill is left to this line, so it is not added twice.
    points.push_back(rim(fill));
    return points;
}

void AddSprite(UIDrawList& list, const std::shared_ptr<const UIImage>& atlas,
               const AtlasFrame& frame, const UIRect& p, Color color, const SpriteLook& look) {
    if (!atlas || atlas->width() == 0) return;
    const FrameUV uv = UVOf(*atlas, frame);
    switch (look.type) {
        case SpriteType::Simple:
            list.AddQuad(atlas, p, uv.uv0, uv.uv1, color);
            return;
        case SpriteType::Sliced:
            AddSliced(list, atlas, frame, p, color, look.borderScale);
            return;
        case SpriteType::Filled:
            break;
    }
    const float fill = std::clamp(look.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    switch (look.fillDirection) {
        case FillDirection::Horizontal: {
            const float w = p.width * fill;
            const float x = look.invert ? p.right() - w : p.x;
            // A fill of 0.25 shows u 0 to 0.25 at the left edge, or inverted 0.75 to 1 at the
            // right edge.
            const float u0 = look.invert ? 1 - fill : 0, u1 = look.invert ? 1 : fill;
            list.AddQuad(atlas, {x, p.y, w, p.height}, uv.At({u0, 0}), uv.At({u1, 1}), color);
            return;
        }
        case FillDirection::Vertical: {  // from the bottom up; inverted from the top down
            const float h = p.height * fill;
            const float y = look.invert ? p.y : p.bottom() - h;
            const float v0 = look.invert ? 0 : 1 - fill, v1 = look.invert ? fill : 1;
            list.AddQuad(atlas, {p.x, y, p.width, h}, uv.At({0, v0}), uv.At({1, v1}), color);
            return;
        }
        case FillDirection::Radial360: {
            if (fill >= 1) {
                list.AddQuad(atlas, p, uv.uv0, uv.uv1, color);
                return;
            }
            const std::vector<Vec2> points = RadialFillPolygon(p, fill, look.invert);
            std::vector<Vec2> uvs;
            uvs.reserve(points.size());
            for (Vec2 q : points)
                uvs.push_back(uv.At({(q.x - p.x) / p.width, (q.y - p.y) / p.height}));
            list.AddFan(atlas, points.data(), uvs.data(), static_cast<int>(points.size()), color);
            return;
        }
    }
}

}  // namespace engine
