#pragma once
// A rectangle of whole pixels, for the parts of a picture a pass redraws.
#include <algorithm>

namespace engine {

// Origin bottom-left, as GL counts; x1 and y1 lie past its end.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    void Add(const PixelBox& b) {
        if (b.Empty()) return;
        *this = Empty() ? b
                        : PixelBox{std::min(x0, b.x0), std::min(y0, b.y0), std::max(x1, b.x1),
                                   std::max(y1, b.y1)};
    }
    PixelBox Within(const PixelBox& b) const {
        return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
    }
};

}  // namespace engine
