/*
 * Loads the TestArena scene and checks its geometry by path queries and raycasts. The services are
 * added before LoadNow, because loading the scene also builds the mesh: it is there straight
 * afterwards with no build call. The tests step no frame, so the colliders have to answer raycasts
 * as soon as the load returns.
 */
#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsService.h"
#include "engine/render/Camera.h"

using engine::NavMesh;
using engine::PathStatus;
using engine::Vec3;

// The arena that combat work builds on: its ramps, walls and spawn points as promised.
TEST(TestArena, walks_up_the_gentle_ramp_but_not_the_steep_one_and_walls_stop_shots) {
    engine::World world;
    world.AddService(engine::MakeBulletPhysics());
    auto* nav = world.AddService(engine::MakeRecastNavigation());
    ASSERT_TRUE(world.scenes().LoadNow("TestArena"));
    ASSERT_TRUE(nav->HasMesh());
    const Vec3 spawn = world.Find("PlayerSpawn")->transform().position();

    const engine::NavPath toPlatform = NavMesh::CalculatePath(spawn, {10, 1.5f, 10});
    EXPECT_EQ(toPlatform.status, PathStatus::Complete);
    // The path has to end up on the platform at 1.5, not on the floor beneath it.
    EXPECT_NEAR(toPlatform.corners.back().y, 1.5f, 0.2f);
    // Any status but Complete will do, so a path that gets only part of the way also counts as not
    // reaching the top.
    EXPECT_NE(NavMesh::CalculatePath(spawn, {-10, 3, 12}).status, PathStatus::Complete);
    for (const char* name :
         {"EnemySpawns/Spawn1", "EnemySpawns/Spawn2", "EnemySpawns/Spawn3", "EnemySpawns/Spawn4"})
        EXPECT_EQ(NavMesh::CalculatePath(spawn, world.Find(name)->transform().position()).status,
                  PathStatus::Complete)
            << name;

    // The height of 1.5 carries the ray over the curb, so the wall is the first thing it meets.
    auto hit = engine::Physics::Raycast({3, 1.5f, 0}, {0, 0, -1});  // south, past the curb
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject->name, "WallSouth");
    EXPECT_EQ(hit->tag, "Building");
    EXPECT_EQ(hit->sceneObject->layer, engine::PhysicsLayer::kLevel);
}

TEST(TestArena, a_shot_from_the_screen_centre_hits_the_dummy_and_a_higher_one_its_head) {
    engine::World world;
    world.AddService(engine::MakeBulletPhysics());
    ASSERT_TRUE(world.scenes().LoadNow("TestArena"));
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    const float cx = static_cast<float>(engine::Screen::width() / 2);
    const float cy = static_cast<float>(engine::Screen::height() / 2);
    auto body = engine::Physics::Raycast(cam->ScreenPointToRay({cx, cy, 0}), 100);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->tag, "Enemy");
    EXPECT_EQ(body->sceneObject->name, "Body");
    // Aim at the head: the screen point where the head's centre shows.
    const Vec3 head = world.Find("TargetDummy/Head")->transform().position();
    const Vec3 onScreen = cam->WorldToScreenPoint(head);
    auto shot = engine::Physics::Raycast(cam->ScreenPointToRay(onScreen), 100);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->tag, "EnemyHead");
    const engine::Ray ray = cam->ScreenPointToRay(onScreen);  // starts on the near plane
    // A ray aimed at the head's centre meets its surface 0.3 earlier. The distance counts from the
    // ray's origin on the near plane, not from the camera's position.
    EXPECT_NEAR(shot->distance, glm::distance(ray.origin, head) - 0.3f, 0.02f);
}
