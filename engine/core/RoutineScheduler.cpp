/*
 * Drives coroutines by polling. Start takes the frame out of its Routine, records it in entries_
 * and runs the first step; ResumeDue later steps those whose stored wait is over. Stopping only
 * sets the killed flag in the shared control block, and Collect, which ResumeDue calls last,
 * destroys the frames. From Start on, entries_ owns the frames, while handles share just the
 * control block and may outlive them.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) e->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, std::string name) {
    auto control = std::make_shared<RoutineControl>();
    control->name = std::move(name);
    control->owner = owner;
    Routine::CoHandle h = routine.Release();
    // An empty Routine gets a handle that is already done, and nothing enters entries_.
    if (!h) {
        control->done = true;
        return RoutineHandle(control);
    }
    // The promise must be filled in before the first step, because awaiting a child there already
    // reads scheduler, owner and control.
    h.promise().scheduler = this;
    h.promise().owner = owner;
    h.promise().control = control;
    // Entries live on the heap so that the Entry& held by Step stays valid when the running
    // routine starts another one and the vector reallocates.
    entries_.push_back(std::make_unique<Entry>(Entry{h, control, Time::frameCount}));
    Step(*entries_.back());
    return RoutineHandle(control);
}

void RoutineScheduler::Step(Entry& e) {
    RoutineControl& c = *e.control;
    c.running = true;
    e.handle.resume();
    c.running = false;
    // Stamped after the resume, so the frame in which the routine suspended again is the one that
    // counts.
    e.suspendedOnFrame = Time::frameCount;
    if (e.handle.done()) c.done = true;
}

bool RoutineScheduler::IsDue(const Entry& e) {
    // A routine that suspended in frame 10 is first considered in frame 11, even if its wake time
    // has already passed or its child has finished.
    if (Time::frameCount <= e.suspendedOnFrame) return false;  // never in the frame it waited
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::ScaledTime: return Time::ScaledMicros() >= w.wakeMicros;
        case RoutineWait::Kind::RealTime: return Time::UnscaledMicros() >= w.wakeMicros;
        case RoutineWait::Kind::Condition: return w.condition();
        // A killed child also releases its parent, which would otherwise wait forever for a done
        // flag that is not coming.
        case RoutineWait::Kind::Child: return !w.child || w.child->done || w.child->killed;
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::None: return true;
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    // Routines started while resuming are appended and wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.control->done || e.control->killed || e.control->running) continue;
        if (IsDue(e)) Step(e);
    }
    Collect();
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.control->killed || e.control->done) return;
    e.control->killed = true;
    // Follows the chain of awaited children downwards: if A waits for B and B for C, killing A
    // marks all three. A parent is not killed along with its child.
    const RoutineWait& w = e.handle.promise().wait;
    if (w.kind != RoutineWait::Kind::Child || !w.child) return;
    for (auto& other : entries_)
        if (other->control == w.child) Kill(*other);
}

void RoutineScheduler::Stop(const Component* owner, std::string_view name) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->control->owner == owner && entries_[i]->control->name == name)
            Kill(*entries_[i]);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->control == handle.control()) Kill(*entries_[i]);
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->control->owner == owner) Kill(*entries_[i]);
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) {
        return !e->control->done && !e->control->killed;
    }));
}

void RoutineScheduler::Collect() {
    // A frame's destructors may stop other routines; those are collected on a later call.
    std::vector<Routine::CoHandle> finished;
    // Handles leave entries_ before any frame is destroyed, because destructors of a frame's
    // locals may call Stop, which walks entries_ and must not meet a half-erased vector or a
    // destroyed frame.
    std::erase_if(entries_, [&](const std::unique_ptr<Entry>& e) {
        const RoutineControl& c = *e->control;
        if (c.running || !(c.done || c.killed)) return false;
        finished.push_back(e->handle);
        return true;
    });
    for (auto h : finished) h.destroy();
}

}  // namespace engine
