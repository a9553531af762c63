/*
 * Draws every random value from one process-wide Mersenne Twister, seeded from the system's random
 * device until Seed is called. The shapes are built on the float range, so after a seed the same
 * calls in the same order repeat the same results.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, because INT_MAX - INT_MIN does not fit in an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    // For a span of 10 the limit is 18446744073709551610, a multiple of 10; higher draws would
    // favour the remainders 0 to 5.
    do r = Generator()(); while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
    constexpr std::uint32_t kSteps = (1u << 24) - 1;  // float has 24 bits of mantissa
    return static_cast<float>(Generator()() % (kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec3 Random::InsideUnitSphere() {
    // Points in the cube's corners are drawn again, which keeps the density even throughout the
    // sphere.
    for (;;) {
        Vec3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 v = InsideUnitSphere();
        float len2 = glm::dot(v, v);
        // Points too near the centre are redrawn, since dividing by a tiny length would lose the
        // direction or divide by zero.
        if (len2 > 1e-6f) return v / std::sqrt(len2);
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

}  // namespace engine
