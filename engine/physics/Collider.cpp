/*
 * Registers colliders with the physics service while they are enabled and reduces each kind to a
 * ColliderShape, a plain description in the object's own space. AppendTriangles works from that
 * description alone, so it needs no knowledge of the concrete class: round shapes and boxes are
 * first built as local triangles, meshes are copied from their arrays, and both end up in world
 * space.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Lat-long resolution of the approximated round shapes given to navigation.
constexpr int kRoundSegments = 12;
// Must be even, so that a ring falls exactly on the equator, where a capsule is split: with 6,
// ring 3 has latitude 0.
constexpr int kRoundRings = 6;

// A box's twelve triangles, each face wound outwards.
void AppendBox(Vec3 center, Vec3 half, std::vector<Vec3>& out) {
    // For a = 0 the face normal is x, u lies along y and v along z, and y cross z gives x.
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        // u x v = the face normal, so the corner order below winds outwards.
        const Vec3 u = axes[(a + 1) % 3] * half[(a + 1) % 3];
        const Vec3 v0 = axes[(a + 2) % 3] * half[(a + 2) % 3];
        for (float sign : {1.0f, -1.0f}) {
            const Vec3 n = axes[a] * half[a] * sign;
            // The opposite face flips `v` along with the normal, which reverses the winding and
            // keeps that face outwards too.
            const Vec3 v = v0 * sign;
            const Vec3 p00 = center + n - u - v, p10 = center + n + u - v;
            const Vec3 p11 = center + n + u + v, p01 = center + n - u + v;
            out.insert(out.end(), {p00, p10, p11, p00, p11, p01});
        }
    }
}

// A sphere of `radius` stretched by `halfLength` along `axis` (a capsule), as lat-long
// triangles wound outwards.
void AppendRound(Vec3 center, float radius, float halfLength, int axis, std::vector<Vec3>& out) {
    const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    // Rings 0..kRoundRings/2 are the lower cap, the rest the upper one; the equator appears
    // in both, and the band between the two copies is the capsule's straight side.
    auto point = [&](int ring, int seg) {
        // Rings run from 0 to 7 here. Rings 3 and 4 both use latitude step 3, the equator, but the
        // first is shifted down by halfLength and the second up.
        const bool upper = ring > kRoundRings / 2;
        const int latRing = upper ? ring - 1 : ring;
        const float lat = glm::pi<float>() * (static_cast<float>(latRing) / kRoundRings - 0.5f);
        const float lon = glm::two_pi<float>() * static_cast<float>(seg) / kRoundSegments;
        Vec3 p(0.0f);
        p[axis] = std::sin(lat) * radius + (upper ? halfLength : -halfLength);
        p[a1] = std::cos(lat) * std::cos(lon) * radius;
        p[a2] = std::cos(lat) * std::sin(lon) * radius;
        return center + p;
    };
    auto add = [&](Vec3 p0, Vec3 p1, Vec3 p2) {
        const Vec3 n = glm::cross(p1 - p0, p2 - p0);
        if (glm::dot(n, n) < 1e-12f) return;  // a pole's degenerate sliver
        // The shape is convex around its centre, so a triangle whose normal points towards the
        // centre is inside out. This spares the loop from working out the winding for each axis.
        if (glm::dot(n, (p0 + p1 + p2) / 3.0f - center) < 0) std::swap(p1, p2);
        out.insert(out.end(), {p0, p1, p2});
    };
    // Seven bands: three for each cap and the straight side between them. For a sphere halfLength
    // is 0, so the middle band has no area and `add` drops it.
    for (int ring = 0; ring <= kRoundRings; ++ring)
        for (int seg = 0; seg < kRoundSegments; ++seg) {
            const Vec3 a = point(ring, seg), b = point(ring, seg + 1);
            const Vec3 c = point(ring + 1, seg + 1), d = point(ring + 1, seg);
            add(a, b, c);
            add(a, c, d);
        }
}

}  // namespace

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
}

const std::string& Collider::tag() const { return sceneObject().tag; }

Rigidbody* Collider::attachedRigidbody() const {
    // Controllers and meshes never ride on a body.
    if (dynamic_cast<const CharacterController*>(this) || dynamic_cast<const MeshCollider*>(this))
        return nullptr;
    // Searches the collider's own object first and then its parents, so the nearest usable body
    // wins. A disabled or destroyed body is passed over and the search goes on above it.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->sceneObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get());
                body && body->isActiveAndEnabled() && !body->IsDestroyed())
                return body;
    return nullptr;
}

void Collider::OnEnable() {
    // Without a service the collider is left unregistered at this point.
    if (auto* service = world().GetService<PhysicsService>()) service->AddCollider(*this);
}

void Collider::OnDisable() {
    if (service_) service_->RemoveCollider(*this);
}

// Adds to what the arrays already hold, so several colliders can share one pair of arrays.
// Vertices are written in world space.
void Collider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& triangles) const {
    const ColliderShape s = Shape();
    std::vector<Vec3> local;  // three corners per triangle, in the object's space
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            AppendBox(s.center, s.size * 0.5f, local);
            break;
        case ColliderShape::Kind::Sphere:
            AppendRound(s.center, s.radius, 0, 1, local);
            break;
        case ColliderShape::Kind::Capsule:
            // `height` includes both caps, so the straight half is what remains: height 2 and
            // radius 0.5 leave 0.5. A height below the diameter would go negative and is clamped
            // to 0, giving a sphere.
            AppendRound(s.center, s.radius, std::max(0.0f, s.height * 0.5f - s.radius), s.direction,
                        local);
            break;
        case ColliderShape::Kind::Mesh: {
            const Mat4 m = transform().localToWorldMatrix();
            // Mesh indices count from the mesh's first vertex, so they are shifted by the number
            // of vertices already there.
            const int base = static_cast<int>(vertices.size());
            for (const Vec3& v : *s.vertices) vertices.push_back(Vec3(m * Vec4(v + s.center, 1)));
            const int count = static_cast<int>(s.vertices->size());
            // One or two indices left over at the end make no triangle and are ignored.
            for (std::size_t i = 0; i + 2 < s.triangles->size(); i += 3) {
                const int a = (*s.triangles)[i], b = (*s.triangles)[i + 1],
                          c = (*s.triangles)[i + 2];
                // A triangle naming a vertex that does not exist is skipped; the others are kept.
                if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
                triangles.insert(triangles.end(), {base + a, base + b, base + c});
            }
            return;
        }
    }
    const Mat4 m = transform().localToWorldMatrix();
    // A mirroring scale turns the winding inside out; swap corners to keep it outwards.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    // Each triangle gets three vertices of its own. With 300 vertices present, the next one is
    // 300, 301, 302, or 300, 302, 301 when mirrored.
    for (std::size_t i = 0; i < local.size(); i += 3) {
        const int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 3; ++k) vertices.push_back(Vec3(m * Vec4(local[i + k], 1)));
        if (mirrored)
            triangles.insert(triangles.end(), {base, base + 2, base + 1});
        else
            triangles.insert(triangles.end(), {base, base + 1, base + 2});
    }
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Inherit<Collider>();
    t.Field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Inherit<Collider>();
    t.Field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Inherit<Collider>();
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    // A direction other than 0, 1 or 2 would index outside a vector's axes, so it falls back to y.
    s.direction = direction < 0 || direction > 2 ? 1 : direction;
    return s;
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
    t.Inherit<Collider>();
    t.Field("vertices", &MeshCollider::vertices);
    t.Field("triangles", &MeshCollider::triangles);
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center;
    // The shape points at this collider's arrays instead of copying them, so it must not outlive
    // the collider.
    s.vertices = &vertices;
    s.triangles = &triangles;
    // Mixing in the array sizes makes added or removed elements change the number even if
    // meshVersion_ stays the same. Version 1 with 4 vertices and 6 indices gives 1000003 + 124 + 6
    // = 1000133. Values edited in place do not show here unless meshVersion_ changes.
    s.meshVersion = meshVersion_ * 1000003u + vertices.size() * 31u + triangles.size();
    return s;
}

}  // namespace engine
