#pragma once
// The base of every behaviour. Override what you need; the world calls:
//   Awake (when the object first becomes active), OnEnable, Start (before the first Update),
//   FixedUpdate (every 0.02 s of scaled time), Update, LateUpdate, OnDisable, OnDestroy,
//   OnApplicationPause, OnGUI (debug overlay), and the physics contact callbacks.
// An inactive object runs nothing; a disabled component gets no frame callbacks but still
// receives by-name messages. Game code never raises exceptions through these callbacks.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeId.h"

namespace engine {

class SceneObject;
class Transform;
class TypeInfo;
class World;
class Collider;
struct Collision;

class Component {
public:
    Component() : enabled(*this) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // `enabled = false` disables the component (OnDisable); `if (enabled)` reads it.
    class EnabledFlag {
    public:
        explicit EnabledFlag(Component& owner) : owner_(owner) {}
        EnabledFlag& operator=(bool value);
        operator bool() const { return value_; }

    private:
        friend class Component;
        Component& owner_;
        bool value_ = true;
    };
    EnabledFlag enabled;

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const TypeInfo& type() const { return *type_; }
    bool isActiveAndEnabled() const { return live_; }
    bool IsDestroyed() const { return destroyMarked_; }
    const LifeToken& Life() const { return life_; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnGUI() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Routines belong to this component (see Routine.h).
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    RoutineHandle StartRoutine(std::string_view name);  // a routine described by name
    template <class A>
    RoutineHandle StartRoutine(std::string_view name, const A& arg) {
        return StartNamedRoutine(name, TypeIdOf<A>(), &arg, &TypeNameOf<A>);
    }
    void StopRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend class SceneObject;
    friend class World;
    void Refresh();  // delivers Awake, OnEnable or OnDisable as the active state requires
    RoutineHandle StartNamedRoutine(std::string_view name, TypeId arg, const void* value,
                                    std::string (*argName)());

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    LifeToken life_;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyMarked_ = false;
};

}  // namespace engine
