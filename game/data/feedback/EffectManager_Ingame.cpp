/*
 * Holds the battle's templates for other code to read through `instance` and passes sound requests
 * to PlayEffectSound together with its own object and clip list.
 */
#include "game/data/feedback/EffectManager_Ingame.h"

#include "game/data/feedback/EffectSound.h"

void EffectManager_Ingame::Awake() { instance = this; }

void EffectManager_Ingame::OnDestroy() {
    // Leaves `instance` alone if another manager has replaced this one.
    if (instance.Get() == this) instance = nullptr;
}

void EffectManager_Ingame::AudioPlay(int AN) {
    PlayEffectSound(sceneObject(), AudioSound_, AN, "EffectManager_Ingame");
}

void EffectManager_Ingame::Describe(engine::TypeBuilder<EffectManager_Ingame>& t) {
    t.Field("AudioSound_", &EffectManager_Ingame::AudioSound_);
    t.Field("ObjectInGame", &EffectManager_Ingame::ObjectInGame);
    t.Field("EffectText", &EffectManager_Ingame::EffectText);
    t.Field("EF_Ingame", &EffectManager_Ingame::EF_Ingame);
    t.Field("Object_Item", &EffectManager_Ingame::Object_Item);
}
