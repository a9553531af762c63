#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsConstants.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::CharacterController;
using engine::Vec3;

namespace {

class Controller : public test::PhysicsTest {
protected:
    // One frame of walking: `across` units sideways plus the fall of a constant gravity.
    void WalkFrame(CharacterController* cc, Vec3 across) {
        world.Frame(0.02f);
        cc->Move(across + Vec3(0, -0.2f, 0));
    }
};

}  // namespace

TEST_F(Controller, walked_into_a_wall_it_stops_at_the_wall_and_slides_along_it) {
    Floor();
    Box("Wall", {0, 1.5f, 3}, {20, 3, 0.5f});  // front face at z = 2.75
    CharacterController* cc = Walker({0, 0, 0});
    float lastX = 0;
    for (int i = 0; i < 80; ++i) {
        WalkFrame(cc, {0.05f, 0, 0.1f});  // diagonally into the wall
        const Vec3 p = cc->transform().position();
        ASSERT_LE(p.z, 2.75f - cc->radius + 1e-3f) << "frame " << i;  // never into the wall
        ASSERT_GE(p.x, lastX - 1e-4f);
        lastX = p.x;
    }
    const Vec3 p = cc->transform().position();
    EXPECT_GT(p.z, 2.75f - cc->radius - 0.05f);  // at the wall, short by the skin
    EXPECT_NEAR(p.x, 80 * 0.05f, 0.1f);          // sideways motion kept in full
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
    EXPECT_TRUE(cc->collisionFlags() & engine::kCollidedSides);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(Controller, climbs_ramps_within_the_slope_limit_and_nothing_steeper) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{20, true}, Case{40, true}, Case{55, false}, Case{75, false}}) {
        SCOPED_TRACE(c.degrees);
        engine::World local;
        local.AddService(engine::MakeBulletPhysics());
        auto* floor = local.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {60, 1, 60};
        // A long plank rising towards +Z (negative pitch turns +Z upwards), its foot buried
        // in the floor at about z = 3.
        const float a = glm::radians(c.degrees);
        auto* ramp = local.CreateObject("Ramp");
        ramp->transform().SetEulerAngles({-c.degrees, 0, 0});
        ramp->transform().SetPosition({0, 6 * std::sin(a) - 0.3f, 3 + 6 * std::cos(a)});
        ramp->AddComponent<engine::BoxCollider>()->size = {6, 0.4f, 12};
        auto* walker = local.CreateObject("Walker");
        auto* cc = walker->AddComponent<CharacterController>();
        cc->center = {0, 1, 0};
        for (int i = 0; i < 150; ++i) {
            local.Frame(0.02f);
            cc->Move({0, -0.2f, 0.08f});
        }
        const float height = walker->transform().position().y;
        if (c.climbs) {
            EXPECT_GT(height, 1.5f);
        } else {
            EXPECT_LT(height, cc->stepOffset + 0.05f);
        }
    }
}

TEST_F(Controller, steps_up_a_ledge_lower_than_the_step_offset_but_not_a_higher_one) {
    Floor();
    Box("Curb", {0, 0.1f, 3}, {6, 0.2f, 2});    // 0.2 high, below the 0.3 step offset
    Box("Block", {0, 0.25f, 8}, {6, 0.5f, 2});  // 0.5 high
    CharacterController* cc = Walker({0, 0, 0});
    for (int i = 0; i < 30; ++i) WalkFrame(cc, {0, 0, 0.1f});
    EXPECT_NEAR(cc->transform().position().z, 3.0f, 0.05f);  // the climb kept its pace
    EXPECT_NEAR(cc->transform().position().y, 0.2f, 0.03f);  // on the curb
    for (int i = 0; i < 60; ++i) WalkFrame(cc, {0, 0, 0.1f});
    EXPECT_LT(cc->transform().position().z, 7 - cc->radius + 0.01f);  // stopped at the block
}

TEST_F(Controller, is_grounded_only_once_a_fall_meets_the_floor) {
    Floor();
    CharacterController* cc = Walker({0, 3, 0});
    int framesToLand = 0;
    while (!cc->isGrounded() && framesToLand < 100) {
        world.Frame(0.02f);
        cc->Move({0, -0.1f, 0});
        ++framesToLand;
        EXPECT_GT(cc->transform().position().y, -1e-3f);
    }
    EXPECT_NEAR(framesToLand, 30, 1);  // 3 units at 0.1 a frame
    EXPECT_NEAR(cc->transform().position().y, 0.0f, engine::PhysicsConstants::kSkinWidth + 1e-3f);
    cc->Move({0, 0.5f, 0});  // a jump leaves the ground
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(Controller, a_rise_slides_up_a_face_it_leans_on_and_ends_under_a_ceiling) {
    Floor();
    // A wall leaning 8 degrees over the walker (its face looks slightly down), as the flank of a
    // monster pressed against the player does, and a flat ceiling 0.5 above another walker.
    Box("Leaning", {0, 1.5f, 1}, {4, 3, 1}, {-8, 0, 0});
    Box("Ceiling", {10, 2.75f, 0}, {4, 0.5f, 4});
    CharacterController* leaning = Walker({0, 0, -1});
    CharacterController* roofed = Walker({10, 0, 0});
    for (int i = 0; i < 30; ++i) WalkFrame(leaning, {0, 0, 0.1f});  // up against the face
    const Vec3 against = leaning->transform().position();
    for (CharacterController* cc : {leaning, roofed})
        for (int i = 0; i < 5; ++i) {
            world.Frame(0.02f);
            cc->Move({0, 0.3f, 0});
        }
    EXPECT_NEAR(leaning->transform().position().y, 1.5f, 0.05f) << "the rise was held";
    EXPECT_GT(leaning->transform().position().z, against.z - 0.3f) << "it slid off the face";
    EXPECT_FALSE(leaning->collisionFlags() & engine::kCollidedAbove);
    EXPECT_NEAR(roofed->transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(roofed->collisionFlags() & engine::kCollidedAbove);
}

TEST_F(Controller, blocks_rays_and_is_pushed_out_of_a_body_dropped_onto_it) {
    Floor();
    CharacterController* cc = Walker({0, 0, 0});
    cc->sceneObject().tag = "Player";
    auto hit = engine::Physics::Raycast({0, 1, -5}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, "Player");
    EXPECT_NEAR(hit->distance, 5 - cc->radius, 1e-4f);
    // A crate placed half inside the capsule.
    Box("Crate", {0.7f, 1, 0}, {1, 1, 1});
    cc->Move({0, -0.01f, 0});
    EXPECT_LT(cc->transform().position().x, 0.2f - cc->radius + 1e-2f);
}
