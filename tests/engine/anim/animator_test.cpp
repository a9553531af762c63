/*
 * Drives an Animator with controllers parsed from JSON: the tests set parameters, run frames, and
 * read how far the poses have moved the targets' local transforms. The soldier's arms and gun rest
 * away from the origin, so an added offset can be told from an absolute position. A second
 * controller with other parameters and targets shows what a swap undoes. The parser's errors are
 * tested without the fixture. Time::timeScale is shared by the tests in a process and is set back
 * after use.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorControllerRef;
using engine::Vec3;

namespace {

// A failed parse gives an empty result and fills error, which is then printed with the failure.
// EXPECT is used because ASSERT returns without a value and cannot stand in a function that
// returns one.
AnimatorControllerRef Controller(const char* name, const char* json) {
    std::string error;
    auto c = AnimatorController::Parse(name, json, error);
    EXPECT_TRUE(c) << error;
    return AnimatorControllerRef(c);
}

// A rifle set: a recoil of the gun on "Attack", a walk bob of the arms on "Move", a fall of
// the whole body on "Death", and an aim lean proportional to "Aim".
const char* kRifle = R"({
  "parameters": [ {"name": "Attack", "type": "trigger"}, {"name": "Move", "type": "bool"},
                  {"name": "Death", "type": "trigger"}, {"name": "Aim", "type": "float"},
                  {"name": "Ammo", "type": "int", "default": 30} ],
  "poses": [
    {"parameter": "Attack", "target": "Arms/Gun", "motion": "pulse", "duration": 0.2, "peak": 0.25,
     "position": [0, 0, -0.1]},
    {"parameter": "Move", "target": "Arms", "motion": "bob", "frequency": 2, "duration": 0.1,
     "position": [0, 0.05, 0]},
    {"parameter": "Death", "target": "", "motion": "hold", "duration": 0.5, "rotation": [90, 0, 0]},
    {"parameter": "Aim", "target": "Arms", "motion": "hold", "duration": 0, "rotation": [0, 0, 20]}
  ] })";

// A pistol set: its own parameters, a recoil of the arms.
const char* kPistol = R"({
  "parameters": [ {"name": "Attack", "type": "trigger"}, {"name": "Move", "type": "bool", "default": 1} ],
  "poses": [ {"parameter": "Attack", "target": "Arms", "motion": "pulse", "duration": 0.1,
              "position": [0, 0.02, -0.05]} ] })";

class AnimatorTest : public ::testing::Test {
protected:
    // The object names have to match the targets in the controllers: "Arms" and "Arms/Gun" are
    // paths below the Animator's object, and the empty target is that object itself.
    void SetUp() override {
        body = world.CreateObject("Soldier");
        arms = world.CreateObject("Arms", &body->transform());
        arms->transform().localPosition = {0, 1.5f, 0};
        gun = world.CreateObject("Gun", &arms->transform());
        gun->transform().localPosition = {0.2f, 0, 0.5f};
        animator = body->AddComponent<Animator>();
        animator->runtimeAnimatorController = Controller("Rifle", kRifle);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1 / 60.f);
    }
    engine::World world;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* arms = nullptr;
    engine::SceneObject* gun = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, keeps_every_parameter_readable_with_the_controllers_types_and_defaults) {
    // No frame has run yet: the declared defaults must be readable as soon as the controller is
    // assigned.
    EXPECT_EQ(animator->GetInteger("Ammo"), 30);
    EXPECT_FALSE(animator->GetBool("Move"));
    animator->SetBool("Move", true);
    animator->SetFloat("Aim", 0.5f);
    animator->SetInteger("Ammo", 29);
    EXPECT_TRUE(animator->GetBool("Move"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Aim"), 0.5f);
    EXPECT_EQ(animator->GetInteger("Ammo"), 29);
    // The value is converted to the declared type: 3.0 is stored as true and reads back as 1, not
    // 3.
    animator->SetFloat("Move", 3.0f);  // a bool stays a bool
    EXPECT_TRUE(animator->GetBool("Move"));
    EXPECT_EQ(animator->GetFloat("Move"), 1.0f);
    // Parameters no controller declares still work (a game's own flags).
    animator->SetBool("InSky", true);
    EXPECT_TRUE(animator->GetBool("InSky"));
    // Reading an unknown name gives false and must not declare it, or the last check of this test
    // would find it.
    EXPECT_FALSE(animator->GetBool("Nowhere"));
    EXPECT_TRUE(animator->HasParameter("InSky"));
    EXPECT_FALSE(animator->HasParameter("Nowhere"));
}

TEST_F(AnimatorTest, a_trigger_waits_until_a_pose_takes_it_up_and_every_firing_is_counted) {
    animator->SetTrigger("Reload");  // no pose uses it: it stays set
    animator->SetTrigger("Attack");
    animator->SetTrigger("Attack");
    EXPECT_TRUE(animator->GetTrigger("Attack"));
    // One frame is enough for the Attack pose to take up its trigger. Reload belongs to no pose,
    // so nothing clears it until ResetTrigger does.
    Frames(1);
    EXPECT_FALSE(animator->GetTrigger("Attack"));
    EXPECT_TRUE(animator->GetTrigger("Reload"));
    // The flag can be set just once however often it is fired within a frame, so the count is what
    // shows that there were two firings.
    EXPECT_EQ(animator->TriggerCount("Attack"), 2);
    animator->ResetTrigger("Reload");
    EXPECT_FALSE(animator->GetTrigger("Reload"));
}

TEST_F(AnimatorTest, a_trigger_pulses_the_gun_back_and_returns_it) {
    const Vec3 rest = gun->transform().localPosition;
    animator->SetTrigger("Attack");
    // Starts at 0, so a movement forward would leave it there and fail the check below.
    float deepest = 0;
    for (int i = 0; i < 12; ++i) {  // 0.2 s
        Frames(1);
        // The lowest point is searched over the whole pulse, so the test does not depend on the
        // frame in which the peak falls.
        deepest = std::min(deepest, gun->transform().localPosition.z - rest.z);
    }
    EXPECT_NEAR(deepest, -0.1f, 0.01f);
    // 14 frames are past the 0.2 s of the pulse, so no offset may be left. The pose moves z alone,
    // and x must be at rest as well.
    Frames(2);
    EXPECT_NEAR(gun->transform().localPosition.z, rest.z, 1e-5f);
    EXPECT_NEAR(gun->transform().localPosition.x, rest.x, 1e-5f);
}

TEST_F(AnimatorTest, bools_bob_and_hold_floats_lean_in_proportion_and_a_death_holds) {
    const float armsY = arms->transform().localPosition.y;
    animator->SetBool("Move", true);
    // The start values lie beyond any real offset, so the first frame replaces both.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        low = std::min(low, arms->transform().localPosition.y - armsY);
        high = std::max(high, arms->transform().localPosition.y - armsY);
    }
    EXPECT_NEAR(high, 0.05f, 0.01f);
    EXPECT_NEAR(low, -0.05f, 0.01f);
    animator->SetBool("Move", false);
    // About 0.17 s, longer than the 0.1 s duration of the Move pose, so the bob has gone
    // completely and the arms are exactly at rest.
    Frames(10);
    EXPECT_NEAR(arms->transform().localPosition.y, armsY, 1e-5f);

    animator->SetFloat("Aim", 0.5f);
    // The Aim pose has a duration of 0, so a single frame brings the full lean for the value: 0.5
    // * 20 = 10 degrees.
    Frames(1);
    EXPECT_NEAR(arms->transform().localEulerAngles().z, 10.0f, 0.1f);  // half of 20°

    animator->SetTrigger("Death");
    // Twice the 0.5 s that the fall takes. The trigger has been used up by then, yet a hold pose
    // started by a trigger keeps its offset.
    Frames(60);
    EXPECT_NEAR(body->transform().localEulerAngles().x, 90.0f, 0.1f);
    Frames(60);  // and stays down
    EXPECT_NEAR(body->transform().localEulerAngles().x, 90.0f, 0.1f);
}

TEST_F(AnimatorTest, poses_add_to_what_game_code_writes_each_frame) {
    // Stands for game code that writes an absolute position in Update. This wipes out whatever
    // offset the previous frame left, so the bob can be seen after a frame just because the
    // Animator adds it later in that frame.
    class Aimer : public engine::Component {
    public:
        void Update() override { transform().localPosition = {0, 1.5f, 0.3f}; }
    };
    arms->AddComponent<Aimer>();
    animator->SetBool("Move", true);
    // About 0.67 s, well past the 0.1 s duration of the pose. The z of 0.3 differs from the arms'
    // rest of 0, which shows that the offset is added to the game's position and not to the one at
    // the start.
    Frames(40);
    const Vec3 p = arms->transform().localPosition;
    EXPECT_NEAR(p.z, 0.3f, 1e-5f);          // the game's value
    EXPECT_NEAR(p.y, 1.5f, 0.05f + 1e-4f);  // plus the bob
    EXPECT_NE(p.y, 1.5f);
}

TEST_F(AnimatorTest, swapping_the_controller_puts_targets_back_and_takes_its_parameters) {
    animator->SetFloat("Aim", 1.0f);
    animator->SetTrigger("Death");
    Frames(60);
    ASSERT_NEAR(body->transform().localEulerAngles().x, 90.0f, 0.1f);
    // The five checks that follow run before any frame, so the assignment alone must bring in the
    // new defaults, drop Aim, which the pistol set does not declare, and take the old offsets off
    // the body and arms.
    animator->runtimeAnimatorController = Controller("Pistol", kPistol);
    EXPECT_TRUE(animator->GetBool("Move"));  // the pistol's default
    EXPECT_FALSE(animator->HasParameter("Aim"));
    EXPECT_NEAR(body->transform().localEulerAngles().x, 0.0f, 1e-3f);  // the fall undone
    EXPECT_NEAR(arms->transform().localEulerAngles().z, 0.0f, 1e-3f);
    animator->SetTrigger("Attack");
    // 0.05 s, half of the pistol's 0.1 s pulse, so the arms are still displaced.
    Frames(3);
    EXPECT_LT(arms->transform().localPosition.z, 0.0f);  // the pistol's recoil on the arms
    // The pistol set has no pose for the gun, which stays at its rest z of 0.5.
    EXPECT_NEAR(gun->transform().localPosition.z, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, speed_scales_and_freezes_and_unscaled_time_moves_through_a_pause) {
    // Three stages with one trigger: a speed of 0 holds the fall, then a time scale of 0 holds it
    // at normal speed, and finally unscaled time lets it run. It reaches 90 degrees without being
    // fired again, so the waiting must not lose the trigger.
    animator->speed = 0;
    animator->SetTrigger("Death");
    Frames(60);
    EXPECT_NEAR(body->transform().localEulerAngles().x, 0.0f, 1e-3f);
    animator->speed = 1;
    engine::Time::timeScale = 0;
    Frames(60);
    EXPECT_NEAR(body->transform().localEulerAngles().x, 0.0f, 1e-3f);
    animator->unscaledTime = true;
    Frames(60);
    EXPECT_NEAR(body->transform().localEulerAngles().x, 90.0f, 0.1f);
    // Global state: later tests in this process would otherwise run with time stopped.
    engine::Time::timeScale = 1;
}

TEST(AnimatorControllerFile, reports_unknown_fields_motions_and_parameters) {
    struct Case {
        const char* json;
        // Text that the error must contain, so that whoever edits a controller can find the faulty
        // place.
        const char* mentions;
    };
    // In order: a wrong parameter type, a pose whose parameter is not declared, an unknown motion,
    // a misspelled top-level key, and JSON cut off in the middle, where the error must give the
    // controller's name.
    const Case cases[] = {
        {R"({"parameters": [{"name": "A", "type": "boolean"}]})", "type"},
        {R"({"poses": [{"parameter": "A", "motion": "hold"}]})", "undeclared parameter \"A\""},
        {R"({"parameters": [{"name": "A", "type": "bool"}], "poses": [{"parameter": "A", "motion": "wiggle"}]})",
         "wiggle"},
        {R"({"parameter": []})", "parameter"},
        {R"({"parameters": [)", "Broken"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::Parse("Broken", c.json, error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}
