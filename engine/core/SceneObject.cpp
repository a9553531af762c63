/*
 * Keeps the cached active state of an object tree in step with its flags, and attaches components.
 * SetActive and a change of parent both end in RefreshActive, which works from the parent's cached
 * result and then recurses, so a parent is settled before its children. The free functions at the
 * end forward to a World: Find to the current one, the Destroy pair to the one the object or
 * component belongs to.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void SceneObject::OnParentChanged() { RefreshActive(); }

// An object with its own flag on under an inactive parent comes out inactive, without its own flag
// changing, so it returns when the parent does.
void SceneObject::RefreshActive() {
    const Transform* p = transform_.parent();
    const bool should =
        activeSelf_ && !dormant_ && !tearingDown_ && (!p || p->sceneObject().activeInHierarchy_);
    if (should != activeInHierarchy_) {
        activeInHierarchy_ = should;
        // Callbacks may add components or children: walk by index over what exists now.
        const std::size_t count = components_.size();
        // Indexing survives a reallocation of components_ in a callback. Components added
        // meanwhile lie past count and have had their Refresh from AddComponent.
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = components_[i].get();
            if (!should) world_.routines().StopAll(c);
            c->Refresh();
        }
    }
    // A copy, because callbacks further down may change the transform's own list during the walk.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->sceneObject().RefreshActive();
}

void SceneObject::KeepAcrossScenes() {
    transform_.root()->sceneObject().keep_ = true;
}

bool SceneObject::IsKeptAcrossScenes() const {
    // The flag lives on the root alone, so an object moved under another root follows that root's
    // flag. The cast only serves to call root(); nothing is written.
    return const_cast<Transform&>(transform_).root()->sceneObject().keep_;
}

std::string SceneObject::Path() const {
    std::string path = name;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        path = t->sceneObject().name + "/" + path;
    return path;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.IsComponent()) {
        Log("AddComponent: " + type.name + " is not a component type");
        return nullptr;
    }
    components_.push_back(type.create());
    Component* c = components_.back().get();
    // Owner and type are set before registering and refreshing, since callbacks run from there may
    // already use them: GetComponent goes through object_.
    c->object_ = this;
    c->type_ = &type;
    world_.RegisterComponent(c);
    c->Refresh();
    return c;
}

Handle<SceneObject> Find(std::string_view nameOrPath) {
    World* w = World::Current();
    return w ? w->Find(nameOrPath) : Handle<SceneObject>();
}

void Destroy(SceneObject* object, float delaySeconds) {
    if (object) object->world().Destroy(object, delaySeconds);
}

void Destroy(Component* component) {
    if (component) component->world().Destroy(component);
}

}  // namespace engine
