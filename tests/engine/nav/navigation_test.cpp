/*
 * Builds navigation meshes from box colliders and checks the paths, the agents and the choice of
 * colliders against them. The fixture places a floor and a wall but no mesh, so a test calls Build
 * before it adds agents or asks NavMesh, whose static queries answer from the mesh the service
 * built. Agents then walk as world.Frame advances them by a sixtieth of a second. No physics
 * service is added: the colliders serve here as geometry alone.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::PathStatus;
using engine::Vec3;

namespace {

// A 20 x 20 floor with a wall across its middle (x from -4 to 4, z from -0.25 to 0.25).
class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        nav = world.AddService(engine::MakeRecastNavigation());
        // A box is placed by its centre: one unit thick at y = -0.5, the floor has its top at y =
        // 0, where the tests put their points. The wall stands on it from 0 to 3.
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Box("Wall", {0, 1.5f, 0}, {8, 3, 0.5f});
    }
    engine::SceneObject* Box(const std::string& name, Vec3 position, Vec3 size) {
        engine::SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }
    NavMeshAgent* Agent(Vec3 at) {
        engine::SceneObject* o = world.CreateObject("Agent");
        o->transform().SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }
    void Build() { ASSERT_TRUE(nav->BuildFromScene(engine::NavSettings{}).ok); }
    // Inside the wall, widened by the agent radius the mesh keeps clear.
    static bool InWall(Vec3 p) { return std::abs(p.x) < 4.4f && std::abs(p.z) < 0.65f; }

    engine::World world;
    engine::NavigationService* nav = nullptr;
};

}  // namespace

TEST_F(Navigation, paths_go_round_the_wall_and_report_unreachable_points) {
    Build();
    const engine::NavPath path = NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6});
    ASSERT_EQ(path.status, PathStatus::Complete);
    // Start, at least one turn and the end; two corners would be a straight line through the wall.
    ASSERT_GE(path.corners.size(), 3u);  // it must turn at an end of the wall
    // The straight line is 12 long. Going round x = 4 takes at least 2 * sqrt(4 * 4 + 6 * 6) =
    // 14.4, so 13 tells a detour from a cut through the wall with room for the mesh's coarseness.
    EXPECT_GT(path.Length(), 12.0f + 1.0f);
    // The first and last corners are the end points at x = 0, so only the turns between them are
    // checked.
    for (std::size_t i = 1; i + 1 < path.corners.size(); ++i)
        EXPECT_GT(std::abs(path.corners[i].x), 4.0f);
    EXPECT_NEAR(path.corners.back().z, 6.0f, 0.1f);
    // On top of the wall is off the mesh (too narrow); far below it there is nothing.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 3, 0}, 0.3f));
    EXPECT_EQ(NavMesh::CalculatePath({0, 0, -6}, {0, -50, 0}).status, PathStatus::Invalid);
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0.5f, 5}, 1.0f));
    // The sample is the nearest point on the mesh, not the query: y = 0.5 comes back as about 0.
    EXPECT_NEAR(NavMesh::SamplePosition({3, 0.5f, 5}, 1.0f)->y, 0.0f, 0.15f);
}

TEST_F(Navigation, an_agent_reaches_a_point_behind_the_wall_in_time_and_never_leaves_the_mesh) {
    Build();
    NavMeshAgent* agent = Agent({0, 0, -6});
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    agent->stoppingDistance = 0.1f;
    // About 16 units of path at 3.5 units/s: allow 8 s.
    int frame = 0;
    for (; frame < 8 * 60; ++frame) {
        world.Frame(1 / 60.f);
        const Vec3 p = agent->transform().position();
        // Checked after each frame, since an agent that cut through the wall would still arrive in
        // time.
        ASSERT_FALSE(InWall(p)) << "frame " << frame;
        ASSERT_TRUE(NavMesh::SamplePosition(p, 0.2f)) << "off the mesh at frame " << frame;
        // The distance counts only once no path is pending, so a value read too early cannot end
        // the loop. The limit of 0.15 is a little above the stopping distance of 0.1, or an agent
        // that halts there might never meet it.
        if (!agent->pathPending() && agent->remainingDistance() <= 0.15f) break;
    }
    // frame reaches 480 only when the loop ran out without an arrival.
    EXPECT_LT(frame, 8 * 60);
    EXPECT_NEAR(glm::distance(agent->transform().position(), Vec3(0, 0, 6)), 0.0f, 0.3f);
    EXPECT_EQ(agent->pathStatus(), PathStatus::Complete);
    for (int i = 0; i < 60; ++i) world.Frame(1 / 60.f);  // it stays
    EXPECT_LT(glm::length(agent->velocity()), 0.1f);
}

TEST_F(Navigation, agents_chasing_a_moving_point_follow_it_and_keep_apart) {
    Build();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i)
        agents.push_back(Agent({-6.0f + 1.5f * static_cast<float>(i), 0, -7}));
    Vec3 target(-6, 0, 6);
    for (int frame = 0; frame < 10 * 60; ++frame) {
        // 12 units in 600 frames is 1.2 units/s, well below the agents' 3.5, so they can keep up.
        target.x = -6 + 12 * static_cast<float>(frame) / 600;  // walks across behind the wall
        // A new destination in each frame must not keep an agent waiting for its path or restart
        // its walk.
        for (NavMeshAgent* a : agents) a->SetDestination(target);
        world.Frame(1 / 60.f);
        for (NavMeshAgent* a : agents) ASSERT_FALSE(InWall(a->transform().position()));
    }
    // The point stops; the crowd gathers round it within a few body widths.
    for (int frame = 0; frame < 3 * 60; ++frame) {
        for (NavMeshAgent* a : agents) a->SetDestination(target);
        world.Frame(1 / 60.f);
    }
    for (NavMeshAgent* a : agents)
        EXPECT_LT(glm::distance(a->transform().position(), target), 3.0f);
    // j starts after i, so each pair is measured once and no agent against itself.
    for (std::size_t i = 0; i < agents.size(); ++i)
        for (std::size_t j = i + 1; j < agents.size(); ++j)
            EXPECT_GT(
                glm::distance(agents[i]->transform().position(), agents[j]->transform().position()),
                0.5f);
}

TEST_F(Navigation, stopping_warping_knock_back_and_being_off_the_mesh) {
    Build();
    NavMeshAgent* agent = Agent({-6, 0, -6});
    agent->SetDestination({6, 0, -6});
    // Stopped before the first frame, so the agent should not leave x = -6 at all.
    agent->isStopped = true;
    for (int i = 0; i < 60; ++i) world.Frame(1 / 60.f);
    EXPECT_NEAR(agent->transform().position().x, -6.0f, 0.05f);
    EXPECT_TRUE(agent->hasPath());  // stopped, not forgotten
    agent->isStopped = false;
    for (int i = 0; i < 60; ++i) world.Frame(1 / 60.f);
    // One second at 3.5 units/s is at most 3.5 units; asking for 2 leaves time to speed up.
    EXPECT_GT(agent->transform().position().x, -4.0f);

    // Pushed by hand into the wall's side: the agent stays on the mesh.
    agent->transform().SetPosition({agent->transform().position().x, 0, -0.2f});
    // x is past -4 by now, so z = -0.2 is inside the wall. The agent takes up the position set
    // from outside and has one frame to return to the mesh.
    world.Frame(1 / 60.f);
    EXPECT_FALSE(InWall(agent->transform().position()));

    EXPECT_TRUE(agent->Warp({6, 0, 6}));
    EXPECT_NEAR(glm::distance(agent->transform().position(), Vec3(6, 0, 6)), 0.0f, 0.2f);
    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    // The floor ends at 10, so the warp to 50 is refused and leaves the agent where the first warp
    // put it.
    EXPECT_NEAR(agent->transform().position().x, 6.0f, 0.2f);

    // Adding an agent away from the mesh is allowed; it reports that it is off and refuses
    // destinations.
    NavMeshAgent* stray = Agent({0, 30, 0});  // far above everything
    EXPECT_FALSE(stray->isOnNavMesh());
    EXPECT_FALSE(stray->SetDestination({0, 0, 6}));
}

TEST(NavigationBuild, a_scene_builds_its_mesh_from_its_static_level_colliders_only) {
    engine::World world;
    auto* nav = world.AddService(engine::MakeRecastNavigation());
    auto box = [&](Vec3 at, Vec3 size, int layer) {
        engine::SceneObject* o = world.CreateObject("Box");
        o->transform().SetPosition(at);
        o->layer = layer;
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    };
    // Three equal floors, 20 units apart, differ only in layer and body. The 0.5 search radius
    // below cannot reach from one to the next, so each sample answers for its own box.
    box({0, -0.5f, 0}, {10, 1, 10}, engine::PhysicsLayer::kLevel);
    box({20, -0.5f, 0}, {10, 1, 10}, engine::PhysicsLayer::kEnemy);  // not the level
    engine::SceneObject* crate = box({-20, -0.5f, 0}, {10, 1, 10}, engine::PhysicsLayer::kDefault);
    crate->AddComponent<engine::Rigidbody>();  // moves: not the level
    nav->SceneLoaded(nlohmann::json::parse(R"({"navigation": {"agentRadius": 0.4}})"));
    ASSERT_TRUE(nav->HasMesh());
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 0.5f));
    EXPECT_FALSE(NavMesh::SamplePosition({20, 0, 0}, 0.5f));
    EXPECT_FALSE(NavMesh::SamplePosition({-20, 0, 0}, 0.5f));
    // Loading such a scene must also drop the mesh of the one before, or queries would still
    // answer from the old floor.
    nav->SceneLoaded(nlohmann::json::object());  // a scene without navigation
    EXPECT_FALSE(nav->HasMesh());
}
