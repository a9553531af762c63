// The small parts around the player: the camera's near-clip box against buildings, the
// training loadout's weapon steps, and the preview screens' orbit camera.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/render/Camera.h"
#include "game/combat/Cam_Box_.h"
#include "game/combat/Game_Script.h"
#include "game/combat/TrainingLoadout.h"
#include "game/combat/fps_CharacterPack_viewscript.h"

// Three independent tests, each in a world of its own. The first moves an eye with a trigger
// sphere towards and away from a wall tagged Building, and reads the near plane and the animator
// flag after a few frames. The second loads the training scene and steps each of three weapon
// slots through its whole table. The third feeds input to the orbit camera by direct calls, then
// runs a frame to see the transform follow.
TEST(Cam_Box_, a_building_inside_the_box_brings_the_near_plane_in_until_it_leaves) {
    engine::World world;
    world.AddService(engine::MakeBulletPhysics());
    engine::SceneObject* wall = world.CreateObject("Wall");
    wall->tag = "Building";
    wall->transform().SetPosition({0, 1, 3});
    wall->AddComponent<engine::BoxCollider>();

    engine::SceneObject* eye = world.CreateObject("Eye");
    auto* box = eye->AddComponent<engine::SphereCollider>();
    box->isTrigger = true;
    box->radius = 0.6f;
    auto* cam = eye->AddComponent<engine::Camera>();
    auto* animator = eye->AddComponent<engine::Animator>();
    auto* camBox = eye->AddComponent<Cam_Box_>();
    camBox->Cam_Player = cam;
    camBox->PlayerCam = animator;
    auto frames = [&world](int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
    };
    frames(3);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 1.5f);
    EXPECT_FALSE(animator->GetBool("VIEW"));

    // With radius 0.6 the sphere now reaches z 2.8, past the wall's face; back at z 0 it ends at
    // 0.6, well clear.
    eye->transform().SetPosition({0, 1, 2.2f});  // the wall's face is at z 2.5
    frames(3);
    EXPECT_FALSE(camBox->Normal);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 1.0f);
    EXPECT_TRUE(animator->GetBool("VIEW"));

    eye->transform().SetPosition({0, 1, 0});
    frames(3);
    EXPECT_TRUE(camBox->Normal);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 1.5f);
}

TEST(TrainingLoadout, stepping_through_the_tables_reaches_all_six_fire_modes_and_wraps) {
    engine::World world;
    // The scene brings its own battle and loadout, which is why both are looked up below instead
    // of created.
    ASSERT_TRUE(world.scenes().LoadNow("Training"));
    world.Frame(1.0f / 60);
    Game_Script* battle = Game_Script::Current();
    auto* loadout = world.FindOfType<TrainingLoadout>();
    ASSERT_TRUE(battle && loadout);
    EXPECT_EQ(battle->GUNNUM_, (Game_Script::Slots<int>{1, 1, 1, 1}));
    EXPECT_EQ(battle->CLIP_MAX[0], 3 * battle->CLIP[0]);

    std::set<int> modes;
    for (int slot = 0; slot < 3; ++slot) {
        battle->State_Weapon = slot;
        for (int step = 0; step < 9; ++step) {                    // every table has nine weapons
            // 70 frames are about 1.17 s.
            for (int i = 0; i < 70; ++i) world.Frame(1.0f / 60);  // the change is over
            // Recorded before stepping, so the weapon the slot starts with counts too and nine
            // rounds see all nine.
            modes.insert(battle->GTYPE2[slot]);
            loadout->NextWeapon();
        }
        // The ninth step is a weapon change as well and needs the same wait before the wrap is
        // checked.
        for (int i = 0; i < 70; ++i) world.Frame(1.0f / 60);
        EXPECT_EQ(battle->GUNNUM_[slot], 1) << "slot " << slot << " wraps to its first weapon";
    }
    // The modes are pooled over the three slots; no single table has to offer all six.
    EXPECT_EQ(modes, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST(fps_CharacterPack_viewscript, the_orbit_clamps_its_pitch_and_distance_and_resets) {
    engine::World world;
    engine::SceneObject* model = world.CreateObject("Model");
    auto* orbit = world.CreateObject("Cam")->AddComponent<fps_CharacterPack_viewscript>();
    orbit->localTarget = model;
    world.Frame(1.0f / 60);

    // From the starting 180 and 30 this gives 180 + 10 = 190 and 30 + 2.5 = 32.5.
    orbit->CameraRote(2, -1);  // x += 500 x 2 x 0.01; y -= 250 x -1 x 0.01
    EXPECT_FLOAT_EQ(orbit->x, 190);
    EXPECT_FLOAT_EQ(orbit->y, 32.5f);
    // Unclamped, the pitch would be 32.5 + 250 = 282.5.
    orbit->CameraRote(0, -100);
    EXPECT_FLOAT_EQ(orbit->y, 90);  // yMaxLimit
    orbit->CameraZoom(-100, 0);
    EXPECT_FLOAT_EQ(orbit->distance, 5);  // zoomMax
    // The angle is wrapped by a full turn before clamping: -400 + 360 = -40 lies within range,
    // whereas clamping alone would give -90.
    EXPECT_FLOAT_EQ(fps_CharacterPack_viewscript::ClampAngle(-400, -90, 90), -40);

    world.Frame(1.0f / 60);  // the camera sits on its orbit, looking at the model
    EXPECT_NEAR(glm::length(orbit->transform().position()), 5, 1e-3f);
    orbit->Reset();
    EXPECT_FLOAT_EQ(orbit->x, 180);
    EXPECT_FLOAT_EQ(orbit->y, 30);
    EXPECT_FLOAT_EQ(orbit->distance, 1);
}
