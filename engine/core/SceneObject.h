#pragma once
// A scene object: a name, a tag, a layer, an active flag, a Transform and its components.
// Objects are owned by their World; everyone else holds Handle<SceneObject>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Message.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    const LifeToken& Life() const { return life_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsDestroyed() const { return destroyMarked_; }  // destroyed or about to be
    // Survives scene loads (the whole tree of its root object does).
    void KeepAcrossScenes();
    bool IsKeptAcrossScenes() const;
    std::string Path() const;  // "Root/Child/Name"

    template <class T>
        requires std::is_base_of_v<Component, T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    Component* AddComponent(const TypeInfo& type);  // nullptr if the type is not a component

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) found.push_back(t);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = GetComponent<T>()) return t;
        for (const Transform* child : transform_.children())
            if (T* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->sceneObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // By-name messages to this object (see Message.h).
    bool SendMessage(Msg msg, Delivery d = Delivery::Optional) {
        return engine::SendMessage(this, msg, d);
    }
    template <class A>
        requires(!std::is_same_v<std::decay_t<A>, Delivery>)
    bool SendMessage(Msg msg, A&& arg, Delivery d = Delivery::Optional) {
        return engine::SendMessage(this, msg, std::forward<A>(arg), d);
    }
    bool BroadcastMessage(Msg msg, Delivery d = Delivery::Optional) {
        return engine::BroadcastMessage(this, msg, d);
    }
    template <class A>
        requires(!std::is_same_v<std::decay_t<A>, Delivery>)
    bool BroadcastMessage(Msg msg, A&& arg, Delivery d = Delivery::Optional) {
        return engine::BroadcastMessage(this, msg, std::forward<A>(arg), d);
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class ObjectBuilder;
    SceneObject(World& world, std::string objectName);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (const Transform* child : transform_.children())
            child->sceneObject().CollectInChildren(found, includeInactive);
    }
    void OnParentChanged();
    void RefreshActive();  // recomputes activeInHierarchy here and below, with callbacks

    World& world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // also false while the world is still building it
    bool dormant_ = false;            // being built: no callbacks until the build is done
    bool keep_ = false;
    bool destroyMarked_ = false;
    bool tearingDown_ = false;  // its OnDestroy calls have run; freed with this batch
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

// The usual spellings, for component code.
Handle<SceneObject> Find(std::string_view nameOrPath);
void Destroy(SceneObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component);

}  // namespace engine
