/*
 * Connects co_await to the scheduler: an await_suspend stores a RoutineWait in the promise, and
 * RoutineScheduler::IsDue reads it in later frames to decide when to resume.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

// Rethrows to reach the active exception and swallows it after logging, so the coroutine still
// arrives at its final suspend, counts as done and lets a waiting parent continue.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log("Routine " + (control ? control->name : std::string()) + " stopped: " + e.what());
    } catch (...) {
        Log("Routine " + (control ? control->name : std::string()) + " stopped by an exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();  // never started
}

bool Routine::ChildAwaiter::await_suspend(CoHandle parent) {
    promise_type& p = parent.promise();
    // The child takes the parent's owner and name, so Stop(owner, name) matches both of them.
    RoutineHandle h = p.scheduler->Start(std::move(child), p.owner, p.control->name);
    if (!h.IsRunning()) return false;  // finished in its first step: go straight on
    p.wait = RoutineWait{RoutineWait::Kind::Child, 0, {}, h.control()};
    return true;
}

void Seconds::await_suspend(Routine::CoHandle h) const {
    // Stores an absolute clock value: at 2000000, a wait of 1500000 micros wakes once the scaled
    // clock reaches 3500000.
    h.promise().wait = {RoutineWait::Kind::ScaledTime, Time::ScaledMicros() + ToMicros(seconds), {}, {}};
}

void RealSeconds::await_suspend(Routine::CoHandle h) const {
    h.promise().wait = {RoutineWait::Kind::RealTime, Time::UnscaledMicros() + ToMicros(seconds), {}, {}};
}

void NextFrame::await_suspend(Routine::CoHandle h) const {
    h.promise().wait = {RoutineWait::Kind::NextFrame, 0, {}, {}};
}

void Until::await_suspend(Routine::CoHandle h) const {
    h.promise().wait = {RoutineWait::Kind::Condition, 0, condition, {}};
}

}  // namespace engine
