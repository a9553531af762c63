#pragma once
// Timed routines as C++20 coroutines returning engine::Routine.
//
//   engine::Routine EffectManager::WaitMsgTime() {
//       MSGING = true;
//       co_await engine::Seconds(1.5f);  // scaled game time
//       MSGING = false;
//   }
//   StartRoutine(WaitMsgTime());  or by name: StartRoutine("WaitMsgTime");
//
// A routine's first step runs at once, inside the call that starts it; later steps resume
// from the world's frame loop, after Update, and never in the frame in which they waited.
// A routine belongs to the component that started it and stops when that component is
// destroyed or its object deactivated. Keep bodies free of references to temporaries and
// name a capturing lambda in a local before `co_await engine::Until(lambda)`.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, ScaledTime, RealTime, NextFrame, Condition, Child };
    Kind kind = Kind::None;
    std::int64_t wakeMicros = 0;     // ScaledTime / RealTime: the clock value to wake at
    std::function<bool()> condition;  // Condition
    std::shared_ptr<struct RoutineControl> child;  // Child: the routine being awaited
};

// Shared between the scheduler and any RoutineHandle.
struct RoutineControl {
    std::string name;
    const Component* owner = nullptr;
    bool done = false;
    bool killed = false;
    bool running = false;
};

class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        Component* owner = nullptr;
        std::shared_ptr<RoutineControl> control;
    };
    using CoHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();
    explicit operator bool() const { return static_cast<bool>(handle_); }
    CoHandle Release() { return std::exchange(handle_, nullptr); }

    // `co_await Other();` runs Other as a child routine and resumes when it has finished.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(CoHandle h) : handle_(h) {}
    CoHandle handle_ = nullptr;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(CoHandle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Waits this many seconds of scaled game time (a time scale of 0 holds it).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the time scale.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds; checked once per frame after Update. Does not wait at all
// if it already holds.
struct Until {
    std::function<bool()> condition;
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

// The caller's view of a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineControl> c) : control_(std::move(c)) {}
    bool IsRunning() const { return control_ && !control_->done && !control_->killed; }
    explicit operator bool() const { return static_cast<bool>(control_); }
    const std::shared_ptr<RoutineControl>& control() const { return control_; }

private:
    std::shared_ptr<RoutineControl> control_;
};

}  // namespace engine
