#pragma once
// Procedural meshes for MeshRenderer. Every mesh is a flat-shaded triangle list (each face
// has its own vertices and normal), which gives the faceted low-poly look.
//
// Sizes are in units, centred on the object's origin: Box 1 x 1 x 1; Sphere 1 across;
// Capsule and Cylinder 2 high along Y and 1 across; Cone 1 high and 1 across; Plane 10 x 10
// on XZ facing +Y; Quad 1 x 1 on XY facing -Z (towards a camera that looks along +Z).
// Triangles wind clockwise seen from outside.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PrimitiveMesh : std::uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;  // three per triangle
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
};

// Built once and shared.
const MeshData& PrimitiveMeshData(PrimitiveMesh mesh);
// The names scene files use: "Box", "Sphere", ...
const std::vector<std::pair<std::string, PrimitiveMesh>>& PrimitiveMeshNames();

}  // namespace engine
