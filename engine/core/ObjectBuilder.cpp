/*
 * Turns object descriptions into live objects in two phases. The build calls create the objects
 * and components at once but only queue the component fields; Finish() then reads the queue, when
 * a path can reach objects built later, and wakes everything if asked. The queue points into the
 * descriptions, so these must stay alive and unchanged until Finish() has run. Errors are
 * collected and building goes on, so one run reports as many as it can.
 */
#include "engine/core/ObjectBuilder.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {

ObjectBuilder::ObjectBuilder(World& world, std::vector<std::string>* errors)
    : world_(world), errors_(errors) {}

SceneObject* ObjectBuilder::BuildSceneObject(const ObjectDesc& d, const std::string& file) {
    SceneObject* o = Build(d, nullptr, file, nullptr, false);
    roots_.push_back(o);
    return o;
}

SceneObject* ObjectBuilder::BuildTemplate(const TemplateDesc& t, Transform* parent) {
    SceneObject* o = Build(t.root, parent, t.file, nullptr, true);
    roots_.push_back(o);
    return o;
}

SceneObject* ObjectBuilder::Build(const ObjectDesc& d, Transform* parent, const std::string& file,
                                  SceneObject* scopeRoot, bool isTemplateRoot) {
    SceneObject* o;
    if (d.base) {
        // The template's own fields resolve inside the copy; this description's overrides
        // resolve where this description was written.
        o = Build(d.base->root, parent, d.base->file, nullptr, true);
        // Runs after the base is built, so the base's fields are queued first and the overrides
        // for the same component are read after them.
        ApplyOverrides(d, o, file, scopeRoot);
        return o;
    }
    o = world_.NewObject(d.name, parent, true);
    built_.push_back(o);
    // From here down, object paths in the fields resolve inside this copy, which keeps two copies
    // of one template apart.
    if (isTemplateRoot) scopeRoot = o;
    o->tag = d.tag;
    o->layer = d.layer;
    o->activeSelf_ = d.active;
    o->transform().localPosition = d.position;
    o->transform().localRotation = EulerToQuat(d.rotation);
    o->transform().localScale = d.scale;
    for (const ComponentDesc& c : d.components) {
        Component* added = o->AddComponent(*c.type);
        if (added) pending_.push_back({added, &c.fields, file, c.where, scopeRoot});
    }
    for (const ObjectDesc& child : d.children) Build(child, &o->transform(), file, scopeRoot, false);
    return o;
}

void ObjectBuilder::ApplyOverrides(const ObjectDesc& d, SceneObject* o, const std::string& file,
                                   SceneObject* scopeRoot) {
    // The has flags mark what the description states; the rest keeps the template's value.
    if (d.hasName) o->name = d.name;
    if (d.hasTag) o->tag = d.tag;
    if (d.hasLayer) o->layer = d.layer;
    if (d.hasActive) o->activeSelf_ = d.active;
    if (d.hasPosition) o->transform().localPosition = d.position;
    if (d.hasRotation) o->transform().localRotation = EulerToQuat(d.rotation);
    if (d.hasScale) o->transform().localScale = d.scale;
    for (const ComponentDesc& c : d.components) {
        Component* added = o->AddComponent(*c.type);
        if (added) pending_.push_back({added, &c.fields, file, c.where, scopeRoot});
    }
    for (const ObjectDesc& child : d.children) Build(child, &o->transform(), file, scopeRoot, false);
    for (auto it = d.set.begin(); it != d.set.end(); ++it) {
        FieldReader r;
        r.file = file;
        r.path = d.where + ".set[" + it.key() + "]";
        r.errors = errors_;
        const std::string& key = it.key();
        // Splits at the last colon: "Body/Arm:Light" means the Light on Body/Arm, ":Light" the one
        // on the object itself, and a colon inside the path does no harm.
        const std::size_t colon = key.rfind(':');
        if (colon == std::string::npos || !it.value().is_object()) {
            r.Error("\"set\" keys are \"Path:Type\" and values are field objects");
            ok_ = false;
            continue;
        }
        const std::string path = key.substr(0, colon);
        Transform* t = path.empty() ? &o->transform() : o->transform().Find(path);
        const TypeInfo* type = Registry::Global().Find(key.substr(colon + 1));
        Component* target = nullptr;
        // Takes the first component of exactly this type; one of a derived type does not match.
        if (t && type)
            for (const auto& c : t->sceneObject().components())
                if (&c->type() == type) {
                    target = c.get();
                    break;
                }
        if (!target) {
            r.Error("the template has no " + key);
            ok_ = false;
            continue;
        }
        pending_.push_back({target, &it.value(), file, r.path, scopeRoot});
    }
}

std::vector<SceneObject*> ObjectBuilder::roots() const {
    std::vector<SceneObject*> live;
    for (const auto& h : roots_)
        if (h) live.push_back(h.Get());
    return live;
}

// Inside a template copy the path starts below its root. Otherwise the first part names a root:
// "Cabin/Door" looks for Door under Cabin, and if that fails, under the next root called Cabin.
SceneObject* ObjectBuilder::Resolve(std::string_view path, SceneObject* scopeRoot) const {
    if (scopeRoot) {
        Transform* t = scopeRoot->transform().Find(path);
        return t ? &t->sceneObject() : nullptr;
    }
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const Handle<SceneObject>& root : roots_) {
        if (!root || root->name != rootName) continue;
        if (Transform* t = root->transform().Find(rest)) return &t->sceneObject();
    }
    return nullptr;
}

bool ObjectBuilder::Finish(bool wake) {
    for (PendingFields& p : pending_) {
        Component* c = p.component.Get();
        if (!c) continue;
        FieldReader r;
        r.file = p.file;
        r.path = p.where;
        r.errors = errors_;
        SceneObject* scope = p.scopeRoot.Get();
        r.findObject = [this, scope](std::string_view path) { return Resolve(path, scope); };
        // ReadObject stands left of the && so that it still runs after an earlier failure; the
        // other way round, one bad field would leave all later components unread.
        ok_ = c->type().ReadObject(static_cast<void*>(c), *p.fields, r) && ok_;
        // Runs once per queue entry, so a component with its own fields and a "set" override is
        // checked after each.
        if (c->type().checkFields) {
            c->type().checkFields(c, r);
            ok_ = !r.Failed() && ok_;
        }
    }
    // Emptied so that a second Finish() does not apply the same fields again; ok_ is not reset, so
    // an earlier failure still shows.
    pending_.clear();
    if (wake) {
        // Clears the flag on every object before the first RefreshActive(), so no root is
        // refreshed while part of the build is still dormant. Failed fields do not prevent waking;
        // the caller learns of them from the result.
        for (const auto& h : built_)
            if (h) h->dormant_ = false;
        for (const Handle<SceneObject>& root : roots_)
            if (root) root->RefreshActive();
    }
    return ok_;
}

}  // namespace engine
