#pragma once
// A battle scene's registry of effect templates and battle sounds, reached through
// `instance` (set on creation, cleared when the scene goes).
//
// Battle sounds: 1 kick, 2 reload and ammunition pickup, 3 weapon change and item pickup,
// 5 health pickup. Templates, by the indices the battle uses:
//   ObjectInGame  0 rifle shell, 1 shotgun shell;
//   EffectText    0 text bubble, 1 damage number, 2 head-shot banner, 3 bloodless damage number;
//   EF_Ingame     0 blood splash, 1 death burst, 2 teleport flash, 5 armour spark,
//                 6 bloodless splash, 7 bloodless death burst;
//   Object_Item   1 to 8 item drops.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

class EffectManager_Ingame : public engine::Component {
public:
    static inline engine::Ref<EffectManager_Ingame> instance;

    std::vector<engine::AudioClip> AudioSound_;  // battle sounds by index
    std::vector<engine::Template> ObjectInGame;
    std::vector<engine::Template> EffectText;
    std::vector<engine::Template> EF_Ingame;
    std::vector<engine::Template> Object_Item;

    void Awake() override;
    void OnDestroy() override;

    // Plays battle sound `AN` once on this object's audio source; nothing while "EFFECT_" is
    // not 0 (read now).
    void AudioPlay(int AN);

    static void Describe(engine::TypeBuilder<EffectManager_Ingame>& t);
};
