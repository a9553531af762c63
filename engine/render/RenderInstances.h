#pragma once
// The woken instances of one of the renderer's component types (cameras, mesh renderers,
// lights, particle systems, trails, 3D text), so that gathering a frame and Camera::main()
// look at their own kind only. World::FindAllOfType tries a cast on every component of the
// world, and a crowded battle holds thousands: every monster's health bar asks for the main
// camera each frame, and that alone cost more than all the game logic.
//
// An instance joins on its first Awake (its object is then active, and it belongs to a
// world) and leaves when it is destroyed. Components are made and destroyed on the main
// thread only (background scene loads parse files; they construct nothing).
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
class RenderInstances {
public:
    static void Join(T* instance) { list_.push_back(instance); }
    static void Leave(T* instance) {
        // Scenes are torn down roughly in the order they were built: look from the front.
        auto it = std::find(list_.begin(), list_.end(), instance);
        if (it != list_.end()) list_.erase(it);
    }
    // What World::FindAllOfType<T> gives in `world` (not marked destroyed, on an object
    // active in the hierarchy), in the order the instances woke.
    static std::vector<T*> In(const World& world) {
        std::vector<T*> found;
        found.reserve(list_.size());
        for (T* c : list_)
            if (&c->world() == &world && !c->IsDestroyed() && c->sceneObject().activeInHierarchy())
                found.push_back(c);
        return found;
    }

private:
    static inline std::vector<T*> list_;
};

}  // namespace engine
