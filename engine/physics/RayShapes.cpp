/*
 * Solves each ray and shape intersection directly for t, the fraction of delta travelled, so t = 1
 * is the ray's end and delta needs no unit length. Test picks the solver from the Bullet shape
 * type and passes on its dimensions. The solvers return the first entry into the shape with its
 * outward normal, and report nothing for a start inside, a miss, or a hit beyond the end.
 */
#include "engine/physics/RayShapes.h"

#include <algorithm>
#include <cmath>

namespace engine::rayshapes {

namespace {

// The first t in (0, 1] where |from + t·delta - centre| = radius, for a start outside.
std::optional<btScalar> SphereT(const btVector3& centre, btScalar radius, const btVector3& from,
                                const btVector3& delta) {
    // Solves a·t² + 2b·t + c = 0, with the factor 2 cancelled out of the usual formula. For radius
    // 1, a start 3 before the centre and a delta of 4 towards it: a = 16, b = -12, c = 8, disc =
    // 16, so t = (12 - 4) / 16 = 0.5.
    const btVector3 m = from - centre;
    const btScalar a = delta.dot(delta);
    const btScalar b = m.dot(delta);
    const btScalar c = m.dot(m) - radius * radius;
    if (c <= 0 || a <= 0) return std::nullopt;  // starts inside (or no motion)
    const btScalar disc = b * b - a * c;
    if (disc < 0 || b >= 0) return std::nullopt;  // misses, or moves away
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t <= 0 || t > 1) return std::nullopt;
    return t;
}

}  // namespace

std::optional<Hit> Box(const btVector3& half, const btVector3& from, const btVector3& delta) {
    // Each axis gives an interval of t between its two faces; the ray is in the box where all
    // three overlap. With half 1, start -3 and delta 4 on X, t runs from 0.5 to 1, so the ray
    // enters at 0.5.
    btScalar tNear = -BT_LARGE_FLOAT, tFar = BT_LARGE_FLOAT;
    int axis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(from[i]) > half[i]) inside = false;
        if (std::fabs(delta[i]) < 1e-12f) {
            if (std::fabs(from[i]) > half[i]) return std::nullopt;  // parallel, outside the slab
            continue;
        }
        btScalar t0 = (-half[i] - from[i]) / delta[i];
        btScalar t1 = (half[i] - from[i]) / delta[i];
        // A negative delta meets the positive face first, so the order is restored here.
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tNear) {
            tNear = t0;
            // The axis entered last is the face really hit, and it decides the normal.
            axis = i;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return std::nullopt;
    }
    if (inside || axis < 0 || tNear <= 0 || tNear > 1) return std::nullopt;
    btVector3 n(0, 0, 0);
    n[axis] = delta[axis] > 0 ? -1 : 1;
    return Hit{tNear, n};
}

std::optional<Hit> Sphere(btScalar radius, const btVector3& from, const btVector3& delta) {
    const auto t = SphereT(btVector3(0, 0, 0), radius, from, delta);
    if (!t) return std::nullopt;
    return Hit{*t, (from + delta * *t).normalized()};
}

std::optional<Hit> Capsule(int axis, btScalar radius, btScalar halfHeight, const btVector3& from,
                           const btVector3& delta) {
    // Inside: nearer than the radius to the core segment.
    const btScalar along0 = std::clamp(from[axis], -halfHeight, halfHeight);
    btVector3 core0(0, 0, 0);
    core0[axis] = along0;
    // For halfHeight 1 and radius 0.5, a start 1.4 up the axis clamps to 1 and lies 0.4 away, so
    // it counts as inside.
    if ((from - core0).length2() <= radius * radius) return std::nullopt;

    std::optional<Hit> best;
    auto keep = [&](btScalar t, const btVector3& n) {
        if (!best || t < best->fraction) best = Hit{t, n};
    };
    // The straight side: an infinite cylinder, kept where the hit lies within the segment.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    // Only the two axes across the capsule count; a is 0 for a ray along the axis, which can then
    // meet only the caps.
    const btScalar a = delta[u] * delta[u] + delta[v] * delta[v];
    if (a > 0) {
        const btScalar b = from[u] * delta[u] + from[v] * delta[v];
        const btScalar c = from[u] * from[u] + from[v] * from[v] - radius * radius;
        const btScalar disc = b * b - a * c;
        // With c <= 0 the start is already within the infinite cylinder, beyond an end, so only a
        // cap can be hit first.
        if (disc >= 0 && c > 0 && b < 0) {
            const btScalar t = (-b - std::sqrt(disc)) / a;
            const btVector3 p = from + delta * t;
            if (t > 0 && t <= 1 && std::fabs(p[axis]) <= halfHeight) {
                btVector3 n = p;
                n[axis] = 0;
                keep(t, n.normalized());
            }
        }
    }
    // The two caps.
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 centre(0, 0, 0);
        centre[axis] = end;
        if (const auto t = SphereT(centre, radius, from, delta)) {
            // With halfHeight 0 both ends coincide and neither sign test holds, so the last
            // condition accepts the hit and the capsule acts as a sphere.
            const btVector3 p = from + delta * *t;
            // A cap counts only on its own half, beyond the segment's end.
            if ((end < 0 && p[axis] <= end) || (end > 0 && p[axis] >= end) || halfHeight == 0)
                keep(*t, (p - centre).normalized());
        }
    }
    return best;
}

std::optional<Hit> Test(const btCollisionShape& shape, const btVector3& from,
                        const btVector3& delta, bool& handled) {
    // Stays true on a miss, so a caller can tell "no hit" from "shape not known".
    handled = true;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return Box(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), from,
                       delta);
        case SPHERE_SHAPE_PROXYTYPE:
            return Sphere(static_cast<const btSphereShape&>(shape).getRadius(), from, delta);
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            return Capsule(c.getUpAxis(), c.getRadius(), c.getHalfHeight(), from, delta);
        }
        default:
            handled = false;
            return std::nullopt;
    }
}

}  // namespace engine::rayshapes
