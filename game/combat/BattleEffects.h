#pragma once
// Spawning the in-battle templates that EffectManager_Ingame lists, by index. A missing
// manager, index or template is skipped silently (nullptr), as every missing reference is.
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace engine {
class World;
}

// A copy of EF_Ingame[index] (blood, sparks, splashes...).
engine::SceneObject* SpawnBattleEffect(int index, engine::Vec3 position, engine::Quat rotation);
// A copy of ObjectInGame[index] (0 rifle shell, 1 shotgun shell).
engine::SceneObject* SpawnBattleObject(int index, engine::Vec3 position, engine::Quat rotation);
// A copy of `t`, or nullptr when it is unset.
engine::SceneObject* SpawnTemplate(const engine::Template& t, engine::Vec3 position,
                                   engine::Quat rotation);
