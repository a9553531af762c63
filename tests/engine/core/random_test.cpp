#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using engine::Random;

TEST(Random, integer_ranges_exclude_the_upper_bound_and_float_ranges_reach_both_ends) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) seen.insert(Random::Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(Random::Range(5, 5), 5);  // an empty range gives its lower bound

    // A float range has 2^24 steps, so its ends come about once in 16 million draws; with
    // this seed both have come within 400,000 (mt19937_64 is the same on every machine).
    Random::Seed(1122);
    float lo = 1, hi = 0;
    for (int i = 0; i < 400000; ++i) {
        const float f = Random::Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 1.0f);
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
