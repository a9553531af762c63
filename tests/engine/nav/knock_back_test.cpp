// A rigid body's push displaces a navigation agent: the agent follows the body, it does
// not undo the push, and keeps it on the mesh.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"

using engine::NavMeshAgent;
using engine::Vec3;

namespace {

// A 20 x 20 floor with a low wall along its +X edge.
class KnockBack : public ::testing::Test {
public:
    void SetUp() override {
        world.AddService(engine::MakeBulletPhysics());
        nav = world.AddService(engine::MakeRecastNavigation());
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Box("Wall", {9.75f, 1, 0}, {0.5f, 2, 20});
        ASSERT_TRUE(nav->BuildFromScene(engine::NavSettings{}).ok);
    }
    void Box(const char* name, Vec3 position, Vec3 size) {
        engine::SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        o->AddComponent<engine::BoxCollider>()->size = size;
    }
    // A monster as the battle builds one: a capsule body that forces push, walked by an agent.
    NavMeshAgent* Monster(Vec3 at) {
        engine::SceneObject* o = world.CreateObject("Monster");
        o->transform().SetPosition(at);
        auto* capsule = o->AddComponent<engine::CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->radius = 0.5f;
        capsule->height = 2;
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->freezeRotation = true;
        body->drag = 0.5f;
        return o->AddComponent<NavMeshAgent>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1 / 60.f);
    }

    engine::World world;
    engine::NavigationService* nav = nullptr;
};

enum class AgentState { Disabled, Active, Stopped };

// How far along +X an impulse carries a monster, with its agent as given.
float PushedDistance(KnockBack& t, NavMeshAgent* agent, AgentState state) {
    switch (state) {
        case AgentState::Disabled:
            agent->enabled = false;
            break;
        case AgentState::Active:  // walking at whoever pushes it
            EXPECT_TRUE(agent->SetDestination(agent->transform().position() - Vec3(5, 0, 0)));
            break;
        case AgentState::Stopped:
            EXPECT_TRUE(agent->SetDestination(agent->transform().position() + Vec3(0, 0, 6)));
            agent->isStopped = true;
            break;
    }
    t.Frames(30);
    const float x0 = agent->transform().position().x;
    agent->GetComponent<engine::Rigidbody>()->AddForce({6, 0, 0}, engine::ForceMode::Impulse);
    float farthest = 0;
    for (int i = 0; i < 90; ++i) {
        t.Frames(1);
        farthest = std::max(farthest, agent->transform().position().x - x0);
    }
    EXPECT_TRUE(agent->enabled ? agent->isOnNavMesh() : true);
    return farthest;
}

}  // namespace

TEST_F(KnockBack, a_push_moves_a_monster_as_far_whether_its_agent_walks_stops_or_is_off) {
    float distance[3] = {};
    for (AgentState state : {AgentState::Disabled, AgentState::Active, AgentState::Stopped}) {
        const float z = -6.0f + 4.0f * static_cast<float>(state);  // lanes apart
        distance[static_cast<int>(state)] = PushedDistance(*this, Monster({-6, 0, z}), state);
    }
    const float off = distance[static_cast<int>(AgentState::Disabled)];
    EXPECT_GT(off, 2.0f);
    EXPECT_NEAR(distance[static_cast<int>(AgentState::Active)], off, 0.15f * off);
    EXPECT_NEAR(distance[static_cast<int>(AgentState::Stopped)], off, 0.15f * off);
}

TEST_F(KnockBack, a_pushed_agent_stays_on_the_mesh_against_a_wall) {
    NavMeshAgent* agent = Monster({7, 0, 0});
    Frames(30);
    agent->GetComponent<engine::Rigidbody>()->AddForce({30, 0, 0}, engine::ForceMode::Impulse);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        EXPECT_LT(agent->transform().position().x, 9.5f - 0.4f);  // short of the wall
    }
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({0, 0, 0}));
}
