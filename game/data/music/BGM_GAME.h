#pragma once
// A battle's own music: on its first frame it picks one of `ClipAudio` at random, applies
// the music switch "bgmoff" and starts playing on this object's audio source. `instance` is
// set on creation and cleared when the battle scene goes.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class BGM_GAME : public engine::Component {
public:
    static inline engine::Ref<BGM_GAME> instance;

    engine::Ref<engine::AudioSource> thisaudio;  // this object's source, taken on the first frame
    std::vector<engine::AudioClip> ClipAudio;    // the battle's music, one picked per battle

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // "bgmoff" 0 unmutes the battle music, 1 mutes it, any other value changes nothing.
    void SetBgm_Ingame();
    // Mutes the battle music (death, stage clear).
    void OFFBGM();

    static void Describe(engine::TypeBuilder<BGM_GAME>& t);
};
