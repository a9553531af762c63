#pragma once
// Exact ray tests against the primitive shapes colliders are made of (box, sphere, capsule),
// in the shape's own space. Bullet's general convex ray cast iterates towards the surface and
// is both slower and off by up to a few millimetres on round shapes; these are closed-form.
// A ray that starts inside the shape does not hit it.
#include <btBulletCollisionCommon.h>

#include <optional>

namespace engine::rayshapes {

struct Hit {
    btScalar fraction;  // along from -> to, 0..1
    btVector3 normal;   // unit, in the shape's space
};

// The ray runs from `from` to `from + delta` in the shape's space.
std::optional<Hit> Box(const btVector3& half, const btVector3& from, const btVector3& delta);
std::optional<Hit> Sphere(btScalar radius, const btVector3& from, const btVector3& delta);
// A capsule along `axis` (0 X, 1 Y, 2 Z): a segment of half length `halfHeight`, swept by
// `radius`.
std::optional<Hit> Capsule(int axis, btScalar radius, btScalar halfHeight, const btVector3& from,
                           const btVector3& delta);

// Dispatches on the shape's type; nullopt and `handled` false for shapes it does not know.
std::optional<Hit> Test(const btCollisionShape& shape, const btVector3& from,
                        const btVector3& delta, bool& handled);

}  // namespace engine::rayshapes
