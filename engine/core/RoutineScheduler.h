#pragma once
// Owns every running routine of a world and resumes them from the frame loop (never by
// symmetric transfer, so long chains cannot overflow the stack). A routine frame is never
// destroyed while it runs: stopping marks it killed, and it is destroyed once it is
// suspended again.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the first step at once; the returned handle watches it.
    RoutineHandle Start(Routine routine, Component* owner, std::string name);
    // Resumes every routine whose wait is over (called once per frame, after Update).
    void ResumeDue();
    void Stop(const Component* owner, std::string_view name);  // those started under `name`
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    std::size_t RunningCount() const;
    void Collect();  // destroys finished and killed frames that are not running

private:
    struct Entry {
        Routine::CoHandle handle;
        std::shared_ptr<RoutineControl> control;
        std::uint64_t suspendedOnFrame = 0;
    };
    void Step(Entry& e);
    static bool IsDue(const Entry& e);
    void Kill(Entry& e);  // also kills the child it is waiting for

    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine
