#pragma once
// The generic base of persistent single components: `Singleton<T>::Instance()` finds or
// creates the one live T. A created T lives on a new scene object named "_" + the type name
// ("_DataManager") that survives scene loads.
//
// `instance` reads null once its component is gone; it is also cleared in OnDestroy, which
// the world delivers to every component when it closes (the application quits), so nothing
// dangles between scenes or tests. A derived class that overrides OnDestroy calls this one.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeId.h"
#include "engine/core/World.h"

template <class T>
class Singleton : public engine::Component {
public:
    static inline engine::Ref<T> instance;

    // The live instance: the known one, else an active T found in the loaded scenes, else a
    // new one. Null only when no world is running.
    static T* Instance() {
        if (instance) return instance.Get();
        engine::World* world = engine::World::Current();
        if (!world) {
            engine::Log("Singleton " + engine::TypeNameOf<T>() + ": no world is running");
            return nullptr;
        }
        if (T* found = world->FindOfType<T>()) {
            instance = found;
            return found;
        }
        engine::SceneObject* object = world->CreateObject("_" + engine::TypeNameOf<T>());
        T* created = object->AddComponent<T>();
        instance = created;
        object->KeepAcrossScenes();
        return created;
    }

protected:
    void OnDestroy() override {
        if (instance.Get() == static_cast<T*>(this)) instance = nullptr;
    }
};
