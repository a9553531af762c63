#include "tests/engine/physics/PhysicsFixture.h"

using engine::Vec3;
using test::ContactProbe;

namespace {

class Contacts : public test::PhysicsTest {
protected:
    // A trigger zone at the origin and a kinematic ball that can be moved through it.
    void SetUp() override {
        zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<engine::Collider>()->isTrigger = true;
        zoneProbe = zone->AddComponent<ContactProbe>();
        ball = world.CreateObject("Ball");
        ball->transform().SetPosition({0, 0, -5});
        ball->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        ball->AddComponent<engine::Rigidbody>()->isKinematic = true;
        ballProbe = ball->AddComponent<ContactProbe>();
    }
    void MoveBall(float z, int steps = 3) {
        ball->transform().SetPosition({0, 0, z});
        Step(steps);
    }
    engine::SceneObject* zone = nullptr;
    engine::SceneObject* ball = nullptr;
    ContactProbe* zoneProbe = nullptr;
    ContactProbe* ballProbe = nullptr;
};

}  // namespace

TEST_F(Contacts, a_trigger_reports_entry_once_and_exit_once_to_both_objects) {
    Step(3);
    EXPECT_EQ(zoneProbe->triggerEnters, 0);
    for (float z : {-1.2f, -0.5f, 0.0f, 0.5f, 1.2f}) MoveBall(z);  // through the zone
    EXPECT_EQ(zoneProbe->log, (std::vector<std::string>{"enter:Ball"}));
    EXPECT_EQ(ballProbe->log, (std::vector<std::string>{"enter:Zone"}));
    MoveBall(5);
    EXPECT_EQ(zoneProbe->log, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    EXPECT_EQ(ballProbe->log, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    EXPECT_EQ(zoneProbe->collisionEnters + ballProbe->collisionEnters, 0);
}

TEST_F(Contacts, a_destroyed_or_disabled_collider_ends_its_contacts_with_one_exit) {
    MoveBall(0);
    ASSERT_EQ(zoneProbe->triggerEnters, 1);
    engine::Destroy(ball);
    Step(5);
    EXPECT_EQ(zoneProbe->log, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    // A disabled trigger likewise, to both sides; enabled again, a fresh contact begins.
    engine::SceneObject* other = world.CreateObject("Other");
    other->AddComponent<engine::SphereCollider>();
    other->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* otherProbe = other->AddComponent<ContactProbe>();
    Step(2);
    EXPECT_EQ(zoneProbe->triggerEnters, 2);
    zone->GetComponent<engine::Collider>()->enabled = false;
    EXPECT_EQ(zoneProbe->triggerExits, 2);  // at once, while both still exist
    EXPECT_EQ(otherProbe->log, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    Step(2);
    EXPECT_EQ(zoneProbe->triggerExits, 2);
    zone->GetComponent<engine::Collider>()->enabled = true;
    Step(2);
    EXPECT_EQ(zoneProbe->triggerEnters, 3);
}

TEST_F(Contacts, a_receiver_that_destroys_objects_in_its_callback_is_safe) {
    ballProbe->destroySelfOnContact = true;
    engine::SceneObject* second = Box("Second", {0, 0, 1.6f}, {1, 1, 1});  // beside the zone
    second->GetComponent<engine::Collider>()->isTrigger = true;
    auto* secondProbe = second->AddComponent<ContactProbe>();
    MoveBall(1.05f);  // enters both zones in one step; its first enter destroys it
    // The pair delivered first reached both sides; the other was dropped with the ball.
    EXPECT_EQ(zoneProbe->triggerEnters + secondProbe->triggerEnters, 1);
    EXPECT_FALSE(world.Find("Ball"));
    Step(3);
    // The zone that heard the ball come hears it go; the other heard neither.
    EXPECT_EQ(zoneProbe->triggerExits, zoneProbe->triggerEnters);
    EXPECT_EQ(secondProbe->triggerExits, secondProbe->triggerEnters);
}

TEST_F(Contacts, a_volume_over_two_zones_of_one_body_meets_each_zone) {
    // A monster with two body zones on child objects of its kinematic body.
    engine::SceneObject* monster = world.CreateObject("Monster");
    monster->transform().SetPosition({10, 0, 0});
    monster->AddComponent<engine::Rigidbody>()->isKinematic = true;
    for (const char* name : {"Chest", "Legs"}) {
        engine::SceneObject* zonePart = world.CreateObject(name, &monster->transform());
        zonePart->transform().localPosition = {0, name[0] == 'C' ? 0.6f : -0.6f, 0};
        zonePart->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    }
    Step();
    engine::SceneObject* blast = Box("Blast", {10, 0, 0}, {3, 3, 3});
    blast->GetComponent<engine::Collider>()->isTrigger = true;
    auto* blastProbe = blast->AddComponent<ContactProbe>();
    Step();
    std::sort(blastProbe->log.begin(), blastProbe->log.end());
    EXPECT_EQ(blastProbe->log, (std::vector<std::string>{"enter:Chest", "enter:Legs"}));
}

TEST_F(Contacts, a_falling_body_reports_one_collision_with_contact_points_and_velocity) {
    engine::SceneObject* floor = Floor();
    auto* floorProbe = floor->AddComponent<ContactProbe>();
    engine::SceneObject* crate = world.CreateObject("Crate");
    crate->transform().SetPosition({3, 2, 0});
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<engine::Rigidbody>();
    auto* crateProbe = crate->AddComponent<ContactProbe>();
    Step(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);  // resting on the floor
    EXPECT_EQ(crateProbe->collisionEnters, 1);
    EXPECT_EQ(floorProbe->collisionEnters, 1);
    EXPECT_EQ(crateProbe->collisionExits, 0);
    const engine::Collision& c = crateProbe->lastCollision;
    EXPECT_EQ(c.sceneObject, floor);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);  // from the floor towards the crate
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(c.relativeVelocity.y, 4.0f);  // the floor came at it at the fall's speed
    EXPECT_NEAR(floorProbe->lastCollision.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(Contacts, ignored_layer_pairs_never_meet) {
    engine::Physics::IgnoreLayerCollision(engine::PhysicsLayer::kEnemy,
                                          engine::PhysicsLayer::kPickup);
    zone->layer = engine::PhysicsLayer::kPickup;
    ball->layer = engine::PhysicsLayer::kEnemy;
    MoveBall(0);
    EXPECT_EQ(zoneProbe->triggerEnters, 0);
    engine::Physics::IgnoreLayerCollision(engine::PhysicsLayer::kEnemy,
                                          engine::PhysicsLayer::kPickup, false);
    Step(2);
    EXPECT_EQ(zoneProbe->triggerEnters, 1);
}
