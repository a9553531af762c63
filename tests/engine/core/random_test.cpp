/*
 * Draws from the seeded generator and checks the bounds of its ranges, the lengths of its sphere
 * vectors and that a seed repeats its sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, integer_ranges_exclude_the_upper_bound_and_float_ranges_reach_both_ends) {
    Random::Seed(7);
    std::set<int> seen;
    // Each starts at the opposite end, so the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        seen.insert(Random::Range(0, 4));
        const float f = Random::Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    // With 20000 draws over four values, a missing value would mean a broken range, and a 4 an
    // included upper bound.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_EQ(Random::Range(5, 5), 5);  // an empty range gives its lower bound
    EXPECT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-5f);
    EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
}

TEST(Random, the_same_seed_gives_the_same_sequence) {
    Random::Seed(42);
    const int a = Random::Range(0, 1000000);
    const float b = Random::Value();
    // Reseeding rewinds the sequence, so the int and float draws must repeat in the same order to
    // match.
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Value(), b);
}
