#pragma once
// Builds object trees from descriptions (scene files and templates) in two passes: first
// every object and component (dormant: no callbacks yet), then every field, so that
// references to objects anywhere in the file resolve; then the objects wake (Awake and
// OnEnable run, object by object in tree order).
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneFile.h"

namespace engine {

class World;
class SceneObject;
class Component;
class Transform;

class ObjectBuilder {
public:
    // Problems go to `errors` if given, else the debug log.
    ObjectBuilder(World& world, std::vector<std::string>* errors);

    // A top-level object of a scene file: its "@" references resolve from the scene's roots.
    SceneObject* BuildSceneObject(const ObjectDesc& d, const std::string& file);
    // A copy of a template under `parent`.
    SceneObject* BuildTemplate(const TemplateDesc& t, Transform* parent);

    // Reads every field; then, if `wake`, runs the objects' Awake and OnEnable. Returns false
    // if any field failed (the objects exist all the same).
    bool Finish(bool wake);
    std::vector<SceneObject*> roots() const;  // the live ones

private:
    struct PendingFields {
        Handle<Component> component;
        const nlohmann::json* fields;
        std::string file;
        std::string where;
        Handle<SceneObject> scopeRoot;  // null: resolve from the scene's roots
    };

    SceneObject* Build(const ObjectDesc& d, Transform* parent, const std::string& file,
                       SceneObject* scopeRoot, bool isTemplateRoot);
    void ApplyOverrides(const ObjectDesc& d, SceneObject* o, const std::string& file,
                        SceneObject* scopeRoot);
    SceneObject* Resolve(std::string_view path, SceneObject* scopeRoot) const;

    World& world_;
    std::vector<std::string>* errors_;
    std::vector<Handle<SceneObject>> roots_;
    std::vector<Handle<SceneObject>> built_;
    std::vector<PendingFields> pending_;
    bool ok_ = true;
};

}  // namespace engine
