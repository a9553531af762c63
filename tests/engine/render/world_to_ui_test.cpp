// World points in the UI's reference space, as a health bar over a monster needs them.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/WorldToUI.h"
#include "engine/ui/UIScreen.h"

using engine::Vec3;

namespace {

class WorldToUI : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        cam = world.CreateObject("Cam")->AddComponent<engine::Camera>();
        cam->transform().SetPosition({1, 2, 3});
        cam->transform().SetEulerAngles({0, 90, 0});  // looks along +X
    }
    void TearDown() override { engine::Screen::SetSize(1280, 720); }
    engine::World world;
    engine::Camera* cam = nullptr;
};

}  // namespace

TEST_F(WorldToUI, points_in_front_land_in_reference_units_with_y_down) {
    // Each screen pixel (y up from the bottom, as cameras count) 9 units down its ray.
    struct Case {
        Vec3 screenPixels;
        engine::Vec2 units;
    };
    const Case cases[] = {{{640, 360, 0}, {640, 360}},  // the centre
                          {{640, 720, 0}, {640, 0}},    // the top edge: y = 0
                          {{0, 0, 0}, {0, 720}},        // the bottom-left corner
                          {{1000, 500, 0}, {1000, 220}}};
    for (const Case& c : cases) {
        const auto p =
            engine::WorldToUIPoint(*cam, cam->ScreenPointToRay(c.screenPixels).GetPoint(9));
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->position.x, c.units.x, 0.05f);
        EXPECT_NEAR(p->position.y, c.units.y, 0.05f);
    }
    const auto ahead = engine::WorldToUIPoint(*cam, {11, 2, 3});
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->distance, 10.0f, 1e-4f);
    // Higher in the world is higher on the screen: a smaller y.
    EXPECT_LT(engine::WorldToUIPoint(*cam, {11, 3, 3})->position.y, ahead->position.y);
}

TEST_F(WorldToUI, a_wider_window_scales_pixels_to_the_same_reference_units) {
    engine::Screen::SetSize(2560, 1080);  // 1.5 pixels per unit, a wider reference space
    const auto p = engine::WorldToUIPoint(*cam, {11, 2, 3});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->position.x, engine::UIScreen::SizeInUnits().x / 2, 0.05f);
    EXPECT_NEAR(p->position.y, 360.0f, 0.05f);
}

TEST_F(WorldToUI, points_level_with_or_behind_the_camera_are_not_visible) {
    for (Vec3 p : {Vec3(-5, 2, 3), Vec3(-1, 0, 9), Vec3(1, 5, 3)})
        EXPECT_FALSE(engine::WorldToUIPoint(*cam, p)) << p.x << "," << p.y << "," << p.z;
}
