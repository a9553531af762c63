// Keys and the mouse wheel as the frame sees them.
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/World.h"

using engine::Input;

TEST(Input, the_wheel_counts_the_notches_scrolled_since_the_previous_frame) {
    engine::World world;
    Input::Reset();
    Input::ScrollWheel(1);
    EXPECT_EQ(Input::MouseWheel(), 0.0f);  // counts from the next frame, like a key
    Input::ScrollWheel(2);
    Input::ScrollWheel(-0.5f);
    Input::ScrollWheel(std::numeric_limits<float>::quiet_NaN());  // a broken report
    world.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(Input::MouseWheel(), 2.5f);
    world.Frame(1 / 60.f);
    EXPECT_EQ(Input::MouseWheel(), 0.0f);  // nothing scrolled meanwhile
    Input::ScrollWheel(-1);
    world.Frame(1 / 60.f);
    EXPECT_EQ(Input::MouseWheel(), -1.0f);  // towards the user
    Input::ScrollWheel(3);
    Input::Reset();
    world.Frame(1 / 60.f);
    EXPECT_EQ(Input::MouseWheel(), 0.0f);
}
