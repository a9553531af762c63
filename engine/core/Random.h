#pragma once
// One seedable generator with the game's semantics: an integer range excludes its upper
// bound, a float range includes it. Tests and `--seed` seed it.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);    // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // 0..1, both included
    static Vec3 OnUnitSphere();
    static Vec3 InsideUnitSphere();
    static Vec2 InsideUnitCircle();
};

}  // namespace engine
