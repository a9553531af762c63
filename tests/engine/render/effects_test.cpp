// Particle systems and trails advance headless, on scaled time, so effects can be counted.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace {

using engine::ParticleSystem;
using engine::TrailRenderer;
using engine::Vec3;
using engine::World;

// Makes a system that stays idle until a test calls Play or Emit, unless asked otherwise. Both
// ends of the lifetime range are equal, so every particle lives exactly as long as set and the
// tests can work out counts in advance.
ParticleSystem* MakeSystem(World& world, bool playOnAwake = false) {
    engine::SceneObject* o = world.CreateObject("Effect");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->startLifetime = {1, 1};
    return ps;
}

// Runs whole frames of 1/60 s. Adding 0.5 rounds to the nearest frame, so 1.1 s gives 66 frames
// even if the float product falls just short of a whole number.
void RunSeconds(World& world, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Frame(1 / 60.f);
}

// Follows one cycle: 5 from the burst plus 30 in the first second make 35, with one particle of
// slack for frame rounding.
TEST(ParticleSystem, emits_its_rate_and_bursts_per_cycle_and_lets_particles_die_after_stop) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->rateOverTime = 30;
    ps->burstCount = 5;
    // Longer than the 3.5 s the test runs, so no second cycle adds another burst.
    ps->duration = 10;
    ps->startLifetime = {2, 2};
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5);  // the burst comes at once
    RunSeconds(world, 1);
    EXPECT_NEAR(ps->particleCount(), 35, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    RunSeconds(world, 1.5f);  // the burst (2 s old) is gone, the rest still live
    // At 2.5 s the particles born in the first half second have died too, leaving roughly 15 of
    // the 30 from the rate.
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), 35);
    // Now 3.5 s have passed; the last particle was born at about 1 s and died at about 3 s.
    RunSeconds(world, 1);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, one_shot_burst_ends_and_loops_repeat_their_burst) {
    World world;
    ParticleSystem* once = MakeSystem(world);
    once->looping = false;
    once->rateOverTime = 0;
    once->burstCount = 4;
    once->duration = 0.25f;
    // The only burst is gone after about 0.1 s and the cycle ends at 0.25 s, both well inside the
    // run.
    once->startLifetime = {0.1f, 0.1f};
    ParticleSystem* loop = MakeSystem(world);
    loop->rateOverTime = 0;
    loop->burstCount = 3;
    loop->duration = 0.5f;
    // Outlives the run, so the count adds up all bursts: 3 times 3 is 9.
    loop->startLifetime = {5, 5};
    once->Play();
    loop->Play();
    // Slightly over 1 s, so that rounding in the summed frame times cannot push the third burst
    // out of the run.
    RunSeconds(world, 1.1f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->particleCount(), 0);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(loop->particleCount(), 9);  // bursts at 0, 0.5 and 1.0 s
}

TEST(ParticleSystem, respects_the_cap_clear_and_play_on_awake) {
    World world;
    ParticleSystem* capped = MakeSystem(world);
    capped->maxParticles = 10;
    capped->Emit(25);
    EXPECT_EQ(capped->particleCount(), 10);
    // Passing true removes the live particles at once, where a plain Stop lets them live out their
    // time.
    capped->Stop(true);
    EXPECT_EQ(capped->particleCount(), 0);

    ParticleSystem* manual = MakeSystem(world, false);
    engine::SceneObject* o = world.CreateObject("Auto");
    // Made without MakeSystem, so playOnAwake keeps its default, which has to be on for this test
    // to pass.
    auto* automatic = o->AddComponent<ParticleSystem>();
    automatic->burstCount = 2;  // still in time: play on awake waits for the first frame
    automatic->rateOverTime = 0;
    EXPECT_FALSE(automatic->isPlaying());
    world.Frame(1 / 60.f);
    EXPECT_FALSE(manual->isPlaying());
    EXPECT_TRUE(automatic->isPlaying());
    EXPECT_EQ(automatic->particleCount(), 2);
    // Empties the system first, so the 2 particles counted below can only come from the new
    // activation.
    automatic->Stop(true);
    o->SetActive(false);
    o->SetActive(true);  // a later activation plays again at once
    EXPECT_TRUE(automatic->isPlaying());
    EXPECT_EQ(automatic->particleCount(), 2);
}

