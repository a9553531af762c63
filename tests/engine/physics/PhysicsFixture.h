/*
 * Gives each test its own physics world, ways to fill it, and a listener for what the physics
 * reports back. A test builds objects with the helpers, puts a ContactProbe on those it wants to
 * hear from, then runs frames with Step and reads the probe's counters and log. The log keeps the
 * order of events and the other object's name, which the counters alone cannot show.
 */
#pragma once
// A world with Bullet physics and helpers to build level pieces, for the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"

namespace test {

// Counts the contact callbacks its object receives.
class ContactProbe : public engine::Component {
public:
    int triggerEnters = 0, triggerExits = 0, collisionEnters = 0, collisionExits = 0;
    std::vector<std::string> log;  // "enter:Other", "exit:Other"
    engine::Collision lastCollision;
    // Acts on enters only, and only after the counter and log line are written, so the contact
    // that causes the destruction is still on record.
    bool destroySelfOnContact = false;

    void OnTriggerEnter(engine::Collider& other) override {
        ++triggerEnters;
        log.push_back("enter:" + other.sceneObject().name);
        Maybe();
    }
    void OnTriggerExit(engine::Collider& other) override {
        ++triggerExits;
        log.push_back("exit:" + other.sceneObject().name);
    }
    void OnCollisionEnter(const engine::Collision& c) override {
        ++collisionEnters;
        // Exits leave this alone, so it still describes the latest hit after the two have parted.
        lastCollision = c;
        log.push_back("hit:" + c.sceneObject->name);
        Maybe();
    }
    void OnCollisionExit(const engine::Collision& c) override {
        ++collisionExits;
        log.push_back("left:" + c.sceneObject->name);
    }

private:
    void Maybe() {
        if (destroySelfOnContact) engine::Destroy(&sceneObject());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { world.AddService(engine::MakeBulletPhysics()); }
    // Ignored layer pairs are set through static calls and not on the world, so without this reset
    // one test's pairs could reach the next.
    ~PhysicsTest() override { engine::Physics::ResetLayerCollisions(); }

    // `position` is the centre and `size` the full edge lengths: a box 1 high at y = -0.5 has its
    // top at 0.
    engine::SceneObject* Box(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                             engine::Vec3 euler = engine::Vec3(0.0f)) {
        engine::SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }
    // A floor whose top is at y = 0.
    engine::SceneObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }

    // A capsule controller standing with its feet at `feet`.
    engine::CharacterController* Walker(engine::Vec3 feet) {
        engine::SceneObject* o = world.CreateObject("Walker");
        o->transform().SetPosition(feet);
        auto* cc = o->AddComponent<engine::CharacterController>();
        // The object's origin is at the feet, so the capsule is lifted by 1 to stand on it.
        cc->center = {0, 1, 0};
        return cc;
    }
    void Step(int steps = 1) {
        // 0.02 is one fixed step, so `steps` counts physics steps as well as frames.
        for (int i = 0; i < steps; ++i) world.Frame(0.02f);
    }

    engine::World world;
};

}  // namespace test
