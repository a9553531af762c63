/*
 * Checks the smoothing functions against the closed formula for critical damping and at their
 * edges: zero smooth time, zero and huge frames, a speed limit and angles across 360. The caller
 * owns the velocity and passes it by reference; each call updates it, so successive frames of one
 * motion must share the same variable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SmoothDamp.h"

using engine::kNoSpeedLimit;
using engine::SmoothDamp;
using engine::SmoothDampAngle;
using engine::Vec3;

namespace {

// Follows a fixed target from rest for `seconds` in `steps` equal frames.
float Follow(float from, float to, float smoothTime, float seconds, int steps,
             float maxSpeed = kNoSpeedLimit) {
    float value = from;
    // Lives outside the loop because each step continues from the speed the last one left;
    // resetting it would restart the motion every frame.
    float velocity = 0;
    for (int i = 0; i < steps; ++i)
        value = SmoothDamp(value, to, velocity, smoothTime, maxSpeed, seconds / steps);
    return value;
}

}  // namespace

TEST(SmoothDamp, the_result_does_not_depend_on_how_the_time_is_cut_into_frames) {
    // The whole 0.25 s in one step is the reference; 15 and 250 steps must land on the same value,
    // which a plain per-frame approximation would not.
    const float oneFrame = Follow(0, 10, 0.1f, 0.25f, 1);
    EXPECT_NEAR(Follow(0, 10, 0.1f, 0.25f, 15), oneFrame, 1e-4f);
    EXPECT_NEAR(Follow(0, 10, 0.1f, 0.25f, 250), oneFrame, 1e-4f);
}

TEST(SmoothDamp, reaches_the_target_in_about_the_smooth_time_without_overshooting) {
    // Critical damping from rest: (1 + 2t/T)·e^(-2t/T) of the distance is left.
    EXPECT_NEAR(Follow(0, 10, 0.2f, 0.2f, 12), 10 - 10 * 3 * std::exp(-2.0f), 1e-3f);
    // Here t/T is 4, so (1 + 8)·e^(-8), about 0.3 % of the distance, is left and the value is near
    // 9.97.
    EXPECT_NEAR(Follow(0, 10, 0.2f, 0.8f, 48), 10 - 10 * 9 * std::exp(-8.0f), 1e-3f);
    float value = 0, velocity = 0, last = 0;
    for (int i = 0; i < 600; ++i) {
        value = SmoothDamp(value, 10, velocity, 0.2f, kNoSpeedLimit, 1 / 60.0f);
        // Checking each frame catches a step back or an overshoot that the final value alone would
        // hide.
        ASSERT_GE(value, last);
        ASSERT_LE(value, 10.0f);
        last = value;
    }
}

TEST(SmoothDamp, a_zero_smooth_time_jumps_and_a_huge_frame_stays_finite) {
    // Starts non-zero so that the check below proves the jump also clears the velocity.
    float velocity = 5;
    EXPECT_EQ(SmoothDamp(3, 7, velocity, 0, kNoSpeedLimit, 1 / 60.0f), 7);
    EXPECT_EQ(velocity, 0);
    velocity = 0;
    // 2t/T is 20000 here and e^(-20000) is zero in a float, so nothing of the distance is left.
    const float far = SmoothDamp(0, 10, velocity, 0.1f, kNoSpeedLimit, 1000);
    EXPECT_FLOAT_EQ(far, 10);
    EXPECT_TRUE(std::isfinite(velocity));
    velocity = 0;
    EXPECT_EQ(SmoothDamp(3, 7, velocity, 0.1f, kNoSpeedLimit, 0), 3);  // a paused frame
}

TEST(SmoothDamp, the_speed_limit_caps_the_approach_of_a_far_target) {
    // 1000 away with 10 units/s allowed: after a second it has come about 10, not 990.
    const float moved = Follow(0, 1000, 0.5f, 1, 60, 10);
    EXPECT_GT(moved, 5);
    EXPECT_LT(moved, 12);
}

TEST(SmoothDamp, angles_take_the_short_way_and_are_not_wrapped) {
    float velocity = 0;
    float yaw = 350;
    for (int i = 0; i < 120; ++i)
        yaw = SmoothDampAngle(yaw, 10, velocity, 0.1f, kNoSpeedLimit, 1 / 60.0f);
    // From 350 the short way to 10 is +20, so the result is 370, not 10.
    EXPECT_NEAR(yaw, 370, 0.01f);
    EXPECT_FLOAT_EQ(engine::DeltaAngle(10, 350), -20);
    // Exactly half a turn is equally far both ways; the positive one is chosen.
    EXPECT_FLOAT_EQ(engine::DeltaAngle(0, 180), 180);
}

TEST(SmoothDamp, vectors_follow_along_the_line_to_the_target) {
    Vec3 velocity{0};
    const Vec3 start{0, 0, 0}, target{3, 0, 4};
    const Vec3 step = SmoothDamp(start, target, velocity, 0.2f, kNoSpeedLimit, 0.1f);
    float scalarVelocity = 0;
    // The target (3, 0, 4) is 5 away in direction (0.6, 0, 0.8), so a scalar run over 5 scaled by
    // those factors must give the vector's step.
    const float along = SmoothDamp(0, 5, scalarVelocity, 0.2f, kNoSpeedLimit, 0.1f);
    EXPECT_NEAR(step.x, along * 0.6f, 1e-5f);
    EXPECT_NEAR(step.z, along * 0.8f, 1e-5f);
    EXPECT_EQ(step.y, 0);
}