TEST(ParticleSystem, stands_still_while_time_is_frozen) {
    World world;
    ParticleSystem* ps = MakeSystem(world);
    ps->rateOverTime = 60;
    ps->Play();
    engine::Time::timeScale = 0;
    RunSeconds(world, 1);
    // The scale is shared by the whole process, so it is put back for the tests that follow.
    engine::Time::timeScale = 1;
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(TrailRenderer, records_while_moving_and_fades_out_after_deactivate) {
    World world;
    engine::SceneObject* blade = world.CreateObject("Blade");
    engine::SceneObject* tip = world.CreateObject("Tip", &blade->transform());
    tip->transform().localPosition = {0, 1, 0};
    auto* trail = blade->AddComponent<TrailRenderer>();
    // Half a second is 30 frames, more than the 20 driven below, so no point expires while the
    // blade moves.
    trail->time = 0.5f;
    trail->tip = tip;
    for (int i = 0; i < 20; ++i) {
        blade->transform().localPosition.x = i * 0.1f;
        world.Frame(1 / 60.f);
    }
    ASSERT_GE(trail->points().size(), 10u);
    const engine::TrailPoint& newest = trail->points().back();
    // The last of the 20 positions is 19 * 0.1.
    EXPECT_NEAR(newest.base.x, 1.9f, 1e-4f);
    EXPECT_NEAR(newest.tip.y - newest.base.y, 1.0f, 1e-4f);  // spans blade to tip

    trail->Deactivate();
    // Gives the deactivated trail one frame before its size is taken as the upper limit.
    world.Frame(1 / 60.f);
    const std::size_t after = trail->points().size();
    // A jump this long would add a point if the trail were still recording.
    blade->transform().localPosition.x = 5;
    RunSeconds(world, 0.2f);
    EXPECT_LE(trail->points().size(), after);  // nothing new while deactivated
    // With the 0.2 s above this makes 0.7 s, past the 0.5 s a point lives.
    RunSeconds(world, 0.5f);
    EXPECT_TRUE(trail->points().empty());
}

TEST(TrailRenderer, starts_afresh_after_a_clear_or_a_switch_off_next_to_its_live_head) {
    World world;
    engine::SceneObject* o = world.CreateObject("Blade");
    auto* trail = o->AddComponent<TrailRenderer>();
    o->transform().localPosition.x = 0.001f;  // nearer than minVertexDistance: a live head
    world.Frame(1 / 60.f);
    o->transform().localPosition.x = 0.002f;
    world.Frame(1 / 60.f);
    // Empties the trail while its head is still live; the next frame has to begin with one new
    // point.
    trail->Clear();
    world.Frame(1 / 60.f);  // once removed the head of an empty trail
    EXPECT_EQ(trail->points().size(), 1u);
    o->transform().localPosition.x = 0.003f;
    world.Frame(1 / 60.f);
    // Off and on with no frame between, so the restart itself must drop the old head.
    o->SetActive(false);
    o->SetActive(true);
    world.Frame(1 / 60.f);
    EXPECT_EQ(trail->points().size(), 1u);
}

TEST(TrailRenderer, keeps_a_single_live_point_while_standing_still) {
    World world;
    engine::SceneObject* o = world.CreateObject("Still");
    auto* trail = o->AddComponent<TrailRenderer>();
    // Sixty frames in one place must neither pile up points nor leave the trail empty.
    RunSeconds(world, 1);
    EXPECT_EQ(trail->points().size(), 1u);
}

}  // namespace
