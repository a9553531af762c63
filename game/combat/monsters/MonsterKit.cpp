/*
 * Helpers that spare monster code its own null checks: without a world, manager, renderer,
 * animator or agent, a call does nothing or returns a neutral value. They chain, since a failed
 * effect lookup returns an empty template, for which Spawn returns nullptr.
 */
#include "game/combat/monsters/MonsterKit.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "game/data/feedback/EffectManager_Ingame.h"

namespace monster {

bool SettingOn(std::string_view key) { return engine::Prefs::GetInt(key) != 0; }

// The target is taken at the monster's own height, so the monster turns without tilting; a target
// straight overhead therefore also keeps the heading.
void FaceYaw(engine::Transform& self, engine::Vec3 target) {
    const engine::Vec3 own = self.position();
    const engine::Vec3 flat(target.x, own.y, target.z);
    if (glm::dot(flat - own, flat - own) < 1e-10f) return;  // standing on it: keep the heading
    self.LookAt(flat, engine::Vec3(0, 1, 0));
}

// Gives nullptr for an empty template or without a current world, so a caller that uses the object
// must test it.
engine::SceneObject* Spawn(const engine::Template& t, engine::Vec3 position,
                           engine::Quat rotation) {
    engine::World* world = engine::World::Current();
    if (!t || !world) return nullptr;
    return world->Instantiate(t, position, rotation);
}

engine::SceneObject* Spawn(const engine::Template& t) {
    engine::World* world = engine::World::Current();
    if (!t || !world) return nullptr;
    return world->Instantiate(t);
}

namespace {
// With 3 entries, 0 to 2 are valid, while -1 and 3 give kNone. kNone is static because a reference
// to it is returned.
const engine::Template& At(const std::vector<engine::Template>& list, int index) {
    static const engine::Template kNone;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : kNone;
}
}  // namespace

// The result may refer into the manager's own list, so it must not be kept past a change to that
// list.
const engine::Template& EffectText(int index) {
    static const engine::Template kNone;
    auto* e = EffectManager_Ingame::instance.Get();
    return e ? At(e->EffectText, index) : kNone;
}

const engine::Template& EffectIngame(int index) {
    static const engine::Template kNone;
    auto* e = EffectManager_Ingame::instance.Get();
    return e ? At(e->EF_Ingame, index) : kNone;
}

const engine::Template& ObjectItem(int index) {
    static const engine::Template kNone;
    auto* e = EffectManager_Ingame::instance.Get();
    return e ? At(e->Object_Item, index) : kNone;
}

engine::Color ColourOf(const engine::SceneObject* object) {
    if (!object) return kWhite;
    auto* r = object->GetComponent<engine::MeshRenderer>();
    return r ? r->material.color : kWhite;
}

void Paint(const std::vector<engine::Handle<engine::SceneObject>>& objects, engine::Color colour) {
    for (const auto& o : objects)
        if (o)
            for (auto* r : o->GetComponents<engine::MeshRenderer>()) r->material.color = colour;
}

void SetBool(engine::Animator* a, std::string_view name, bool value) {
    if (a) a->SetBool(name, value);
}

void SetTrigger(engine::Animator* a, std::string_view name) {
    if (a) a->SetTrigger(name);
}

// The boss stops by passing its own position here.
void GoTo(engine::NavMeshAgent* agent, engine::Vec3 point) {
    if (agent && agent->isActiveAndEnabled()) agent->SetDestination(point);
}

}  // namespace monster
