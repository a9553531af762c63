/*
 * Builds the seven primitive meshes as flat-shaded triangle lists and hands them out by enum
 * value. The shape functions feed corners to a Builder, which derives normals from the winding,
 * drops degenerate triangles and measures the bounds at the end; the round shapes go through
 * Revolve, which sweeps a profile about Y. Since normals and facing both come from corner order,
 * swapping two corners turns a face inside out. All meshes are built together on the first call to
 * PrimitiveMeshData and shared by reference from then on.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <iterator>
#include <string>

namespace engine {
namespace {

class Builder {
public:
    // One triangle; its normal is taken from the winding (clockwise seen from outside).
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
        // For Quad's first triangle b - a is (1, 0, 0) and c - a is (1, -1, 0), so the cross
        // product is (0, 0, -1): the face looks towards -Z.
        Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // A sliver (two corners at a pole) has no facing of its own.
        constexpr float kTiny = 1e-5f;  // units
        // The cross product's length is |ab| * |ac| * sin(angle at a), so the last test bounds the
        // sine whatever the triangle's size. Returning before any push keeps the list a multiple
        // of three and keeps a zero length out of the division.
        if (glm::distance(a, b) < kTiny || glm::distance(b, c) < kTiny ||
            glm::distance(c, a) < kTiny || len <= kTiny * glm::distance(a, b) * glm::distance(a, c))
            return;
        n /= len;
        mesh_.vertices.push_back({a, n, ua});
        mesh_.vertices.push_back({b, n, ub});
        mesh_.vertices.push_back({c, n, uc});
    }
    // A quad a-b-c-d, clockwise seen from outside.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
        // Both halves share the diagonal a-c and keep the winding. If a and b meet at a pole the
        // first half is dropped and the second still fills the gap; if c and d meet, it is the
        // other way round.
        Triangle(a, b, c, ua, ub, uc);
        Triangle(a, c, d, ua, uc, ud);
    }
    MeshData Finish() {
        if (!mesh_.vertices.empty()) {
            // Starting from a real vertex rather than zero keeps the origin from stretching the
            // bounds. An empty mesh keeps its zero bounds.
            mesh_.boundsMin = mesh_.boundsMax = mesh_.vertices[0].position;
            for (const MeshVertex& v : mesh_.vertices) {
                mesh_.boundsMin = glm::min(mesh_.boundsMin, v.position);
                mesh_.boundsMax = glm::max(mesh_.boundsMax, v.position);
            }
        }
        // The vertices are moved out, so Finish is the last call on a builder.
        return std::move(mesh_);
    }

private:
    MeshData mesh_;
};

MeshData Box() {
    Builder b;
    // Each face: its outward axis n and two in-plane axes u, v with v x u = n; a face seen
    // from outside runs corner (-u,+v), (+u,+v), (+u,-v), (-u,-v) clockwise.
    const Vec3 axes[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : axes) {
        // Halving the axes puts the corners at 0.5 from the centre: the +X face starts at n - u +
        // v = (0.5, 0.5, -0.5).
        const Vec3 n = f[0] * 0.5f, u = f[1] * 0.5f, v = f[2] * 0.5f;
        b.Quad(n - u + v, n + u + v, n + u - v, n - u - v, {0, 1}, {1, 1}, {1, 0}, {0, 0});
    }
    return b.Finish();
}

// A surface of revolution about Y through the profile points (radius, height), from the
// bottom up; `segments` around.
MeshData Revolve(const std::vector<Vec2>& profile, int segments, bool capBottom, bool capTop) {
    // The profile needs at least two points to give a side, and must not be empty: size() - 1
    // would wrap and front() would have nothing to read.
    Builder b;
    const float step = glm::two_pi<float>() / segments;
    auto at = [&](int s, Vec2 p) {
        const float a = s * step;
        return Vec3(std::cos(a) * p.x, p.y, std::sin(a) * p.x);
    };
    // v follows the point's index, not the distance along the profile. The capsule has 10 points,
    // so its straight side, from point 4 to 5, takes only v 4/9 to 5/9.
    const float vMax = static_cast<float>(profile.size() - 1);
    for (int s = 0; s < segments; ++s) {
        // The last segment ends at u = 1 instead of returning to 0, so the texture does not run
        // backwards across the seam.
        const float u0 = static_cast<float>(s) / segments,
                    u1 = static_cast<float>(s + 1) / segments;
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            const float v0 = i / vMax, v1 = (i + 1) / vMax;
            // Angles grow from +X towards +Z: seen from outside that runs right to left.
            b.Quad(at(s, profile[i + 1]), at(s + 1, profile[i + 1]), at(s + 1, profile[i]),
                   at(s, profile[i]), {u0, v1}, {u1, v1}, {u1, v0}, {u0, v0});
        }
        // A fan about the axis, one triangle per segment. The top cap swaps its two rim corners
        // relative to this one, so that it faces up while this faces down.
        if (capBottom && profile.front().x > 0) {
            const Vec2 p = profile.front();
            b.Triangle(Vec3(0, p.y, 0), at(s, p), at(s + 1, p), {0.5f, 0.5f}, {u0, 0}, {u1, 0});
        }
        if (capTop && profile.back().x > 0) {
            const Vec2 p = profile.back();
            b.Triangle(Vec3(0, p.y, 0), at(s + 1, p), at(s, p), {0.5f, 0.5f}, {u1, 1}, {u0, 1});
        }
    }
    return b.Finish();
}

// Gives steps + 1 points, both ends included. The float angles keep the division by `steps`
// fractional: 8 steps from -90 to 90 are 22.5 degrees each.
std::vector<Vec2> Arc(float radius, float centreY, float fromDeg, float toDeg, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = glm::radians(fromDeg + (toDeg - fromDeg) * i / steps);
        points.push_back({std::cos(a) * radius, centreY + std::sin(a) * radius});
    }
    return points;
}

// The cosine at a pole comes out near zero rather than exactly zero, so the pole is a tiny ring;
// Builder's tolerance removes its slivers, leaving 14 triangles per segment.
MeshData Sphere() { return Revolve(Arc(0.5f, 0, -90, 90, 8), 14, false, false); }

MeshData Capsule() {
    // The lower arc ends at (0.5, -0.5) and the upper starts at (0.5, 0.5); joining the lists
    // makes the straight side between them.
    std::vector<Vec2> profile = Arc(0.5f, -0.5f, -90, 0, 4);
    const std::vector<Vec2> top = Arc(0.5f, 0.5f, 0, 90, 4);
    profile.insert(profile.end(), top.begin(), top.end());
    return Revolve(profile, 14, false, false);
}

MeshData Cylinder() { return Revolve({{0.5f, -1}, {0.5f, 1}}, 14, true, true); }
MeshData Cone() { return Revolve({{0.5f, -0.5f}, {0, 0.5f}}, 14, true, false); }

MeshData Plane() {
    Builder b;
    const int cells = 10;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const float x0 = x - 5.0f, x1 = x0 + 1, z0 = z - 5.0f, z1 = z0 + 1;
            // The texture spans the whole plane once, each cell taking a tenth of it each way.
            const float u0 = x / 10.0f, u1 = (x + 1) / 10.0f, v0 = z / 10.0f, v1 = (z + 1) / 10.0f;
            b.Quad({x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0}, {u0, v1}, {u1, v1}, {u1, v0},
                   {u0, v0});
        }
    return b.Finish();
}

MeshData Quad() {
    Builder b;
    b.Quad({-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {0, 1}, {1, 1},
           {1, 0}, {0, 0});
    return b.Finish();
}

}  // namespace

const MeshData& PrimitiveMeshData(PrimitiveMesh mesh) {
    // Indexed by the enum's value, so the order here must match PrimitiveMesh.
    static const MeshData meshes[] = {Box(),  Sphere(), Capsule(), Cylinder(),
                                      Cone(), Plane(),  Quad()};
    const auto index = static_cast<std::size_t>(mesh);
    return meshes[index < std::size(meshes) ? index : 0];  // a raw number out of range: a box
}

const std::vector<std::pair<std::string, PrimitiveMesh>>& PrimitiveMeshNames() {
    static const std::vector<std::pair<std::string, PrimitiveMesh>> names = {
        {"Box", PrimitiveMesh::Box},         {"Sphere", PrimitiveMesh::Sphere},
        {"Capsule", PrimitiveMesh::Capsule}, {"Cylinder", PrimitiveMesh::Cylinder},
        {"Cone", PrimitiveMesh::Cone},       {"Plane", PrimitiveMesh::Plane},
        {"Quad", PrimitiveMesh::Quad}};
    return names;
}

}  // namespace engine
