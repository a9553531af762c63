/*
 * Tests the ray intersections of boxes, spheres and capsules as plain functions, with no world or
 * colliders. Tables of rays go through Check, which compares the optional hit with the expected
 * fraction and normal. The shapes sit at the origin, and a ray that starts inside one counts as a
 * miss.
 */
#include <gtest/gtest.h>

#include "engine/physics/RayShapes.h"

namespace rs = engine::rayshapes;

namespace {

struct Case {
    const char* what;
    // `delta` is the whole ray, not a unit direction: from x = -5 along 10, fraction 0.4 is x =
    // -1.
    btVector3 from, delta;
    bool hits;
    float fraction;    // when it hits
    btVector3 normal;  // when it hits
};

void Check(const Case& c, const std::optional<rs::Hit>& hit) {
    SCOPED_TRACE(c.what);
    // A failure here leaves only Check, so the caller's loop still runs the remaining rows.
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) return;
    EXPECT_NEAR(hit->fraction, c.fraction, 1e-5f);
    EXPECT_NEAR((hit->normal - c.normal).length(), 0.0f, 1e-4f);
}

}  // namespace

TEST(RayShapes, boxes_are_hit_on_the_near_face_and_never_from_inside) {
    // Half extents, so the top face is at y = 2. The slanted ray drops 8 from y = 6 and reaches it
    // halfway, at z = 0.5.
    const btVector3 half(1, 2, 3);
    const Case cases[] = {
        {"head on", {-5, 0, 0}, {10, 0, 0}, true, 0.4f, {-1, 0, 0}},
        {"from above at a slant", {0.5f, 6, 0}, {0, -8, 1}, true, 0.5f, {0, 1, 0}},
        {"short of it", {-5, 0, 0}, {3, 0, 0}, false, 0, {}},
        {"beside it", {-5, 2.5f, 0}, {10, 0, 0}, false, 0, {}},
        {"parallel outside a face", {-5, 2.01f, 0}, {10, 0, 0}, false, 0, {}},
        {"starting inside", {0, 0, 0}, {10, 0, 0}, false, 0, {}},
        {"moving away", {-5, 0, 0}, {-10, 0, 0}, false, 0, {}},
    };
    for (const Case& c : cases) Check(c, rs::Box(half, c.from, c.delta));
}

TEST(RayShapes, spheres_and_capsules_are_hit_on_their_side_or_caps) {
    const Case spheres[] = {
        {"head on", {0, 0, -5}, {0, 0, 10}, true, 0.45f, {0, 0, -1}},
        {"grazing past", {0.51f, 0, -5}, {0, 0, 10}, false, 0, {}},
        {"starting inside", {0, 0.2f, 0}, {0, 0, 10}, false, 0, {}},
    };
    for (const Case& c : spheres) Check(c, rs::Sphere(0.5f, c.from, c.delta));
    // Upright: the core runs from y = -1 to 1, radius 0.5 (2 high end to end... plus caps).
    const Case capsules[] = {
        {"the side", {-5, 0.5f, 0}, {10, 0, 0}, true, 0.45f, {-1, 0, 0}},
        {"the top cap", {0, 5, 0}, {0, -10, 0}, true, 0.35f, {0, 1, 0}},
        {"the bottom cap at a slant",
         {0, -5, 0.3f},
         {0, 10, 0},
         true,
         (5 - 1 - 0.4f) / 10,
         {0, -0.8f, 0.6f}},
        {"above the side, below the cap's reach",
         {-5, 1.45f, 0},
         {10, 0, 0},
         true,
         0.5f - std::sqrt(0.25f - 0.45f * 0.45f) / 10,
         {-std::sqrt(0.25f - 0.45f * 0.45f) / 0.5f, 0.9f, 0}},
        {"beside", {-5, 0, 0.6f}, {10, 0, 0}, false, 0, {}},
        {"starting inside the side", {0.2f, 0, 0}, {10, 0, 0}, false, 0, {}},
        {"starting inside a cap", {0, 1.3f, 0}, {0, 10, 0}, false, 0, {}},
    };
    // The first argument picks the axis, 1 for Y and 2 for Z. For the slanted bottom cap, z = 0.3
    // puts the surface sqrt(0.25 - 0.09) = 0.4 below the core's end, at y = -1.4, so the fraction
    // is 3.6 / 10.
    for (const Case& c : capsules) Check(c, rs::Capsule(1, 0.5f, 1.0f, c.from, c.delta));
    // Lying along Z.
    Check({"lying along Z, end on", {0, 0, -5}, {0, 0, 10}, true, 0.35f, {0, 0, -1}},
          rs::Capsule(2, 0.5f, 1.0f, {0, 0, -5}, {0, 0, 10}));
}
