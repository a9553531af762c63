/*
 * Runs a World frame by frame and checks when component hooks fire, when fixed steps run, when
 * destroyed objects disappear and how parent poses combine. Most checks read the shared call log
 * that Probe hooks append to, so the fixture empties that log before each test. The usual path is
 * to create an object, add a Probe, advance with Frame, then compare the log or the counters on
 * the Probe. Some effects are expected at once, such as Awake on an active object, and others only
 * after a Frame, such as Start and destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/Probe.h"

using engine::Handle;
using engine::SceneObject;
using engine::Time;
using engine::World;
using test::Calls;
using test::Probe;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // The log outlives a single test, so entries left by an earlier one would break the exact
    // comparisons below.
    void SetUp() override { Calls().clear(); }
    World world;
};

}  // namespace

TEST_F(Lifecycle, awake_and_on_enable_run_at_creation_and_start_before_the_first_update) {
    SceneObject* o = world.CreateObject("O");
    o->AddComponent<Probe>();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    world.Frame(1 / 60.f);
    // The second frame adds Update and LateUpdate but no second Start, since Start runs once per
    // component.
    world.Frame(1 / 60.f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update",
                                                 "p.LateUpdate", "p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, fixed_steps_follow_scaled_time_and_stop_at_time_scale_zero) {
    Probe* p = world.CreateObject("O")->AddComponent<Probe>();
    world.Frame(0.1f);  // one long frame holds five 0.02 s steps
    EXPECT_EQ(p->fixedSteps, 5);
    for (int i = 0; i < 6; ++i) world.Frame(1 / 60.f);  // 0.1 s more: five more steps
    EXPECT_EQ(p->fixedSteps, 10);
    Time::timeScale = 0;
    // With the scale at zero, 0.1 s of real time adds 0 s of scaled time, so the count stays at 10
    // while unscaledDeltaTime still reports the full 0.1.
    world.Frame(0.1f);
    EXPECT_EQ(p->fixedSteps, 10);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
}

TEST_F(Lifecycle, an_inactive_object_runs_nothing_and_wakes_when_activated) {
    SceneObject* parent = world.CreateObject("Parent");
    SceneObject* child = world.CreateObject("Child", &parent->transform());
    // The parent must go inactive before the Probe is added; on an active object Awake would run
    // inside AddComponent and the empty-log check would fail.
    parent->SetActive(false);
    Probe* p = child->AddComponent<Probe>();
    world.Frame(1 / 60.f);
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // One frame is enough for the first update, so waking, starting and updating all fit into the
    // frame after activation.
    world.Frame(1 / 60.f);
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(Calls().front(), "p.Awake");
}

TEST_F(Lifecycle, disabling_a_component_calls_on_disable_and_stops_its_updates) {
    Probe* p = world.CreateObject("O")->AddComponent<Probe>();
    world.Frame(1 / 60.f);
    // Assigning enabled has effects beyond storing a bool: the hook runs during the assignment, as
    // the re-enable below shows by finding OnEnable in the log with no frame in between.
    p->enabled = false;
    world.Frame(1 / 60.f);
    // Still 1 after two frames: the update comes from the frame before the component was disabled.
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(Calls().back(), "p.OnDisable");
    p->enabled = true;
    EXPECT_EQ(Calls().back(), "p.OnEnable");
}

TEST_F(Lifecycle, destruction_happens_at_the_end_of_the_frame_and_handles_go_null) {
    SceneObject* parent = world.CreateObject("Parent");
    SceneObject* child = world.CreateObject("Child", &parent->transform());
    // Raw pointers would dangle after the frame, so what is left of the objects is checked through
    // handles, which turn false once their target is gone.
    Handle<SceneObject> parentHandle = parent, childHandle = child;
    engine::Ref<Probe> probe = child->AddComponent<Probe>();
    world.Destroy(parent);
    EXPECT_TRUE(parentHandle);  // still there until the frame ends
    // A pending destroy already hides the object from Find, although handles to it stay valid
    // until the frame ends.
    EXPECT_FALSE(world.Find("Parent"));
    world.Frame(1 / 60.f);
    EXPECT_FALSE(parentHandle);
    // Destroying the parent takes the child and the child's component with it.
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(probe);
    EXPECT_EQ(Calls().back(), "p.OnDestroy");
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(Lifecycle, a_delayed_destroy_waits_scaled_seconds) {
    Handle<SceneObject> o = world.CreateObject("O");
    world.Destroy(o.Get(), 0.5f);
    // At 1/60 s per frame, 29 frames make 0.483 s, short of the 0.5 s delay; the 30th reaches it.
    for (int i = 0; i < 29; ++i) world.Frame(1 / 60.f);
    EXPECT_TRUE(o);
    world.Frame(1 / 60.f);
    EXPECT_FALSE(o);
}

TEST_F(Lifecycle, find_by_name_path_and_type_skips_inactive_objects) {
    SceneObject* canvas = world.CreateObject("Canvas");
    SceneObject* panel = world.CreateObject("Panel", &canvas->transform());
    panel->AddComponent<Probe>();
    EXPECT_EQ(world.Find("Panel").Get(), panel);
    // A slash makes the name a path from parent to child, while a bare name also finds an object
    // that is not at the root.
    EXPECT_EQ(world.Find("Canvas/Panel").Get(), panel);
    EXPECT_NE(world.FindOfType<Probe>(), nullptr);
    panel->SetActive(false);
    EXPECT_FALSE(world.Find("Panel"));
    EXPECT_EQ(world.FindOfType<Probe>(), nullptr);
}

TEST(Transform, composes_parent_poses_with_plus_z_forward_and_positive_yaw_turning_right) {
    World world;
    SceneObject* parent = world.CreateObject("P");
    SceneObject* child = world.CreateObject("C", &parent->transform());
    parent->transform().localPosition = {1, 0, 0};
    parent->transform().SetEulerAngles({0, 90, 0});
    child->transform().localPosition = {0, 0, 2};  // two units ahead of the parent
    // Yaw 90 turns the parent's +z to +x, so the child's offset (0, 0, 2) becomes (2, 0, 0);
    // adding the parent's (1, 0, 0) gives x = 3 and z = 0.
    const engine::Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    EXPECT_NEAR(child->transform().forward().x, 1, 1e-5);
    parent->transform().SetEulerAngles({30, 0, 0});  // positive pitch looks down
    EXPECT_LT(parent->transform().forward().y, 0);
    // The pitch of 20 is well away from 90 degrees, where yaw and roll merge, so the round trip
    // can give back the same three angles.
    const engine::Vec3 e = engine::QuatToEuler(engine::EulerToQuat({20, 130, 10}));
    EXPECT_NEAR(e.x, 20, 1e-3);
    EXPECT_NEAR(e.y, 130, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
}

namespace {
class PauseProbe : public engine::Component {
public:
    // Keeps the arguments in order, so a repeated or missing call shows up as a different list.
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};
}  // namespace

TEST_F(Lifecycle, app_pause_and_resume_reach_live_components_once_each) {
    auto* p = world.CreateObject("O")->AddComponent<PauseProbe>();
    world.SetApplicationPaused(true);
    // The world is already paused, so this repeat must not reach the component again.
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}
