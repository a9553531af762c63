/*
 * Drives a component's lifecycle callbacks from its object's active state and its own enabled
 * flag, and starts or stops its routines. Changes to the flag end in Refresh, which compares the
 * wanted state with what was last delivered. Routines are handed to the world's scheduler with
 * this component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Component::EnabledFlag& Component::EnabledFlag::operator=(bool value) {
    value_ = value;
    // Before the component is attached to an object, the value is only recorded.
    if (owner_.object_) owner_.Refresh();
    return *this;
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::Refresh() {
    if (destroyMarked_) return;
    if (object_->activeInHierarchy() && !awoken_) {
        awoken_ = true;
        Awake();  // even when disabled, as soon as the object is active
    }
    // Read afresh because Awake may have disabled, deactivated or destroyed this component.
    const bool want = object_->activeInHierarchy() && enabled.value_ && !destroyMarked_;
    if (want && !live_) {
        // Set before the callback, so that a nested Refresh, say from OnEnable clearing `enabled`,
        // sees the new state and delivers OnDisable.
        live_ = true;
        OnEnable();
    } else if (!want && live_) {
        live_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (destroyMarked_ || !object_->activeInHierarchy()) {
        Log("StartRoutine " + name + ": " + object_->name + " is inactive; not started");
        return {};
    }
    return world().routines().Start(std::move(routine), this, std::move(name));
}

RoutineHandle Component::StartRoutine(std::string_view name) {
    return StartNamedRoutine(name, nullptr, nullptr, nullptr);
}

RoutineHandle Component::StartNamedRoutine(std::string_view name, TypeId arg, const void* value,
                                           std::string (*argName)()) {
    const RoutineInfo* info = type_->FindRoutine(HashName(name));
    if (!info) {
        Log("StartRoutine " + std::string(name) + ": " + type_->name + " has no such routine");
        return {};
    }
    // Type ids must be identical, with null meaning no argument: an int is not converted for a
    // routine that takes a float.
    if (info->arg != arg) {
        Log("StartRoutine " + std::string(name) + ": takes " +
            (info->arg ? info->argName : "no argument") + ", given " +
            (argName ? argName() : "no argument"));
        return {};
    }
    return StartRoutine(info->start(this, value), std::string(name));
}

void Component::StopRoutine(std::string_view name) { world().routines().Stop(this, name); }
void Component::StopRoutine(const RoutineHandle& handle) { world().routines().Stop(handle); }
void Component::StopAllRoutines() { world().routines().StopAll(this); }

}  // namespace engine
