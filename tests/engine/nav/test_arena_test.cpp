#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsService.h"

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
    EXPECT_NEAR(toPlatform.corners.back().y, 1.5f, 0.2f);
    EXPECT_NE(NavMesh::CalculatePath(spawn, {-10, 3, 12}).status, PathStatus::Complete);
    for (const char* name : {"EnemySpawns/Spawn1", "EnemySpawns/Spawn2", "EnemySpawns/Spawn3",
                             "EnemySpawns/Spawn4"})
        EXPECT_EQ(NavMesh::CalculatePath(spawn, world.Find(name)->transform().position()).status,
                  PathStatus::Complete)
            << name;

    auto hit = engine::Physics::Raycast({0, 1.5f, 0}, {0, 0, -1});  // south, past the curb
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject->name, "WallSouth");
    EXPECT_EQ(hit->tag, "Building");
    EXPECT_EQ(hit->sceneObject->layer, engine::PhysicsLayer::kLevel);
}
