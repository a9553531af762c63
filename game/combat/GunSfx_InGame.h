#pragma once
// The firing sounds of the battle: one clip list per weapon slot, indexed by weapon number.
// `instance` is the current scene's; the gun calls AudioPlay_Gunfire on every shot.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class GunSfx_InGame : public engine::Component {
public:
    static inline engine::Ref<GunSfx_InGame> instance;

    engine::Ref<engine::AudioSource> ThisAudio;    // this object's source, taken on the first frame
    std::vector<engine::AudioClip> GunFire_1_SFX;  // slot 0, by weapon number
    std::vector<engine::AudioClip> GunFire_2_SFX;  // slot 1
    std::vector<engine::AudioClip> GunFire_3_SFX;  // slot 2
    std::vector<engine::AudioClip> GunFire_4_SFX;  // slot 3

    // Plays clip `weapon_num` of slot `weapon_type` once; nothing while "EFFECT_" is not 0
    // (read now) or for a slot outside 0..3.
    void AudioPlay_Gunfire(int weapon_type, int weapon_num);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<GunSfx_InGame>& t);
};
