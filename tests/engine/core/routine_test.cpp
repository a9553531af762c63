/*
 * Runs coroutine routines on a component and checks on which frame each wait ends. StartRoutine
 * runs the body up to its first wait at once; after that World::Frame resumes it when its
 * condition holds. The bodies append to steps, so the tests read progress from that list. Stopping
 * is covered too: by name, by destroying the owner and by deactivating it.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"

using engine::Routine;
using engine::SceneObject;
using engine::Time;
using engine::World;

namespace {

// Holds one routine for each kind of wait; flag is the condition that WaitFlag polls.
class Waiter : public engine::Component {
public:
    std::vector<std::string> steps;
    bool flag = false;

    Routine WaitScaled(float seconds) {
        steps.push_back("begin");
        co_await engine::Seconds(seconds);
        steps.push_back("end");
    }
    Routine WaitReal() {
        co_await engine::RealSeconds(0.5f);
        steps.push_back("real");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            steps.push_back("f" + std::to_string(Time::frameCount));
            co_await engine::NextFrame{};
        }
    }
    Routine WaitFlag() {
        // As a local of the coroutine the lambda lives in its frame and stays valid while the
        // routine is suspended.
        auto isSet = [this] { return flag; };
        co_await engine::Until(isSet);
        steps.push_back("flag");
    }
    Routine Outer() {
        steps.push_back("outer");
        // Awaiting another routine suspends this one until the child has finished.
        co_await WaitScaled(0.1f);
        steps.push_back("outer done");
    }
    // Never returns, so it runs until it is stopped or its owner goes away.
    Routine Blink() {
        for (;;) {
            steps.push_back("blink");
            co_await engine::Seconds(0.25f);
        }
    }

    // Routines registered here can be started by name; the others are started by calling the
    // method and passing the result.
    static void Describe(engine::TypeBuilder<Waiter>& t) {
        t.Routine("Blink", &Waiter::Blink);
        t.Routine("WaitScaled", &Waiter::WaitScaled);
    }
};

void RunFrames(World& w, int n, float dt = 1 / 60.f) {
    for (int i = 0; i < n; ++i) w.Frame(dt);
}

}  // namespace

TEST(Routine, the_first_step_runs_at_once_and_a_one_second_wait_fires_on_frame_120_at_120_fps) {
    World world;
    Waiter* w = world.CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->WaitScaled(1.0f));
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin"}));
    // 119 frames of 1/120 s make 0.992 s, so the wait is still open; the next frame completes the
    // second.
    RunFrames(world, 119, 1 / 120.f);
    EXPECT_EQ(w->steps.size(), 1u);
    world.Frame(1 / 120.f);
    EXPECT_EQ(w->steps.back(), "end");
}

TEST(Routine, scaled_waits_stand_still_while_time_scale_is_zero_and_real_waits_go_on) {
    World world;
    Waiter* w = world.CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->WaitScaled(0.5f));
    w->StartRoutine(w->WaitReal());
    Time::timeScale = 0;
    // One real second passes, enough for the 0.5 s real wait, while the scaled wait gains nothing.
    RunFrames(world, 60);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin", "real"}));
    Time::timeScale = 1;
    // 30 frames would make exactly 0.5 s; one more keeps float rounding from deciding the result.
    RunFrames(world, 31);
    EXPECT_EQ(w->steps.back(), "end");
}

TEST(Routine, next_frame_until_and_child_routines_resume_on_later_frames) {
    World world;
    Waiter* w = world.CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Frames());
    // "f0" is written at the start and "f1" and "f2" by the first two frames; the third frame only
    // ends the loop.
    RunFrames(world, 3);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"f0", "f1", "f2"}));

    w->steps.clear();
    w->StartRoutine(w->WaitFlag());
    RunFrames(world, 5);
    EXPECT_TRUE(w->steps.empty());
    w->flag = true;
    world.Frame(1 / 60.f);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"flag"}));

    w->steps.clear();
    w->StartRoutine(w->Outer());
    EXPECT_EQ(w->steps, (std::vector<std::string>{"outer", "begin"}));
    // The 0.1 s wait takes about six frames, and the remaining two leave room for the parent to
    // resume after its child.
    RunFrames(world, 8);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"outer", "begin", "end", "outer done"}));
}

TEST(Routine, stops_when_its_owner_is_destroyed_or_deactivated) {
    World world;
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B");
    Waiter* wa = a->AddComponent<Waiter>();
    Waiter* wb = b->AddComponent<Waiter>();
    wa->StartRoutine("Blink");
    wb->StartRoutine("Blink");
    EXPECT_EQ(world.routines().RunningCount(), 2u);
    world.Destroy(a);
    b->SetActive(false);
    RunFrames(world, 60);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
    // The one step is the blink from the start; a second would have come after 0.25 s had
    // deactivation not stopped the routine.
    EXPECT_EQ(wb->steps.size(), 1u);
    b->SetActive(true);
    // An active owner can start routines again after having been deactivated.
    EXPECT_EQ(wb->StartRoutine("Blink").IsRunning(), true);
}

TEST(Routine, start_and_stop_by_name_and_with_an_argument) {
    World world;
    Waiter* w = world.CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine("Blink");
    RunFrames(world, 16);  // 0.2667 s: one more blink
    EXPECT_EQ(w->steps.size(), 2u);
    w->StopRoutine("Blink");
    RunFrames(world, 60);
    EXPECT_EQ(w->steps.size(), 2u);
    auto h = w->StartRoutine("WaitScaled", 0.05f);
    EXPECT_TRUE(h.IsRunning());
    // The argument type must match the parameter exactly; a mismatch or an unknown name gives a
    // handle that is not running.
    EXPECT_FALSE(w->StartRoutine("WaitScaled", 1).IsRunning());  // int is not float
    EXPECT_FALSE(w->StartRoutine("NoSuchRoutine").IsRunning());
    // Four frames make 0.067 s, past the 0.05 s wait, and the handle then reports the end.
    RunFrames(world, 4);
    EXPECT_FALSE(h.IsRunning());
}
