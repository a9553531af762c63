/*
 * Turns an index into one of the effect manager's two lists into a live copy in the current world.
 * Both indexed calls fetch the manager first, share one bounds check and end in SpawnTemplate,
 * which also serves callers that hold a template of their own.
 */
#include "game/combat/BattleEffects.h"

#include <vector>

#include "engine/core/World.h"
#include "game/data/feedback/EffectManager_Ingame.h"

namespace {
engine::SceneObject* SpawnFrom(const std::vector<engine::Template>& list, int index,
                               engine::Vec3 position, engine::Quat rotation) {
    // The cast keeps the comparison signed: in a list of 2, index 1 passes, while -1 and 2 give
    // nullptr.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return SpawnTemplate(list[index], position, rotation);
}
}  // namespace

engine::SceneObject* SpawnTemplate(const engine::Template& t, engine::Vec3 position,
                                   engine::Quat rotation) {
    engine::World* world = engine::World::Current();
    if (!t || !world) return nullptr;
    return world->Instantiate(t, position, rotation);
}

engine::SceneObject* SpawnBattleEffect(int index, engine::Vec3 position, engine::Quat rotation) {
    auto* manager = EffectManager_Ingame::instance.Get();
    return manager ? SpawnFrom(manager->EF_Ingame, index, position, rotation) : nullptr;
}

engine::SceneObject* SpawnBattleObject(int index, engine::Vec3 position, engine::Quat rotation) {
    auto* manager = EffectManager_Ingame::instance.Get();
    return manager ? SpawnFrom(manager->ObjectInGame, index, position, rotation) : nullptr;
}
