/*
 * Checks the camera's conversions between screen pixels, viewport fractions, world points and clip
 * space against one another, and then which camera counts as the main one. The fixture gives each
 * maths test a new world and a camera at (1, 2, 3) looking along +X, so expected points can be
 * worked out by hand: straight ahead is simply a larger x. The screen size is static state that
 * outlives a test, so it is set before and put back after each one. The last test needs no
 * geometry and builds its own world.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

using engine::Camera;
using engine::Screen;
using engine::Vec3;
using engine::World;

namespace {

class CameraMaths : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        cam = world.CreateObject("Cam")->AddComponent<Camera>();
        cam->transform().SetPosition({1, 2, 3});
        cam->transform().SetEulerAngles({0, 90, 0});  // looks along +X
    }
    void TearDown() override { Screen::SetSize(1280, 720); }
    World world;
    Camera* cam = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(CameraMaths, a_ray_from_the_screen_centre_starts_on_the_near_plane_and_looks_forward) {
    const engine::Ray ray = cam->ScreenPointToRay({640, 360, 0});
    ExpectNear(ray.direction, {1, 0, 0});
    ExpectNear(ray.origin, Vec3(1, 2, 3) + Vec3(cam->nearClipPlane, 0, 0));
}

TEST_F(CameraMaths, the_top_edge_of_the_screen_is_half_the_vertical_field_of_view_up) {
    cam->fieldOfView = 60;
    // Screen y grows upwards, so 720 is the top edge. The arcsine of y is the elevation only for a
    // direction of unit length; 60 / 2 gives the 30 degrees.
    const engine::Ray ray = cam->ScreenPointToRay({640, 720, 0});
    const float upDegrees = glm::degrees(std::asin(ray.direction.y));
    EXPECT_NEAR(upDegrees, 30.0f, 1e-3f);
}

TEST_F(CameraMaths, world_to_viewport_inverts_the_ray_and_gives_the_distance_in_front) {
    // A table of screen points; each point 7 units down its ray maps back to the same place.
    const Vec3 screenPoints[] = {{640, 360, 0}, {0, 0, 0}, {1280, 720, 0}, {100, 600, 0}};
    for (Vec3 s : screenPoints) {
        const engine::Ray ray = cam->ScreenPointToRay(s);
        const Vec3 world = ray.GetPoint(7);
        const Vec3 back = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
        // The viewport point keeps the depth in z, which is what lets a flat position be turned
        // back into one world point.
        const Vec3 vp = cam->WorldToViewportPoint(world);
        ExpectNear(cam->ViewportToWorldPoint(vp), world, 1e-3f);
    }
    // Depth counts from the camera itself, not from the near plane: 11 - 1 = 10.
    EXPECT_NEAR(cam->WorldToViewportPoint({11, 2, 3}).z, 10.0f, 1e-4f);
}

TEST_F(CameraMaths, a_pixel_rectangle_narrows_the_rays_to_its_own_area) {
    cam->SetPixelRect({640, 0, 640, 720});  // the right half of the screen
    EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 720.0f);
    // The rectangle starts at x = 640 and is 640 wide, so its centre is 640 + 320 = 960. Pixels
    // are still counted from the corner of the whole screen, while viewport fractions below are of
    // the rectangle.
    ExpectNear(cam->ScreenPointToRay({960, 360, 0}).direction, {1, 0, 0});
    EXPECT_NEAR(cam->WorldToViewportPoint(cam->transform().position() + Vec3(5, 0, 0)).x, 0.5f,
                1e-5f);
}

TEST_F(CameraMaths, projection_and_view_agree_with_world_to_viewport) {
    const Vec3 p(9, 3.5f, 1);
    const glm::vec4 clip = cam->ProjectionMatrix() * cam->ViewMatrix() * glm::vec4(p, 1);
    const Vec3 vp = cam->WorldToViewportPoint(p);
    // Dividing by w gives -1..1 across the picture; adding 1 and halving turns that into the
    // viewport's 0..1.
    EXPECT_NEAR((clip.x / clip.w + 1) / 2, vp.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w + 1) / 2, vp.y, 1e-4f);
    const glm::vec4 nearClip =
        cam->ProjectionMatrix() * cam->ViewMatrix() *
        glm::vec4(cam->transform().position() + Vec3(cam->nearClipPlane, 0, 0), 1);
    // The two projections differ in depth range: a point on the near plane gets 0 here and -1 from
    // the GL one.
    EXPECT_NEAR(nearClip.z / nearClip.w, 0.0f, 1e-5f);
    const glm::vec4 nearGl =
        cam->ProjectionMatrixGL() * cam->ViewMatrix() *
        glm::vec4(cam->transform().position() + Vec3(cam->nearClipPlane, 0, 0), 1);
    EXPECT_NEAR(nearGl.z / nearGl.w, -1.0f, 1e-5f);
}

TEST(CameraMain, is_the_enabled_camera_tagged_main_camera) {
    World world;
    world.CreateObject("Other")->AddComponent<Camera>();
    engine::SceneObject* mainObject = world.CreateObject("Main");
    mainObject->tag = "MainCamera";
    Camera* main = mainObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    main->enabled = false;
    // The untagged camera is still enabled here, yet it does not step in.
    EXPECT_EQ(Camera::main(), nullptr);
    main->enabled = true;
    mainObject->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    mainObject->SetActive(true);
    EXPECT_EQ(Camera::main(), main);

    // One made on an inactive object counts once the object wakes; a destroyed one is
    // forgotten.
    engine::SceneObject* spare = world.CreateObject("Spare");
    spare->tag = "MainCamera";
    spare->SetActive(false);
    Camera* second = spare->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    world.Destroy(mainObject);
    spare->SetActive(true);
    world.Frame(1 / 60.f);
    EXPECT_EQ(Camera::main(), second);
}
