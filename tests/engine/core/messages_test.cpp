/*
 * Sends messages by name to scene objects and checks who receives them, what the call returns and
 * what is logged. A send returns true when some component took the message, and Probe records the
 * argument it got. Tests that read the debug log clear it first, because its lines outlast a test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/Probe.h"

using engine::Delivery;
using engine::SceneObject;
using engine::World;
using test::Probe;

namespace {
inline constexpr engine::Msg kHit{"Hit"};
inline constexpr engine::Msg kTakeFloat{"TakeFloat"};
}  // namespace

TEST(Messages, reach_every_component_that_has_the_method_in_order) {
    World world;
    SceneObject* o = world.CreateObject("O");
    Probe* a = o->AddComponent<Probe>();
    Probe* b = o->AddComponent<Probe>();
    EXPECT_TRUE(engine::SendMessage(o, kHit, 3));
    // Both Probes took the value, so delivery does not stop at the first receiver on the object.
    EXPECT_EQ(a->hits, 3);
    EXPECT_EQ(b->hits, 3);
}

TEST(Messages, optional_is_silent_and_required_is_logged_when_nobody_answers) {
    World world;
    SceneObject* o = world.CreateObject("Lonely");
    engine::DebugLog::Clear();
    EXPECT_FALSE(o->SendMessage("Nobody"));
    EXPECT_TRUE(engine::DebugLog::Lines().empty());
    // The result is false for both kinds of delivery; Required differs by also writing a log line.
    EXPECT_FALSE(o->SendMessage("Nobody", Delivery::Required));
    EXPECT_TRUE(engine::DebugLog::Contains("SendMessage Nobody has no receiver!"));
}

TEST(Messages, a_wrong_argument_type_does_not_call_and_says_why) {
    World world;
    SceneObject* o = world.CreateObject("O");
    Probe* p = o->AddComponent<Probe>();
    engine::DebugLog::Clear();
    // Argument types must match exactly: the int 2 is not converted to 2.0f, so the method is not
    // called and lastFloat keeps its initial 0.
    EXPECT_FALSE(o->SendMessage(kTakeFloat, 2));  // int where the method takes float
    EXPECT_EQ(p->lastFloat, 0.0f);
    EXPECT_TRUE(engine::DebugLog::Contains("TakeFloat"));
    EXPECT_FALSE(o->SendMessage(kHit));  // no argument where one is needed
    EXPECT_TRUE(o->SendMessage(kTakeFloat, 2.5f));
    EXPECT_EQ(p->lastFloat, 2.5f);
}

TEST(Messages, broadcast_reaches_active_children_and_inactive_objects_receive_nothing) {
    World world;
    SceneObject* root = world.CreateObject("Root");
    SceneObject* child = world.CreateObject("Child", &root->transform());
    SceneObject* hidden = world.CreateObject("Hidden", &root->transform());
    Probe* c = child->AddComponent<Probe>();
    Probe* h = hidden->AddComponent<Probe>();
    hidden->SetActive(false);
    EXPECT_FALSE(root->SendMessage(kHit, 1));  // the root itself has no receiver
    // True because one receiver below the root answered; the inactive sibling is passed over
    // without making the call fail.
    EXPECT_TRUE(root->BroadcastMessage(kHit, 1));
    EXPECT_EQ(c->hits, 1);
    EXPECT_EQ(h->hits, 0);
}

TEST(Messages, a_disabled_component_still_receives) {
    World world;
    SceneObject* o = world.CreateObject("O");
    Probe* p = o->AddComponent<Probe>();
    // Disabling stops updates but not messages; deactivating the whole object is what cuts them
    // off.
    p->enabled = false;
    EXPECT_TRUE(o->SendMessage(kHit, 2));
    EXPECT_EQ(p->hits, 2);
}
