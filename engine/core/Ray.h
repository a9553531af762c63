#pragma once
// A half-line in world space: what cameras make from a screen point and ray casts consume.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
