// Contacts follow from overlap, whichever side moved: a trigger placed or spawned over
// something at rest reports its enter on the next step, and its exit when either side is
// removed, disabled or moved away.
#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

using engine::Vec3;
using test::ContactProbe;

namespace {

// Builds small scenes in which one side is already at rest, then drops a trigger sphere onto it
// and reads what both sides hear. The two helpers make the pieces that recur, and the test adds a
// ContactProbe to each side and compares the logs after counted steps. The order matters: build
// and settle first, spawn the trigger second, end the contact last.
class ContactsAtRest : public test::PhysicsTest {
protected:
    // Gives the sphere no Rigidbody, so its contacts have to come from overlap rather than from a
    // body that moves.
    engine::SceneObject* Trigger(const std::string& name, Vec3 at, float radius) {
        engine::SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        auto* c = o->AddComponent<engine::SphereCollider>();
        c->radius = radius;
        c->isTrigger = true;
        return o;
    }
    engine::SceneObject* Crate(Vec3 at) {
        engine::SceneObject* o = world.CreateObject("Crate");
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>();
        o->AddComponent<engine::Rigidbody>();
        return o;
    }
};

}  // namespace

TEST_F(ContactsAtRest, a_trigger_spawned_over_something_at_rest_enters_and_exits_with_it) {
    // Something at rest near the origin, built and left to settle before the trigger comes.
    struct Resting {
        // Shown in the failure trace along with the way the contact ended.
        const char* what;
        // Must return the object that carries the collider itself, because the probe is added to
        // it and OtherDisabled switches off its Collider.
        std::function<engine::SceneObject*()> build;
        // With the pickup's radius of 0.3 the default place spans x 0.3 to 0.9, which reaches into
        // a box ending at x 0.5. Its lowest point is y 0.7, above the floor.
        Vec3 pickupAt{0.6f, 1, 0};  // overlapping it, clear of everything else
    };
    const Resting kResting[] = {
        {"a sleeping crate",
         [this] {
             Floor();
             engine::SceneObject* crate = Crate({0, 0.5f, 0});
             Step(200);
             // Checks the precondition of this case: an awake crate would not show that a sleeping
             // body still gets contacts.
             EXPECT_TRUE(crate->GetComponent<engine::Rigidbody>()->IsSleeping());
             return crate;
         }},
        {"a standing player",
         [this] {
             Floor();
             engine::CharacterController* cc = Walker({0, 0, 0});
             Step(20);
             return &cc->sceneObject();
         }},
        {"the magnet zone of a standing player",
         [this] {
             Floor();
             engine::CharacterController* cc = Walker({0, 0, 0});
             engine::SceneObject* zone = world.CreateObject("Magnet", &cc->transform());
             zone->transform().localPosition = {0, 1, 0};
             auto* c = zone->AddComponent<engine::SphereCollider>();
             // Reaches x 2.5, so a pickup at x 1.8 spanning 1.5 to 2.1 lies wholly inside the
             // zone. The row moves it out there because the log may name the zone alone, not the
             // player in its middle.
             c->radius = 2.5f;
             c->isTrigger = true;
             Step(20);
             return zone;
         },
         {1.8f, 1, 0}},
        {"a resting kinematic body",
         [this] {
             engine::SceneObject* o = world.CreateObject("Kinematic");
             o->transform().SetPosition({0, 1, 0});
             o->AddComponent<engine::BoxCollider>();
             // There is no floor in this case; being kinematic keeps the body at y 1.
             o->AddComponent<engine::Rigidbody>()->isKinematic = true;
             Step(5);
             return o;
         }},
        {"a piece of the level",
         [this] {
             engine::SceneObject* o = Box("Pillar", {0, 1, 0}, {1, 2, 1});
             Step(5);
             return o;
         }},
    };

    // The first four act on the pickup, the last on the object at rest. The trace prints them as
    // numbers, 0 for Destroyed to 4 for OtherDisabled.
    enum class End { Destroyed, Disabled, Deactivated, MovedAway, OtherDisabled };
    for (End end :
         {End::Destroyed, End::Disabled, End::Deactivated, End::MovedAway, End::OtherDisabled})
        for (const Resting& r : kResting) {
            SCOPED_TRACE(std::string(r.what) + ", end " + std::to_string(static_cast<int>(end)));
            // All rounds share one world, so the previous scene is removed and a step run before
            // the next is built; leftovers would add contacts of their own.
            for (engine::SceneObject* o : world.Roots()) engine::Destroy(o);
            Step();
            engine::SceneObject* rest = r.build();
            // Added only after the scene has settled, so the enters of the settling itself stay
            // out of the log.
            auto* restProbe = rest->AddComponent<ContactProbe>();
            engine::SceneObject* pickup = Trigger("Pickup", r.pickupAt, 0.3f);
            auto* pickupProbe = pickup->AddComponent<ContactProbe>();
            // A single step, since the enter is due on the very next one.
            Step();
            EXPECT_EQ(pickupProbe->log, std::vector<std::string>{"enter:" + rest->name});
            EXPECT_EQ(restProbe->log, std::vector<std::string>{"enter:Pickup"});
            Step(10);  // at rest, nothing more
            // One enter for each side, summed over both.
            EXPECT_EQ(pickupProbe->triggerEnters + restProbe->triggerEnters, 2);
            EXPECT_EQ(pickupProbe->triggerExits + restProbe->triggerExits, 0);

            switch (end) {
                case End::Destroyed:
                    engine::Destroy(pickup);
                    break;
                case End::Disabled:
                    pickup->GetComponent<engine::Collider>()->enabled = false;
                    break;
                case End::Deactivated:
                    pickup->SetActive(false);
                    break;
                case End::MovedAway:
                    // Far beyond the widest reach in the table, the zone's 2.5.
                    pickup->transform().SetPosition({0, 1, 20});
                    break;
                case End::OtherDisabled:
                    rest->GetComponent<engine::Collider>()->enabled = false;
                    break;
            }
            Step(2);
            // A disabled collider also ends its other contacts (the floor's): only the
            // pickup's count here.
            auto aboutPickup = [&] {
                std::vector<std::string> lines;
                // Matches both the enter and the exit lines, as each ends in the other object's
                // name.
                for (const std::string& line : restProbe->log)
                    if (line.ends_with(":Pickup")) lines.push_back(line);
                return lines;
            };
            EXPECT_EQ(aboutPickup(), (std::vector<std::string>{"enter:Pickup", "exit:Pickup"}));
            // A destroyed or deactivated object hears nothing more; one that stays does.
            const bool pickupHears = end != End::Destroyed && end != End::Deactivated;
            // Also keeps the test from reading the probe of a destroyed pickup, which went with
            // its object.
            if (pickupHears) {
                EXPECT_EQ(pickupProbe->log,
                          (std::vector<std::string>{"enter:" + rest->name, "exit:" + rest->name}));
            }
            // Further steps must bring neither a second exit nor a new enter.
            Step(5);
            EXPECT_EQ(aboutPickup().size(), 2u);
        }
}
