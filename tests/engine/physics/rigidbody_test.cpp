#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vec3;

namespace {

class Body : public test::PhysicsTest {
protected:
    // A monster-like upright capsule standing on the floor, facing +X.
    Rigidbody* Monster() {
        Floor();
        engine::SceneObject* m = world.CreateObject("Monster");
        m->transform().SetPosition({0, 1, 0});
        m->transform().SetEulerAngles({0, 90, 0});
        m->AddComponent<engine::CapsuleCollider>();
        auto* rb = m->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->freezeRotation = true;
        Step(5);
        return rb;
    }
};

}  // namespace

TEST_F(Body, a_kinematic_body_made_dynamic_and_pushed_backwards_slides_back_until_kinematic_again) {
    Rigidbody* rb = Monster();
    engine::Transform& t = rb->transform();
    EXPECT_NEAR(t.position().y, 1.0f, 1e-4f);  // kinematic: stays where it was put
    rb->isKinematic = false;
    rb->AddRelativeForce({0, 0, -150}, ForceMode::Force);  // one step of 150 N on 1 kg
    Step(15);                                              // 0.3 s
    const Vec3 pushed = t.position();
    EXPECT_LT(pushed.x, -0.3f);  // backwards = away from where it faces (+X)
    EXPECT_NEAR(pushed.z, 0.0f, 1e-3f);
    EXPECT_NEAR(pushed.y, 1.0f, 0.05f);
    EXPECT_LT(rb->velocity().x, 0.0f);  // still sliding
    rb->isKinematic = true;
    Step(20);
    EXPECT_NEAR(t.position().x, pushed.x, 1e-4f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 1e-4f);
    rb->AddForce({1000, 0, 0});  // dropped: kinematic bodies take no forces
    Step(5);
    EXPECT_NEAR(t.position().x, pushed.x, 1e-4f);
}

TEST_F(Body, force_modes_change_velocity_by_their_own_rules) {
    // One step of each mode on a 2 kg body in free space, without gravity.
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // units/s after one 0.02 s step
    };
    for (const Case c :
         {Case{ForceMode::Force, 10 * 0.02f / 2}, Case{ForceMode::Acceleration, 10 * 0.02f},
          Case{ForceMode::Impulse, 10.0f / 2}, Case{ForceMode::VelocityChange, 10.0f}}) {
        engine::SceneObject* o = world.CreateObject("Free");
        o->AddComponent<engine::SphereCollider>();
        auto* rb = o->AddComponent<Rigidbody>();
        rb->mass = 2;
        rb->useGravity = false;
        Step();
        rb->AddForce({10, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        engine::Destroy(o);
        Step();
    }
}

TEST_F(Body, a_dynamic_body_falls_under_gravity_and_writes_its_pose_to_its_transform) {
    engine::SceneObject* o = world.CreateObject("Ball");
    o->transform().SetPosition({0, 10, 0});
    o->AddComponent<engine::SphereCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    Step(50);  // 1 s
    EXPECT_NEAR(o->transform().position().y, 10 - 0.5f * 9.81f, 0.25f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.1f);
    o->transform().SetPosition({5, 10, 0});  // moved by hand: teleported, velocity kept
    Step();
    EXPECT_NEAR(o->transform().position().x, 5.0f, 1e-4f);
    EXPECT_LT(rb->velocity().y, -9.8f);
}
