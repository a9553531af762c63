#pragma once
// Results of navigation queries.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathStatus {
    Complete,  // reaches the destination
    Partial,   // the destination cannot be reached; the path ends as close as the mesh gets
    Invalid,   // no path: a point is off the mesh, or there is no mesh
};

struct NavPath {
    PathStatus status = PathStatus::Invalid;
    std::vector<Vec3> corners;  // from the start to the end, on the mesh

    float Length() const;
};

}  // namespace engine
