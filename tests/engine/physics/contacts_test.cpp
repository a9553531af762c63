#include <functional>

#include "engine/core/Content.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::Vec3;
using test::ContactProbe;

namespace {

// Writes what its object hears into a log that outlives the object, and runs `onEnter`.
class ContactScript : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void()> onEnter;

    void OnTriggerEnter(engine::Collider& other) override {
        log->push_back(sceneObject().name + " enter " + other.sceneObject().name);
        if (onEnter) onEnter();
    }
    void OnTriggerExit(engine::Collider& other) override {
        log->push_back(sceneObject().name + " exit " + other.sceneObject().name);
    }
};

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

TEST_F(Contacts, a_contact_ended_while_it_begins_ends_once_for_each_side_that_heard_it) {
    // The zone is registered first, so it hears each event of the pair before the ball.
    struct Case {
        const char* what;
        std::function<void()> onZoneEnter;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"the zone pools the ball away",
         [this] { ball->SetActive(false); },
         {"Zone enter Ball", "Zone exit Ball"}},
        {"the zone switches the ball's collider off",
         [this] { ball->GetComponent<engine::Collider>()->enabled = false; },
         {"Zone enter Ball", "Zone exit Ball"}},
        {"the zone switches itself off",
         [this] { zone->GetComponent<engine::Collider>()->enabled = false; },
         {"Zone enter Ball", "Zone exit Ball"}},
        {"the zone destroys the ball at once",
         [this] { world.DestroyImmediate(ball); },
         {"Zone enter Ball", "Zone exit Ball"}},
        {"the zone destroys the ball while it flies on through a frame of five steps",
         [this] { engine::Destroy(ball); },
         {"Zone enter Ball", "Zone exit Ball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (engine::SceneObject* o : world.Roots()) engine::Destroy(o);
        Step();
        SetUp();
        std::vector<std::string> log;
        for (engine::SceneObject* o : {zone, ball}) o->AddComponent<ContactScript>()->log = &log;
        zone->GetComponent<ContactScript>()->onEnter = c.onZoneEnter;
        // One frame of five fixed steps: the ball meets the zone on the first and is moved
        // out of it on the third.
        struct Flyer : engine::Component {
            int steps = 0;
            void FixedUpdate() override {
                if (++steps == 1) transform().SetPosition({0, 0, 0});
                if (steps == 3) transform().SetPosition({0, 0, 5});
            }
        };
        ball->AddComponent<Flyer>();
        world.Frame(0.1f);
        Step(3);
        EXPECT_EQ(log, c.heard);
    }
}

TEST_F(Contacts, a_kept_object_hears_the_exit_from_a_trigger_of_the_scene_that_goes) {
    // The ball is kept across scenes and rests in the zone; a second kept ball rests beside
    // it, touching it, so that contacts between kept objects are seen to carry on.
    std::vector<std::string> log;
    for (engine::SceneObject* o : {zone, ball}) o->AddComponent<ContactScript>()->log = &log;
    ball->KeepAcrossScenes();
    engine::SceneObject* mate = world.CreateObject("Mate");
    mate->AddComponent<engine::SphereCollider>()->isTrigger = true;
    mate->AddComponent<ContactScript>()->log = &log;
    mate->KeepAcrossScenes();
    MoveBall(0);
    mate->transform().SetPosition({0, 0, 0.6f});
    Step(2);
    ASSERT_EQ(std::count(log.begin(), log.end(), "Ball enter Zone"), 1);
    ASSERT_EQ(std::count(log.begin(), log.end(), "Ball enter Mate"), 1);
    log.clear();

    const std::string savedContent = engine::ContentDir();
    engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/content");
    engine::Template::ClearCache();
    const bool loading = engine::Scenes::Load("Second");
    Step();
    engine::SetContentDir(savedContent);
    engine::Template::ClearCache();
    ASSERT_TRUE(loading);
    ASSERT_FALSE(world.Find("Zone"));
    // Heard once by the kept side only; the zone's components never ran in the change.
    EXPECT_EQ(log, (std::vector<std::string>{"Ball exit Zone", "Mate exit Zone"}));

    // Nothing stale is left to fire later, and contacts among kept objects go on.
    Step(2);
    ball->GetComponent<engine::Collider>()->enabled = false;
    EXPECT_EQ(log, (std::vector<std::string>{"Ball exit Zone", "Mate exit Zone", "Mate exit Ball",
                                             "Ball exit Mate"}));
}
